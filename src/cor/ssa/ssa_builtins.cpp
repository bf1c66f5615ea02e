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
// With -Xfasttrig floorf and ceilf become a truncation and conditional
// moves, and sinf and cosf a polynomial approximation.
//
// Not done here (the calls stay calls): block copies and clears, which
// need the store location records of the memory optimisations; the
// conditional-move sequences of abs, fminf and fmaxf; and the alias and
// loop test intrinsics.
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

constexpr int T_FLOORF = 271;
constexpr int T_CEILF = 272;
constexpr int T_FABSF = 278;
constexpr int T_COSF = 279;
constexpr int T_SINF = 280;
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

// A new operation on the kids, placed before the call's first node; its
// result is a floating TN of `size` bytes.
CNode *emit(const Known_Call &c, int opcode, int size, std::initializer_list<CNode *> kids) {
  INS *ins = Gen_INS((int)kids.size());
  ins->opcode = opcode;
  ins->source = c.call->insch->ins->source;
  ins->result = New_TN(size, true, false);
  ins->result->definer = ins;
  int i = 0;
  for (CNode *k : kids) ins->ops[i++] = k->tn;
  CNode *n = insert_before(c.init, ins);
  n->kids.assign(kids.begin(), kids.end());
  attach_uses(n);
  return n;
}

// A single-precision literal given by its bits.
CNode *float_literal(const Known_Call &c, uint32_t bits) {
  return emit(c, OP_FLDLIT, 4, {leaf_node(Gen_Lit_TN((int32_t)bits, 4))});
}

// x truncated toward zero, as a single-precision value: through a
// doubleword integer in a floating register.
CNode *truncate_via_double(const Known_Call &c, CNode *x) {
  CNode *u = emit(c, OP_FSTOD, 8, {x});
  CNode *v = emit(c, OP_FTRUNCDD, 8, {u});
  return emit(c, OP_FFLOATSS, 4, {v});
}

// The cosine of x from the fraction f of |x|/2pi: with b = f - 1/2 and
// c = b*b, -cos(2 pi b) as (c - 1/16)(c - 0.86955231) times
// ((c - 1.2847818) c + 1.5244242) times 21.07678 (c - 0.57268298).
CNode *fast_cosine(const Known_Call &c, CNode *x) {
  CNode *y = emit(c, OP_FMPYSSS, 4, {emit(c, OP_FABSSS, 4, {x}), float_literal(c, 0x3e22f983u)});
  CNode *f = emit(c, OP_FSUBSSS, 4, {y, truncate_via_double(c, y)});
  CNode *b = emit(c, OP_FSUBSSS, 4, {f, float_literal(c, 0x3f000000u)});
  CNode *q = emit(c, OP_FMPYSSS, 4, {b, b});
  CNode *d = emit(c, OP_FSUBSSS, 4, {q, float_literal(c, 0x3f129b5au)});
  CNode *e = emit(c, OP_FSUBSSS, 4, {q, float_literal(c, 0x3d800000u)});
  CNode *g = emit(c, OP_FSUBSSS, 4, {q, float_literal(c, 0x3f5e9afbu)});
  CNode *h = emit(c, OP_FADDSSS, 4,
                  {emit(c, OP_FMPYSSS, 4, {emit(c, OP_FSUBSSS, 4, {q, float_literal(c, 0x3fa473bbu)}), q}),
                   float_literal(c, 0x3fc32055u)});
  CNode *l = emit(c, OP_FMPYSSS, 4, {d, float_literal(c, 0x41a89d3fu)});
  return emit(c, OP_FMPYSSS, 4, {emit(c, OP_FMPYSSS, 4, {e, g}), emit(c, OP_FMPYSSS, 4, {h, l})});
}

// floorf: t - 1 when x is negative and not whole, else t; ceilf: t + 1
// when x is positive and not whole, else t (t: x truncated).
CNode *floor_or_ceiling(const Known_Call &c, CNode *x, bool floor) {
  CNode *t = truncate_via_double(c, x);
  CNode *z = float_literal(c, 0);
  CNode *one = float_literal(c, 0x3f800000u);
  if (floor) {
    CNode *m = emit(c, OP_FMOV_FLTSS, 4, {t, x, x, z});
    CNode *d = emit(c, OP_FSUBSSS, 4, {t, one});
    return emit(c, OP_FMOV_FGTSS, 4, {d, t, m, x});
  }
  CNode *m = emit(c, OP_FMOV_FGESS, 4, {t, x, x, z});
  CNode *d = emit(c, OP_FADDSSS, 4, {t, one});
  return emit(c, OP_FMOV_FLTSS, 4, {d, t, m, x});
}

enum Fast_Form { FAST_OPERATION, FAST_COSINE, FAST_SINE, FAST_FLOOR, FAST_CEILING };

// Replaces the call by operations on its argument: one operation, or the
// sequence of a fast form.
void replace_by_operation(Known_Call &c, int number, int opcode, Fast_Form form = FAST_OPERATION) {
  CNode *x = c.args[0];
  if (!single_float(x->tn)) return;
  if (tn_followed(x->tn) && reaching_def(c.init, x->tn, false) != x) return;
  if (x->kind != NODE_LIT && !tn_followed(x->tn)) return;
  std::vector<std::pair<CNode *, int>> readers;
  if (!result_readers(c, readers)) return;
  if (!single_float(c.call->tn) && !stores_of_bits(c, readers)) return;
  if (!optimisation_allowed(number)) return;
  optimisation_done(c.call, number, __LINE__);
  CNode *v;
  switch (form) {
    case FAST_COSINE: v = fast_cosine(c, x); break;
    // sin x = cos(x - pi/2)
    case FAST_SINE: v = fast_cosine(c, emit(c, OP_FSUBSSS, 4, {x, float_literal(c, 0x3fc90fdbu)})); break;
    case FAST_FLOOR: v = floor_or_ceiling(c, x, true); break;
    case FAST_CEILING: v = floor_or_ceiling(c, x, false); break;
    default: {
      INS *ins = Gen_INS(1);
      ins->opcode = opcode;
      ins->source = c.call->insch->ins->source;
      ins->result = gen_tn_like(x->tn);
      ins->ops[0] = x->tn;
      v = insert_before(c.init, ins);
      v->kids = {x};
      attach_uses(v);
      break;
    }
  }
  for (auto [u, k] : readers) change_kid(u, k, v);
  BB_Info *b = c.call->bb;
  for (int32_t k = c.call->order; k >= c.init->order; --k) delete_insch_node(b->nodes[(size_t)k]);
}

// -Xfasttrig for the routine (named without a value: on).
bool fast_trig() { return !Cur_PU_Fenv_Access() && ctrl_value_for_pu(CTRL_fasttrig, 0, 0, 0, 1, 1, 1) != 0; }

void expand_known_call(CNode *n) {
  Known_Call c;
  if (!find_call(n, c)) return;
  const size_t k = c.args.size();
  if (std::strcmp(c.name, ".sqrtf") == 0 && k == 1 && fast_math()) return replace_by_operation(c, T_SQRTF, OP_FSQRTSS);
  if (std::strcmp(c.name, ".fabsf") == 0 && k == 1 && fast_math()) return replace_by_operation(c, T_FABSF, OP_FABSSS);
  const bool trig = fast_trig();
  const bool floors = trig || (!Cur_PU_Fenv_Access() && Query_Trace_Flag(TRACE_DEBUG, 176));
  if (std::strcmp(c.name, ".floorf") == 0 && k == 1 && floors) return replace_by_operation(c, T_FLOORF, 0, FAST_FLOOR);
  if (std::strcmp(c.name, ".ceilf") == 0 && k == 1 && floors) return replace_by_operation(c, T_CEILF, 0, FAST_CEILING);
  if (!trig) return;
  if (std::strcmp(c.name, ".cosf") == 0 && k == 1) return replace_by_operation(c, T_COSF, 0, FAST_COSINE);
  if (std::strcmp(c.name, ".sinf") == 0 && k == 1) return replace_by_operation(c, T_SINF, 0, FAST_SINE);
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
