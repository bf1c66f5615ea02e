// The gate of the SSA optimiser's numbered transformations: the level each
// needs, the disable and enable lists, the shared step limit for bisection,
// the exempt routines and the seeded random switch; the per-transformation
// counters with their trace line and coverage dump; and the wait for a
// later round.
#pragma once

#include <cstdint>

struct CNode;

constexpr int TRANSFORM_COUNT = 439;

const char *transform_name(int n);
int transform_min_level(int n);

// Per-routine gate state, set by the driver's set-up.
struct Gate_State {
  int level = 0;
  int32_t limit = 0x7fffffff;
  bool popass = false;
  uint32_t seed = 0, period = 0;
  int round = 1, restart_round = 0;
  bool trace_steps = false;     // SSA trace (-tt33,0x1)
  bool trace_opt_lines = false; // "opt:" lines (-tt33,0x10)
  bool hide_sites = false;      // -tc202
  const char *routine = "";
  int entry_block = -1;         // index of the entry block for nodes without one
};
extern Gate_State gate;

// Reads the per-routine gate settings from the controls and parameters.
void set_random_seed();
void build_disable_set();

int optimisation_allowed(int n);
int optimisation_done(const CNode *node, int n, int site);
int delay_until_round(int r);
// Whether the gate would allow transformation n on level and lists alone
// (neither the step limit nor the random switch): what the driver asks
// before it runs a step that is not there.
bool transformation_wanted(int n);

void clear_opt_counters();
void info_dump();
void coverage_dump(bool hit_max_passes);
uint32_t opt_counter(int n);
