// Extension removal on the SSA graph: first the extensions whose operand's
// register already holds the extended value (from the value ranges), then
// those whose extended bits no user reads (from the bits used). Copy
// removal then reads past them.
#include "cor/ssa/ssa_extends.h"

#include <cstdint>
#include <cstdio>

#include "com/ir/opcodes.h"
#include "com/ir/tn.h"
#include "cor/ssa/ssa_dump.h"
#include "cor/ssa/ssa_edit.h"
#include "cor/ssa/ssa_gate.h"
#include "cor/ssa/ssa_fold.h"
#include "cor/ssa/ssa_graph.h"
#include "cor/ssa/ssa_ranges.h"

// The first value of a chain of same-size copies (at most 100 steps).
CNode *copy_chain_root(const CNode *x) {
  for (int steps = 0; steps < 100 && x && x->kind == NODE_INS && x->opcode == OP_COPY && x->kids.size() == 1 &&
                      x->kids[0] && x->kids[0]->tn && x->kids[0]->tn->size == x->tn->size;
       ++steps)
    x = x->kids[0];
  return const_cast<CNode *>(x);
}

// The literal rotate, mask begin and mask end of an OP_RLINM.
bool rlinm_fields(const CNode *n, int32_t &sh, int32_t &mb, int32_t &me) {
  if (n->opcode != OP_RLINM || n->kids.size() != 4) return false;
  for (int i = 1; i < 4; ++i)
    if (!is_literal_leaf(n->kids[(size_t)i])) return false;
  sh = n->kids[1]->tn->value;
  mb = n->kids[2]->tn->value;
  me = n->kids[3]->tn->value;
  return true;
}

namespace {

constexpr int T_SIGN_EXTEND_REDUNDANT = 18;
constexpr int T_SHORT_EXTEND = 21;
constexpr int T_BYTE_EXTEND = 22;
constexpr int T_RLINM_ZERO_EXTEND = 91;
constexpr int T_MASKED_SIGN_EXTEND = 122;
constexpr int T_LIMITED_SIGN_EXTEND = 123;
constexpr int T_MASKED_ZERO_EXTEND = 124;
constexpr int T_ZERO_EXTEND_LIMITED = 125;
constexpr int T_WORD_ZERO_EXTEND = 186;

bool is_sign_extension(int op) { return op == OP_COPY4S || op == OP_SEXT48; }
bool is_zero_extension(int op) { return op == OP_COPY4Z || op == OP_ZEXT48; }
bool is_halfword_extension(int op) {
  return op == OP_SEXT24 || op == OP_SEXT28 || op == OP_ZEXT24 || op == OP_ZEXT28;
}
bool is_byte_extension(int op) {
  return op == OP_SEXT12 || op == OP_SEXT14 || op == OP_SEXT18 || op == OP_ZEXT12 || op == OP_ZEXT14 || op == OP_ZEXT18;
}

bool bounded(const CNode *k) {
  return k->min != INT32_MIN && k->max != INT32_MAX && (k->flags & NF_SIGN_EXTENDED);
}

// A rotate that only clears the upper `width` bits of its operand's low
// `bits`: shift 0, mask from bits - width to bits - 1.
bool rlinm_clears_to(const CNode *n, int width) {
  int32_t sh, mb, me;
  const int bits = 8 * n->tn->size;
  return rlinm_fields(n, sh, mb, me) && sh == 0 && mb == bits - width && me == bits - 1;
}

// The copy keeps the node's TN: the operand must have its size and kind.
bool compatible(const CNode *n, const CNode *kid) {
  return kid && kid->tn && kid->tn->size == n->tn->size &&
         ((kid->tn->flags ^ n->tn->flags) & (TN_FLOAT | TN_VECTOR)) == 0;
}

bool candidate(const CNode *n) {
  return n->kind == NODE_INS && !n->kids.empty() && !(n->flags & NF_VOLATILE) && !node_pinned(n) &&
         compatible(n, n->kids[0]);
}

void replace(CNode *n, int t) {
  optimisation_done(n, t, __LINE__);
  rewrite_as_copy(n, n->kids[0]);
}

// From the ranges: an extension of a value its register already holds
// extended.
int range_rule(const CNode *n) {
  const CNode *kid = n->kids[0];
  if (is_sign_extension(n->opcode) && n->kids.size() == 1) {
    if (bounded(kid)) return T_LIMITED_SIGN_EXTEND;
    if (kid->flags & NF_SIGN_EXTENDED) return T_SIGN_EXTEND_REDUNDANT;
  }
  if (is_zero_extension(n->opcode) && n->kids.size() == 1 && (kid->flags & NF_ZERO_EXTENDED))
    return T_ZERO_EXTEND_LIMITED;
  int32_t sh, mb, me;
  if (n->tn->size == 4 && rlinm_fields(n, sh, mb, me) && sh == 0 && mb > 1 && mb <= 31 && me == 31) {
    const CNode *root = copy_chain_root(kid);
    if (root && root->kind != NODE_LIVE_IN && (kid->flags & NF_ZERO_EXTENDED) && bounded(kid) && kid->min >= 0 &&
        (int64_t)kid->max < ((int64_t)1 << (32 - mb)))
      return T_RLINM_ZERO_EXTEND;
  }
  return 0;
}

// From the bits used: an extension of bits no user reads.
int bits_rule(const CNode *n) {
  const int b = n->bits_used;
  const bool single = n->kids.size() == 1;
  if (single && is_sign_extension(n->opcode) && b <= 32) return T_MASKED_SIGN_EXTEND;
  if (single && n->opcode == OP_COPY4Z && b <= 32) return T_MASKED_ZERO_EXTEND;
  if (single && n->opcode == OP_ZEXT48 && b <= 32) return T_WORD_ZERO_EXTEND;
  if (b <= 16 && ((single && is_halfword_extension(n->opcode)) || rlinm_clears_to(n, 16))) return T_SHORT_EXTEND;
  if (b <= 8 && ((single && is_byte_extension(n->opcode)) || rlinm_clears_to(n, 8))) return T_BYTE_EXTEND;
  return 0;
}

}  // namespace

void remove_extends() {
  if (ctxt.live_insns < 5000) {
    if (ctxt.trace_word & SSA_TRACE_STEPS) std::printf("remove_extends pass 1: min/max\n");
    calc_min_max();
    if (ctxt.trace_word & SSA_TRACE_ANALYSIS) dump_routine();
    for (size_t i = 1; i < ctxt.blocks.size(); ++i)
      for (CNode *n : ctxt.blocks[i].nodes) {
        if (!candidate(n)) continue;
        const int t = range_rule(n);
        if (t == 0 || !optimisation_allowed(t)) continue;
        replace(n, t);
        compute_range(n);
      }
  }
  if (ctxt.trace_word & SSA_TRACE_STEPS) std::printf("remove_extends pass 2: num_bits_used\n");
  calc_num_bits_used();
  if (ctxt.trace_word & SSA_TRACE_ANALYSIS) dump_routine();
  for (size_t i = 1; i < ctxt.blocks.size(); ++i)
    for (CNode *n : ctxt.blocks[i].nodes) {
      if (!candidate(n)) continue;
      const int t = bits_rule(n);
      if (t == 0 || !optimisation_allowed(t)) continue;
      replace(n, t);
    }
}
