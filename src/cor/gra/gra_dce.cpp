// Dead-code elimination of global-TN discovery: an instruction whose
// result nothing needs (no later read in its block, not live out of it
// into a block that reads it) is deleted, with calls and anything else that
// acts beyond its result kept.
#include <cstdio>
#include <unordered_set>

#include "com/driver/opt_gate.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/opcodes.h"
#include "com/ir/pu_ir.h"
#include "com/ir/tn.h"
#include "com/irb/irb.h"
#include "cor/gra/gra.h"
#include "cor/ra/global_bindings.h"

namespace {

// The instruction acts beyond its result, or its result is one nothing
// may drop (a store, a volatile value, a fixed register).
bool always_needed(const INS *ins) {
  switch (ins->opcode) {
    case OP_CALL: case OP_CALL2: case OP_VCALL: case OP_INITCALL: case OP_PUSHARG: case OP_MACHINE: case OP_VMACHINE:
    case OP_ABSTRACT_USE: case OP_EXPOSED_USE: case OP_PLACEHOLDER: case OP_PRAGMA: case OP_LINENO: case OP_SCOPE:
    case OP_NOOP_START: case OP_NOOP_STOP: case OP_NOOP_INITCALL: case OP_REGCOPY: case OP_RANGECHK: case OP_TOUCH:
      return true;
    default:
      break;
  }
  const TN *r = ins->result;
  if (!r) return true;
  if (r->flags & (TN_DUMMY | TN_STORE | TN_VOLATILE | TN_VOLATILE_MEM | TN_PARM | TN_FIXED_REG)) return true;
  if (r == Irb_TNs().stack) return true;
  return false;
}

// One block, from its end: answers the number of deletions.
int dead_code_in_bb(BB *bb) {
  GRA_Tables &t = Gra_Tables();
  std::unordered_set<const TN *> live;
  t.LIVE_REACH_OUT[(size_t)bb->number].each([&](size_t g) { live.insert(t.gtn_tn_list[g]); });
  for (GRB *g = BB_GRB_List(bb); g; g = g->next)
    if (g->flags & GRB_LIVE_OUT) live.insert(g->tn);
  switch (bb->kind) {
    case BB_LOGIF: live.insert(bb->left); live.insert(bb->right); break;
    case BB_VARGOTO: live.insert(bb->selector); break;
    case BB_RETURN: for (TN *x : bb->ret) live.insert(x); break;
    case BB_DOTAIL: live.insert(bb->doivar); break;
    default: break;
  }
  const bool trace = Query_Trace_Flag(13, 0x2) != 0;
  int deleted = 0;
  for (INSCH *l = bb->last, *prev; l; l = prev) {
    prev = l == bb->first ? nullptr : l->prev;
    INS *ins = l->ins;
    if (!ins) continue;
    if (always_needed(ins) || live.count(ins->result) || !Opt_Step_Allowed("Dead Code")) {
      if (ins->result) live.erase(ins->result);
      for (int i = 0; i < ins->count; ++i) live.insert(ins->ops[i]);
      continue;
    }
    if (trace)
      std::fprintf(trace_file, "Dead Code: Delete inst defining TN%d from BB:%d\n", ins->result->number, bb->number);
    Delete_INS(bb, l);
    ++deleted;
  }
  return deleted;
}

}  // namespace

bool Dead_Code_Elimination() {
  const bool progress = Query_Trace_Flag(13, 0x1) || Query_Trace_Flag(-4, 0x1);
  if (progress) std::fprintf(trace_file, "    Begin Dead Code Elimination\n");
  int total = 0;
  for (BB *bb = PU().first_bb; bb; bb = bb->next) total += dead_code_in_bb(bb);
  if (progress) std::fprintf(trace_file, "    Dead Code Elimination Complete\n");
  return total > 0;
}
