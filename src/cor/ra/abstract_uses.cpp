// Parameter-register renaming before allocation: every incoming parameter
// register the body names is copied once, at the routine's entry, into an
// ordinary TN that the allocators may place anywhere; with `debugthis` the
// `this` pointer is kept alive up to every return.
#include <cstring>
#include <vector>

#include "com/driver/controls.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/opcodes.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"
#include "com/ir/tn.h"
#include "com/ir/tree.h"
#include "com/irb/irb.h"
#include "cor/ra/ra.h"
#include "cor/ra/ra_util.h"

namespace {

constexpr int DEBUG_GROUP = -6;
constexpr uint32_t DEBUG_NO_USE_RENAMING = 242;

// The `this` formal's value TN: the first copy in the entry block whose
// source names it.
TN *this_value_tn() {
  const ST *self = nullptr;
  for (const ST *st = PU().local_head; st; st = st->next)
    if (ST_sclass(st) == SCLASS_FORMAL && st->name && std::strcmp(st->name, "__0this") == 0) {
      self = st;
      break;
    }
  if (!self) return nullptr;
  BB *entry = PU().first_bb;
  for (INSCH *l = entry ? entry->first : nullptr; l; l = l->next) {
    const INS *ins = l->ins;
    if (ins && ins->opcode == OP_COPY && ins->source && ins->source->opcode == TK_ID && ins->source->st == self)
      return ins->result;
    if (l == entry->last) break;
  }
  return nullptr;
}

void keep_this_alive() {
  TN *t = this_value_tn();
  if (!t || !t->definer) return;
  for (BB *bb = PU().first_bb; bb; bb = bb->next) {
    if (bb->kind != BB_RETURN && !(bb->flags & BBF_REMOVED_EDGES)) continue;
    INS *use = Gen_Op_INS(t->definer->source, OP_ABSTRACT_USE, New_TN(4, false, false), 4, true, false, 1, t);
    use->result->flags |= TN_DUMMY;
    Add_INS_To_BB(false, bb, use);
  }
}

void mark(std::vector<bool> &seen, const TN *tn, int32_t first_user) {
  if (tn && tn->number > 0 && tn->number < first_user) seen[(size_t)tn->number] = true;
}

}  // namespace

bool Is_Special_PU_TN(const TN *tn) {
  // Asked for nearly every node and TN the optimisers look at: plain
  // compares, not a list built on each call.
  if (!tn) return false;
  const Irb_PU_TNs &p = Irb_TNs();
  return tn == p.frame || tn == p.base_frame || tn == p.r11 || tn == p.stack || tn == p.ret_addr ||
         tn == p.ret_addr2 || tn == p.cldata || tn == p.clrdata || tn == p.count || tn == p.r13 || tn == p.sdata ||
         tn == p.sdata2 || tn == p.toc;
}

void Insert_Abstract_Uses() {
  if (PU().reg == 0) return;
  if (ctrl_num(CTRL_debugthis) == 1) keep_this_alive();
  Rename_Formal_Parm_Regs();
}

void Rename_Formal_Parm_Regs() {
  const int32_t first_user = Irb_TNs().first_user_tn;
  if (first_user <= 2) return;
  std::vector<bool> seen((size_t)first_user, false);
  const bool uses_too = !Query_Trace_Flag(DEBUG_GROUP, DEBUG_NO_USE_RENAMING);
  for (BB *bb = PU().first_bb; bb; bb = bb->next)
    for (INSCH *l = bb->first; l; l = l->next) {
      const INS *ins = l->ins;
      if (ins) {
        mark(seen, ins->result, first_user);
        if (uses_too)
          for (int i = 0; i < ins->count; ++i) mark(seen, ins->ops[i], first_user);
      }
      if (l == bb->last) break;
    }
  // A parameter register read only by a block's exit (a branch on a
  // formal) is renamed too, or it would stay live across the calls.
  if (uses_too)
    for (BB *bb = PU().first_bb; bb; bb = bb->next) {
      if (bb->kind == BB_LOGIF) {
        mark(seen, bb->left, first_user);
        mark(seen, bb->right, first_user);
      } else if (bb->kind == BB_VARGOTO) {
        mark(seen, bb->selector, first_user);
      } else if (bb->kind == BB_RETURN) {
        for (const TN *t : bb->ret) mark(seen, t, first_user);
      }
    }
  BB *entry = PU().first_bb;
  if (!entry) return;
  for (int32_t n = 2; n < first_user; ++n) {
    if (!seen[(size_t)n]) continue;
    TN *t = TN_By_Number(n);
    if (!t || !(t->flags & TN_PARM) || !t->definer || (t->flags & TN_FIXED_REG) || Is_Special_PU_TN(t)) continue;
    TN *renamed = nullptr;
    for (BB *bb = PU().first_bb; bb; bb = bb->next) renamed = Rename_TN_In_BB(renamed, bb, t, nullptr, nullptr);
    if (!renamed) continue;
    INS *copy = Gen_Op_INS(t->definer->source, OP_COPY, renamed, renamed->size, true, false, 1, t);
    renamed->definer = copy;
    Add_INS_To_BB(true, entry, copy);
  }
}
