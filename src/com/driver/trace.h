// Trace flags: the one question every back-end phase asks before it traces,
// dumps or switches a debugging behaviour ("is flag (group, bits) set for
// the routine being compiled?"), the "-t" options that fill them, the
// compiler parameters of "-tm" and the "-tp" debug-print filters.
#pragma once

#include <cstdint>
#include <cstdio>

struct BB;

// Groups of the trace state. Groups 0..35 are the numbered back-end phases,
// each with a 32-bit mask.
enum : int {
  TRACE_TN_LIST = -8,      // "-tn": TN numbers
  TRACE_ROUTINE_LIST = -7, // "-tf": routine names
  TRACE_DEBUG = -6,        // "-tc": debug flags 0..299
  TRACE_BB_LIST = -5,      // "-tb": BB numbers
  TRACE_INFO = -4,         // "-ti": one mask
  TRACE_DEBUG_MASK = -3,   // "-td": one mask
  TRACE_SYM_DUMP = -2,     // "-ts": symbol dumps after phase n
  TRACE_BB_DUMP = -1,      // "-tr": BB dumps after phase n
  TRACE_FIRST_GROUP = -8,
  TRACE_LAST_PHASE = 35,
};

constexpr int TRACE_LIST_CAPACITY = 150;
constexpr int TRACE_DEBUG_FLAGS = 300;
constexpr int TRACE_PHASES = 36;
constexpr int COMPILER_PARAMS = 64;

// All trace output and dumps go here; the command line sets it to stdout.
extern FILE* trace_file;

void set_trace_flag(int group, int32_t value);
// Group -7 holds routine names: the name is kept by reference, so it must
// live as long as the run (command-line text does).
void set_trace_routine(const char* name);
void clear_trace_flag(int group, int32_t value);
void toggle_trace_flag(int group, int32_t value);

// 0 means "not set". For mask groups request is a bit mask, for numbered
// groups a flag or phase number; object narrows the answer to the blocks
// of the "-tb" list when given.
uint32_t Query_Trace_Flag(int group, uint32_t request, const BB* object = nullptr);

bool Trace_TN_List_Given();
bool Trace_TN_Selected(int32_t tn_number);

// The after-phase dumps of "-ts" and "-tr".
void Trace_Dump_After_Phase(int phase, const char* phase_name);

// One "-t..." argument, whole (starting with "-t").
void process_t_option(const char* argument);
// Reads one number at *cursor (decimal, octal with a leading 0, hex with
// 0x, joined by + and -) and advances the cursor.
int32_t parse_trace_number(const char** cursor);
// The text after "-tp".
void parse_tp_option(const char* text);

// True when a "-tp" filter selects a debug-print site.
extern bool tp_filters_active;
bool tp_position_selected(const char* source_file, int line, int level);

// Compiler parameters set by "-tm".
struct compiler_param {
  int32_t value;
  bool given;
};
extern compiler_param compiler_params[COMPILER_PARAMS];

// The mask of a phase group (0 when out of range); for listings of the
// trace settings.
uint32_t trace_phase_mask(int group);

// Back to the state at start-up (for tests and a fresh run).
void reset_trace_state();

// What the trace module reads of the back end's blocks and dumps. The IR
// core installs these when it starts; until then a BB argument narrows
// nothing and the after-phase dumps print only their headings.
struct trace_ir_readers {
  int (*bb_creation_number)(const BB* bb);
  const BB* (*first_bb)();      // the current routine's BB list
  const BB* (*first_aux_bb)();  // its auxiliary BB list
  const BB* (*next_bb)(const BB* bb);
  void (*dump_st)(int dump_number);
  void (*dump_tys)();
  void (*dump_bb)(const BB* bb);
};
void install_trace_ir_readers(const trace_ir_readers& readers);
