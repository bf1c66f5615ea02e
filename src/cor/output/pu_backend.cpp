// The back-end pipeline per routine and at the end of the file.
#include "cor/output/pu_backend.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "com/driver/command_line.h"
#include "com/driver/controls.h"
#include "com/driver/opt_gate.h"
#include "com/driver/not_built.h"
#include "com/driver/trace.h"
#include "com/driver/context.h"
#include "com/driver/errors.h"
#include "com/driver/host_layer.h"
#include "com/driver/memmgt.h"
#include "com/ir/blockorder/block_order.h"
#include "com/ir/cflow.h"
#include "com/ir/scope_stack.h"
#include "com/ir/symtab.h"
#include "com/ir/tn.h"
#include "cor/cg/cg_driver.h"
#include "cor/cg/emit.h"
#include "cor/cg/redundant_stores.h"
#include "cor/cg/spill_code.h"
#include "cor/dwarf/dwarf_hooks.h"
#include "cor/opt/alias.h"
#include "cor/opt/known_branch.h"
#include "cor/opt/optimizer.h"
#include "cor/output/asm_output.h"
#include "cor/ra/ra.h"
#include "cor/ra/ra_util.h"
#include "cor/ssa/ssa_driver.h"

int64_t phase_timers[PHASE_TIMER_COUNT];

namespace {

constexpr int TRACE_LISTING = -4;
constexpr uint32_t TRACE_PHASE_TIMING = 32;

bool timing_checked;
bool timing_on;
bool check_without_ssa_reported;  // the -Xcheck warning, once per run
int64_t last_stamp;

int64_t clock_now() { return static_cast<int64_t>(std::clock()); }

// Indentation of a progress class: files 0, functions 1, phases 2,
// subphases/sizes 3, actions/failures 4, anything else 5.
int progress_level(uint32_t progress_class) {
  if (progress_class & PROGRESS_FILES) return 0;
  if (progress_class & PROGRESS_FUNCTIONS) return 1;
  if (progress_class & PROGRESS_PHASES) return 2;
  if (progress_class & (PROGRESS_SUBPHASES | PROGRESS_SIZES)) return 3;
  if (progress_class & (PROGRESS_ACTIONS | PROGRESS_FAILURES)) return 4;
  return 5;
}

}  // namespace

void Accumulate_Phase_Time(int timer) {
  if (timer < 0 || timer >= PHASE_TIMER_COUNT) return;
  if (!timing_checked) {
    timing_checked = true;
    timing_on = Query_Trace_Flag(TRACE_LISTING, TRACE_PHASE_TIMING) != 0;
    if (timing_on) {
      last_stamp = clock_now();
      phase_timers[timer] = last_stamp;
    }
    return;
  }
  if (!timing_on) return;
  int64_t now = clock_now();
  phase_timers[timer] += now - last_stamp;
  last_stamp = now;
}

bool Print_Phase_Time(uint32_t progress_class) {
  if (!(progress_bits & progress_class)) return false;
  std::fflush(stdout);
  std::fflush(stderr);
  if (progress_bits & PROGRESS_UTIME)
    std::printf("%10.6f|", static_cast<double>(cycles_since_start()) / 2.8e9);
  const char* name = program_name ? program_name : "";
  if (const char* slash = std::strrchr(name, '/')) name = slash + 1;
  if (const char* backslash = std::strrchr(name, '\\')) name = backslash + 1;
  std::printf("%s%s", name, *name ? ":" : "");
  for (int i = progress_level(progress_class); i > 0; --i) std::fputs("  ", stdout);
  std::fflush(stdout);
  std::fflush(stderr);
  return true;
}

namespace {

constexpr int DEBUG_GROUP = -6;
constexpr uint32_t DEBUG_DEFER_TO_END = 187;
constexpr uint32_t DEBUG_REORDER_BLOCKS = 5;

const char *display_name() {
  const char *name = Cur_PU_Name();
  return name && *name ? name : "*UNKNOWN*";
}

void begin_phase(const char *name) { current_phase_name = name; }

}  // namespace

void PUBackend(int skip) {
  const char *name = display_name();
  IR_Building_Stage = false;
  // Routines nothing needs are left out by the file pipeline before their
  // IR is built (file_pipeline.h); here only the skip request counts.
  if (skip) {
    if (Query_Trace_Flag(3, 1)) std::fprintf(trace_file, "skipped %s (PUBackend) gbCallGraphComplete=1\n", name);
    if (Print_Phase_Time(PROGRESS_FUNCTIONS)) std::printf("(cor) skipped %s...\n", name);
    IR_Building_Stage = true;
    return;
  }
  // The IR builder's walk of a deep expression is the last deep recursion
  // of the routine; the stack it touched is not needed while the
  // instructions fill the memory.
  host_release_stack_below();
  begin_phase("compress_BB");
  CFG_Env.range_analysis = range_analysis;
  if (Print_Phase_Time(PROGRESS_SUBPHASES)) std::printf("Compress_BBs(%s)\n", name);
  Compress_BBs();
  begin_phase("Split Huge Blocks");
  if (Print_Phase_Time(PROGRESS_SUBPHASES)) std::printf("Split_Huge_Blocks(%s)\n", name);
  Split_Huge_Blocks();
  if (ctrl_num(CTRL_mopt) > 1) Simplify_Known_Branches();
  int32_t blocks_before = Count_BBs();
  Trace_Dump_After_Phase(7, current_phase_name);
  Accumulate_Phase_Time(PHASE_TIMER_CFG);
  Reset_Const_Pool();

  begin_phase("Alias Analysis");
  if (Print_Phase_Time(PROGRESS_PHASES)) std::printf("Alias_Analysis(%s)\n", name);
  Alias_Analysis();
  Accumulate_Phase_Time(PHASE_TIMER_ALIAS);
  Delete_Redundant_Stores();
  gate_opt_controls_per_pu();
  Init_TN_Rclass_Map();

  begin_phase("Optimizer");
  if (Print_Phase_Time(PROGRESS_PHASES)) std::printf("Optimizer(%s)\n", name);
  Optimizer();
  Lower_Special_Copies();
  Insert_Abstract_Uses();
  Accumulate_Phase_Time(PHASE_TIMER_OPT);
  Trace_Dump_After_Phase(10, current_phase_name);

  begin_phase("VEXA_Optimise");
  if (Print_Phase_Time(PROGRESS_PHASES)) std::printf("VEXA_Optimise(%s)\n", name);
  if (ctrl_num(CTRL_postopt) != 0) {
    VEXA_Optimise();
  } else if (ctrl_items(CTRL_check) && !check_without_ssa_reported) {
    // The instrumentation is placed by the SSA optimiser alone.
    check_without_ssa_reported = true;
    Cmd_Line_Warning("-Xcheck has no effect without the SSA optimiser (-Xpostopt, on at -O2)");
  }
  Accumulate_Phase_Time(PHASE_TIMER_SSA);
  Trace_Dump_After_Phase(33, current_phase_name);
  if (ctrl_num(CTRL_mopt) > 1) {
    if (Query_Trace_Flag(DEBUG_GROUP, DEBUG_REORDER_BLOCKS)) {
      begin_phase("Reorder blocks");
      if (Opt_Step_Allowed("Reorder_Blocks")) Reorder_Blocks();
      Trace_Dump_After_Phase(25, current_phase_name);
    }
    Simplify_Known_Branches();
  }

  begin_phase("Split Huge Blocks");
  if (Print_Phase_Time(PROGRESS_SUBPHASES)) std::printf("Split_Huge_Blocks(%s)\n", name);
  Split_Huge_Blocks();

  begin_phase("Global Register Allocation");
  if (Print_Phase_Time(PROGRESS_PHASES)) std::printf("GRA(%s)\n", name);
  GRA();
  Accumulate_Phase_Time(PHASE_TIMER_GRA);
  Trace_Dump_After_Phase(14, current_phase_name);
  if (Print_Phase_Time(PROGRESS_SIZES))
    std::printf("Number of BE Blocks(%s) = %1d/%1d\n", name, (int)blocks_before, (int)Count_BBs());

  begin_phase("Code Generation");
  if (Print_Phase_Time(PROGRESS_PHASES)) std::printf("Code_Generation(%s)\n", name);
  // The instruction table is large in a huge routine and unused from here.
  Release_INS_Table();
  Code_Generation();
  if (Print_Phase_Time(PROGRESS_FUNCTIONS)) std::printf("PU(BE): %s\n", name);
  // The routine's memory goes before the next one: without this its pool
  // grew for the whole file.  While routines are kept for the end of the
  // file (their symbols stay in the local pool) the pool stays too, as the
  // local pools do; the constant pool is one for all routines and stays.
  Dealloc_Local_Mem();
  if (!Keep_Local_Pools) {
    mem_release_pu();
    InitCurPUContext();
  }
  IR_Building_Stage = true;
}

void finish_pu_translation(int how) {
  if (!asm_output_is_open()) {
    open_asm_output();
    emit_asm_file_header();
    Emit_CG_File_Header();
    if (DwarfHooks.BeginTextDebug) DwarfHooks.BeginTextDebug();
  }
  if (Query_Trace_Flag(DEBUG_GROUP, DEBUG_DEFER_TO_END))
    subsystem_not_available("deferring a routine's back end to the end of the file");
  PUBackend(how);
}
