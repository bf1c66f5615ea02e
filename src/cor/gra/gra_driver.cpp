// The full global register allocator of one routine: global-TN discovery,
// the fixed registers of dedicated globals, live ranges and their
// colouring, and the global register bindings that tell the local
// allocator, block by block, which register holds which global on entry
// and on exit.
#include <cstdio>

#include "com/driver/context.h"
#include "com/driver/errors.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/pu_ir.h"
#include "com/ir/tn.h"
#include "com/irb/irb.h"
#include "cor/gra/gra_lr.h"
#include "cor/opt/local_opt.h"
#include "cor/ra/global_bindings.h"
#include "cor/ra/ra.h"

namespace {

bool stats_wanted() {
  return Query_Trace_Flag(14, 1) || Query_Trace_Flag(14, 4) || Query_Trace_Flag(-4, 2) || Query_Trace_Flag(-4, 16);
}

// Globals whose TN is bound to a register: that register holds them in
// every block where they live, and global allocation gives it to no other
// value there (except in an entry block they do not leave).
void bind_dedicated_globals() {
  GRA_Tables &t = Gra_Tables();
  // Hoisted compares make a dedicated global each: the blocks where each
  // lives come from one walk over the sets.
  const std::vector<std::vector<int32_t>> live = Blocks_Per_Global(t.LIVE_REACH_IN, &t.LIVE_REACH_OUT);
  for (int32_t g = 0; g < t.gtn_count; ++g) {
    TN *tn = t.gtn_tn_list[(size_t)g];
    if (!(tn->flags & TN_PARM) || tn->reg <= 0) continue;
    for (int32_t b : live[(size_t)g]) {
      const bool in = t.LIVE_REACH_IN[(size_t)b].test((size_t)g), out = t.LIVE_REACH_OUT[(size_t)b].test((size_t)g);
      if (!in && !out) continue;
      BB *bb = t.bb_by_number[(size_t)b];
      Build_GRB(tn, tn->reg, bb, in, out);
      Note_Exit_Held(g, tn, tn->reg, b);
      if (!(bb->flags & BBF_ENTRY) || out) t.GLOBAL_COLORS[(size_t)b].remove(tn->reg);
    }
  }
}

void build_global_reg_bindings() {
  if (Query_Trace_Flag(14, 1)) std::fprintf(trace_file, "\t<gra> build_global_reg_bindings\n");
  GRA_Tables &t = Gra_Tables();
  for (LR *lr : All_LRs()) {
    if (!lr->active || !(lr->flags & LR_COLORED)) continue;
    for (int32_t b : lr->bb_list) {
      // A block that loads the value at its top holds it from there on.
      const bool in = t.LIVE_REACH_IN[(size_t)b].test((size_t)lr->global) && !lr->reloaded.test((size_t)b);
      const bool out = t.LIVE_REACH_OUT[(size_t)b].test((size_t)lr->global);
      if (!in && !out) continue;
      BB *bb = t.bb_by_number[(size_t)b];
      GRB *grb = Build_GRB(lr->tn, lr->color, bb, in, out);
      if (lr->flags & LR_MEM_IMAGE) grb->flags |= GRB_MEM_VALID;
      // Colouring ignored the calls of a block that holds rare calls only.
      if (t.any_call[(size_t)b] && !t.has_call[(size_t)b] && !BB_Call_Preserved(b).has(lr->color))
        Isolate_Value_Around_Calls(lr, bb, in, out);
    }
  }
}

// Once values were spilled, the blocks are optimised locally again: what a
// block computes or loads again into a TN that still holds it goes.  Not
// in a block whose calls colouring ignored (rare calls): values there stay
// in registers the calls destroy, and the reload or recompute after such a
// call only looks redundant.
void GRA_Finish() {
  if (!GRA_Spills_Happened()) return;
  GRA_Tables &t = Gra_Tables();
  for (int32_t b = 1; b <= t.bb_last; ++b) {
    if (t.any_call[(size_t)b] && !t.has_call[(size_t)b]) continue;
    Local_Optimize_BB(t.bb_by_number[(size_t)b]);
  }
}

void print_statistics() {
  const GRA_Spill_Stats &s = GRA_Stats();
  if (stats_wanted()) {
    std::fprintf(trace_file, "\nGlobal Register Allocator Spill Summary:\n");
    std::fprintf(trace_file, "<gra>\t  loads added: %8ld\t(weighted: %ld)\n", s.loads, s.loads_w);
    std::fprintf(trace_file, "<gra>\trecomps added: %8ld\t(weighted: %ld)\n", s.recomps, s.recomps_w);
    std::fprintf(trace_file, "<gra>\t stores added: %8ld\t(weighted: %ld)\n", s.stores, s.stores_w);
    std::fprintf(trace_file, "<gra>\t DEFs deleted: %8ld\t(weighted: %ld)\n", s.defs_deleted, s.defs_deleted_w);
    std::fprintf(trace_file, "<gra>\t USEs deleted: %8ld\t(weighted: %ld)\n\n", s.uses_deleted, s.uses_deleted_w);
    if (s.loads || s.recomps || s.stores)
      std::printf("[GRA],\"%s\",%ld+%ld,%ld\n", Cur_PU_Name(), s.loads, s.recomps, s.stores);
  }
}

}  // namespace

void Full_GRA() {
  const char *saved_phase = current_phase_name;
  current_phase_name = "Global Detection";
  Find_Globals();
  Trace_Dump_After_Phase(13, current_phase_name);
  current_phase_name = saved_phase;
  GRA_Tables &t = Gra_Tables();
  const bool progress = Query_Trace_Flag(14, 1) || Query_Trace_Flag(-4, 1);
  if (progress)
    std::fprintf(trace_file, "<gra> Program Unit has %d BBs, %d TNs, %d Globals\n", t.bb_last, PU().next_tn_number,
                 t.gtn_count);
  Reset_GRA_Spills();
  Reset_LR_Splitting();
  Free_LRs();
  if (t.gtn_count > 0) {
    bind_dedicated_globals();
    Find_Recomputable_Globals();
    Build_LRs();
    // A global that got no live range of its own (a dedicated TN without a
    // fixed register) lives in memory.
    const int32_t first_user = Irb_TNs().first_user_tn;
    for (int32_t g = 0; g < t.gtn_count; ++g) {
      TN *tn = t.gtn_tn_list[(size_t)g];
      if ((tn->flags & TN_PARM) || tn->number >= first_user) continue;
      LR *lr = New_LR(tn, g);
      for (int32_t b = 1; b <= t.bb_last; ++b)
        if (t.LIVE_REACH_IN[(size_t)b].test((size_t)g) || t.LIVE_REACH_OUT[(size_t)b].test((size_t)g))
          Add_BB_To_LR(lr, b);
      Full_Spill_LR(lr);
    }
    Color_LRs();
    build_global_reg_bindings();
    GRA_Finish();
    if (progress) std::fprintf(trace_file, "<gra> Global Register Allocation Completed\n");
    print_statistics();
  }
  Free_LRs();
}
