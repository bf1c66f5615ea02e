// Address optimisations. A load is (address) or (base, index), a store
// (value, address) or (value, base, index); an index is a literal
// displacement, a symbol's low part or a register.
#include "cor/ssa/ssa_address.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "com/ir/acir.h"
#include "com/ir/opcodes.h"
#include "com/ir/tn.h"
#include "cor/ssa/ssa_blocks.h"
#include "cor/ssa/ssa_build.h"
#include "cor/ssa/ssa_dump.h"
#include "cor/ssa/ssa_edit.h"
#include "cor/ssa/ssa_extends.h"
#include "cor/ssa/ssa_fold.h"
#include "cor/ssa/ssa_gate.h"
#include "cor/ssa/ssa_graph.h"
#include "cor/ssa/ssa_loops.h"
#include "cor/ssa/ssa_memory.h"

namespace {

constexpr int T_ZERO_INDEX = 140;
constexpr int T_CONSTANT_INDEX = 141;
constexpr int T_COMBINE_INDICES = 203;
constexpr int T_ADD_LITERAL_LOAD = 212;
constexpr int T_EXTENDED_CONSTANT = 166;
constexpr int T_INDEXED = 16;
constexpr int T_SWAPPED = 234;
constexpr int T_UPDATE_FORM_PHI = 389;

// The bytes a plain load or store moves, 0 for other opcodes.
int access_bytes(const CNode *m) {
  switch (m->opcode) {
    case OP_LOADBYTE: case OP_LOADUBYTE: case OP_STOREBYTE: return 1;
    case OP_LOADHALF: case OP_LOADUHALF: case OP_STOREHALF: return 2;
    case OP_LOAD: case OP_STORE: return 4;
    case OP_LOADDOUBLE: case OP_STOREDOUBLE: return 8;
    default: return 0;
  }
}

bool is_store(const CNode *m) {
  return m->opcode == OP_STORE || m->opcode == OP_STOREBYTE || m->opcode == OP_STOREHALF || m->opcode == OP_STOREDOUBLE;
}

// A displacement the access takes: a multiple of its size (which also
// suits the word forms that need multiples of 4) in the signed 16-bit
// field.
bool offset_fits(const CNode *m, int64_t v) {
  const int n = access_bytes(m);
  return n && v >= -32768 && v <= 32767 && v % n == 0;
}

// The node's value may be read at m through its own TN.
bool readable_at(CNode *x, const CNode *m) {
  if (!x || !x->tn || x->kind == NODE_LIT) return x && x->kind == NODE_LIT;
  if (!tn_followed(x->tn)) return false;
  return reaching_def(m, x->tn, false) == x;
}

bool is_sum(const CNode *b) {
  return b && b->kind == NODE_INS && b->kids.size() == 2 && b->kids[0] && b->kids[1] && is_integer_value(b) &&
         (b->opcode == OP_IADD || b->opcode == OP_UADD || b->opcode == OP_ISUB || b->opcode == OP_USUB);
}

// The sum's constant, negated for a subtract.
bool sum_constant(const CNode *b, int64_t &c) {
  int32_t v;
  if (!is_sum(b) || !known_const32(b->kids[1], v)) return false;
  c = b->opcode == OP_ISUB || b->opcode == OP_USUB ? -(int64_t)v : (int64_t)v;
  return true;
}

int value_bits(const CNode *k, int depth, std::vector<const CNode *> &open);
bool object_start(const CNode *b);

// M's address operands become (base) or (base, index).
void rebuild(CNode *m, int n, TN *base, TN *index) {
  optimisation_done(m, n, __LINE__);
  const INS *old = m->insch->ins;
  const int first = is_store(m) ? 1 : 0;
  INS *ins = Gen_INS(first + (index ? 2 : 1));
  ins->opcode = old->opcode;
  ins->source = old->source;
  ins->result = old->result;
  if (first) ins->ops[0] = old->ops[0];
  ins->ops[first] = base;
  if (index) ins->ops[first + 1] = index;
  m->insch->ins = ins;
  ctxt.graph_changed = true;
  ctxt.optimisation_happens = true;
  if (ctxt.trace_word & 0x2) trace_node("address", 0, m);
}

// An access (B, sext(K)) with B a named object's start and K a register
// whose upper word is clear reads (B, K): an access inside the object is at
// an offset in [0, 2^31), where the sign and the zero extension of the low
// word agree (an offset with the sign bit set would reach below the object).
bool drop_index_extension(CNode *m, CNode *b, CNode *x) {
  if (x->kind != NODE_INS || (x->opcode != OP_SEXT48 && x->opcode != OP_COPY4S) || x->kids.size() != 1) return false;
  CNode *k = x->kids[0];
  std::vector<const CNode *> open;
  if (!k || k->kind == NODE_LIT || value_bits(k, 0, open) > 32 || !object_start(b) || !readable_at(b, m) ||
      !readable_at(k, m) || !optimisation_allowed(T_EXTENDED_CONSTANT))
    return false;
  rebuild(m, T_EXTENDED_CONSTANT, b->tn, k->tn);
  return true;
}

bool rewrite_memory_address(CNode *m) {
  const int first = is_store(m) ? 1 : 0;
  const size_t ops = m->kids.size() - (size_t)first;
  CNode *b = m->kids[(size_t)first];
  if (!b || ops < 1 || ops > 2) return false;
  int64_t c;
  if (ops == 1) {
    // (B0 + c) becomes B0 with displacement c.
    if (sum_constant(b, c) && c != 0 && offset_fits(m, c) && readable_at(b->kids[0], m) &&
        optimisation_allowed(T_ADD_LITERAL_LOAD)) {
      rebuild(m, T_ADD_LITERAL_LOAD, b->kids[0]->tn, Gen_Lit_TN((int32_t)c, 4));
      return true;
    }
    // (B0 + B1) of two registers becomes the indexed form: the machine adds
    // the same two registers.
    if (is_sum(b) && (b->opcode == OP_IADD || b->opcode == OP_UADD) && !sum_constant(b, c) &&
        b->kids[0]->kind != NODE_LIT && b->kids[1]->kind != NODE_LIT && is_integer_value(b->kids[0]) &&
        is_integer_value(b->kids[1]) && readable_at(b->kids[0], m) && readable_at(b->kids[1], m) &&
        optimisation_allowed(T_INDEXED)) {
      rebuild(m, T_INDEXED, b->kids[0]->tn, b->kids[1]->tn);
      return true;
    }
    return false;
  }
  CNode *x = m->kids[(size_t)first + 1];
  if (!x) return false;
  if (drop_index_extension(m, b, x) || drop_index_extension(m, x, b)) return true;
  int32_t xv, bv;
  const bool x_known = is_integer_value(x) || x->kind == NODE_LIT ? known_const32(x, xv) : false;
  const bool b_known = known_const32(b, bv);
  if (x_known && sum_constant(b, c) && offset_fits(m, c + xv) && readable_at(b->kids[0], m) &&
      optimisation_allowed(T_COMBINE_INDICES)) {
    rebuild(m, T_COMBINE_INDICES, b->kids[0]->tn, c + xv == 0 ? nullptr : Gen_Lit_TN((int32_t)(c + xv), 4));
    return true;
  }
  if (x_known && xv == 0 && optimisation_allowed(T_ZERO_INDEX)) {
    rebuild(m, T_ZERO_INDEX, b->tn, nullptr);
    return true;
  }
  if (b_known && bv == 0 && x->kind != NODE_LIT && readable_at(x, m) && optimisation_allowed(T_ZERO_INDEX)) {
    rebuild(m, T_ZERO_INDEX, x->tn, nullptr);
    return true;
  }
  if (!x_known && b_known && bv != 0 && x->kind != NODE_LIT && optimisation_allowed(T_SWAPPED)) {
    rebuild(m, T_SWAPPED, x->tn, b->tn);
    return true;
  }
  if (x_known && x->kind != NODE_LIT && offset_fits(m, xv) && optimisation_allowed(T_CONSTANT_INDEX)) {
    rebuild(m, T_CONSTANT_INDEX, b->tn, Gen_Lit_TN(xv, 4));
    return true;
  }
  return false;
}

// The base b0 and constant c of a chain of sums of constants (b0 + c1 +
// c2 ...); false for no sum.
bool sum_chain(CNode *b, CNode *&b0, int64_t &c) {
  c = 0;
  int64_t k;
  int steps = 0;
  for (b0 = b; steps < 8 && sum_constant(b0, k); ++steps) {
    c += k;
    b0 = b0->kids[0];
  }
  return steps > 0;
}

// How many low bits a register value can have set, the others (the
// upper word too) clear, by its operations alone: byte and halfword loads,
// rotates and masks that do not wrap, ands with a literal, copies, and
// phis of such (none of them reached again). 64 when unknown.
int value_bits(const CNode *k, int depth, std::vector<const CNode *> &open) {
  if (!k || depth > 6 || !k->tn || k->tn->size != 4 || (k->tn->flags & (TN_FLOAT | TN_VECTOR))) return 64;
  if (k->kind == NODE_PHI) {
    if (std::find(open.begin(), open.end(), k) != open.end()) return 64;
    open.push_back(k);
    int bits = 0;
    for (const CNode *x : k->kids) bits = std::max(bits, value_bits(x, depth + 1, open));
    open.pop_back();
    return bits;
  }
  if (k->kind != NODE_INS) return 64;
  if (k->opcode == OP_LOADUBYTE) return 8;
  if (k->opcode == OP_LOADUHALF) return 16;
  if (k->opcode == OP_COPY && k->kids.size() == 1) return value_bits(k->kids[0], depth + 1, open);
  int32_t sh, mb, me, v;
  if (rlinm_fields(k, sh, mb, me)) {
    if (mb < 0 || mb > me || me > 31 || sh < 0 || sh > 31) return 64;
    const int p = value_bits(k->kids[0], depth + 1, open);
    return std::min(32 - mb, p + sh <= 32 ? p + sh : 64);
  }
  if (k->opcode == OP_BAND && k->kids.size() == 2 && k->kids[1] && known_const32(k->kids[1], v) && v >= 0)
    return 32 - (v ? __builtin_clz((uint32_t)v) : 32);
  return 64;
}

// A register value below 2^16, zero-extended in its register.
bool small_index(const CNode *k) {
  std::vector<const CNode *> open;
  return k && k->kind != NODE_LIT && value_bits(k, 0, open) <= 16;
}

// The start of a named object: the high and low parts of a symbol
// without offset (through copies). Objects lie below 2^32, so their
// start plus an offset inside them does not wrap.
bool object_start(const CNode *b) {
  for (int i = 0; b && i < 8 && b->kind == NODE_INS && b->opcode == OP_COPY && b->kids.size() == 1; ++i) b = b->kids[0];
  if (!b || b->kind != NODE_INS || (b->opcode != OP_UADD && b->opcode != OP_IADD) || b->kids.size() != 2) return false;
  const CNode *hi = b->kids[0], *lo = b->kids[1];
  if (!hi || !lo || hi->kind != NODE_INS || hi->opcode != OP_LOADHI || hi->kids.size() != 1 || !hi->kids[0]) return false;
  const TN *h = hi->kids[0]->tn, *l = lo->tn;
  if (lo->kind != NODE_LIT || !l || !(l->flags & TN_LIT) || !l->sym || !h || !h->sym || std::strcmp(l->sym, h->sym))
    return false;
  int32_t off = 0;
  const Mem_Base *r = parse_symbol_address(l->sym, &off);
  return r && off == 0 && !r->base && r->name[0] != '.' &&
         !(r->flags & (MB_FRAME | MB_INT_LITERAL | MB_DEFERRED));
}

// How many low bits of a register value its operations clear: a rotate
// and mask that does not wrap, copies, and phis of such.
int low_zero_bits(const CNode *k, int depth) {
  if (!k || depth > 6) return 0;
  if (k->kind == NODE_INS && k->opcode == OP_COPY && k->kids.size() == 1) return low_zero_bits(k->kids[0], depth + 1);
  int32_t sh, mb, me;
  if (k->kind == NODE_INS && rlinm_fields(k, sh, mb, me) && mb >= 0 && mb <= me && me <= 31) return 31 - me;
  return 0;
}

// An access of a named object S at zext(S + k) + d read as (S + d, k),
// with k a register whose upper word is clear. For d < 0 (from -0x8000) an
// access inside the object has S + k inside it too, so the sum did not wrap.
// For d > 0 the sum may have wrapped (k the 32 bits of a negative offset,
// as for v[i + 1] read at i = -1) unless k is a multiple of 2^n above d:
// then the offset k + d inside the object makes k itself an offset of 0
// or more (a field at d of an element at k).
bool displacement_base_fits(const CNode *k, int32_t d) {
  if (d < 0) return d >= -0x8000;
  const int n = low_zero_bits(k, 0);
  return n > 0 && n < 16 && d < (1 << n);
}

// The word sum x + q already computed where `at` reads it, null when none.
CNode *existing_sum(CNode *x, int32_t q, const CNode *at) {
  for (CNode *u : x->users) {
    int32_t v;
    if (u && u->kind == NODE_INS && (u->opcode == OP_IADD || u->opcode == OP_UADD) && u->kids.size() == 2 &&
        u->kids[0] == x && u->tn && u->tn->size == 4 && known_const32(u->kids[1], v) && v == q &&
        u->kids[1]->kind == NODE_LIT && readable_at(u, at))
      return u;
  }
  return nullptr;
}

// An access of a named object S at zext(S + k) + d with k = x << s (a
// rotate and mask of a word that shifts left): the element d >> s beyond
// x is read as (S + (d & (2^s - 1)), (x + (d >> s)) << s). At an access
// inside the object, (x + (d >> s)) << s is congruent to the access's
// offset less d & (2^s - 1) modulo 2^32, a multiple of 2^s above -2^s,
// so it is that offset exactly (v[i + 1] at i = -1 reads v[0]). Taken
// where x + (d >> s) is already at hand (the index then costs its shift);
// answers the shift s (1 to 4), or -1.
int element_shift(const CNode *k, int32_t d, const CNode *at) {
  int32_t sh, mb, me;
  if (!k || k->kind != NODE_INS || !rlinm_fields(k, sh, mb, me) || mb != 0 || me != 31 - sh || sh < 1 || sh > 4 ||
      k->kids.empty() || !k->kids[0] || k->kids[0]->kind == NODE_LIT || !k->kids[0]->tn || k->kids[0]->tn->size != 4)
    return -1;
  if (d <= 0 || d > 0x7fff || !existing_sum(k->kids[0], d >> sh, at)) return -1;
  return sh;
}

int word_shift_left(const CNode *k);

// A word value x << s (s of 1 to 4) whose register may hold more than its
// low word (a shift or product in 64 bits), with x readable at `at`.
bool wide_word_shift(CNode *k, const CNode *at) {
  if (!k || k->kind != NODE_INS || !k->tn || k->tn->size != 4 || (k->tn->flags & (TN_FLOAT | TN_VECTOR)) ||
      word_shift_left(k) < 1 || k->kids.empty())
    return false;
  CNode *x = k->kids[0];
  return x && x->kind != NODE_LIT && is_integer_value(x) && readable_at(x, at);
}

// The zero extension of an address plus a small offset, z = zext(b0 + c)
// with c a literal of 1 to 0x7fff or a register value below 2^16 (see
// small_index), read only as the base of accesses (with literal
// displacements d, none for a register offset): the accesses read
// zext(b0) with displacement c + d, or indexed by c. The two differ only
// when b0 + c wraps past 2^32; the wrapped sum is below c, so every such
// access was below 0x10000 or negative, where no object lies. A row of a
// 2-D array read at three columns then shares one extension (a walk's
// goes with the walk's), and a table's extension leaves the loop.
bool fold_extended_offset(CNode *z) {
  if ((z->opcode != OP_ZEXT48 && z->opcode != OP_COPY4Z) || z->kids.size() != 1 || !z->kids[0] || z->users.empty() || !is_integer_value(z) ||
      (z->flags & NF_VOLATILE))
    return false;
  CNode *b0 = nullptr, *k = nullptr;
  int64_t c = 0;
  bool named = false;  // b0 is a named object's start
  int narrow = 0;      // k = x << narrow made in 64 bits: its word serves
  CNode *sum = z->kids[0];
  if (sum_chain(sum, b0, c)) {
    if (c <= 0 || c > 0x7fff) return false;
  } else if (is_sum(sum) && (sum->opcode == OP_IADD || sum->opcode == OP_UADD)) {
    bool k1 = small_index(sum->kids[1]), k0 = small_index(sum->kids[0]);
    if (k1 == k0) {
      // A named object's start plus a register with its upper word clear:
      // an access inside the object is below 2^32 unwrapped (an offset
      // that wraps would land below the object).
      std::vector<const CNode *> open;
      k1 = sum->kids[1] && sum->kids[1]->kind != NODE_LIT && value_bits(sum->kids[1], 0, open) <= 32 &&
           object_start(sum->kids[0]);
      k0 = !k1 && sum->kids[0] && sum->kids[0]->kind != NODE_LIT && value_bits(sum->kids[0], 0, open) <= 32 &&
           object_start(sum->kids[1]);
      if (k1 == k0) {
        // A word shifted left in 64 bits (the index of stack[--sp]): the
        // extension of the sum reads only its low word, which a rotate and
        // mask of the word makes with the upper word clear.
        k1 = wide_word_shift(sum->kids[1], z) && object_start(sum->kids[0]);
        k0 = !k1 && wide_word_shift(sum->kids[0], z) && object_start(sum->kids[1]);
        if (k1 == k0) return false;
        narrow = word_shift_left(sum->kids[k1 ? 1 : 0]);
      }
      named = true;
    }
    k = sum->kids[k1 ? 1 : 0];
    b0 = sum->kids[k1 ? 0 : 1];
  } else {
    return false;
  }
  if (!b0->tn || b0->tn->size != 4 || b0->kind == NODE_LIT || !readable_at(b0, z)) return false;
  for (const CNode *m : z->users) {
    if (!m || m->kind != NODE_INS || !access_bytes(m) || (m->flags & NF_VOLATILE)) return false;
    const size_t first = is_store(m) ? 1 : 0;
    if (m->kids.size() < first + 1 || m->kids.size() > first + 2 || m->kids[first] != z) return false;
    if (first && m->kids[0] == z) return false;
    int32_t d = 0;
    if (m->kids.size() == first + 2 && (!m->kids[first + 1] || m->kids[first + 1]->kind != NODE_LIT ||
                                        !known_const32(m->kids[first + 1], d)))
      return false;
    // With a register offset a displacement goes into a base of its own,
    // at a named object (see displacement_base_fits), or beyond a shifted
    // index into the index (see element_index).
    if (k ? (d != 0 && (!named || !offset_fits(m, d) ||
                        !(displacement_base_fits(k, d) || element_shift(k, d, z) >= 0))) ||
                (!narrow && !readable_at(k, m))
          : !offset_fits(m, c + d))
      return false;
  }
  if (!optimisation_allowed(T_EXTENDED_CONSTANT)) return false;
  if (narrow) {
    CNode *x = k->kids[0];
    k = insert_before(z, make_ins(OP_RLINM, gen_tn_like(k->tn), {x->tn, Gen_Lit_TN(narrow, 4), Gen_Lit_TN(0, 4),
                                                                 Gen_Lit_TN(31 - narrow, 4)}));
    k->kids = {x, literal_leaf(narrow), literal_leaf(0), literal_leaf(31 - narrow)};
    attach_uses(k);
  }
  TN *t = gen_tn_like(z->tn);
  CNode *e = insert_before(z, make_ins(OP_ZEXT48, t, {b0->tn}));
  e->kids = {b0};
  attach_uses(e);
  // The bases start + d of the displacements (a named object's start plus
  // a small constant lies inside 2^32), one per displacement.
  std::vector<std::pair<int32_t, CNode *>> bases;
  auto base_for = [&](int32_t d) {
    if (d == 0) return e;
    for (auto &[v, b] : bases)
      if (v == d) return b;
    CNode *b = insert_before(z, make_ins(OP_UADD, gen_tn_like(z->tn), {t, Gen_Lit_TN(d, 4)}));
    b->kids = {e, literal_leaf(d)};
    attach_uses(b);
    bases.push_back({d, b});
    return b;
  };
  // The indexes (x + q) << s of the elements q beyond k = x << s.
  std::vector<std::pair<int32_t, CNode *>> indexes;
  auto index_for = [&](int32_t q, int sh) {
    for (auto &[v, n] : indexes)
      if (v == q) return n;
    CNode *sum = existing_sum(k->kids[0], q, z);
    CNode *n = insert_before(z, make_ins(OP_RLINM, gen_tn_like(k->tn), {sum->tn, Gen_Lit_TN(sh, 4),
                                                                         Gen_Lit_TN(0, 4), Gen_Lit_TN(31 - sh, 4)}));
    n->kids = {sum, literal_leaf(sh), literal_leaf(0), literal_leaf(31 - sh)};
    attach_uses(n);
    indexes.push_back({q, n});
    return n;
  };
  const std::vector<CNode *> users = z->users;
  for (CNode *m : users) {
    const size_t first = is_store(m) ? 1 : 0;
    int32_t d = 0;
    if (m->kids.size() == first + 2) known_const32(m->kids[first + 1], d);
    if (!k) {
      rebuild(m, T_EXTENDED_CONSTANT, t, Gen_Lit_TN((int32_t)(c + d), 4));
    } else if (d == 0 || displacement_base_fits(k, d)) {
      rebuild(m, T_EXTENDED_CONSTANT, base_for(d)->tn, k->tn);
    } else {
      const int sh = element_shift(k, d, z);
      rebuild(m, T_EXTENDED_CONSTANT, base_for(d & ((1 << sh) - 1))->tn, index_for(d >> sh, sh)->tn);
    }
  }
  return true;
}

// Whether the register of a word value holds its sign extension by the
// operations that make it: sign extensions, the loads that extend (lwa,
// lha, lbz and extsb), the unsigned byte and halfword loads and
// extensions, and copies and phis of such (a phi reached again counts as
// its other inputs).
bool sign_extended_register(const CNode *y, int depth, std::vector<const CNode *> &open) {
  if (!y || depth > 8 || !y->tn || (y->tn->flags & (TN_FLOAT | TN_VECTOR)) || y->tn->size > 4) return false;
  if (y->kind == NODE_PHI) {
    if (std::find(open.begin(), open.end(), y) != open.end()) return true;
    open.push_back(y);
    bool all = !y->kids.empty();
    for (const CNode *k : y->kids) all = all && sign_extended_register(k, depth + 1, open);
    open.pop_back();
    return all;
  }
  if (y->kind != NODE_INS) return false;
  switch (y->opcode) {
    case OP_COPY:
      if (entry_formal_extension(y) == NF_SIGN_EXTENDED) return true;
      return y->kids.size() == 1 && sign_extended_register(y->kids[0], depth + 1, open);
    case OP_COPY4S: case OP_SEXT48: case OP_SEXT12: case OP_SEXT14: case OP_SEXT18: case OP_SEXT24: case OP_SEXT28:
    case OP_ZEXT12: case OP_ZEXT14: case OP_ZEXT18: case OP_ZEXT24: case OP_ZEXT28: case OP_LOADBYTE:
    case OP_LOADUBYTE: case OP_LOADHALF: case OP_LOADUHALF:
      return true;
    case OP_LOAD:
      return y->tn->size == 4 && word_load_sign_extends(y);
    default:
      return false;
  }
}

// The amount s (1 to 4) of a word shift left k = y << s by a literal: a
// shift, a rotate and mask that clears the bits rotated in, or a product
// by 2^s; -1 for none.
int word_shift_left(const CNode *k) {
  if (!k || k->kind != NODE_INS || !k->tn || k->tn->size != 4 || k->kids.size() < 2 || !k->kids[0] ||
      k->kids[0]->kind == NODE_LIT)
    return -1;
  int32_t sh, mb, me, v;
  if (rlinm_fields(k, sh, mb, me)) return mb == 0 && me == 31 - sh && sh >= 1 && sh <= 4 ? sh : -1;
  if (k->kids.size() != 2 || !is_literal_leaf(k->kids[1])) return -1;
  v = k->kids[1]->tn->value;
  if (k->opcode == OP_LSHL || k->opcode == OP_ASHL) return v >= 1 && v <= 4 ? v : -1;
  if (k->opcode == OP_IMPY || k->opcode == OP_UMPY)
    for (int s = 1; s <= 4; ++s)
      if (v == 1 << s) return s;
  return -1;
}

// An index x = sext(y << s) of loads and stores, with y's register the
// sign extension of y: the accesses read y << s shifted in 64 bits. An
// index is a byte offset within one object, and objects are below 2 GiB:
// at an access, y << s does not overflow its word, so the sign extension
// of the shifted word and the shifted sign extension agree (sldi where
// rlwinm and extsw were).
bool shift_extended_index(CNode *x) {
  if (x->kind != NODE_INS || (x->opcode != OP_COPY4S && x->opcode != OP_SEXT48) || x->kids.size() != 1 ||
      x->users.empty() || (x->flags & NF_VOLATILE))
    return false;
  CNode *k = x->kids[0];
  const int s = word_shift_left(k);
  if (s < 0) return false;
  CNode *y = k->kids[0];
  std::vector<const CNode *> open;
  if (!sign_extended_register(y, 0, open) || !readable_at(y, x)) return false;
  for (const CNode *m : x->users) {
    if (!m || m->kind != NODE_INS || !access_bytes(m) || (m->flags & NF_VOLATILE)) return false;
    const size_t first = is_store(m) ? 1 : 0;
    if (m->kids.size() != first + 2 || m->kids[first + 1] != x || m->kids[first] == x || (first && m->kids[0] == x) ||
        !m->kids[first] || m->kids[first]->kind == NODE_LIT || !readable_at(m->kids[first], m))
      return false;
  }
  if (!optimisation_allowed(T_EXTENDED_CONSTANT)) return false;
  CNode *n = insert_before(x, make_ins(OP_LSHL, New_TN(8, false, false), {y->tn, Gen_Lit_TN(s, 4)}));
  n->kids = {y, literal_leaf(s)};
  attach_uses(n);
  const std::vector<CNode *> users = x->users;
  for (CNode *m : users) {
    const size_t first = is_store(m) ? 1 : 0;
    rebuild(m, T_EXTENDED_CONSTANT, m->kids[first]->tn, n->tn);
  }
  return true;
}

// An access of the pointer R that its loop steps by c, at displacement d:
// the header's phi is given the value the access's address had in the
// iteration before (R - c + d), so that the access reads the phi plus c
// and the next value of the phi is that address: the pair an updating
// load or store makes in one instruction.
bool update_form_phi(BB_Info *header, CNode *r) {
  if (r->kids.size() != 2 || !r->kids[0] || !r->kids[1] || !r->tn || r->tn->size != 4 || !tn_followed(r->tn) ||
      (r->flags & NF_VOLATILE))
    return false;
  CNode *inc = r->kids[1];
  if (inc->kind != NODE_INS || (inc->opcode != OP_IADD && inc->opcode != OP_UADD) || inc->kids.size() != 2 ||
      inc->kids[0] != r || !is_literal_leaf(inc->kids[1]))
    return false;
  const int64_t c = inc->kids[1]->tn->value;
  CNode *a = nullptr;
  for (CNode *u : r->users) {
    if (u->kind != NODE_INS || u->bb != inc->bb || !access_bytes(u) || (u->flags & NF_VOLATILE)) continue;
    const size_t base = is_store(u) ? 1 : 0;
    if (u->kids.size() < base + 1 || u->kids[base] != r) continue;
    if (u->kids.size() > base + 2 || (u->kids.size() == base + 2 && !is_literal_leaf(u->kids[base + 1]))) continue;
    if (!a || u->order < a->order) a = u;
  }
  if (!a) return false;
  // An access without an index is at displacement 0.
  const size_t base = is_store(a) ? 1 : 0;
  const int64_t d = a->kids.size() == base + 2 ? a->kids[base + 1]->tn->value : 0;
  const int64_t delta = c - d;
  if (delta == 0 || delta < INT32_MIN || delta > INT32_MAX || !optimisation_allowed(T_UPDATE_FORM_PHI)) return false;
  optimisation_done(r, T_UPDATE_FORM_PHI, __LINE__);
  const auto &preds = ctxt.graph.preds[(size_t)header->index];
  CNode *lit = literal_leaf((int32_t)delta);
  TN *t = gen_tn_like(r->tn);
  for (size_t j = 0; j < 2; ++j) {
    INS *sub = Gen_INS(2);
    sub->opcode = OP_USUB;
    sub->source = inc->insch->ins->source;
    sub->result = t;
    sub->ops[0] = r->kids[j]->tn;
    sub->ops[1] = lit->tn;
    CNode *n = insert_at_end(&ctxt.blocks[(size_t)preds[j]], sub);
    n->kids = {r->kids[j], lit};
    attach_uses(n);
  }
  set_phi_needed(header, t->number);
  CNode *phi = find_phi_node(header, t, true);
  populate_new_phis();
  INS *add = Gen_INS(2);
  add->opcode = OP_UADD;
  add->source = inc->insch->ins->source;
  add->result = t;
  add->ops[0] = t;
  add->ops[1] = lit->tn;
  CNode *h = insert_at_start(header, add);
  h->kids = {phi, lit};
  attach_uses(h);
  const std::vector<CNode *> users = r->users;
  for (CNode *u : users) {
    if (u == h || u->kind == NODE_PHI) continue;
    for (size_t k = 0; k < u->kids.size(); ++k)
      if (u->kids[k] == r) change_kid(u, (int)k, h);
  }
  return true;
}

}  // namespace

void prepare_update_forms() {
  bool changed = false;
  for (const Loop_Shape &loop : loop_shapes()) {
    if (ctxt.graph.preds[(size_t)loop.header->index].size() != 2) continue;
    const std::vector<CNode *> phis = loop.header->phis;
    for (CNode *r : phis)
      if (r->kind == NODE_PHI) changed |= update_form_phi(loop.header, r);
  }
  if (!changed) return;
  resync_graph();
  constant_fold();
  address_optimisations();
}

void address_optimisations() {
  if (trace_on()) std::printf("address_optimisations\n");
  // Each access is rebuilt once before the graph follows it again.
  bool folded = false;
  for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
    const std::vector<CNode *> list = ctxt.blocks[i].nodes;
    for (CNode *z : list)
      if (z->kind == NODE_INS) folded |= fold_extended_offset(z) || shift_extended_index(z);
  }
  if (folded) resync_graph();
  bool changed = false;
  for (size_t i = 1; i < ctxt.blocks.size(); ++i)
    for (CNode *m : ctxt.blocks[i].nodes)
      if (access_bytes(m) && !(m->flags & NF_VOLATILE)) changed |= rewrite_memory_address(m);
  if (changed) resync_graph();
}
