// The compile driver: start-up in a fixed order, the primary translation
// unit, the hand-over to the back end and the exit status.
#include "cfe/driver/compile_driver.h"

#include <cstdio>

#include "cfe/diag/diag_control.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/fe_init.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/driver/host_envir.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/driver/trans_unit.h"
#include "cfe/driver/tu_end.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/line_map.h"
#include "cfe/lex/tokens.h"
#include "com/driver/not_built.h"
#include "com/driver/command_line.h"
#include "com/driver/context.h"
#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/driver/host_layer.h"
#include "com/driver/opt_gate.h"
#include "com/driver/trace.h"
#include "cor/output/asm_options.h"
#include "cor/output/pu_backend.h"

namespace {

// Where the front end is ("here": the token being read, or the entity
// being named after the source is read), for a stop in the middle of a
// construct; nothing when only the end of the source is known.
bool current_token_file_line(const char** file, unsigned* line) {
  const source_position here = error_position;
  if (here.seq == 0) return false;
  if (current_token.kind == tok_end_of_source && compare_positions(here, current_token.position) == 0) return false;
  const char* full = nullptr;
  std::uint32_t l = 0;
  int at_end = 0;
  position_file_and_line(here.seq, file, &full, &l, &at_end);
  *line = l;
  return l != 0;
}

}  // namespace

uint32_t asm_timeout_ms = 300000;
bool use_full_include_paths = false;
bool instance_param_annotation = true;
int nosyswarn_copy = 1;
int newalign_copy = 16;

namespace {

constexpr int DEBUG_FULL_INCLUDE_PATHS = 111;
constexpr int DEBUG_NO_INSTANCE_ANNOTATION = 155;
constexpr int DEBUG_MEMORY_STATS = 205;

}  // namespace

void copy_driver_settings() {
  nosyswarn_copy = ctrl_num(CTRL_nosyswarn);
  newalign_copy = ctrl_num(CTRL_newalign);
  use_full_include_paths = Query_Trace_Flag(TRACE_DEBUG, DEBUG_FULL_INCLUDE_PATHS) != 0;
  instance_param_annotation = Query_Trace_Flag(TRACE_DEBUG, DEBUG_NO_INSTANCE_ANNOTATION) == 0;
  // The control's largest value, 4294967 s, still fits in 32 bits of ms.
  asm_timeout_ms = static_cast<uint32_t>(ctrl_num(CTRL_astimeout)) * 1000u;
}

void compile_driver(int argc, char** argv) {
  host_startup();
  if (!diag_stream) diag_stream = stderr;

  if (!create_cu_context()) {
    std::fputs("Cannot setup initial CU context.\n", stderr);
    exit_compilation(7);
  }
  if (!create_pu_context()) {
    std::fputs("Cannot setup initial PU context.\n", stderr);
    exit_compilation(7);
  }
  init_front_end_early();

  run_time_stamp stamp_a, stamp_b, stamp_c, stamp_d;
  take_time_stamp(&stamp_a);
  process_command_line(argc, argv);

  if (ctrl_num(CTRL_quit) == 1)
    set_warnings_as_errors();
  else if (ctrl_num(CTRL_quit) == 2)
    set_warnings_and_remarks_as_errors();
  gate_opt_controls_at_start();
  copy_driver_settings();
  init_front_end_modules();
  set_not_available_position_query(current_token_file_line);
  Accumulate_Phase_Time(PHASE_TIMER_TOTAL);

  if (fe_settings.write_preprocessed_output) asm_options_string(argc, argv);
  bool timing = fe_settings.sw[opt_timing] != 0;
  if (timing) take_time_stamp(&stamp_b);

  reset_tu_chain();
  process_translation_unit(1, nullptr, fe_settings.primary_input_name.empty()
                                           ? source_file_name
                                           : fe_settings.primary_input_name.c_str());
  finish_compilation();

  if (progress_bits & PROGRESS_MEMMAP) {
    dump_free_memory_map();
    std::printf(".. dumped memory map to file '%s'\n", "free_mem.txt");
  }
  if (timing) {
    take_time_stamp(&stamp_c);
    print_total_time(&stamp_c, &stamp_b);
  }
  unmap_pch_memory();
  int severity = settled_diag_severity();
  if (timing) {
    take_time_stamp(&stamp_d);
    print_total_time(&stamp_d, &stamp_a);
  }
  if (Query_Trace_Flag(TRACE_DEBUG, DEBUG_MEMORY_STATS)) print_memory_stats();
  // Notes diagnostics that control diaglimit suppressed, then ends the run.
  flush_and_exit_compilation(severity);
}
