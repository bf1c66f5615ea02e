// Folding rules for bitwise operations and shifts, with the merge of two
// selects, the reordering of AND and OR chains and the comparison of a
// masked field without its right shift.
#include <cstdio>

#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/driver/opt_gate.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/ir/fold.h"
#include "com/ir/fold/fold_rules.h"
#include "com/ir/print/tree_print.h"
#include "com/ir/tree.h"
#include "com/ir/tree_pred.h"
#include "com/ir/tree_type.h"

namespace fold {

namespace {

ND *copy(const ND *nd) { return Copy_Tree(nd); }

bool is_shift(int op) { return op == OP_LSHL || op == OP_ASHL || op == OP_LSHR || op == OP_ASHR; }

bool one_kid(const ND *t, int op) { return t->opcode == op && t->nkids == 1; }
bool two_kids(const ND *t, int op) { return t->opcode == op && t->nkids == 2; }

int node_betype(const Node &n) { return Result_Betype(n); }

// The constant's bits at the width of the operation.
uint64_t bits_of(const TCON &t, bool wide) {
  // A constant that is not 64-bit is sign-extended from its low word and value[1] is ignored. An
  // I4 holding -1 gives 0xffffffffffffffff when wide is set and 0xffffffff when it is not.
  uint64_t v = (uint64_t)t.value[1] << 32 | t.value[0];
  if (!BETYPE_Is_64(t.betype)) v = (uint64_t)(int64_t)(int32_t)t.value[0];
  return wide ? v : (v & 0xffffffffu);
}

// Compares at 64 bits after extension, so an I4 5 and an I8 5 count as equal although their
// betypes differ.
bool same_constant(const ND *x, const ND *y) {
  if (!Is_Const(x) || !Is_Const(y)) return false;
  TCON a = Value(x), b = Value(y);
  return bits_of(a, true) == bits_of(b, true);
}

// (x shift k) op (y shift k) with one shift operation and equal amounts.
ND *equal_shifts(Node &n, int inner, int code) {
  // Pulls the common shift out, so (x << 3) & (y << 3) becomes (x & y) << 3 with one shift instead
  // of two. The order x, y is kept because callers also pass OP_BANDN, which is not symmetric.
  // n.code is written only once the match is certain.
  const ND *a = n.a, *b = n.b;
  if (!is_shift(a->opcode) || a->opcode != b->opcode || a->nkids != 2 || b->nkids != 2) return nullptr;
  if (!Same(&a->kids[1], &b->kids[1]) && !same_constant(&a->kids[1], &b->kids[1])) return nullptr;
  n.code = code;
  return F2(a->opcode, F2(inner, &a->kids[0], &b->kids[0]), &a->kids[1]);
}

// (x op y) outer (z op w) with one shared operand.
ND *factor(Node &n, int gate_line, int code) {
  // Applies the distributive law: (x | y) & (x | z) becomes x | (y & z), and the same with the two
  // operations exchanged. When both operations are equal, the shared operand is simply kept once.
  const ND *a = n.a, *b = n.b;
  const int inner = a->opcode;
  if ((inner != OP_BAND && inner != OP_BOR) || b->opcode != inner || a->nkids != 2 || b->nkids != 2)
    return nullptr;
  // Each pair names the kid of a and the kid of b that are tested for being the shared operand.
  // The first pair is tried at each level, the other three only when Xopt() is above 1.
  static const int pairs[4][2] = {{1, 1}, {1, 0}, {0, 1}, {0, 0}};
  for (int p = 0; p < 4; ++p) {
    if (p > 0 && Xopt() <= 1) break;
    int i = pairs[p][0], j = pairs[p][1];
    if (!Same(&a->kids[i], &b->kids[j])) continue;
    // A refusing gate ends the search; the remaining pairs are not tried.
    if (!Gate(gate_line)) return nullptr;
    n.code = code;
    return F2(inner, F2(n.op, &a->kids[1 - i], &b->kids[1 - j]), &a->kids[i]);
  }
  return nullptr;
}

// (x cmp 0) op (y cmp 0) over operands of one width.
ND *both_against_zero(Node &n, int cmp, int code) {
  // Rests on x | y being zero exactly when both are zero. OP_IEQ therefore goes with AND, (x == 0)
  // & (y == 0) giving (x | y) == 0, and OP_INE goes with OR. The zeros must share a betype and the
  // operands a width, since one comparison replaces two.
  const ND *a = n.a, *b = n.b;
  if (!two_kids(a, cmp) || !two_kids(b, cmp) || !Whole_Is(&a->kids[1], 0) || !Whole_Is(&b->kids[1], 0))
    return nullptr;
  if (Value(&a->kids[1]).betype != Value(&b->kids[1]).betype) return nullptr;
  if (Width_Of(&a->kids[0]) != Width_Of(&b->kids[0])) return nullptr;
  n.code = code;
  return F2(cmp, F2(OP_BOR, &a->kids[0], &b->kids[0]), &a->kids[1]);
}

// An extension whose operand can be masked in four bytes.
ND *masked_extension(Node &n) {
  // If the mask has no bits above the source of the extension, the extended bits are cleared
  // anyway and the kind of extension no longer matters. The caller band() has already limited the
  // mask to 0..0xffffffff.
  const ND *a = n.a;
  if (a->nkids != 1) return nullptr;
  const ND *x = &a->kids[0];
  const uint64_t v = (uint64_t)n.bv;
  const int op = a->opcode;
  // Relies on the opcode numbering, with the zero extensions lying at or above OP_ZEXT12. For an
  // opcode that is no extension the value goes unused, as the switch returns nullptr.
  const bool zext = op >= OP_ZEXT12;
  const int conv = zext ? TO_TAS_LOG : TO_TAS_INT;
  switch (op) {
    case OP_SEXT14: case OP_ZEXT14:
      if (v > 255) return nullptr;
      break;
    case OP_SEXT24: case OP_ZEXT24:
      if (v > 65535) return nullptr;
      break;
    case OP_SEXT18: case OP_ZEXT18: case OP_SEXT28: case OP_ZEXT28: case OP_SEXT48: case OP_ZEXT48: {
      // The mask must fit the source: 255, 65535 or 0xffffffff. A mask of 0x1ff over OP_SEXT18 is
      // refused, because bit 8 is a copy of the sign that the narrow operand does not supply.
      uint64_t limit = (op == OP_SEXT18 || op == OP_ZEXT18) ? 255 : (op == OP_SEXT28 || op == OP_ZEXT28) ? 65535 : 0xffffffffu;
      if (v > limit) return nullptr;
      ND *b4 = Int_Const((int64_t)v, zext ? BETYPE_U4 : BETYPE_I4);
      // The AND is done in four bytes and its result widened with zeros, which is right even for a
      // sign extension since the mask leaves no extended bit standing. The result then takes the
      // type of the old extension, if it has one.
      ND *r = F1(OP_ZEXT48, F2(OP_BAND, F1(conv, x), b4));
      n.code = 5116119;
      TY *want = Tree_TY(a);
      return want ? Promote_Type(r, want) : r;
    }
    default:
      return nullptr;
  }
  n.code = 5120119;
  return F2(OP_BAND, F1(conv, x), n.b);
}

const char *signed_decimal(const TCON &t) {
  // The buffer is static, so the text is valid only until the next call.
  static char buf[32];
  std::snprintf(buf, sizeof buf, "%lld", (long long)(int64_t)bits_of(t, true));
  return buf;
}

// Tries the rules in order and returns the first hit, or nullptr when none applies. Constants are
// looked for only in b, and a constant b never reaches the rules for two general operands further
// down.
ND *band(Node &n) {
  const ND *a = n.a, *b = n.b;
  if (n.b_const) {
    if (!n.b_whole) return nullptr;
    const int64_t v = n.bv;
    const bool wide_const = BETYPE_Is_64(n.bt.betype);
    // The operand disappears from the result, hence the test with Droppable; rules that keep a do
    // not need it.
    if (v == 0 && Droppable(a)) return n.code = 5070111, Zero(node_betype(n));
    // A 4-byte -1 in a wider operation is not taken as all ones here. It falls through to the
    // tests below.
    if (v == -1 && (n.w32 || wide_const)) return n.code = 5072112, copy(a);
    // Negation leaves the lowest bit unchanged: -3 & 1 and 3 & 1 are both 1.
    if (v == 1 && one_kid(a, OP_INEGATE)) return n.code = 5075114, F2(OP_BAND, &a->kids[0], b);
    if (v == 1 && Is_Bool_Valued(a)) return n.code = 5079118, copy(a);
    // For an operand that is 0 or 1 only bit 0 of the mask counts. With -3 that bit is set and the
    // operand survives; with -2 it is clear, so the result is 0, message 1812 is given and the
    // operand is kept only for its effects.
    if (v < 0) {
      if (!Is_Bool_Valued(a)) return nullptr;
      if (v & 1) return n.code = 5125121, copy(a);
      Msg_At_Current_Line(1812, signed_decimal(n.bt));
      n.code = 5129122;
      return Keep_For_Effect(a, Zero(n.bt.betype));
    }
    if (v > (int64_t)0xffffffffu) return nullptr;
    return masked_extension(n);
  }
  // Finds the complement beneath a TO_TAS_INT and returns what is complemented, provided that is
  // not 64 bits wide.
  auto not_of = [](const ND *t) -> const ND * {
    if (one_kid(t, TO_TAS_INT) && one_kid(&t->kids[0], OP_BNOT) && !Is_64(&t->kids[0].kids[0]))
      return &t->kids[0].kids[0];
    return nullptr;
  };
  // OP_BANDN complements its second operand, so the operand under the complement goes second. When
  // it came from a, the two change places.
  if (const ND *y = not_of(b)) return n.code = 5191126, F2(OP_BANDN, a, y);
  if (const ND *x = not_of(a)) return n.code = 5193127, F2(OP_BANDN, b, x);
  if (Offers(OP_BANDN)) {
    if (one_kid(b, OP_BNOT)) return n.code = 5195126, F2(OP_BANDN, a, &b->kids[0]);
    if (one_kid(a, OP_BNOT)) return n.code = 5197127, F2(OP_BANDN, b, &a->kids[0]);
  }
  if (ND *r = both_against_zero(n, OP_IEQ, 5204129)) return r;
  if (ND *r = factor(n, 5212, 5224130)) return r;
  // De Morgan: ~x & ~y becomes ~(x | y), saving one complement. It is reached only when OP_BANDN
  // is not offered, since otherwise the rules above have already taken any complemented operand.
  if (one_kid(a, OP_BNOT) && one_kid(b, OP_BNOT))
    return n.code = 5227131, F1(OP_BNOT, F2(OP_BOR, &a->kids[0], &b->kids[0]));
  if (Xopt() > 1 && a->opcode == TO_SELECT && b->opcode == TO_SELECT)
    if (ND *m = Merge_Selects(OP_BAND, a, b))
      if (Gate(5229)) return n.code = 5230132, m;
  // A chain in b is reordered at each level, a chain only in a just when Xopt() is above 1.
  if ((b->opcode == OP_BAND || (a->opcode == OP_BAND && Xopt() > 1)) && Gate(5231))
    return n.code = 5232133, Rearrange_Band_Bor(OP_BAND, a, b);
  if (Xopt() > 1 && Same(a, b) && Gate(5233)) return n.code = 5234134, copy(a);
  return equal_shifts(n, OP_BAND, 5239135);
}

ND *bor(Node &n) {
  const ND *a = n.a, *b = n.b;
  if (n.b_const) {
    if (!n.b_whole) return nullptr;
    const bool wide = !n.w32;
    // Both sides are taken at the operation's width, so in a 32-bit operation a constant of -1
    // matches 0xffffffff.
    const uint64_t all = wide ? ~(uint64_t)0 : 0xffffffffu;
    const uint64_t bv = bits_of(n.bt, wide);
    if (bv == all && Droppable(a)) return n.code = 5247136, All_Ones(node_betype(n));
    if (bv == 0) return n.code = 5249137, copy(a);
    // Joins the constants of two nested ORs: (x | 0x0f) | 0xf0 becomes x | 0xff.
    if (two_kids(a, OP_BOR) && Is_Const(&a->kids[1])) {
      ND *c = Make_Const_Node(Targ_Op(OP_BOR, n.bt, Value(&a->kids[1]), nullptr));
      return n.code = 5253138, F2(OP_BOR, &a->kids[0], c);
    }
    if (n.w32 && two_kids(a, OP_BAND) && Is_Const(&a->kids[1])) {
      const uint64_t c1 = bits_of(Value(&a->kids[1]), false);
      // Each bit the AND clears is set again by the OR, so the AND is useless: (x & 0xffffff00) |
      // 0xff becomes x | 0xff.
      if ((c1 | bv) == 0xffffffffu) return n.code = 5260139, F2(OP_BOR, &a->kids[0], b);
      const ND *x = &a->kids[0];
      // For ((y | c0) & c1) | c2 with all bits of c2 inside c1, the OR can move under the mask,
      // next to the OR with c0. With c1 = 0xff and c2 = 0x0f the result is ((y | c0) | 0x0f) &
      // 0xff. If c1 equals c2, the outcome is c2 whatever y is.
      if (two_kids(x, OP_BOR) && Is_Const(&x->kids[1]) && (bv & ~c1) == 0) {
        n.code = 5270140;
        if (c1 == bv && Droppable(a)) return copy(b);
        return F2(OP_BAND, F2(OP_BOR, x, b), &a->kids[1]);
      }
    }
    return nullptr;
  }
  if (Offers(OP_BORN)) {
    if (one_kid(b, OP_BNOT)) return n.code = 5273141, F2(OP_BORN, a, &b->kids[0]);
    if (one_kid(a, OP_BNOT)) return n.code = 5275142, F2(OP_BORN, b, &a->kids[0]);
  }
  if (ND *r = factor(n, 5285, 5297144)) return r;
  if (one_kid(a, OP_BNOT) && one_kid(b, OP_BNOT))
    return n.code = 5301145, F1(OP_BNOT, F2(OP_BAND, &a->kids[0], &b->kids[0]));
  if (ND *r = both_against_zero(n, OP_INE, 5306146)) return r;
  if (Xopt() > 1 && a->opcode == TO_SELECT && b->opcode == TO_SELECT)
    if (ND *m = Merge_Selects(OP_BOR, a, b))
      if (Gate(5308)) return n.code = 5309147, m;
  if ((b->opcode == OP_BOR || (a->opcode == OP_BOR && Xopt() > 1)) && Gate(5310))
    return n.code = 5311148, Rearrange_Band_Bor(OP_BOR, a, b);
  if (Xopt() > 1 && Same(a, b) && Gate(5312)) return n.code = 5313149, copy(a);
  return equal_shifts(n, OP_BOR, 5318150);
}

// The operation is a | ~b, which explains the constants: b = 0 gives all ones and b = -1 gives a.
// Likewise ~x | ~b becomes ~(x & b), and a complement on b cancels to a plain OR.
ND *born(Node &n) {
  const ND *a = n.a, *b = n.b;
  if (n.b_const) {
    if (Whole_Is(b, 0) && Droppable(a)) return n.code = 5028104, All_Ones(node_betype(n));
    if (Whole_Is(b, -1)) return n.code = 5030105, copy(a);
    return nullptr;
  }
  if (one_kid(a, OP_BNOT)) return n.code = 5032106, F1(OP_BNOT, F2(OP_BAND, &a->kids[0], b));
  if (one_kid(b, OP_BNOT)) return n.code = 5034107, F2(OP_BOR, a, &b->kids[0]);
  if (Same(a, b) && Droppable(a)) return n.code = 5039109, All_Ones(node_betype(n));
  return nullptr;
}

// The operation is a & ~b, so b = -1 gives 0 and b = 0 gives a. ~x & ~b becomes ~(x | b), and a
// complement on b cancels to a plain AND.
ND *bandn(Node &n) {
  const ND *a = n.a, *b = n.b;
  if (n.b_const) {
    if (Whole_Is(b, -1) && Droppable(a)) return n.code = 5005097, Zero(node_betype(n));
    if (Whole_Is(b, 0)) return n.code = 5007098, copy(a);
    return nullptr;
  }
  if (one_kid(a, OP_BNOT)) return n.code = 5009099, F1(OP_BNOT, F2(OP_BOR, &a->kids[0], b));
  if (one_kid(b, OP_BNOT)) return n.code = 5011100, F2(OP_BAND, a, &b->kids[0]);
  if (Same(a, b) && Droppable(a)) return n.code = 5016102, Zero(node_betype(n));
  // Holds because the vacated bits of a left shift are 0 in a and stay 0 after the AND. The same
  // step would be wrong for OP_BORN, where 0 | ~0 puts ones there.
  return equal_shifts(n, OP_BANDN, 5021103);
}

// Unlike in band and bor, a constant b other than 0 goes on to the later rules.
ND *bxor(Node &n) {
  const ND *a = n.a, *b = n.b;
  if (n.b_const && Whole_Is(b, 0)) return n.code = 4390051, copy(a);
  if (Same(a, b) && Droppable(a)) return n.code = 4393052, Zero(node_betype(n));
  if (two_kids(a, OP_BAND) && two_kids(b, OP_BAND)) {
    // (x & m) ^ (y & m) becomes (x ^ y) & m, with m found on either side of each AND.
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j)
        if (Same(&a->kids[i], &b->kids[j]))
          return n.code = 4406053, F2(OP_BAND, F2(OP_BXOR, &a->kids[1 - i], &b->kids[1 - j]), &a->kids[i]);
  }
  if (two_kids(a, OP_BXOR)) {
    // Two equal terms cancel: (x ^ y) ^ y is x. Only an XOR in a is looked at, not one in b.
    for (int i = 0; i < 2; ++i)
      if (Same(&a->kids[i], b)) return n.code = 4410054, copy(&a->kids[1 - i]);
  }
  return nullptr;
}

bool constant_armed_select(const ND *t) {
  return t->opcode == TO_SELECT && t->nkids == 3 && Is_Const(&t->kids[1]) && Is_Const(&t->kids[2]);
}

// Moves the complement inward by De Morgan, ~(x & 0xf) becoming ~x | ~0xf, or cancels a double
// complement.
ND *bnot(Node &n) {
  const ND *a = n.a;
  if ((a->opcode == OP_BAND || a->opcode == OP_BOR) && a->nkids == 2 &&
      (Is_Const(&a->kids[1]) || constant_armed_select(&a->kids[1]))) {
    // Only when the negated operand folds away; two negations would be
    // joined back by the rule for ~x op ~y.
    ND *nb = F1(OP_BNOT, &a->kids[1]);
    if (nb->opcode != OP_BNOT) {
      n.code = 4206036;
      return F2(a->opcode == OP_BAND ? OP_BOR : OP_BAND, F1(OP_BNOT, &a->kids[0]), nb);
    }
  }
  if (one_kid(a, OP_BNOT)) return n.code = 4208037, copy(&a->kids[0]);
  return nullptr;
}

std::FILE *trace_out() { return trace_file ? trace_file : stdout; }

// Handles constant amounts only. n.code is set before any rule has matched and stays set when
// nullptr is returned, so only the returned pointer tells whether something was folded.
ND *shift(Node &n) {
  if (!n.b_whole) return nullptr;
  const ND *a = n.a;
  const int64_t v = n.bv;
  n.code = 6592245;
  if (v == 0) {
    if (Fold_Controls.rule_trace)
      std::fprintf(trace_out(), "*** Folding shift by 0 to nop @ Line %d\n", (int)Cur_Src_Line);
    return copy(a);
  }
  const ND *inner = one_kid(a, OP_COPY4S) ? &a->kids[0] : a;
  int64_t c1;
  // Adds the amounts of two nested shifts of one kind: (x << 3) << 4 becomes x << 7. Amounts of
  // opposite sign are left alone. The range tests bound both, so the 64-bit sum cannot overflow.
  if (inner->opcode == n.op && inner->nkids == 2 && Whole(&inner->kids[1], &c1) && c1 != 0 &&
      (c1 < 0) == (v < 0) && c1 > INT32_MIN && c1 < INT32_MAX && v > INT32_MIN && v < INT32_MAX) {
    int64_t sum = c1 + v;
    if (Fold_Controls.rule_trace)
      std::fprintf(trace_out(), "*** Folding %lld + %lld => %lld @ Line %ld\n", (long long)c1, (long long)v,
                   (long long)sum, (long)Cur_Src_Line);
    return F2(n.op, &inner->kids[0], Int_Const(sum, BETYPE_I4));
  }
  const int width = Width_Of(a);
  // Amounts at or beyond the width are settled here. An arithmetic shift of a 32-bit value by 40
  // becomes one by 31, which fills the result with the sign bit and is itself below the width.
  // Other shifts give 0, with the operand kept for its effects. A negative amount does not get
  // here.
  if (v >= width) {
    if (n.op == OP_ASHR) {
      if (Fold_Controls.rule_trace)
        std::fprintf(trace_out(),
                     "*** Hardwiring shift by %lld by filling with the sign bit @ Line %ld\n", (long long)v,
                     (long)Cur_Src_Line);
      return F2(OP_ASHR, a, Int_Const(width - 1, BETYPE_I4));
    }
    if (Fold_Controls.rule_trace)
      std::fprintf(trace_out(), "*** Hardwiring shift by %lld to 0 @ Line %ld\n",
                   (long long)v, (long)Cur_Src_Line);
    return Keep_For_Effect(a, Zero(node_betype(n)));
  }
  return nullptr;
}

bool tp_selected(int line) { return tp_filters_active && tp_position_selected(__FILE__, line, 1); }

}  // namespace

ND *Bitwise_Rules(Node &n) {
  // OP_BNOT has a single operand and must be dispatched before the test for a second one.
  if (n.op == OP_BNOT) return bnot(n);
  if (!n.b) return nullptr;
  switch (n.op) {
    case OP_BAND: return band(n);
    case OP_BOR: return bor(n);
    case OP_BORN: return born(n);
    case OP_BANDN: return bandn(n);
    case OP_BXOR: return bxor(n);
    default: return nullptr;
  }
}

ND *Shift_Rules(Node &n) { return n.b ? shift(n) : nullptr; }

// ---- selects, chains, right shifts ----------------------------------------------------

ND *Merge_Selects(int op, const ND *a, const ND *b) {
  // Evaluates the operation for all four outcomes of the two conditions. If one outcome differs
  // from the other three, a single select on a combined condition suffices. (c1 ? 1 : 0) & (c2 ? 1
  // : 0) yields 0, 0, 0, 1 and becomes (c1 & c2) ? 1 : 0.
  if (a->opcode != TO_SELECT || b->opcode != TO_SELECT || a->nkids != 3 || b->nkids != 3) return nullptr;
  const ND *arms[4] = {&a->kids[1], &a->kids[2], &b->kids[1], &b->kids[2]};
  for (const ND *arm : arms)
    if (!Is_Const(arm)) return nullptr;
  const ND *c1 = &a->kids[0], *c2 = &b->kids[0];
  // Both conditions are combined bit by bit: each must be 0 or 1.
  if (!(Is_Bool_Or_Compare(c1) || Is_Bool_Valued(c1)) || !(Is_Bool_Or_Compare(c2) || Is_Bool_Valued(c2)))
    return nullptr;
  const bool wide = BETYPE_Is_64(Value(arms[0]).betype);
  auto val = [&](const ND *t) { return bits_of(Value(t), wide); };
  // r[x][y] is the result when the first condition is x and the second is y; arm 1 of a select
  // belongs to a true condition.
  uint64_t r[2][2];
  for (int x = 0; x < 2; ++x)
    for (int y = 0; y < 2; ++y) {
      uint64_t p = val(x ? arms[0] : arms[1]), q = val(y ? arms[2] : arms[3]);
      r[x][y] = op == OP_BAND ? (p & q) : (p | q);
    }
  // The corner whose value differs from the other three.
  int x0 = 1, y0 = 1;
  // V is the value shared by three corners, W that of the odd one at (x0, y0).
  uint64_t V = r[0][0], W = r[1][1];
  bool found = r[0][0] == r[0][1] && r[0][1] == r[1][0] && r[1][0] == r[1][1];
  if (found) {
    // With all four equal, both new arms get the same value, but the conditions stay in the tree.
    V = W = r[1][1];
  } else {
    for (int x = 0; x < 2 && !found; ++x)
      for (int y = 0; y < 2 && !found; ++y) {
        uint64_t other = r[1 - x][1 - y];
        if (r[1 - x][y] == other && r[x][1 - y] == other && r[x][y] != other) {
          found = true;
          x0 = x;
          y0 = y;
          V = other;
          W = r[x][y];
        }
      }
  }
  // A two-against-two split, such as 0, 0, 1, 1, has no odd corner and is not merged.
  if (!found) return nullptr;
  // Gives the condition itself or its negation. One that is merely 0 or 1 in value, but fails
  // Is_Bool_Or_Compare, is not negated, and the whole merge is given up.
  auto literal = [](const ND *c, bool positive) -> ND * {
    if (positive) return Copy_Tree(c);
    if (!Is_Bool_Or_Compare(c)) return nullptr;
    return Negate_Condition(c);
  };
  // The new arms keep the type of the arms they replace.
  const int arm_type = Value(arms[0]).betype;
  const int bt = BETYPE_Is_Integer(arm_type) ? arm_type : (wide ? BETYPE_I8 : BETYPE_I4);
  ND *vn = Int_Const((int64_t)V, bt), *wn = Int_Const((int64_t)W, bt);
  // The AND is true only at the odd corner, so W is the first arm. For corner (1, 0) the condition
  // is c1 & !c2.
  if (op == OP_BAND) {
    ND *l1 = literal(c1, x0 == 1), *l2 = literal(c2, y0 == 1);
    if (!l1 || !l2) return nullptr;
    return F3(TO_SELECT, F2(OP_BAND, l1, l2), wn, vn);
  }
  // The OR form is the opposite: it is false only at the odd corner, so V comes first. For corner
  // (0, 0) the condition is c1 | c2.
  ND *m1 = literal(c1, x0 == 0), *m2 = literal(c2, y0 == 0);
  if (!m1 || !m2) return nullptr;
  return F3(TO_SELECT, F2(OP_BOR, m1, m2), vn, wn);
}

namespace {

// Sort key for Rearrange_Band_Bor: 2 for conditions and selects between constants, 1 for a
// remaining AND or OR, 0 for the rest. With CG_Compare_Not_Simple set, more operations count as 2,
// among them a range given by opcode number, which therefore depends on the numbering.
int rank(const ND *t) {
  const int op = t->opcode;
  if (op == TO_CFAND || op == TO_CFOR || op == TO_CFNOT || constant_armed_select(t)) return 2;
  if (CG_Compare_Not_Simple) {
    if ((op >= 123 && op <= 156) || op == OP_ICMP || op == OP_MAK) return 2;
    if ((op == OP_BAND || op == OP_BOR) && Is_Bool_Valued_Deep(t)) return 2;
  }
  return (op == OP_BAND || op == OP_BOR) ? 1 : 0;
}

}  // namespace

ND *Rearrange_Band_Bor(int op, const ND *a, const ND *b) {
  // Opens one level of each operand, giving two to four terms. The entries point into a and b and
  // are not copies.
  const ND *k[4];
  int n = 0;
  for (const ND *t : {a, b}) {
    if (t->opcode == op && t->nkids == 2) {
      k[n++] = &t->kids[0];
      k[n++] = &t->kids[1];
    } else {
      k[n++] = t;
    }
  }
  int r[4] = {0, 0, 0, 0};
  for (int i = 0; i < n; ++i) r[i] = rank(k[i]);
  // Sorts by ascending rank. The exchange is not stable: ranks 1, 1, 0 end with the two terms of
  // rank 1 in reversed order.
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      if (r[j] < r[i]) {
        std::swap(r[i], r[j]);
        std::swap(k[i], k[j]);
      }
  const bool trace = tp_selected(__LINE__);
  if (trace) {
    XPRINT(a, op == OP_BAND ? "IN rearrange_BAND" : "In rearragne_BOR");
    XPRINT(b, "IN rearrange_band_bor");
    std::printf("IN RBB: %1d %1d %1d %1d\n", r[0], r[1], r[2], r[3]);
  }
  ND *res;
  if (n == 2) {
    res = Make_Node_2(op, k[0], k[1], Cur_Src_Line);
  } else if (n == 3) {
    // Terms of rank 2 are kept together: ranks 0, 2, 2 give k0 op (k1 op k2), while 0, 0, 2 gives
    // the usual left-leaning chain.
    if (r[1] == 2 && r[2] == 2 && r[0] != 2) res = Make_Node_2(op, k[0], F2(op, k[1], k[2]), Cur_Src_Line);
    else res = Make_Node_2(op, F2(op, k[0], k[1]), k[2], Cur_Src_Line);
  } else if (r[2] == 2 && r[3] == 2 && r[1] != 2) {
    res = Make_Node_2(op, F2(op, k[0], k[1]), F2(op, k[2], k[3]), Cur_Src_Line);
  } else if (r[1] == 2 && r[2] == 2 && r[3] == 2 && r[0] != 2) {
    // Ranks 0, 2, 2, 2 keep the first term apart from the group of three. Ranks 0, 1, 2, 2 were
    // paired two and two above, and what remains leans left.
    res = Make_Node_2(op, k[0], F2(op, F2(op, k[1], k[2]), k[3]), Cur_Src_Line);
  } else {
    res = Make_Node_2(op, F2(op, F2(op, k[0], k[1]), k[2]), k[3], Cur_Src_Line);
  }
  if (trace) XPRINT(res, "OUT rearrange_band_bor");
  return res;
}

// Turns ((x & m) >> s) op c into (x & m) op (c << s): with m = 0xf0, s = 4 and c = 3 it compares x
// & 0xf0 with 0x30. The last rewrite below swaps equal and unequal, so op has to be OP_IEQ or
// OP_INE.
ND *Can_Avoid_Rshift(const ND *shifted, const ND *c, int op) {
  if (Xopt() <= 0 || !Opt_Step_Allowed("xopt\t( can_avoid_rshift:1588 )")) return nullptr;
  if (!two_kids(shifted, OP_LSHR) || !two_kids(&shifted->kids[0], OP_BAND)) return nullptr;
  const ND *masked = &shifted->kids[0];
  int64_t s, m, cv;
  if (!Whole(&shifted->kids[1], &s) || !Whole(&masked->kids[1], &m) || !Whole(c, &cv)) return nullptr;
  const int width = Width_Of(masked);
  // Besides ruling out odd amounts, this keeps the host shifts by s below within their defined
  // range.
  if (s < 0 || s >= width) return nullptr;
  const uint64_t mask = width == 64 ? ~(uint64_t)0 : 0xffffffffu;
  const uint64_t mu = (uint64_t)m & mask, cu = (uint64_t)cv & mask;
  // Mask bits below s would have been shifted out but would take part in the new comparison. m =
  // 0xf8 with s = 4 is refused because of bit 3.
  if (mu & (((uint64_t)1 << s) - 1)) return nullptr;
  // The constant must survive the trip left and back. At 32 bits, 0x10000000 shifted by 4 loses
  // its only set bit and is refused.
  if (((cu << s) & mask) >> s != cu) return nullptr;
  const uint64_t shifted_c = (cu << s) & mask;
  const int ct = Value(c).betype;
  TCON sc = Host_To_Targ((int64_t)shifted_c, BETYPE_Is_Integer(ct) ? ct : BETYPE_I4);
  TCON co = Value(c);
  auto fits = [&](const TCON *t) { return Irb_Imm_Fits_Compare(t, t->betype); };
  // The larger constant is accepted if it fits the compare immediate, or if the old one did not
  // fit either, so no fitting immediate is given up.
  if (fits(&sc) || !fits(&co)) return F2(op, masked, Make_Const_Node(sc));
  // With a single mask bit the field is 0 or 1, so comparing with 1 is the opposite comparison
  // with 0: ((x & 0x100000) >> 20) == 1 becomes (x & 0x100000) != 0, which needs no large constant
  // for the compare.
  if (cu == 1 && mu == ((uint64_t)1 << s))
    return F2(op == OP_IEQ ? OP_INE : OP_IEQ, masked, Zero(Value(&masked->kids[1]).betype));
  return nullptr;
}

}  // namespace fold
