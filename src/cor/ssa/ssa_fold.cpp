// Instruction folding on the SSA graph. Every rewrite is a numbered
// transformation asked of the gate first; a rule the gate refuses is
// skipped and the next one tried. Only 4-byte integer results are folded
// here: literal TNs hold 32-bit values.
#include "cor/ssa/ssa_fold.h"

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <utility>
#include <vector>

#include "com/ir/acir.h"
#include "com/ir/opcodes.h"
#include "com/ir/tn.h"
#include "cor/ssa/ssa_blocks.h"
#include "cor/ssa/ssa_build.h"
#include "cor/ssa/ssa_dump.h"
#include "cor/ssa/ssa_extends.h"
#include "cor/ssa/ssa_edit.h"
#include "cor/ssa/ssa_gate.h"
#include "cor/ssa/ssa_graph.h"
#include "cor/ssa/ssa_strength.h"
#include "cor/ssa/ssa_fp_fold.h"
#include "cor/ssa/ssa_intrinsics.h"
#include "cor/ssa/ssa_permutes.h"
#include "cor/cg/permute.h"
#include "pwr/com/irb/targ_hooks.h"
#include "pwr/cor/mop_codes.h"

namespace {
int rebuilt = 0;  // instructions rebuilt during the current pass
}  // namespace

// The 32-bit value a node is known to hold: a literal leaf, a literal
// load of one, or a same-size copy of such (at most 100 steps).
bool const32(const CNode *x, int32_t &v) {
  for (int steps = 0; x && steps < 100; ++steps) {
    if (range_constant(x, v)) return true;
    if (x->kind == NODE_LIT)
      if ((x->tn->flags & (TN_LIT | TN_HAS_VALUE)) == (TN_LIT | TN_HAS_VALUE)) {
        v = x->tn->value;
        return true;
      }
    if (x->kind != NODE_INS || x->kids.size() != 1 || (x->tn->flags & (TN_FLOAT | TN_VECTOR)) || x->tn->size != 4)
      return false;
    if (x->opcode != OP_ILDLIT && x->opcode != OP_COPY) return false;
    x = x->kids[0];
  }
  return false;
}

CNode *literal_leaf(int32_t v) { return leaf_node(Gen_Lit_TN(v, 4)); }

void fold_rebuild(CNode *c, int n, int opcode, std::initializer_list<CNode *> kids) {
  optimisation_done(c, n, __LINE__);
  rebuild_node(c, opcode, kids, "fold");
  ++rebuilt;
}

bool is_literal_leaf(const CNode *x) {
  return x && x->kind == NODE_LIT && (x->tn->flags & (TN_LIT | TN_HAS_VALUE)) == (TN_LIT | TN_HAS_VALUE);
}

namespace {

bool fits32(int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }
// The signed 16-bit immediates of the multiply and logic forms.
bool fits_imm16(int64_t v) { return v >= -32768 && v <= 32767; }

bool allowed(int n) { return optimisation_allowed(n) != 0; }

constexpr int T_DIVIDE_BY_ONE = 388;

void make_literal(CNode *c, int n, int64_t v) { fold_rebuild(c, n, OP_ILDLIT, {literal_leaf((int32_t)v)}); }

// c may become a copy of x: same size and register kind.
bool copy_fits(const CNode *c, const CNode *x) {
  return x->tn->size == c->tn->size && ((x->tn->flags ^ c->tn->flags) & (TN_FLOAT | TN_VECTOR)) == 0;
}

int signed_form(int op) {
  return op == OP_UADD ? OP_IADD : op == OP_USUB ? OP_ISUB : op == OP_UMPY ? OP_IMPY : op;
}

// The rules for adds and subtracts shared by both.
void fold_add_sub(CNode *c, int op, CNode *k0, CNode *k1) {
  int32_t b;
  if (const32(k1, b) && !is_literal_leaf(k1) && allowed(114)) return fold_rebuild(c, 114, op, {k0, literal_leaf(b)});
  if (is_literal_leaf(k1) && k1->tn->value == 0 && copy_fits(c, k0) && allowed(115))
    return fold_rebuild(c, 115, OP_COPY, {k0});
  if (is_literal_leaf(k1) || k0 == k1) return;
  find_mpy_add(c);
}

// The 32-bit mask of a rotate with mask begin mb and end me (bit 0 the
// most significant; mb > me wraps).
uint32_t rotate_mask(int32_t mb, int32_t me) {
  if (mb <= me) return (0xffffffffu >> mb) & (0xffffffffu << (31 - me));
  return ~rotate_mask(me + 1, mb - 1);
}

// The rotate and mask a node makes: a rotate and mask, or an and with one
// run of ones (rotate 0).
bool rotate_form(const CNode *k, int32_t &sh, uint32_t &m) {
  int32_t mb, me, v;
  if (rlinm_fields(k, sh, mb, me)) {
    if (sh < 0 || sh > 31 || mb < 0 || mb > 31 || me < 0 || me > 31) return false;
    m = rotate_mask(mb, me);
    return true;
  }
  if (k->opcode != OP_BAND || k->kids.size() != 2 || !k->kids[1] || !const32(k->kids[1], v) || v == 0) return false;
  m = (uint32_t)v;
  sh = 0;
  return rotate_mask(__builtin_clz(m), 31 - __builtin_ctz(m)) == m;
}

uint32_t rotl32(uint32_t v, int s) {
  s &= 31;
  return s ? (v << s) | (v >> (32 - s)) : v;
}

// Two rotates and masks in a row, rotl(rotl(x, s1) & m1, s2) & m2, are one:
// rotl(x, s1 + s2) & (rotl(m1, s2) & m2), when that mask is one run that
// does not wrap and neither does m2 (both then clear the upper word).
void join_rotates(CNode *c) {
  int32_t s1, s2, b2, e2;
  uint32_t m1;
  CNode *k = c->kids[0];
  if (!k || k->kind != NODE_INS || !rlinm_fields(c, s2, b2, e2) || !k->tn || k->tn->size != 4 ||
      k->kids.empty() || !k->kids[0] || k->kids[0]->kind == NODE_LIT || !rotate_form(k, s1, m1))
    return;
  if (s2 < 0 || s2 > 31 || b2 < 0 || b2 > e2 || e2 > 31) return;
  CNode *x = k->kids[0];
  if (!tn_followed(x->tn) || x->tn->size != 4 || (x->tn->flags & (TN_FLOAT | TN_VECTOR)) ||
      reaching_def(c, x->tn, false) != x)
    return;
  const uint32_t m = rotl32(m1, s2) & rotate_mask(b2, e2);
  if (m == 0) return;
  const int mb = __builtin_clz(m), me = 31 - __builtin_ctz(m);
  if (rotate_mask(mb, me) != m || !allowed(11)) return;
  fold_rebuild(c, 11, OP_RLINM, {x, literal_leaf((s1 + s2) & 31), literal_leaf(mb), literal_leaf(me)});
}

// The rotate and mask of a 4-byte shift by a constant, or of a rotate and
// mask: x << v is rotl(x, v) & (~0 << v), x >> v (logical) is
// rotl(x, 32 - v) & (~0 >> v). x is the operand (through same-size copies).
bool shift_as_rotate(const CNode *k, CNode *&x, int32_t &sh, uint32_t &m) {
  int32_t v, mb, me;
  if (!k || k->kind != NODE_INS || !k->tn || k->tn->size != 4 || k->kids.empty() || !k->kids[0]) return false;
  x = k->kids[0];
  if (rlinm_fields(k, sh, mb, me)) {
    if (sh < 0 || sh > 31 || mb < 0 || mb > 31 || me < 0 || me > 31) return false;
    m = rotate_mask(mb, me);
    return true;
  }
  if (k->kids.size() != 2 || !const32(k->kids[1], v) || v <= 0 || v > 31) return false;
  if (k->opcode == OP_LSHL || k->opcode == OP_ASHL) {
    sh = v;
    m = 0xffffffffu << v;
    return true;
  }
  if (k->opcode == OP_LSHR) {
    sh = 32 - v;
    m = 0xffffffffu >> v;
    return true;
  }
  return false;
}

// Two rotates and masks of one value by the same amount or-ed together are
// one with the union of the masks, when that is one run that does not wrap
// (or every bit): (x << s) | (x >> (32 - s)) is a rotate.
void join_or_rotates(CNode *c, CNode *a, CNode *b) {
  CNode *x, *y;
  int32_t sa, sb;
  uint32_t ma, mb_;
  if (!shift_as_rotate(a, x, sa, ma) || !shift_as_rotate(b, y, sb, mb_) || sa % 32 != sb % 32) return;
  if ((x != y && copy_chain_root(x) != copy_chain_root(y)) || x->kind == NODE_LIT || !x->tn || x->tn->size != 4 ||
      (x->tn->flags & (TN_FLOAT | TN_VECTOR)) || !tn_followed(x->tn) || reaching_def(c, x->tn, false) != x)
    return;
  const uint32_t m = ma | mb_;
  const int mb = m == 0xffffffffu ? 0 : __builtin_clz(m), me = m == 0xffffffffu ? 31 : 31 - __builtin_ctz(m);
  if (m == 0 || rotate_mask(mb, me) != m || !allowed(11)) return;
  fold_rebuild(c, 11, OP_RLINM, {x, literal_leaf(sa % 32), literal_leaf(mb), literal_leaf(me)});
}

// A node's kid i when it is an instruction's value of a given size.
CNode *sized_kid(const CNode *n, size_t i, int size) {
  CNode *k = n->kids.size() > i ? n->kids[i] : nullptr;
  return k && k->tn && k->tn->size == size && !(k->tn->flags & (TN_FLOAT | TN_VECTOR)) ? k : nullptr;
}

// A shift amount's value through copies and the widening of a word for a
// doubleword shift: the machine reads only its low bits.
const CNode *amount_root(const CNode *x) {
  x = copy_chain_root(x);
  for (int steps = 0; steps < 4 && x && x->kind == NODE_INS && x->kids.size() == 1 && x->kids[0] && x->kids[0]->tn &&
                      x->kids[0]->tn->size == 4 &&
                      (x->opcode == OP_ZEXT48 || x->opcode == OP_SEXT48 || x->opcode == OP_COPY4Z || x->opcode == OP_COPY4S);
       ++steps)
    x = copy_chain_root(x->kids[0]);
  return x;
}

// Whether the amounts s and u of a left and a right shift of one value
// add up to the width w, so that the shifts or-ed together rotate left by
// s: u = k - s or s = k - u (also reversed subtracts) with k a multiple of w (the machine takes the
// amount modulo w), or s = n & (w - 1) and u = -n & (w - 1). `by` is the
// amount to rotate by (n itself in the masked form).
bool rotate_amounts(CNode *s, CNode *u, int w, CNode *&by) {
  auto difference_of = [w](const CNode *d, const CNode *v) {
    int32_t k;
    d = amount_root(d);
    if (d->kind != NODE_INS || d->kids.size() != 2 || !d->kids[0] || !d->kids[1]) return false;
    // k - v, or its reversed form with the constant second.
    const bool reversed = d->opcode == OP_REVISUB;
    if (!reversed && d->opcode != OP_USUB && d->opcode != OP_ISUB) return false;
    return const32(d->kids[reversed ? 1 : 0], k) && k % w == 0 &&
           amount_root(d->kids[reversed ? 0 : 1]) == amount_root(v);
  };
  by = s;
  if (difference_of(u, s) || difference_of(s, u)) return true;
  // n & (w - 1): an and with the literal, or the rotate and mask folding makes of it.
  auto masked = [w](const CNode *m) -> CNode * {
    int32_t v, sh, mb, me;
    m = amount_root(m);
    if (m->kind != NODE_INS || m->kids.empty() || !m->kids[0]) return nullptr;
    if (m->opcode == OP_BAND && m->kids.size() == 2 && const32(m->kids[1], v) && v == w - 1) return m->kids[0];
    if (rlinm_fields(m, sh, mb, me) && sh == 0 && mb == (w == 32 ? 27 : 26) && me == 31) return m->kids[0];
    return nullptr;
  };
  CNode *n = masked(s), *m = masked(u);
  if (!n || !m) return false;
  // -n by either shift: a rotate left by n, or by -n (a rotate right by n).
  auto negative_of = [](const CNode *neg, const CNode *v) {
    neg = amount_root(neg);
    return neg->kind == NODE_INS && neg->opcode == OP_INEGATE && neg->kids.size() == 1 && neg->kids[0] &&
           amount_root(neg->kids[0]) == amount_root(v);
  };
  by = n;
  return negative_of(m, n) || negative_of(n, m);
}

// A rotate by a variable amount written with shifts, (x << s) | (x >> (w - s)),
// is one rotate of x by s: rlwnm x,s,0,31 for a word, rldcl x,s,0 for a
// doubleword. a is the left shift, b the right one.
bool join_variable_rotate(CNode *c, CNode *a, CNode *b) {
  const int t = c->tn->size;
  if ((t != 4 && t != 8) || a->kind != NODE_INS || b->kind != NODE_INS || a->opcode != OP_LSHL ||
      b->opcode != OP_LSHR || a->kids.size() != 2 || b->kids.size() != 2 || a->tn->size != t || b->tn->size != t)
    return false;
  CNode *x = sized_kid(a, 0, t), *s = a->kids[1], *u = b->kids[1], *by;
  if (!x || !s || !u || !b->kids[0] || copy_chain_root(x) != copy_chain_root(b->kids[0]) || x->kind == NODE_LIT ||
      is_literal_leaf(s) || !rotate_amounts(s, u, 8 * t, by) || by->kind == NODE_LIT || !by->tn ||
      (by->tn->flags & (TN_FLOAT | TN_VECTOR)))
    return false;
  // The amount before its widening when its register still holds it.
  CNode *narrow = by;
  while (narrow->kind == NODE_INS && narrow->kids.size() == 1 && narrow->kids[0] && narrow->kids[0]->tn &&
         narrow->kids[0]->tn->size == 4 && narrow->tn->size == 8 &&
         (narrow->opcode == OP_ZEXT48 || narrow->opcode == OP_SEXT48 || narrow->opcode == OP_COPY4Z ||
          narrow->opcode == OP_COPY4S))
    narrow = narrow->kids[0];
  if (narrow != by && narrow->kind != NODE_LIT && narrow->tn && tn_followed(narrow->tn) &&
      reaching_def(c, narrow->tn, false) == narrow)
    by = narrow;
  // Both operands are used at c as they are: their registers must still
  // hold them there.
  for (CNode *k : {x, by})
    if (!tn_followed(k->tn) || reaching_def(c, k->tn, false) != k) return false;
  if (!allowed(230)) return false;
  if (t == 4)
    fold_rebuild(c, 230, OP_MACHINE, {literal_leaf(MOP_rlwnm), x, by, literal_leaf(0), literal_leaf(31)});
  else
    fold_rebuild(c, 230, OP_MACHINE, {literal_leaf(MOP_rldcl), x, by, literal_leaf(0)});
  return true;
}

// A logical shift right by a constant v of a rotate and mask is its
// rotate-and-mask form, rotl(k, 32 - v) keeping bits v..31, and the pair is
// then one rotate and mask. Other shifts keep their opcode: the range,
// address and vector steps read them as shifts.
void shift_right_of_rotate(CNode *c, CNode *k0, int32_t v) {
  int32_t sh;
  uint32_t m;
  if (k0->kind != NODE_INS || !k0->tn || k0->tn->size != 4 || k0->kids.empty() || !k0->kids[0] ||
      k0->kids[0]->kind == NODE_LIT || !rotate_form(k0, sh, m) || !allowed(82))
    return;
  fold_rebuild(c, 82, OP_RLINM, {k0, literal_leaf((32 - v) & 31), literal_leaf(v), literal_leaf(31)});
  join_rotates(c);
}

// Literal loads address the routine's constant pool off its base: one
// base register in place of a high part for every literal.
constexpr int T_LITERAL_FROM_POOL = 154;

// A 16-byte constant no splat immediate makes (the standard shift
// controls are made by lvsl) reads the pool too.
bool vector_literal_from_pool(CNode *c) {
  if (c->kids.size() != 1 || c->tn->size != 16 || c->kids[0]->kind != NODE_LIT) return false;
  const TN *k = c->kids[0]->tn;
  if (!(k->flags & TN_LIT)) return false;
  int mop = 0, n = 0;
  int32_t imm = 0;
  if (k->flags & TN_HAS_VALUE) {
    if (Vec_Splat_Imm_Fits(k->value, &mop, &imm)) return false;
  } else if (!k->sym || (Classify_Permute(k->sym, 16, &n) == PERM_SHIFT && n < 16)) {
    return false;
  }
  if (!allowed(T_LITERAL_FROM_POOL)) return false;
  CNode *base = rodata_base_node();
  if (!base) return false;
  fold_rebuild(c, T_LITERAL_FROM_POOL, OP_VLDLIT, {c->kids[0], base});
  return true;
}

bool load_literal_from_pool(CNode *c) {
  if (!c->insch || !c->tn || !tn_followed(c->tn)) return false;
  if (c->opcode == OP_VLDLIT) return vector_literal_from_pool(c);
  const bool fl = c->opcode == OP_FLDLIT && c->kids.size() == 1 && is_literal_leaf(c->kids[0]);
  const bool dbl = (c->opcode == OP_DLDLIT || c->opcode == OP_LLDLIT) && c->kids.size() == 2 &&
                   is_literal_leaf(c->kids[0]) && is_literal_leaf(c->kids[1]);
  if (!fl && !dbl) return false;
  if (!allowed(T_LITERAL_FROM_POOL)) return false;
  if (c->opcode == OP_LLDLIT) {
    // High word first: a sign-extended word is built in registers.
    const int32_t hi = c->kids[0]->tn->value, lo = c->kids[1]->tn->value;
    if (hi == (lo >> 31)) {
      fold_rebuild(c, T_LITERAL_FROM_POOL, OP_ILDLIT, {c->kids[1]});
      return true;
    }
    // A zero-extended word too is built in registers: the base would go
    // unread.
    if (hi == 0) return false;
  }
  CNode *base = rodata_base_node();
  if (!base) return false;
  if (fl) fold_rebuild(c, T_LITERAL_FROM_POOL, c->opcode, {c->kids[0], base});
  else fold_rebuild(c, T_LITERAL_FROM_POOL, c->opcode, {c->kids[0], c->kids[1], base});
  return true;
}


bool int_value(const CNode *n, int size);

// The literal shift and field of a rotate and insert.
bool rlimi_fields(const CNode *n, int32_t &sh, int32_t &mb, int32_t &me) {
  if (n->kind != NODE_INS || n->opcode != OP_RLIMI || n->kids.size() != 5) return false;
  for (size_t i = 2; i < 5; ++i)
    if (!is_literal_leaf(n->kids[i])) return false;
  sh = n->kids[2]->tn->value;
  mb = n->kids[3]->tn->value;
  me = n->kids[4]->tn->value;
  return sh >= 0 && sh <= 31 && mb >= 0 && mb <= 31 && me >= 0 && me <= 31;
}

// The bits of a word that may be one, as far as its form tells.
uint32_t possible_bits(const CNode *n, int depth = 0) {
  int32_t v, sh, mb, me;
  if (!n || depth > 8) return ~0u;
  if (const32(n, v)) return (uint32_t)v;
  if (n->kind != NODE_INS || !n->tn || n->tn->size != 4 || (n->tn->flags & (TN_FLOAT | TN_VECTOR))) return ~0u;
  CNode *k0 = n->kids.empty() ? nullptr : n->kids[0];
  CNode *k1 = n->kids.size() > 1 ? n->kids[1] : nullptr;
  switch (n->opcode) {
    case OP_COPY:
      return n->kids.size() == 1 ? possible_bits(k0, depth + 1) : ~0u;
    case OP_BAND:
      return n->kids.size() == 2 ? possible_bits(k0, depth + 1) & possible_bits(k1, depth + 1) : ~0u;
    case OP_BOR:
      return n->kids.size() == 2 ? possible_bits(k0, depth + 1) | possible_bits(k1, depth + 1) : ~0u;
    case OP_LSHL: case OP_ASHL:
      if (n->kids.size() == 2 && const32(k1, v) && v >= 0 && v <= 31) return possible_bits(k0, depth + 1) << v;
      return ~0u;
    case OP_LSHR:
      if (n->kids.size() == 2 && const32(k1, v) && v >= 0 && v <= 31) return possible_bits(k0, depth + 1) >> v;
      return ~0u;
    case OP_ZEXT12: case OP_ZEXT14:
      return 0xffu;
    case OP_ZEXT24: case OP_ZEXT28:
      return 0xffffu;
    case OP_RLINM:
      if (rlinm_fields(n, sh, mb, me) && sh >= 0 && sh <= 31 && mb >= 0 && mb <= 31 && me >= 0 && me <= 31)
        return rotl32(possible_bits(k0, depth + 1), sh) & rotate_mask(mb, me);
      return ~0u;
    case OP_RLIMI:
      if (rlimi_fields(n, sh, mb, me)) {
        const uint32_t f = rotate_mask(mb, me);
        return (possible_bits(k0, depth + 1) & ~f) | (rotl32(possible_bits(k1, depth + 1), sh) & f);
      }
      return ~0u;
    default:
      return ~0u;
  }
}

// One run of ones from mb to me (bit 0 the most significant), which may
// wrap: the mask is rotated left until its top bit is set and its bottom
// bit clear.
bool mask_run(uint32_t m, int &mb, int &me) {
  if (m == ~0u) {
    mb = 0;
    me = 31;
    return true;
  }
  if (m == 0) return false;
  int r = 0;
  while (!((m & 0x80000000u) && !(m & 1u))) {
    m = rotl32(m, 1);
    if (++r > 31) return false;
  }
  const int ones = __builtin_clz(~m);
  if (m << ones) return false;
  mb = r;
  me = (mb + ones - 1) % 32;
  return true;
}

// The value of x may be read at c: a literal, or its TN still holds it.
bool usable_at(const CNode *c, const CNode *x) {
  if (!x) return false;
  if (is_literal_leaf(x)) return true;
  return x->kind != NODE_LIT && x->tn && tn_followed(x->tn) && !(x->tn->flags & (TN_FLOAT | TN_VECTOR)) &&
         reaching_def(c, x->tn, false) == x;
}

// A rotate and mask whose mask does not wrap: it clears the upper word of
// the register, so an insert of it leaves the target's upper word.
bool plain_rotate(const CNode *n, int32_t &sh, int32_t &mb, int32_t &me) {
  return n && n->kind == NODE_INS && n->tn && n->tn->size == 4 && rlinm_fields(n, sh, mb, me) && sh >= 0 &&
         sh <= 31 && mb >= 0 && me <= 31 && mb <= me;
}

// x rotated by sh and masked to mb..me, the mask not wrapping: a rotate
// and mask, or an and with one such run of ones (rotate 0).
bool masked_rotate(const CNode *n, CNode *&x, int32_t &sh, int32_t &mb, int32_t &me) {
  int32_t v;
  if (!n || n->kind != NODE_INS || !n->tn || n->tn->size != 4 || n->kids.empty() || !n->kids[0]) return false;
  x = n->kids[0];
  if (plain_rotate(n, sh, mb, me)) return true;
  if (n->opcode != OP_BAND || n->kids.size() != 2 || !const32(n->kids[1], v) || v == 0) return false;
  sh = 0;
  int b, e;
  if (!mask_run((uint32_t)v, b, e) || b > e) return false;
  mb = b;
  me = e;
  return true;
}

// An insert of the literal 0: it clears bits mb..me of its target.
bool clearing_insert(const CNode *n, int32_t &mb, int32_t &me) {
  int32_t sh, v;
  return n && n->tn && n->tn->size == 4 && rlimi_fields(n, sh, mb, me) && mb <= me && const32(n->kids[1], v) && v == 0;
}

// Whether every user of c reads only its low word: a store of it at four
// bytes or fewer, an extension or a rotate of its low word, the value an
// insert takes its field from. Such users see nothing of the upper word
// nor of what the ranges said of it, so a rewrite of c may change both.
bool upper_word_unread(const CNode *c) {
  if (!c->tn || c->tn->size != 4 || !tn_followed(c->tn) || (c->tn->flags & (TN_PARM | TN_SWITCHVAR)) ||
      c->users.empty())
    return false;
  for (const CNode *u : c->users) {
    if (!u || u->kind != NODE_INS || !u->tn || u->kids.empty()) return false;
    size_t low = 0;  // the one kid slot that may name c
    switch (u->opcode) {
      case OP_STORE: case OP_STOREHALF: case OP_STOREBYTE:
      case OP_COPY4S: case OP_COPY4Z: case OP_SEXT48: case OP_ZEXT48:
      case OP_SEXT12: case OP_SEXT14: case OP_SEXT18: case OP_ZEXT12: case OP_ZEXT14: case OP_ZEXT18:
      case OP_SEXT24: case OP_SEXT28: case OP_ZEXT24: case OP_ZEXT28:
        break;
      case OP_RLINM:
        if (u->tn->size != 4) return false;
        break;
      case OP_RLIMI: {
        int32_t sh, mb, me;
        if (u->tn->size != 4 || !rlimi_fields(u, sh, mb, me) || mb > me) return false;
        low = 1;
        break;
      }
      default:
        return false;
    }
    for (size_t i = 0; i < u->kids.size(); ++i)
      if (u->kids[i] == c && i != low) return false;
  }
  return true;
}

// c may become an insert into g of field mb..me: the rewrite keeps c's low
// word, and what the ranges said of c's upper word still holds (an insert
// whose field does not wrap keeps its target's upper word: its zero
// extension, and its sign extension unless the field holds the sign bit;
// with `sign_field` false a field holding it keeps neither), or no user
// reads it.
bool insert_keeps_extensions(const CNode *c, const CNode *g, int mb, int me, bool sign_field = true) {
  const uint32_t had = c->flags & (NF_SIGN_EXTENDED | NF_ZERO_EXTENDED);
  if (had == 0) return true;
  const uint32_t kept = mb >= 1 ? had : sign_field ? had & NF_ZERO_EXTENDED : 0;
  const uint32_t keeps = mb >= 0 && mb <= me && g->kind == NODE_INS ? g->flags & kept : 0;
  return keeps == had || upper_word_unread(c);
}

// The bits a value keeps of x: an and of x with a literal (rlwinm when
// its ones are one run, whatever end of the word they touch), or a rotate
// and mask of x without rotate whose mask does not wrap.
bool kept_bits(const CNode *n, CNode *&x, uint32_t &m) {
  int32_t v, sh, mb, me;
  if (!n || n->kind != NODE_INS || !n->tn || n->tn->size != 4 || n->kids.empty() || !n->kids[0]) return false;
  x = n->kids[0];
  if (n->opcode == OP_BAND && n->kids.size() == 2 && n->kids[1] && const32(n->kids[1], v)) {
    m = (uint32_t)v;
    return true;
  }
  if (plain_rotate(n, sh, mb, me) && sh == 0) {
    m = rotate_mask(mb, me);
    return true;
  }
  return false;
}

// A new literal load of v before c.
CNode *literal_before(CNode *c, int32_t v) { return new_value_node(c, OP_ILDLIT, {literal_leaf(v)}); }

// a + b or a | b with no bit one in both, one of them a rotate and mask:
// the rotated value inserted into the other. The field is the run of the
// rotated value's bits; the masks do not wrap, so both forms leave the
// upper word of the other operand.
bool make_rlimi(CNode *c, CNode *a, CNode *b) {
  int32_t v, sh, rb, re;
  if (c->tn->size != 4 || !a || !b || a->kind == NODE_LIT || b->kind == NODE_LIT) return false;
  const uint32_t ma = possible_bits(a), mbits = possible_bits(b);
  if (ctxt.trace_word & 0x8) std::printf("make_rlimi: %08x & %08x\n", ma, mbits);
  if ((ma & mbits) || const32(a, v) || const32(b, v)) return false;
  for (int pass = 0; pass < 2; ++pass) {
    CNode *field = pass ? b : a, *target = pass ? a : b;
    int mb, me;
    if (!plain_rotate(field, sh, rb, re) || sh == 0 || !int_value(target, 4)) continue;
    if (!mask_run(possible_bits(field), mb, me) || mb > me) continue;
    const int t = pass ? 51 : 50;
    if (!allowed(t)) continue;
    if (ctxt.trace_word & 0x8) std::printf("  make_rlimi: %08x=%ld..%ld\n", possible_bits(field), (long)mb, (long)me);
    fold_rebuild(c, t, OP_RLIMI, {target, field, literal_leaf(0), literal_leaf(mb), literal_leaf(me)});
    return true;
  }
  return false;
}

// x masked to a field or-ed into a value whose field was cleared: x
// inserted into that value (a field holding the sign bit only when
// `sign_field`).
bool combine_bit_fields(CNode *c, CNode *a, CNode *b, bool sign_field) {
  int32_t sh, mb, me, cb, ce;
  uint32_t keep;
  CNode *x, *g;
  if (c->tn->size != 4 || !masked_rotate(a, x, sh, mb, me) || sh != 0) return false;
  if (clearing_insert(b, cb, ce)) {
    if (cb != mb || ce != me) return false;
    g = b->kids[0];
  } else if (!kept_bits(b, g, keep) || keep != ~rotate_mask(mb, me)) {
    // The other value keeps exactly the bits outside the field (a field
    // at either end of the word: the and that clears it is a rlwinm).
    return false;
  }
  if (!int_value(x, 4) || !int_value(g, 4) || !usable_at(c, x) || !usable_at(c, g) ||
      !insert_keeps_extensions(c, g, mb, me, sign_field) || !allowed(10))
    return false;
  fold_rebuild(c, 10, OP_RLIMI, {g, x, literal_leaf(0), literal_leaf(mb), literal_leaf(me)});
  return true;
}

// The value of a doubleword literal: an 8-byte literal leaf holding a
// negative word (the code generator loads it whole: its upper word is
// ones), or a literal load of its two words (through copies).
bool doubleword_literal(CNode *k, uint64_t &v) {
  if (is_literal_leaf(k) && k->tn->size == 8 && k->tn->value < 0) {
    v = (uint64_t)(int64_t)k->tn->value;
    return true;
  }
  CNode *r = copy_chain_root(k);
  if (!r || r->kind != NODE_INS || !r->tn || r->tn->size != 8) return false;
  // A word literal loaded into a doubleword is loaded sign-extended.
  if (r->opcode == OP_ILDLIT && r->kids.size() == 1 && is_literal_leaf(r->kids[0]) &&
      (r->kids[0]->tn->flags & TN_HAS_VALUE) && r->kids[0]->tn->size <= 4) {
    v = (uint64_t)(int64_t)(int32_t)r->kids[0]->tn->value;
    return true;
  }
  if (r->opcode != OP_LLDLIT || r->kids.size() < 2 || !is_literal_leaf(r->kids[0]) || !is_literal_leaf(r->kids[1]))
    return false;
  v = (uint64_t)(uint32_t)r->kids[0]->tn->value << 32 | (uint32_t)r->kids[1]->tn->value;
  return true;
}

// The bits mb to me of a doubleword, bit 0 the most significant; a mask
// with mb > me wraps round.
uint64_t rotate_mask64(int mb, int me) {
  if (mb <= me) return (~0ull >> mb) & (~0ull << (63 - me));
  return ~rotate_mask64(me + 1, mb - 1);
}

uint64_t rotl64(uint64_t v, int sh) { return (sh &= 63) ? v << sh | v >> (64 - sh) : v; }

// Whether v's ones are one run that does not wrap, as mb..me.
bool mask_run64(uint64_t v, int &mb, int &me) {
  if (v == 0) return false;
  const int lo = __builtin_ctzll(v), hi = 63 - __builtin_clzll(v);
  if (rotate_mask64(63 - hi, 63 - lo) != v) return false;
  mb = 63 - hi;
  me = 63 - lo;
  return true;
}

// A doubleword and with a literal whose ones are one run (bit 0 the most
// significant of 64): rldicl, rldicr or rlwinm in place of the literal
// loaded and an and. Only the forms the code generator made with the
// literal in a register: a negative word literal (its run reaches bit 0)
// and a zero-extended word of ones (0xffffffff) loaded as a doubleword.
// With the zeros one run inside the doubleword (neither end), the field
// is cleared by inserting 0 into it (rldimi of a zero register).
bool doubleword_and_as_rotate(CNode *c) {
  if (c->opcode != OP_BAND || c->kids.size() != 2 || !c->tn || c->tn->size != 8 ||
      (c->tn->flags & (TN_FLOAT | TN_VECTOR)) || node_pinned(c))
    return false;
  CNode *x = c->kids[0], *k = c->kids[1];
  uint64_t v;
  if (!x || !k || !int_value(x, 8) || x->kind == NODE_LIT || !doubleword_literal(k, v)) return false;
  if (v == 0 || v == ~0ull) return false;
  int mb, me;
  if (mask_run64(v, mb, me)) {
    if (!allowed(73)) return false;
    fold_rebuild(c, 73, OP_RLINM, {x, literal_leaf(0), literal_leaf(mb), literal_leaf(me)});
    return true;
  }
  if (!mask_run64(~v, mb, me) || mb == 0 || me == 63 || !allowed(73)) return false;
  // Zero rotated is zero: the rotate that puts the field's low end at
  // bit 63 needs no rotate of its own before the insert.
  CNode *zero = literal_before(c, 0);
  fold_rebuild(c, 73, OP_RLIMI, {x, zero, literal_leaf(63 - me), literal_leaf(mb), literal_leaf(me)});
  return true;
}

// n as y rotated left by sh and masked by m, through doubleword rotates,
// shifts and masks, ands with literals, word zero extensions and word
// masks that clear the upper word; y is the register the bits come from
// (of a word only its low word bits may be kept).
bool rotated_field64(CNode *n, CNode *&y, int &sh, uint64_t &m, int depth = 0) {
  int32_t s, mb, me;
  uint64_t v;
  const bool step = depth < 6 && n && n->kind == NODE_INS && n->tn && !(n->tn->flags & (TN_FLOAT | TN_VECTOR)) &&
                    !n->kids.empty() && n->kids[0];
  if (step && int_value(n, 8) && n->kids.size() == 4 && rlinm_fields(n, s, mb, me) && s >= 0 && s <= 63 &&
      mb >= 0 && mb <= 63 && me >= 0 && me <= 63 && rotated_field64(n->kids[0], y, sh, m, depth + 1)) {
    sh = (sh + s) & 63;
    m = rotl64(m, s) & rotate_mask64(mb, me);
    return true;
  }
  // A word rotate and mask without rotate whose mask does not wrap clears
  // the upper word.
  if (step && int_value(n, 4) && plain_rotate(n, s, mb, me) && s == 0 &&
      rotated_field64(n->kids[0], y, sh, m, depth + 1)) {
    m &= (uint64_t)rotate_mask(mb, me);
    return true;
  }
  if (step && int_value(n, 8) && (n->opcode == OP_LSHL || n->opcode == OP_LSHR) && n->kids.size() == 2 &&
      is_literal_leaf(n->kids[1]) && n->kids[1]->tn->value > 0 && n->kids[1]->tn->value < 64 &&
      rotated_field64(n->kids[0], y, sh, m, depth + 1)) {
    const int k = (int)n->kids[1]->tn->value;
    if (n->opcode == OP_LSHL) {
      sh = (sh + k) & 63;
      m = rotl64(m, k) & (~0ull << k);
    } else {
      sh = (sh + 64 - k) & 63;
      m = rotl64(m, 64 - k) & (~0ull >> k);
    }
    return true;
  }
  // An and with a literal of 0 or more clears the upper word (a word and
  // too: its literal is sign-extended).
  if (step && (int_value(n, 8) || int_value(n, 4)) && n->opcode == OP_BAND && n->kids.size() == 2 && n->kids[1] &&
      ((int_value(n, 8) && doubleword_literal(n->kids[1], v)) ||
       (is_literal_leaf(n->kids[1]) && n->kids[1]->tn->value >= 0 && n->kids[1]->tn->value <= INT32_MAX &&
        (v = (uint64_t)n->kids[1]->tn->value, true))) &&
      rotated_field64(n->kids[0], y, sh, m, depth + 1)) {
    m &= v;
    return true;
  }
  if (step && int_value(n, 8) && (n->opcode == OP_ZEXT48 || n->opcode == OP_COPY4Z) && n->kids.size() == 1 &&
      int_value(n->kids[0], 4) && rotated_field64(n->kids[0], y, sh, m, depth + 1)) {
    m &= 0xffffffffull;
    return true;
  }
  if (!n || n->kind == NODE_LIT || !(int_value(n, 8) || int_value(n, 4))) return false;
  y = n;
  sh = 0;
  m = ~0ull;
  return true;
}

// A literal 0, or a load of one.
bool loads_zero(CNode *k) {
  int32_t v;
  const CNode *r = copy_chain_root(k);
  return r && ((const32(r, v) && v == 0) ||
               (r->kind == NODE_INS && r->opcode == OP_ILDLIT && r->kids.size() == 1 && is_literal_leaf(r->kids[0]) &&
                r->kids[0]->tn->value == 0));
}

// (g & ~F) | f with f a doubleword holding bits of y rotated, exactly the
// field F (one run inside the doubleword): y inserted into g (rldimi), as
// a store to an unsigned long long bit-field makes it. The cleared g is
// an and with a literal or the insert of zero the and became.
bool combine_bit_fields64(CNode *c, CNode *a, CNode *b) {
  CNode *g = nullptr, *y;
  int mb, me, sh;
  uint64_t field, k, m;
  if (!int_value(c, 8) || !a || a->kind != NODE_INS || !int_value(a, 8) || a->kids.size() < 2) return false;
  int32_t s, kb, ke;
  if (a->opcode == OP_BAND && doubleword_literal(a->kids[1], k) && mask_run64(~k, mb, me)) {
    g = a->kids[0];
  } else if (a->kids.size() == 4 && rlinm_fields(a, s, kb, ke) && s == 0 && kb >= 0 && kb <= ke && ke <= 63 &&
             mask_run64(~rotate_mask64(kb, ke), mb, me)) {
    // The and the rotate and mask became: its kept bits at one end.
    g = a->kids[0];
  } else if (a->opcode == OP_RLIMI && a->kids.size() == 5 && is_literal_leaf(a->kids[3]) &&
             is_literal_leaf(a->kids[4]) && loads_zero(a->kids[1])) {
    mb = a->kids[3]->tn->value;
    me = a->kids[4]->tn->value;
    if (mb < 0 || mb > me || me > 63) return false;
    g = a->kids[0];
  } else {
    return false;
  }
  field = rotate_mask64(mb, me);
  if (!rotated_field64(b, y, sh, m) || m != field || !int_value(g, 8) || g->kind == NODE_LIT || !usable_at(c, g) ||
      !usable_at(c, y) || (y->tn->size == 4 && (field & ~rotl64(0xffffffffull, sh))) || !allowed(10))
    return false;
  fold_rebuild(c, 10, OP_RLIMI, {g, y, literal_leaf(sh), literal_leaf(mb), literal_leaf(me)});
  return true;
}

// x & ~field with a literal mask whose zeros are one run inside the word
// (neither the top bit nor the bottom one): the field cleared by
// inserting 0. The and with a literal of the top bit keeps the upper word,
// as the insert does.
bool clear_field(CNode *c, CNode *k0, uint32_t k) {
  int mb, me;
  if (k0->kind == NODE_LIT || !int_value(k0, 4) || !mask_run(~k, mb, me) || mb > me || mb == 0 || me == 31 || !allowed(73)) return false;
  CNode *zero = literal_before(c, 0);
  fold_rebuild(c, 73, OP_RLIMI, {k0, zero, literal_leaf(0), literal_leaf(mb), literal_leaf(me)});
  return true;
}

// (x & ~field) | K with K inside the field: K's bits inserted into x.
bool or_into_field(CNode *c, CNode *k0, uint32_t k) {
  int32_t mb, me;
  uint32_t keep;
  CNode *x = nullptr;
  if (k == 0 || !k0 || k0->kind != NODE_INS) return false;
  if (clearing_insert(k0, mb, me)) {
    x = k0->kids[0];
  } else if (kept_bits(k0, x, keep)) {
    // A field at the top of the word is worth it only for a constant
    // with the sign bit, which the or would load whole (lis); one at the
    // bottom is an ori or oris anyway.
    int b, e;
    if (!mask_run(~keep, b, e) || b > e || e == 31 || (b == 0 && (int32_t)k >= 0)) return false;
    mb = b;
    me = e;
  } else {
    return false;
  }
  const uint32_t field = rotate_mask(mb, me);
  if ((k & ~field) || !int_value(x, 4) || !usable_at(c, x) || !insert_keeps_extensions(c, x, mb, me) ||
      !allowed(241))
    return false;
  const int low = 31 - me;
  CNode *part = literal_before(c, (int32_t)k >> low);
  fold_rebuild(c, 241, OP_RLIMI, {x, part, literal_leaf(low), literal_leaf(mb), literal_leaf(me)});
  return true;
}

// The rules of a word rotate and insert c = rlimi(a, b, sh, mb, me).
void fold_rotate_insert(CNode *c) {
  int32_t sh, mb, me, u, w;
  if (!c->tn || c->tn->size != 4 || (c->tn->flags & (TN_FLOAT | TN_VECTOR)) || !rlimi_fields(c, sh, mb, me)) return;
  CNode *a = c->kids[0], *b = c->kids[1];
  if (!a || !b) return;
  const uint32_t f = rotate_mask(mb, me);
  // y rotated by sh inserted into the field just above a field of y
  // rotated by the same amount: the two fields are one of the rotate
  // (both masks clear the upper word).
  {
    CNode *ra = copy_chain_root(a), *y;
    int32_t sh2, mb2, me2;
    if (ra && mb <= me && plain_rotate(ra, sh2, mb2, me2) && sh2 == sh && me == mb2 - 1 && (y = ra->kids[0]) &&
        y->kind != NODE_LIT && copy_chain_root(b) == copy_chain_root(y) && int_value(y, 4) && usable_at(c, y) &&
        allowed(101))
      return fold_rebuild(c, 101, OP_RLINM, {y, literal_leaf(sh), literal_leaf(mb), literal_leaf(me2)});
  }
  if (const32(a, u) && const32(b, w) && allowed(236))
    return make_literal(c, 236, (int32_t)((rotl32((uint32_t)w, sh) & f) | ((uint32_t)u & ~f)));
  int32_t sh2, mb2, me2;
  // The inner insert's field is all overwritten.
  CNode *ra = copy_chain_root(a);
  if (ra && ra->tn && ra->tn->size == 4 && rlimi_fields(ra, sh2, mb2, me2) && mb2 == mb && me2 == me &&
      int_value(ra->kids[0], 4) && usable_at(c, ra->kids[0]) && allowed(240))
    return fold_rebuild(c, 240, OP_RLIMI, {ra->kids[0], b, c->kids[2], c->kids[3], c->kids[4]});
  // The target only clears bits of the field: an and or rotate and mask
  // keeping every bit outside it (a field at either end of the word).
  CNode *g;
  uint32_t keep;
  if (ra && mb <= me && kept_bits(ra, g, keep) && (keep | f) == ~0u && int_value(g, 4) && g->kind != NODE_LIT &&
      usable_at(c, g) && insert_keeps_extensions(c, g, mb, me) && allowed(240))
    return fold_rebuild(c, 240, OP_RLIMI, {g, b, c->kids[2], c->kids[3], c->kids[4]});
  // The mask of the inserted rotate keeps every bit of the field.
  CNode *rb = copy_chain_root(b), *y;
  if (sh == 0 && mb <= me && masked_rotate(rb, y, sh2, mb2, me2) && mb >= mb2 && me2 >= me && int_value(y, 4) &&
      usable_at(c, y) && allowed(102))
    return fold_rebuild(c, 102, OP_RLIMI, {a, y, literal_leaf(sh2), c->kids[3], c->kids[4]});
}

void fold_instruction(CNode *c) {
  if (c->flags & NF_VOLATILE) return;
  if (load_literal_from_pool(c)) return;
  if (free_rotate(c)) {
    if (c->opcode == OP_RLIMI) fold_rotate_insert(c);
    else if (c->tn->size == 4 && c->kids.size() == 4) join_rotates(c);
    return;
  }
  if (literal_vector_offset(c)) {
    ++rebuilt;
    return;
  }
  if (c->opcode == OP_MACHINE) {
    if (convert_intrinsic(c)) ++rebuilt;
    return;
  }
  if (fold_fp_vector_instruction(c)) {
    ++rebuilt;
    return;
  }
  // A division is pinned elsewhere as a non-arithmetic opcode; folding
  // only ever replaces its result.
  const bool division = c->opcode == OP_IDIV || c->opcode == OP_UDIV;
  if (division ? !tn_followed(c->tn) || (c->tn->flags & (TN_PARM | TN_SWITCHVAR)) : node_pinned(c)) return;
  if (c->opcode == OP_BOR && c->kids.size() == 2 && c->kids[0] && c->kids[1] && !(c->tn->flags & (TN_FLOAT | TN_VECTOR)) &&
      (join_variable_rotate(c, c->kids[0], c->kids[1]) || join_variable_rotate(c, c->kids[1], c->kids[0])))
    return;
  if (doubleword_and_as_rotate(c)) return;
  if (c->opcode == OP_BOR && c->kids.size() == 2 && !node_pinned(c) &&
      (combine_bit_fields64(c, c->kids[0], c->kids[1]) || combine_bit_fields64(c, c->kids[1], c->kids[0])))
    return;
  if (c->tn->size != 4 || (c->tn->flags & (TN_FLOAT | TN_VECTOR))) return;
  const int op = signed_form(c->opcode);
  CNode *k0 = c->kids.empty() ? nullptr : c->kids[0];
  CNode *k1 = c->kids.size() > 1 ? c->kids[1] : nullptr;
  if (!k0) return;
  int32_t a = 0, b = 0;
  const bool c0 = const32(k0, a), c1 = k1 && const32(k1, b);
  switch (c->opcode) {
    case OP_IADD: case OP_UADD:
      if (!k1 || c->kids.size() != 2) return;
      if (c0 && c1 && fits32((int64_t)a + b) && allowed(111)) return make_literal(c, 111, (int64_t)a + b);
      if (c0 && !c1 && !(k1->kind == NODE_LIT && (k1->tn->flags & TN_LIT)) && allowed(4)) return fold_rebuild(c, 4, op, {k1, k0});
      if (k0 == k1 && allowed(112)) return fold_rebuild(c, 112, OP_IMPY, {k0, literal_leaf(2)});
      if (make_rlimi(c, k0, k1)) return;
      return fold_add_sub(c, op, k0, k1);
    case OP_ISUB: case OP_USUB:
      if (!k1 || c->kids.size() != 2) return;
      if (c0 && c1 && fits32((int64_t)a - b) && allowed(113)) return make_literal(c, 113, (int64_t)a - b);
      if (k0 == k1 && allowed(341)) return make_literal(c, 341, 0);
      return fold_add_sub(c, op, k0, k1);
    case OP_INEGATE:
      if (c->kids.size() == 1 && c0 && a != INT32_MIN && allowed(6)) return make_literal(c, 6, -(int64_t)a);
      return;
    case OP_IMPY: case OP_UMPY: {
      if (!k1 || c->kids.size() != 2) return;
      // A 4-byte product keeps the low word.
      if (c0 && c1 && allowed(103)) return make_literal(c, 103, (int32_t)((uint32_t)a * (uint32_t)b));
      if (c1 && b == 0 && allowed(103)) return make_literal(c, 103, 0);
      if (c1 && b == 1 && copy_fits(c, k0) && allowed(1)) return fold_rebuild(c, 1, OP_COPY, {k0});
      if (c1 && b == -1 && allowed(2)) return fold_rebuild(c, 2, OP_INEGATE, {k0});
      if (c0 && !c1 && fits_imm16(a) && allowed(104)) return fold_rebuild(c, 104, c->opcode, {k1, literal_leaf(a)});
      if (c1 && !is_literal_leaf(k1) && fits_imm16(b) && allowed(105))
        return fold_rebuild(c, 105, c->opcode, {k0, literal_leaf(b)});
      return;
    }
    case OP_IDIV: case OP_UDIV:
      if (!k1 || c->kids.size() != 2 || !c1 || b == 0) return;
      if (c0 && c->opcode == OP_IDIV && !(a == INT32_MIN && b == -1) && allowed(5)) return make_literal(c, 5, a / b);
      if (c0 && c->opcode == OP_UDIV && allowed(5)) return make_literal(c, 5, (int32_t)((uint32_t)a / (uint32_t)b));
      if (ctxt.untested && b == 1 && copy_fits(c, k0) && allowed(T_DIVIDE_BY_ONE))
        return fold_rebuild(c, T_DIVIDE_BY_ONE, OP_COPY, {k0});
      return;
    case OP_BAND:
      if (!k1 || c->kids.size() != 2) return;
      if (c0 && c1 && allowed(71)) return make_literal(c, 71, a & b);
      if (c1 && b == -1 && copy_fits(c, k0) && allowed(14)) return fold_rebuild(c, 14, OP_COPY, {k0});
      if (c1 && b == 0 && allowed(242)) return make_literal(c, 242, 0);
      if (c1 && !c0 && clear_field(c, k0, (uint32_t)b)) return;
      return;
    case OP_BOR:
      if (k1 && c->kids.size() == 2 && c0 && c1 && allowed(75)) return make_literal(c, 75, a | b);
      if (!k1 || c->kids.size() != 2) return;
      // Either value may be the target; a field holding the sign bit,
      // which keeps only the target's zero extension, is tried last.
      if (make_rlimi(c, k0, k1) || combine_bit_fields(c, k0, k1, false) || combine_bit_fields(c, k1, k0, false) ||
          combine_bit_fields(c, k0, k1, true) || combine_bit_fields(c, k1, k0, true))
        return;
      if (c1 && or_into_field(c, k0, (uint32_t)b)) return;
      join_or_rotates(c, k0, k1);
      return;
    case OP_BXOR:
      if (k1 && c->kids.size() == 2 && c0 && c1 && allowed(79)) return make_literal(c, 79, a ^ b);
      return;
    case OP_BNOT:
      if (c->kids.size() == 1 && c0 && allowed(7)) return make_literal(c, 7, ~a);
      return;
    case OP_LSHL:
      // A known word shifted by a known amount, or zero shifted at all
      // (an induction variable's start scaled before its loop).
      if (!k1 || c->kids.size() != 2) return;
      if (c0 && c1 && b >= 0 && b < 32 && allowed(85)) return make_literal(c, 85, (int32_t)((uint32_t)a << b));
      if (c0 && a == 0 && allowed(85)) return make_literal(c, 85, 0);
      return;
    case OP_LSHR:
      if (k1 && c->kids.size() == 2 && c0 && c1 && b >= 0 && b < 32 && allowed(81))
        return make_literal(c, 81, (int32_t)((uint32_t)a >> b));
      if (k1 && c->kids.size() == 2 && c1 && b > 0 && b < 32) shift_right_of_rotate(c, k0, b);
      return;
    case OP_ASHR:
      if (k1 && c->kids.size() == 2 && c0 && c1 && b >= 0 && b < 32 && allowed(83)) return make_literal(c, 83, a >> b);
      return;
    default:
      return;
  }
}

constexpr int T_REMAINDER_FROM_QUOTIENT = 30;

// Operands that hold one value: the same node, leaves of one literal TN,
// or literals of one value.
bool same_operand(const CNode *a, const CNode *b) {
  if (a == b || (a->kind == NODE_LIT && b->kind == NODE_LIT && a->tn == b->tn)) return true;
  return is_literal_leaf(a) && is_literal_leaf(b) && a->tn->value == b->tn->value && a->tn->size == b->tn->size;
}

// Whether node a runs before node b on every way to b.
bool runs_before(const CNode *a, const CNode *b) {
  if (a->bb != b->bb) return ctxt.dom.dominates(a->bb->index, b->bb->index);
  for (const CNode *n : a->bb->nodes) {
    if (n == b) return false;
    if (n == a) return true;
  }
  return false;
}

// The division of the same operands as the remainder c, of its sign and
// size, that runs before c (or after it, with `after`).
CNode *matching_division(const CNode *c, bool after) {
  const int div = c->opcode == OP_UMOD ? OP_UDIV : OP_IDIV;
  for (CNode *d : c->kids[0]->users) {
    if (d == c || d->kind != NODE_INS || d->opcode != div || d->kids.size() != 2 || d->kids[0] != c->kids[0] ||
        !same_operand(d->kids[1], c->kids[1]) || !d->bb || !d->tn || d->tn->size != c->tn->size ||
        (d->flags & NF_VOLATILE) || !tn_followed(d->tn) || (d->tn->flags & (TN_PARM | TN_SWITCHVAR)))
      continue;
    if (after ? runs_before(c, d) : runs_before(d, c)) return d;
  }
  return nullptr;
}

// a % b beside a / b: a - (a / b) * b, so that one quotient serves both.
// The quotient computed before the remainder is read where it is still
// held; one computed after it is computed before the remainder instead,
// and the later division becomes a copy of that.
void remainder_from_quotient(CNode *c) {
  if (c->kids.size() != 2 || !c->kids[0] || !c->kids[1] || !c->bb || (c->flags & NF_VOLATILE) ||
      !tn_followed(c->tn) || (c->tn->flags & (TN_PARM | TN_SWITCHVAR | TN_FLOAT | TN_VECTOR)))
    return;
  if (c->kids[0]->kind == NODE_LIT) return;
  const bool is_unsigned = c->opcode == OP_UMOD;
  const int mpy = is_unsigned ? OP_UMPY : OP_IMPY, sub = is_unsigned ? OP_USUB : OP_ISUB;
  CNode *a = c->kids[0], *b = c->kids[1];
  CNode *q = matching_division(c, false);
  if (q && reaching_def(c, q->tn, false) != q) q = nullptr;
  CNode *later = q ? nullptr : matching_division(c, true);
  if (!q && !later) return;
  if (!allowed(T_REMAINDER_FROM_QUOTIENT)) return;
  if (later) {
    q = new_value_node(c, later->opcode, {a, b});
    rewrite_as_copy(later, q);
  }
  CNode *m = new_value_node(c, mpy, {q, b});
  fold_rebuild(c, T_REMAINDER_FROM_QUOTIENT, sub, {a, m});
}

// The mask a node's value is known to be ANDed with, and what it masks:
// an AND with a constant, or a rotate and mask that does not rotate.
bool known_mask(const CNode *n, uint32_t &m, CNode *&x) {
  int32_t v, sh, mb, me;
  if (!n || n->kind != NODE_INS || n->kids.empty() || !n->kids[0]) return false;
  x = n->kids[0];
  if (n->opcode == OP_BAND && n->kids.size() == 2 && const32(n->kids[1], v)) {
    m = (uint32_t)v;
    return true;
  }
  if (rlinm_fields(n, sh, mb, me) && sh == 0 && mb >= 0 && mb <= 31 && me >= 0 && me <= 31) {
    m = rotate_mask(mb, me);
    return true;
  }
  // A clearing insert keeps the bits outside its field.
  if (clearing_insert(n, mb, me)) {
    m = ~rotate_mask(mb, me);
    return true;
  }
  return false;
}

// An integer value of the given size.
bool int_value(const CNode *n, int size) {
  return n && n->tn && n->tn->size == size && !(n->tn->flags & (TN_FLOAT | TN_VECTOR));
}

// An instruction's integer value of the size of the compare.
bool compared_value(const CNode *n, int size) { return n && n->kind == NODE_INS && int_value(n, size); }

// An AND of two operands (the mask second).
bool and_of(const CNode *n, CNode *&x, CNode *&m) {
  if (!n || n->kind != NODE_INS || n->opcode != OP_BAND || n->kids.size() != 2 || !n->kids[0] || !n->kids[1])
    return false;
  x = n->kids[0];
  m = n->kids[1];
  return true;
}

// p op q at the end of block b, a literal operand second (two literals
// are the literal of the result).
CNode *logic_at_end(BB_Info *b, const CNode *like, int op, CNode *p, CNode *q) {
  int32_t u, v;
  if (const32(p, u) && const32(q, v) && like->tn->size == 4) return literal_leaf(op == OP_BXOR ? u ^ v : u & v);
  if (is_literal_leaf(p)) std::swap(p, q);
  return new_value_node(like, op, {p, q}, b);
}

// The branch of block b compares `test` with 0 from now on (same condition,
// same successors); test is made at the end of the block.
void branch_on_zero_test(BB_Info *b, int n, CNode *test) {
  optimisation_done(b->end, n, __LINE__);
  change_kid(b->end, 0, test);
  change_kid(b->end, 1, leaf_node(Gen_Lit_TN(0, test->tn->size)));
  b->acir_bb->cmp_tree = nullptr;
  ++rebuilt;
}

// An equality branch on two masked values, or on a rotated and masked
// value against zero, tests one masked value against zero: the masks and
// rotates of the operands fold away, and ((x ^ y) & m) == 0 needs no
// second mask.
void simplify_branch_compare(BB_Info *b) {
  BB *bb = b->acir_bb;
  if (!block_reached(b) || bb->kind != BB_LOGIF || label_taken(bb) || (bb->cond != CC_EQ && bb->cond != CC_NE) ||
      !b->end || b->end->kids.size() != 2)
    return;
  CNode *a = b->end->kids[0], *c = b->end->kids[1];
  if (!compared_value(a, 4) && !compared_value(a, 8)) return;
  const int s = a->tn->size;
  auto ready = [b](std::initializer_list<const CNode *> kids) {
    for (const CNode *k : kids)
      if (!kid_available_at_end(k, b)) return false;
    return true;
  };
  CNode *x, *m, *y, *m2;
  if (compared_value(c, s) && and_of(a, x, m) && and_of(c, y, m2)) {
    // (x & m) == (y & m)
    if (m == m2 && m->kind != NODE_LIT && int_value(x, s) && int_value(y, s) && ready({x, y, m}) && allowed(315))
      return branch_on_zero_test(b, 315, logic_at_end(b, a, OP_BAND, logic_at_end(b, a, OP_BXOR, x, y), m));
    // (x & m) == (x & m')
    if (same_operand(x, y) && int_value(m, s) && int_value(m2, s) && ready({x, m, m2}) && allowed(316))
      return branch_on_zero_test(b, 316, logic_at_end(b, a, OP_BAND, logic_at_end(b, a, OP_BXOR, m, m2), x));
  }
  uint32_t ma, mc;
  if (s == 4 && compared_value(c, 4) && known_mask(a, ma, x) && known_mask(c, mc, y) && ma == mc &&
      int_value(x, 4) && int_value(y, 4) && ready({x, y}) && allowed(317))
    return branch_on_zero_test(
        b, 317, logic_at_end(b, a, OP_BAND, logic_at_end(b, a, OP_BXOR, x, y), literal_leaf((int32_t)ma)));
  // rotl(x, r) & mask(mb, me) == 0 tests the same bits of x unrotated.
  int32_t zero, r, mb, me;
  if (ctxt.untested && s == 4 && const32(c, zero) && zero == 0 && rlinm_fields(a, r, mb, me) && r > 0 && r < 32 &&
      mb >= 0 && mb <= 31 && me >= 0 && me <= 31) {
    const int32_t mb2 = (mb + r) & 31, me2 = (me + r) & 31;
    x = a->kids[0];
    if (me2 >= mb2 && x && x->kind != NODE_LIT && ready({x}) && allowed(376))
      return branch_on_zero_test(
          b, 376, new_value_node(a, OP_RLINM, {x, literal_leaf(0), literal_leaf(mb2), literal_leaf(me2)}, b));
  }
}

}  // namespace

void constant_fold() {
  if (ctxt.level == 0) return;
  for (int pass = 0;; ++pass) {
    rebuilt = 0;
    if (ctxt.trace_word & 0x1) std::printf("constant_fold pass %d\n", pass);
    for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
      BB_Info &b = ctxt.blocks[i];
      // Add trees insert their new instructions: the walk takes the list
      // as it was.
      const std::vector<CNode *> list = b.nodes;
      for (CNode *n : list) {
        if (n->kind != NODE_INS || n->bb != &b) continue;
        if (n->opcode == OP_UMOD || n->opcode == OP_IMOD)
          remainder_from_quotient(n);
        else
          fold_instruction(n);
      }
    }
    for (size_t i = 1; i < ctxt.blocks.size(); ++i) simplify_branch_compare(&ctxt.blocks[i]);
    if (rebuilt == 0 || pass + 1 >= ctxt.level) break;
  }
}
