// Extension removal on the SSA graph. An operand counts as extended only
// when it is made by an extension of the same kind or is a 32-bit literal
// load (sign-extended by the machine's literal forms); nothing is assumed
// of loads, calls, parameters or arithmetic, whose upper register bits
// may hold anything.
#include "cor/ssa/ssa_extends.h"

#include <cstdio>

#include "com/ir/opcodes.h"
#include "com/ir/tn.h"
#include "cor/ssa/ssa_edit.h"
#include "cor/ssa/ssa_gate.h"
#include "cor/ssa/ssa_graph.h"

// The first value of a chain of same-size copies (at most 100 steps).
CNode *copy_chain_root(const CNode *x) {
  for (int steps = 0; steps < 100 && x && x->kind == NODE_INS && x->opcode == OP_COPY && x->kids.size() == 1 &&
                      x->kids[0] && x->kids[0]->tn && x->kids[0]->tn->size == x->tn->size;
       ++steps)
    x = x->kids[0];
  return const_cast<CNode *>(x);
}

namespace {

constexpr int T_SIGN_EXTEND_REDUNDANT = 18;
constexpr int T_ZERO_EXTEND_LIMITED = 125;

bool is_sign_extension(int op) { return op == OP_COPY4S || op == OP_SEXT48; }
bool is_zero_extension(int op) { return op == OP_COPY4Z || op == OP_ZEXT48; }

bool sign_extended(const CNode *kid) {
  const CNode *r = copy_chain_root(kid);
  if (!r || r->kind != NODE_INS) return false;
  if (is_sign_extension(r->opcode)) return true;
  return r->opcode == OP_ILDLIT && r->tn->size == 4 && r->kids.size() == 1 && r->kids[0] &&
         (r->kids[0]->tn->flags & (TN_LIT | TN_HAS_VALUE)) == (TN_LIT | TN_HAS_VALUE);
}

bool zero_extended(const CNode *kid) {
  const CNode *r = copy_chain_root(kid);
  if (!r || r->kind != NODE_INS) return false;
  if (is_zero_extension(r->opcode)) return true;
  return r->opcode == OP_ILDLIT && r->tn->size == 4 && r->kids.size() == 1 && r->kids[0] &&
         (r->kids[0]->tn->flags & (TN_LIT | TN_HAS_VALUE)) == (TN_LIT | TN_HAS_VALUE) &&
         r->kids[0]->tn->value >= 0;
}

// The copy keeps the node's TN: the operand must have its size and kind.
bool compatible(const CNode *n, const CNode *kid) {
  return kid && kid->tn && kid->tn->size == n->tn->size &&
         ((kid->tn->flags ^ n->tn->flags) & (TN_FLOAT | TN_VECTOR)) == 0;
}

}  // namespace

void remove_extends() {
  if (ctxt.live_insns >= 5000) return;
  if (ctxt.trace_word & 0x1) std::printf("remove_extends pass 1: min/max\n");
  for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
    BB_Info &b = ctxt.blocks[i];
    for (size_t j = 0; j < b.nodes.size(); ++j) {
      CNode *n = b.nodes[j];
      if (n->kind != NODE_INS || n->kids.size() != 1 || (n->flags & NF_VOLATILE) || node_pinned(n)) continue;
      CNode *kid = n->kids[0];
      if (!compatible(n, kid)) continue;
      int t = 0;
      if (is_sign_extension(n->opcode) && sign_extended(kid)) t = T_SIGN_EXTEND_REDUNDANT;
      else if (is_zero_extension(n->opcode) && zero_extended(kid)) t = T_ZERO_EXTEND_LIMITED;
      if (t == 0 || !optimisation_allowed(t)) continue;
      optimisation_done(n, t, __LINE__);
      rewrite_as_copy(n, kid);
    }
  }
}
