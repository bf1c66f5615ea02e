// Linear forms K + sum of coefficient x operand over the integer adds,
// subtracts, multiplies and shifts of one block, and their synthesis from
// shifts, adds and subtracts. The estimates count a shift as 7 and any
// other instruction as 10.
#include "cor/ssa/ssa_addmul.h"

#include <cstdint>
#include <cstdio>
#include <initializer_list>

#include "com/ir/acir.h"
#include "com/ir/opcodes.h"
#include "com/ir/tn.h"
#include "cor/ssa/ssa_build.h"
#include "cor/ssa/ssa_dump.h"
#include "cor/ssa/ssa_edit.h"
#include "cor/ssa/ssa_extends.h"
#include "cor/ssa/ssa_fold.h"
#include "cor/ssa/ssa_gate.h"
#include "cor/ssa/ssa_graph.h"
#include "cor/ssa/ssa_memory.h"

namespace {

constexpr int T_ADD_MUL_TREE = 418;
constexpr int MAX_FORMS = 64;
constexpr int MAX_TERMS = 4;
constexpr int SHIFT_COST = 7;
constexpr int OP_COST = 10;
constexpr int NO_WAY = 10000;

struct Term {
  CNode *operand = nullptr;
  int64_t coefficient = 0;
};

struct Form {
  CNode *node = nullptr;
  int64_t constant = 0;
  Term terms[MAX_TERMS];
  int term_count = 0;
  uint64_t merged = 0;
  bool invalid = false;
};

int normalised(int op) {
  return op == OP_UADD ? OP_IADD : op == OP_USUB ? OP_ISUB : op == OP_UMPY ? OP_IMPY : op;
}

bool mul_overflows(int64_t a, int64_t b, int64_t &out) { return __builtin_mul_overflow(a, b, &out); }

void add_term(Form &f, CNode *x, int64_t c) {
  if (f.term_count == MAX_TERMS) {
    f.invalid = true;
    return;
  }
  CNode *root = copy_chain_root(x);
  for (int i = 0; i < f.term_count; ++i)
    if (copy_chain_root(f.terms[i].operand) == root) {
      if (__builtin_add_overflow(f.terms[i].coefficient, c, &f.terms[i].coefficient)) f.invalid = true;
      f.terms[i].operand = x;
      return;
    }
  f.terms[f.term_count++] = {x, c};
}

void add_operand(Form *forms, int i, CNode *x, const BB_Info *b, int64_t c) {
  Form &f = forms[i];
  f.merged |= uint64_t(1) << i;
  int64_t v;
  if (is_literal_leaf(x)) {
    if (mul_overflows((int64_t)x->tn->value, c, v) || __builtin_add_overflow(f.constant, v, &f.constant))
      f.invalid = true;
    return;
  }
  if (x->kind == NODE_INS && x->bb == b) {
    CNode *g = copy_chain_root(x);
    for (int j = i - 1; j >= 0; --j) {
      if (forms[j].node != g) continue;
      if (forms[j].invalid) break;
      for (int t = 0; t < forms[j].term_count; ++t) {
        if (mul_overflows(forms[j].terms[t].coefficient, c, v)) f.invalid = true;
        else add_term(f, forms[j].terms[t].operand, v);
      }
      if (mul_overflows(forms[j].constant, c, v) || __builtin_add_overflow(f.constant, v, &f.constant))
        f.invalid = true;
      f.merged |= forms[j].merged;
      return;
    }
  }
  add_term(f, x, c);
}

bool needs_copy(const CNode *x, const CNode *at) {
  return x->kind != NODE_LIT && tn_followed(x->tn) && reaching_def(at, x->tn, false) != x;
}

// The value of the operand where `at` reads it: the operand itself, or a
// copy made right after its definition when its TN changes on the way.
CNode *safe_operand(CNode *x, CNode *at) {
  if (!needs_copy(x, at)) return x;
  INS *ins = Gen_INS(1);
  ins->opcode = OP_COPY;
  ins->source = at->insch->ins->source;
  ins->result = gen_tn_like(x->tn);
  ins->ops[0] = x->tn;
  CNode *c;
  if (x->kind == NODE_PHI) c = insert_at_start(x->bb, ins);
  else if ((size_t)x->order + 1 < x->bb->nodes.size()) c = insert_before(x->bb->nodes[(size_t)x->order + 1], ins);
  else c = insert_at_end(x->bb, ins);
  c->kids = {x};
  attach_uses(c);
  return c;
}

CNode *emit(CNode *at, int opcode, std::initializer_list<CNode *> kids) {
  INS *ins = Gen_INS((int)kids.size());
  ins->opcode = opcode;
  ins->source = at->insch->ins->source;
  ins->result = gen_tn_like(at->tn);
  int k = 0;
  for (CNode *kid : kids) ins->ops[k++] = kid->tn;
  CNode *n = insert_before(at, ins);
  n->kids.assign(kids.begin(), kids.end());
  attach_uses(n);
  return n;
}

// Whether some use of the word value v, directly or through word
// arithmetic and phis, reads the upper word of its register: the index or
// base of an access (added to the other in 64 bits), an argument, a
// returned value. An extension, a rotate, a compare of words, a right
// shift of the low word and a stored word read the low word alone. The
// search is short; beyond it the upper word counts as read.
bool upper_word_read(const CNode *v, int &budget) {
  for (const CNode *u : v->users) {
    if (--budget < 0 || !u) return true;
    if (u->kind == NODE_PHI) {
      if (!u->tn || u->tn->size != 4 || budget < 8 || upper_word_read(u, budget)) return true;
      continue;
    }
    if (u->kind != NODE_INS || !u->tn) return true;
    const bool word = u->tn->size == 4 && !(u->tn->flags & (TN_FLOAT | TN_VECTOR));
    switch (u->opcode) {
      case OP_COPY4S: case OP_COPY4Z: case OP_SEXT48: case OP_ZEXT48: case OP_SEXT12: case OP_SEXT14:
      case OP_SEXT18: case OP_ZEXT12: case OP_ZEXT14: case OP_ZEXT18: case OP_SEXT24: case OP_SEXT28:
      case OP_ZEXT24: case OP_ZEXT28:
        continue;
      case OP_RLINM: case OP_LSHR: case OP_ASHR:
        if (!word || u->kids.empty() || u->kids[0] != v) return true;
        for (size_t i = 1; i < u->kids.size(); ++i)
          if (u->kids[i] == v) return true;
        continue;
      case OP_ILT: case OP_IGT: case OP_ILE: case OP_IGE: case OP_IEQ: case OP_INE: case OP_ULT: case OP_UGT:
      case OP_ULE: case OP_UGE:
        for (const CNode *k : u->kids)
          if (!k || !k->tn || k->tn->size > 4) return true;
        continue;
      case OP_COPY: case OP_IADD: case OP_UADD: case OP_ISUB: case OP_USUB: case OP_IMPY: case OP_UMPY:
      case OP_INEGATE: case OP_BAND: case OP_BOR: case OP_BXOR: case OP_BNOT: case OP_NOT: case OP_LSHL:
      case OP_ASHL:
        if (!word || budget < 8 || upper_word_read(u, budget)) return true;
        continue;
      default: {
        Mem_Access m;
        if (!describe_memory_access(u, m) || m.kind == ACCESS_CALL || m.value_kid < 0 || m.size > 4 ||
            u->kids[(size_t)m.value_kid] != v)
          return true;
        for (size_t i = 0; i < u->kids.size(); ++i)
          if (u->kids[i] == v && (int)i != m.value_kid) return true;
        continue;
      }
    }
  }
  return false;
}

// Whether the word rotate and mask x << e (slwi) leaves the register the
// 64-bit shift (sldi) leaves, for an operand `of` of 0 or more whose values
// times `scale` stay below 2^31.
bool word_shift_exact(const CNode *of, int64_t scale) {
  return of->kind != NODE_LIT && of->min >= 0 && of->max != INT32_MAX && (of->flags & NF_SIGN_EXTENDED) &&
         scale <= INT32_MAX && (int64_t)of->max * scale <= INT32_MAX;
}

// x << e, x read as the operand `of`. A word whose upper word a user reads
// is shifted in the whole register (sldi), as the form's adds and products
// computed it, unless a rotate and mask (slwi) gives the same: that clears
// the upper word, and so drops the sign of a negative index.
CNode *shift_left(CNode *at, CNode *x, const CNode *of, int e, int width, bool whole, int64_t scale) {
  if (width == 32 && whole && !word_shift_exact(of, scale)) return emit(at, OP_LSHL, {x, literal_leaf(e)});
  return emit(at, OP_RLINM, {x, literal_leaf(e), literal_leaf(0), literal_leaf(width - 1 - e)});
}

int log2_exact(uint64_t m) { return m && !(m & (m - 1)) ? __builtin_ctzll(m) : -1; }

// The cost of the sum of the form's terms of one sign; with `build` the
// instructions too, before the form's node.
int synthesis_cost(const Form &f, bool build, bool positive, bool whole, CNode **sum, int *count) {
  *sum = nullptr;
  *count = 0;
  if (f.invalid) return NO_WAY;
  const int width = 8 * f.node->tn->size;
  int cost = 0;
  for (int i = 0; i < f.term_count; ++i) {
    const int64_t c = f.terms[i].coefficient;
    if (c == 0 || (c > 0) != positive) continue;
    if (c == INT64_MIN) return NO_WAY;
    const uint64_t m = (uint64_t)(c < 0 ? -c : c);
    CNode *x = build ? safe_operand(f.terms[i].operand, f.node) : nullptr;
    if (!build && needs_copy(f.terms[i].operand, f.node)) cost += OP_COST;
    CNode *t = x;
    if (m != 1) {
      if (int e = log2_exact(m); e >= 0) {
        if (e >= width) return NO_WAY;
        if (build) t = shift_left(f.node, x, f.terms[i].operand, e, width, whole, (int64_t)m);
        cost += SHIFT_COST;
      } else {
        // m = 2^lo * (2^d + 1) or 2^lo * (2^d - 1).
        const int lo = __builtin_ctzll(m);
        const uint64_t odd = m >> lo;
        int d = log2_exact(odd - 1);
        bool add_form = d > 0;
        if (!add_form) d = log2_exact(odd + 1);
        if (d <= 0 || d >= width || lo >= width || (add_form && lo + d >= width)) return NO_WAY;
        if (build) {
          // Every value on the way is at most the operand times 2^(d + lo).
          const int64_t scale = (int64_t)1 << (d + lo);
          CNode *a = shift_left(f.node, x, f.terms[i].operand, d, width, whole, scale);
          t = emit(f.node, add_form ? OP_IADD : OP_ISUB, {a, x});
          if (lo) t = shift_left(f.node, t, f.terms[i].operand, lo, width, whole, scale);
        }
        cost += 17 + (lo ? SHIFT_COST : 0);
      }
    }
    if (*count > 0) {
      cost += OP_COST;
      if (build) *sum = emit(f.node, OP_IADD, {*sum, t});
    } else if (build) {
      *sum = t;
    }
    ++*count;
  }
  return cost;
}

bool describe(Form *forms, int n, CNode *node, const BB_Info *b) {
  if (node->kind != NODE_INS || node_pinned(node) || (node->tn->flags & (TN_FLOAT | TN_VECTOR))) return false;
  if (node->tn->size != 4 && node->tn->size != 8) return false;
  const int op = normalised(node->opcode);
  CNode *k0 = node->kids.size() >= 2 ? node->kids[0] : nullptr;
  CNode *k1 = node->kids.size() >= 2 ? node->kids[1] : nullptr;
  if (!k0 || !k1) return false;
  auto same_size = [&](const CNode *k) { return k->kind == NODE_LIT || k->tn->size == node->tn->size; };
  Form &f = forms[n];
  f = Form{};
  f.node = node;
  int32_t v;
  if ((op == OP_IADD || op == OP_ISUB) && node->kids.size() == 2) {
    if ((k1->kind == NODE_LIT && !is_literal_leaf(k1)) || (k0->kind == NODE_LIT && !is_literal_leaf(k0))) return false;
    if (!same_size(k0) || !same_size(k1)) return false;
    add_operand(forms, n, k0, b, 1);
    add_operand(forms, n, k1, b, op == OP_IADD ? 1 : -1);
    return true;
  }
  if (op == OP_IMPY && node->kids.size() == 2) {
    if (!(is_literal_leaf(k1) || (node->tn->size == 4 && const32(k1, v)))) return false;
    if (k0->kind == NODE_LIT || !same_size(k0)) return false;
    add_operand(forms, n, k0, b, is_literal_leaf(k1) ? k1->tn->value : v);
    return true;
  }
  int64_t shift = -1;
  const int width = 8 * node->tn->size;
  if ((op == OP_LSHL || op == OP_ASHL) && node->kids.size() == 2 && is_literal_leaf(k1)) shift = k1->tn->value;
  if (op == OP_RLINM && node->kids.size() == 4 && is_literal_leaf(k1) && is_literal_leaf(node->kids[2]) &&
      is_literal_leaf(node->kids[3]) && node->kids[2]->tn->value == 0 &&
      k1->tn->value + node->kids[3]->tn->value == width - 1)
    shift = k1->tn->value;
  if (shift < 0 || shift >= width || k0->kind == NODE_LIT || !same_size(k0)) return false;
  add_operand(forms, n, k0, b, (int64_t)((uint64_t)1 << shift));
  return true;
}

void simplify_block(BB_Info &b) {
  Form forms[MAX_FORMS];
  int n = 0;
  const std::vector<CNode *> list = b.nodes;
  for (CNode *node : list) {
    if (n >= MAX_FORMS) break;
    if (describe(forms, n, node, &b)) ++n;
  }
  for (int i = n - 1; i >= 0; --i) {
    Form &f = forms[i];
    CNode *node = f.node;
    if (node->kind != NODE_INS || node->users.empty()) continue;
    // A word whose upper word is read: the rewrite keeps the register's
    // value, the form's sum in 64 bits. A word rotate (its upper word
    // clear) is no such sum, as the form or inside it.
    int budget = 64;
    const bool whole = node->tn->size == 4 && upper_word_read(node, budget);
    bool rotate = false;
    for (int j = 0; j < n; ++j)
      rotate |= (f.merged >> j & 1) && forms[j].node->opcode == OP_RLINM && forms[j].node->tn->size == 4;
    if (whole && rotate) continue;
    CNode *p, *m;
    int tp, tn;
    const int cp = synthesis_cost(f, false, true, whole, &p, &tp);
    const int cn = synthesis_cost(f, false, false, whole, &m, &tn);
    // The instructions the rewrite saves: its own, and those of the forms
    // it includes that nothing else reads (a shift the rewrite would make
    // again costs what it will).
    int old = 0;
    for (int j = 0; j < n; ++j)
      if ((f.merged >> j & 1) && (j == i || forms[j].node->users.size() == 1)) {
        const int op = forms[j].node->opcode;
        old += op == OP_RLINM || (whole && (op == OP_LSHL || op == OP_ASHL)) ? SHIFT_COST : OP_COST;
      }
    int cost;
    if (cp >= NO_WAY || cn >= NO_WAY) cost = NO_WAY;
    else if (!tp && !tn) cost = OP_COST;
    else if (!tp) cost = cn + OP_COST;
    else if (!tn) cost = cp + (f.constant ? OP_COST : 0);
    else cost = cp + cn + OP_COST + (f.constant ? OP_COST : 0);
    if (cost >= old || cost >= NO_WAY || f.constant < INT32_MIN || f.constant > INT32_MAX) continue;
    if (!optimisation_allowed(T_ADD_MUL_TREE)) continue;
    synthesis_cost(f, true, true, whole, &p, &tp);
    synthesis_cost(f, true, false, whole, &m, &tn);
    const int32_t k = (int32_t)f.constant;
    if (!tp && !tn) {
      fold_rebuild(node, T_ADD_MUL_TREE, OP_ILDLIT, {literal_leaf(k)});
    } else if (!tp && k == 0) {
      if (m->kind == NODE_INS && m->opcode == OP_ISUB && m->bb == node->bb)
        fold_rebuild(node, T_ADD_MUL_TREE, OP_ISUB, {m->kids[1], m->kids[0]});
      else
        fold_rebuild(node, T_ADD_MUL_TREE, OP_INEGATE, {m});
    } else if (!tp) {
      CNode *lit = emit(node, OP_ILDLIT, {literal_leaf(k)});
      fold_rebuild(node, T_ADD_MUL_TREE, OP_ISUB, {lit, m});
    } else {
      CNode *v = tn ? emit(node, OP_ISUB, {p, m}) : p;
      if (k == 0) fold_rebuild(node, T_ADD_MUL_TREE, OP_COPY, {v});
      else fold_rebuild(node, T_ADD_MUL_TREE, OP_IADD, {v, literal_leaf(k)});
    }
  }
}

}  // namespace

void add_mul_tree_simplify() {
  if (trace_on()) std::printf("add_mul_tree_simplify\n");
  for (size_t i = 1; i < ctxt.blocks.size(); ++i)
    if (block_reached(&ctxt.blocks[i])) simplify_block(ctxt.blocks[i]);
}
