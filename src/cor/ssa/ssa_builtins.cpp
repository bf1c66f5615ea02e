// Known library calls. A call is a run of nodes in one block: the
// OP_INITCALL, an OP_PUSHARG per argument (the value is its kid 0) and the
// OP_CALL whose kid 0 is the callee's symbol. With -Xfastmath (or debug
// flag 176) the single-precision square root and absolute value become
// the machine's instructions. The result of a call arrives in a TN bound
// to the return register; the replacement computes into a TN of its own
// and the readers of the call's result read that one (a result that
// arrives as the bits of the value in a general register is only stored:
// the stores store the value instead).
//
// Not done here (the calls stay calls): block copies and clears, which
// need the store location records of the memory optimisations; the
// conditional-move sequences of floorf, ceilf, abs, fminf and fmaxf and
// the sine and cosine approximations, whose operations the code
// generator does not provide; and the alias and loop test intrinsics.
#include "cor/ssa/ssa_builtins.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "com/driver/context.h"
#include "com/driver/controls.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/opcodes.h"
#include "com/ir/tn.h"
#include "cor/ssa/ssa_build.h"
#include "cor/ssa/ssa_dump.h"
#include "cor/ssa/ssa_edit.h"
#include "cor/ssa/ssa_gate.h"
#include "cor/ssa/ssa_graph.h"

namespace {

constexpr int T_FABSF = 278;
constexpr int T_SQRTF = 284;
constexpr int MAX_ARGS = 10;

struct Known_Call {
  CNode *init = nullptr;
  CNode *call = nullptr;
  const char *name = nullptr;
  std::vector<CNode *> args;
};

bool find_call(CNode *n, Known_Call &c) {
  if (n->opcode != OP_CALL || (n->flags & NF_REDUNDANT) || n->kids.empty() || !n->kids[0]) return false;
  const CNode *callee = n->kids[0];
  if (callee->kind != NODE_LIT || !(callee->tn->flags & TN_LIT) || (callee->tn->flags & TN_HAS_VALUE) ||
      !callee->tn->sym)
    return false;
  const auto &list = n->bb->nodes;
  int32_t i = n->order - 1;
  int count = 0;
  for (; i >= 0 && list[(size_t)i]->opcode == OP_PUSHARG; --i)
    if (++count > MAX_ARGS) return false;
  if (i < 0 || list[(size_t)i]->opcode != OP_INITCALL) return false;
  c.init = list[(size_t)i];
  c.call = n;
  c.name = callee->tn->sym;
  for (int32_t k = i + 1; k < n->order; ++k) {
    CNode *a = list[(size_t)k];
    if (a->kids.empty() || !a->kids[0]) return false;
    c.args.push_back(a->kids[0]);
  }
  return true;
}

bool fast_math() {
  return !Cur_PU_Fenv_Access() && (ctrl_num(CTRL_fastmath) != 0 || Query_Trace_Flag(TRACE_DEBUG, 176));
}

bool single_float(const TN *t) { return t && t->size == 4 && (t->flags & TN_FLOAT) && !(t->flags & TN_VECTOR); }

// The readers of the call's result, when every one of them comes after
// the call and can be given another operand.
bool result_readers(const Known_Call &c, std::vector<std::pair<CNode *, int>> &out) {
  auto it = ctxt.leaves.find(c.call->tn);
  if (it == ctxt.leaves.end()) return true;
  CNode *leaf = it->second;
  for (CNode *u : leaf->users) {
    if (u->kind != NODE_INS && u->kind != NODE_END) return false;
    if (u->kind == NODE_INS ? !node_precedes(c.call, u) : !dominates(c.call->bb, u->bb)) return false;
    for (size_t k = 0; k < u->kids.size(); ++k)
      if (u->kids[k] == leaf) out.push_back({u, (int)k});
  }
  return true;
}

// A single-precision result that arrives in a general register as its bits
// is only stored to memory: a floating store of the value writes the same.
bool stores_of_bits(const Known_Call &c, const std::vector<std::pair<CNode *, int>> &readers) {
  const TN *r = c.call->tn;
  if (!r || r->size != 4 || (r->flags & (TN_FLOAT | TN_VECTOR))) return false;
  for (auto [u, k] : readers)
    if (u->kind != NODE_INS || u->opcode != OP_STORE || k != 0) return false;
  return true;
}

// Replaces the call by a single operation on its argument.
void replace_by_operation(Known_Call &c, int number, int opcode) {
  CNode *x = c.args[0];
  if (!single_float(x->tn)) return;
  if (tn_followed(x->tn) && reaching_def(c.init, x->tn, false) != x) return;
  if (x->kind != NODE_LIT && !tn_followed(x->tn)) return;
  std::vector<std::pair<CNode *, int>> readers;
  if (!result_readers(c, readers)) return;
  if (!single_float(c.call->tn) && !stores_of_bits(c, readers)) return;
  if (!optimisation_allowed(number)) return;
  optimisation_done(c.call, number, __LINE__);
  INS *ins = Gen_INS(1);
  ins->opcode = opcode;
  ins->source = c.call->insch->ins->source;
  ins->result = gen_tn_like(x->tn);
  ins->ops[0] = x->tn;
  CNode *v = insert_before(c.init, ins);
  v->kids = {x};
  attach_uses(v);
  for (auto [u, k] : readers) change_kid(u, k, v);
  BB_Info *b = c.call->bb;
  for (int32_t k = c.call->order; k >= c.init->order; --k) delete_insch_node(b->nodes[(size_t)k]);
}

void expand_known_call(CNode *n) {
  Known_Call c;
  if (!find_call(n, c)) return;
  const size_t k = c.args.size();
  if (std::strcmp(c.name, ".sqrtf") == 0 && k == 1 && fast_math()) return replace_by_operation(c, T_SQRTF, OP_FSQRTSS);
  if (std::strcmp(c.name, ".fabsf") == 0 && k == 1 && fast_math()) return replace_by_operation(c, T_FABSF, OP_FABSSS);
}

}  // namespace

void builtin_functions() {
  if (trace_on()) std::printf("builtin_functions\n");
  for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
    BB_Info &b = ctxt.blocks[i];
    const std::vector<CNode *> list = b.nodes;
    for (CNode *n : list)
      if (n->kind == NODE_INS && n->bb == &b) expand_known_call(n);
  }
}
