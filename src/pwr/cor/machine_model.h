// The machine model of the Yor core that the list scheduler simulates:
// unit reservations cycle by cycle, a latency for every dependence arc,
// the size of each instruction in the code, and the scheduler's weights.
#pragma once

#include <cstdint>

struct CGINS;
struct DEPLST;

// The timing row of a machine operation (sched_timing.def), or null for an
// operation the scheduler never moves.
struct Sched_Timing {
  const char *mnemonic;
  char memory;        // 'L' load, 'S' store, '-' neither
  uint8_t first, count;  // reservation entries
  uint8_t latency, read_cycle;
  char carry;         // 'S' sets the carry bit, 'U' reads and sets it, '-' neither
};
const Sched_Timing *Sched_Timing_Of(int opcode);

struct Sched_Weights {
  int w_delay, w_cp, p_base, w_norelease, w_release, w_rdelay, w_rcp;
};

// Per routine: picks the model (compiler parameter 6: 1 the hand-written
// model, otherwise the one from the machine description) and the weights
// (parameters 1 to 5, 11 and 12 override them). Answers the model number.
int Select_Machine_Model();
const Sched_Weights &Machine_Model_Weights();

// Per block and pass: clears the cycle state; `count` is the number of
// instructions (sequence numbers 0..count-1).
void Model_Reset(int pass, int count);
// Cycles from the current cycle until the instruction could issue, given
// that its predecessors (by arc) have issued.
int Model_Trial_Issue(const CGINS *cg);
// Commits the instruction at its trial cycle.
void Model_Issue(const CGINS *cg);
int Model_Issue_Cycle(const CGINS *cg);
int Model_Latency(const CGINS *pred, const CGINS *succ, int kind);
// Signed score added to a candidate's priority (lower wins).
int Model_Bonus(const CGINS *cg);
// Bytes the instruction takes in the code.
int Model_Insn_Size(const CGINS *cg);
