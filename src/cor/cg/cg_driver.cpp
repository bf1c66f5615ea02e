// The code-generation driver.
#include "cor/cg/cg_driver.h"

#include <cstdio>

#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/driver/not_built.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/pu_ir.h"
#include "cor/cg/cg_optimize.h"
#include "cor/cg/cg_text.h"
#include "cor/cg/emit.h"
#include "cor/cg/expand.h"
#include "cor/cg/profiling.h"
#include "cor/output/asm_output.h"
#include "cor/ra/lra.h"
#include "cor/ra/ra.h"
#include "pwr/cor/md/mdt_setup.h"
#include "cor/sched/list_sched.h"
#include "pwr/cor/machine_model.h"
#include "pwr/cor/peephole.h"

namespace {

bool phase_dumps() { return Query_Trace_Flag(6, 1024) != 0; }

void dump_all(const char *title) {
  if (!phase_dumps()) return;
  std::printf("#### %s ###\n", title);
  for (BB *b = PU().first_bb; b; b = b->next) Print_CG_BB(stdout, b, TEXT_LISTING_REGS);
}

}  // namespace

void Code_Generation() {
  // Blocks are scheduled under `sched`; the timing traces of the scheduler
  // also run without it (the blocks keep their order).
  const bool sched1 = ctrl_num(CTRL_sched) != 0 || Query_Trace_Flag(19, (uint32_t)-1) != 0;
  const bool sched2 = ctrl_num(CTRL_sched) >= 2 || Query_Trace_Flag(27, (uint32_t)-1) != 0;
  if (sched1 || sched2) Select_Machine_Model();
  Reserve_Global_Regs();
  Init_CG_Expand_PU();
  Init_Reg_Alloc_PU();
  const bool simple = Use_Simple_Reg_Alloc();
  if (Query_Trace_Flag(-1, 15)) std::printf("\n-tr%d dump, BB's after CG_expand\n", 15);
  for (BB *b = PU().first_bb; b; b = b->next) {
    current_phase_name = "CG_expand";
    if (phase_dumps()) std::printf("#### before CG_Expand ###\n");
    CG_Expand(b);
    if (phase_dumps()) std::printf("#### after CG_Expand ###\n");
    if (Query_Trace_Flag(-1, 15, b)) Print_CG_BB(stdout, b, TEXT_LISTING);
    if (!simple) CG_Optimize(b);
    if (sched1) {
      current_phase_name = "CG_sched";
      CG_Schedule(b, 1);
      if (phase_dumps()) std::printf("#### after CG_Schedule ###\n");
    }
    current_phase_name = "CG_LRA";
    CG_LRA(b);  // ends in the peephole pass over the bound block
    if (phase_dumps()) {
      std::printf("#### after LRA ###\n");
      Print_CG_BB(stdout, b, TEXT_LISTING_REGS);
    }
    if (sched2) {
      current_phase_name = "CG_sched";
      CG_Schedule(b, 2);
    }
  }
  dump_all("after BB loop");
  Cleanup_LRA();
  dump_all("after Cleanup_LRA");
  Post_Peephole_Opt();
  current_phase_name = "CG_Emit";
  Emit_PU_Code();
  Finish_CG_Expand_PU();
  Trace_Dump_After_Phase(21, current_phase_name);
}

void Emit_CG_File_Trailer() {
  // The stack protector's guard, common to every unit that loads it (a
  // definition in the C library takes its place).
  if (SSP_Guard_Used) print_asm("\t.comm\t__stack_chk_guard,4,4\n");
  SSP_Guard_Used = false;
  Emit_Profiling_Counters();
}
