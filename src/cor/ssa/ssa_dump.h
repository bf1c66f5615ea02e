// The SSA optimiser's dumps and traces (trace group 33): node dumps and
// edit traces on the trace file; block headers, routine dumps and the
// block graph in the "dot" language on standard output.
#pragma once

#include <string>

struct BB_Info;
struct CNode;
struct TN;

// The bits of the routine's trace word.
enum : unsigned {
  SSA_TRACE_STEPS = 0x1,
  SSA_TRACE_EDITS = 0x2,
  SSA_TRACE_ANALYSIS = 0x8,
  SSA_TRACE_OPT_LINES = 0x10,
  SSA_TRACE_FINAL_DUMP = 0x20,
  SSA_TRACE_CLOCKS = 0x80,
  SSA_TRACE_C_CODE = 0x200,
  SSA_TRACE_VERIFY = 0x100,
  SSA_TRACE_COVERAGE = 0x4000,
  SSA_TRACE_DOT = 0x8000,
  SSA_BREAK_SUBTRACTS = 0x10000,  // testing the bisection: see swap_subtract_operands
};

bool trace_on();
// An instruction node's instruction and a TN as the node dumps print them.
std::string node_ins_text(const CNode *n);
std::string dump_tn_text(const TN *tn);
void trace_node(const char *label, int depth, const CNode *n);
void print_block_header(const BB_Info *b);
void dump_block(const BB_Info *b);
void dump_all_blocks();
void dump_routine();
void dump_dot();
// C source that rebuilds the routine's graph through the optimiser's own
// builders (-tt33,0x200).
void dump_c_code();
