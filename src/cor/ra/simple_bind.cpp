// The simple allocator's per-block binder: after global detection every
// ordinary TN is local to its block, so each block is bound on its own,
// walking from its end to its start.  A TN takes a register at its last use
// (the first met going up) and gives it back at its definition.  Ordinary
// TNs get callee-saved registers only, so a value live across a call needs
// no spill code: the prologue saves what the routine used.
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "com/driver/not_built.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/frame.h"
#include "com/ir/pu_ir.h"
#include "com/ir/tn.h"
#include "cor/cg/cgins.h"
#include "cor/cg/frame_code.h"
#include "cor/ra/global_bindings.h"
#include "cor/ra/lra.h"
#include "cor/ra/ra.h"
#include "cor/ra/ra_util.h"
#include "pwr/cor/md/md.h"

namespace {

// The binding candidates of each register file, in choice order.
struct Candidates {
  int gpr[32], fpr[32], vr[32];
  int ngpr = 0, nfpr = 0, nvr = 0;
  bool made = false;
};
Candidates cand;

void make_candidates() {
  if (cand.made) return;
  cand.made = true;
  char name[8];
  // r31 stays out: it is the frame pointer of routines that need one.
  for (int i = 14; i <= 30; ++i) {
    std::snprintf(name, sizeof name, "r%d", i);
    if (int r = Reg_By_Name(name)) cand.gpr[cand.ngpr++] = r;
  }
  for (int i = 14; i <= 31; ++i) {
    std::snprintf(name, sizeof name, "f%d", i);
    if (int r = Reg_By_Name(name)) cand.fpr[cand.nfpr++] = r;
  }
  for (int i = 20; i <= 31; ++i) {
    std::snprintf(name, sizeof name, "v%d", i);
    if (int r = Reg_By_Name(name)) cand.vr[cand.nvr++] = r;
  }
}

bool needs_binding(const TN *tn) {
  return tn && !(tn->flags & (TN_LIT | TN_DUMMY)) && !((tn->flags & TN_PARM) && tn->reg > 0);
}

struct Block_Binder {
  std::unordered_map<const TN *, int> live;  // TN -> register, live below
  bool busy[124] = {};

  int take(const TN *tn) {
    const int *set = cand.gpr;
    int n = cand.ngpr;
    if (tn->flags & TN_VECTOR || tn->size == 16) set = cand.vr, n = cand.nvr;
    else if (tn->flags & TN_FLOAT) set = cand.fpr, n = cand.nfpr;
    for (int i = 0; i < n; ++i) {
      if (!busy[set[i]]) {
        busy[set[i]] = true;
        reg_used[set[i]] = 1;
        return set[i];
      }
    }
    subsystem_not_available("spilling in the simple register binder (more values live at once than callee-saved registers)");
  }

  void bind(CGINS *c) {
    INS *ins = c->ins;
    if (!ins) return;
    TN *res = ins->result;
    if (needs_binding(res)) {
      auto it = live.find(res);
      int r;
      if (it != live.end()) {
        r = it->second;
        live.erase(it);
      } else {
        r = take(res);  // a value nothing reads still needs a register
      }
      busy[r] = false;
      c->regs[5] = (uint16_t)r;
    } else if (res && (res->flags & TN_PARM) && res->reg > 0) {
      reg_used[res->reg] = 1;
    }
    for (int i = 0; i < ins->count && i < 5; ++i) {
      TN *op = ins->ops[i];
      if (!needs_binding(op)) continue;
      auto it = live.find(op);
      int r = it != live.end() ? it->second : (live[op] = take(op));
      c->regs[i] = (uint16_t)r;
    }
  }
};

}  // namespace

void CG_LRA(BB *bb) {
  if (!simple_mode) subsystem_not_available("local register allocation");
  make_candidates();
  Block_Binder b;
  for (CGINS *c = BB_Last_CGINS(bb); c; c = c->prev) {
    b.bind(c);
    if (c == BB_First_CGINS(bb)) break;
  }
  // Global detection left no ordinary TN live into a block.
  if (!b.live.empty()) subsystem_not_available("values live into a block in the simple register binder");
  if (Query_Trace_Flag(-1, 20)) std::fprintf(trace_file, "\n==========BB:%d after binding registers\n", bb->number);
}

void Cleanup_LRA() {
  bool calls = false;
  for (BB *bb = PU().first_bb; bb && !calls; bb = bb->next)
    for (CGINS *c = BB_First_CGINS(bb); c; c = c->next) {
      if (c->part_flags & CGP_CALL_SITE) {
        calls = true;
        break;
      }
      if (c == BB_Last_CGINS(bb)) break;
    }
  Widen_Regs_Used();
  Save_Needed needed{};
  bool save[124];
  Callee_Save_Flags(save);
  for (int r = 1; r < 124; ++r)
    if (save[r]) needed.regs.add(r);
  PU_IR &p = PU();
  // The linkage area, and with calls the outgoing parameter area, below
  // the locals and temporaries.
  int32_t outgoing = p.actual_arg_size > 64 ? p.actual_arg_size : 64;
  int32_t base = calls ? 48 + outgoing : 48;
  CG_Frame = CG_Frame_Info{};
  CG_Frame.base_frame_size = base;
  CG_Frame.frame_size = (base + Rounded_Frame_Len(false) + 15) / 16 * 16;
  CG_Frame.lr_needed = calls;
  CG_Frame.leaf = !calls;
  CG_Frame.uses_fp = p.uses_fp;
  CG_Frame.has_alloca = p.alloca_used;
  CG_Frame.realign_amount = p.realign_amount;
  for (const char *cr : {"c2", "c3", "c4"})
    if (int r = Reg_By_Name(cr); r > 0 && reg_used[r]) CG_Frame.save_cr = true;
  Gen_Save_Restore_Code(needed, nullptr);
  std::memset(reg_used, 0, sizeof reg_used);
}
