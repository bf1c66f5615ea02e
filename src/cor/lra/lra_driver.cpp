// The local register allocator's driver: per routine set-up and clean-up
// with its statistics, and the allocation of one block.
#include <cstdio>

#include "com/driver/context.h"
#include "com/driver/errors.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/pu_ir.h"
#include "cor/cg/cg_text.h"
#include "cor/cg/cgins.h"
#include "cor/lra/lra.h"
#include "cor/lra/lra_lr.h"
#include "cor/ra/peephole.h"
#include "cor/ra/ra.h"
#include "pwr/cor/md/md.h"

namespace {

// One routine's counters: Init_LRA_PU zeroes them, and LRA_PU_Stats hands out a reference through
// which they can be updated until Finish_LRA_PU prints them.
LRA_Stats stats;

const char *const RULE = "===================================================================";

}  // namespace

LRA_Stats &LRA_PU_Stats() { return stats; }

void Init_LRA_PU() {
  stats = LRA_Stats{};
  Reset_LRA_Pool();
  // Must run before the first block, since Build_LRA_LRs gives no range to a parameter-register TN
  // whose register is missing from these sets.
  Init_LRA_Reg_Sets();
}

void LRA(BB *bb) {
  if (Query_Trace_Flag(20, 1)) std::fprintf(trace_file, "\nLocal Register Allocation for BB:%d\n", bb->number);
  if (!BB_First_CGINS(bb)) {
    Free_LRA_LRs();
    Peephole_Opt(bb);
    return;
  }
  Build_LRA_LRs(bb);
  Allocate_LRA_Registers(bb);
  // Ranges point into the block's CGINS, so they are dropped before the peephole pass gets the
  // block; their storage stays pooled for the next one.
  Free_LRA_LRs();
  if (Query_Trace_Flag(20, 512)) {
    std::fprintf(trace_file, "\n%s\nBB:%d after binding registers\n%s\n", RULE, bb->number, RULE);
    Print_CG_BB(trace_file, bb, TEXT_LISTING_REGS);
  }
  Peephole_Opt(bb);
}

void Finish_LRA_PU() {
  // The counters live outside the pool, so the summary below can still read them.
  Reset_LRA_Pool();
  const bool summary = Query_Trace_Flag(20, 1) != 0;
  if (summary) {
    std::fprintf(trace_file, "\nRegisters Used by this Program Unit:\n");
    for (int r = 1; r <= MD_REG_COUNT; ++r)
      if (reg_used[r])
        std::fprintf(trace_file, "%sReg %2d => \"%s\"\n", (Reg_Row(r).usage & RU_PRESERVED) ? "    SAVE: " : "          ",
                     r, Reg_Name(r));
  }
  // Statistics are collected under the allocator's main trace or the short
  // spill statistics (-tt-4,16).
  if (summary || Query_Trace_Flag(-4, 16)) {
    std::fprintf(trace_file, "\nLocal Register Allocator Spill Summary:\n");
    std::fprintf(trace_file, "<lra>\t loads added: %8ld\t(weighted: %ld)\n", stats.loads, stats.loads_weighted);
    std::fprintf(trace_file, "<lra>\tstores added: %8ld\t(weighted: %ld)\n", stats.stores, stats.stores_weighted);
    // Goes to stdout, not the trace file, and only when something was spilled: 3 loads and 1 store
    // in f print [LRA],"f",3,1.
    if (stats.loads || stats.stores) std::printf("[LRA],\"%s\",%ld,%ld\n", Cur_PU_Name(), stats.loads, stats.stores);
  }
}
