/*
 * Lowers reads, stores and compound updates of bit-fields to shifts and masks on the container
 * around them. A read masks, shifts down and sign-extends; a store merges the new bits with the
 * container's other bits; an update does both from one load held in a temporary. Fields spanning
 * two 8-byte units have their own read and store routines. Trees that cannot be repeated are saved
 * in temporaries, emitted ahead of their uses. Stores and updates expect a tree that
 * is_bitfield_object accepts; only the fetch tests this itself.
 */
#include "cfe/translate/tran_bitfield.h"

#include <vector>

#include "cfe/il/expr_nodes.h"
#include "cfe/translate/tran_assign.h"
#include "cfe/translate/tran_binop.h"
#include "cfe/translate/tran_expr.h"
#include "com/driver/string_pool.h"
#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/ir/frame.h"
#include "com/ir/tcon.h"
#include "com/ir/tree.h"
#include "com/ir/tree_pred.h"
#include "com/ir/tree_type.h"

namespace {

int width_of(const FLD* f) { return FLD_bit_width(f); }
int shift_of(const FLD* f) { return FLD_bit_ofst(f); }
bool signed_field(const FLD* f) { return (f->flags & FLDF_SIGNED) != 0; }
bool straddles(const FLD* f) { return (f->flags & FLDF_WIDE_CONTAINER) != 0; }
int container_bytes(const FLD* f) {
  const int c = static_cast<int>((f->flags & FLDF_CSIZE_MASK) >> FLDF_CSIZE_SHIFT);
  return c ? c : (f->ty ? f->ty->size : 4);
}
bool unaligned_decl(const FLD* f) { return f->decl_ty && (f->decl_ty->flags & TYF_UNALIGNED); }
bool volatile_decl(const FLD* f) { return f->decl_ty && (f->decl_ty->flags & TYF_VOLATILE); }

// Shifting a 64-bit value by 64 is undefined, hence the separate case.
uint64_t ones(int n) { return n >= 64 ? ~0ull : (1ull << n) - 1; }
// The field's bits in place within the container: shift 3 and width 5 give 0xff without 0x07, that
// is 0xf8.
uint64_t field_mask(const FLD* f) { return ones(shift_of(f) + width_of(f)) & ~ones(shift_of(f)); }

ND* i4(int64_t v) { return Make_Int_Const_Node(v, BETYPE_I4); }
ND* wide_const(uint64_t v, bool wide) {
  return wide ? Make_Int64_Const_Node(static_cast<uint32_t>(v), static_cast<uint32_t>(v >> 32), BETYPE_I8)
              : Make_Int_Const_Node(static_cast<int32_t>(static_cast<uint32_t>(v)), BETYPE_I4);
}

TY* computing_ty(const FLD* f) {
  if (container_bytes(f) <= 4) return BETYPE_TY(signed_field(f) ? BETYPE_I4 : BETYPE_U4);
  return BETYPE_TY(signed_field(f) ? BETYPE_I8 : BETYPE_U8);
}

ND* container_access(const FLD* f, ND* object, int32_t offset, int opcode) {
  if (unaligned_decl(f)) return Make_Node_3(opcode, object, i4(offset), i4(1), Cur_Src_Line);
  return Make_Node_2(opcode, object, i4(offset), Cur_Src_Line);
}

const FLD* field_of(const ND* mos) { return Kid(mos, 1)->fld; }

// One shared copy, overwritten by each call of shifted_to_zero, so the returned pointer must be
// used before the next call and not kept.
FLD scratch_field;
const FLD* shifted_to_zero(const FLD* f) {
  scratch_field = *f;
  scratch_field.flags &= ~FLDF_BITOFS_MASK;
  return &scratch_field;
}

// Returns a tree that may be copied and evaluated repeatedly. A non-null save must be emitted
// before the first use of that tree.
ND* split(ND* t, ND** save) {
  if (!Has_Side_Effects(t) && Safe_To_Reevaluate(t)) {
    *save = nullptr;
    return t;
  }
  ND* s = nullptr;
  ND* r = Save_Subtree_In_Temp(t, Tree_TY(t), false, &s);
  *save = s && s->opcode != TO_NOOP ? s : nullptr;
  return r;
}

// A value read once: into a temporary when it has side effects or cannot
// be read again (split saves an object's address, which a value has not).
ND* split_value(ND* t, ND** save) {
  *save = nullptr;
  if (!Has_Side_Effects(t) && Safe_To_Reevaluate(t)) return t;
  ND* r = Gen_Radical_Var(Tree_TY(t));
  *save = Make_Node_2(TO_LET, Copy_Node(r), t, Cur_Src_Line);
  return r;
}

ND* slot(ND* t) { return t ? t : noop_node(); }

ND* nodes(int opcode, std::initializer_list<ND*> kids) {
  std::vector<const ND*> k;
  for (ND* x : kids) k.push_back(slot(x));
  return Make_Node_N(opcode, static_cast<uint32_t>(k.size()), k.data(), Cur_Src_Line);
}

// Flips the sign bit, then subtracts it. For width 3, 5 gives 5 ^ 4 = 1 and 1 - 4 = -3, while 3
// gives 7 and 7 - 4 = 3. Bits above the width must already be zero.
ND* sign_extend(ND* v, int w, bool wide) {
  const uint64_t half = 1ull << (w - 1);
  return Fold_Node_2(OP_ISUB, Fold_Node_2(OP_BXOR, v, wide_const(half, wide), Cur_Src_Line), wide_const(half, wide),
                     Cur_Src_Line);
}

// The value of a straddling field read from its two 8-byte units.
ND* straddle_value(const FLD* f, ND* object) {
  // The first unit holds the field's high part in its low bits, the second the low part in its top
  // bits. With s = 60 and w = 10, the first gives its low 6 bits, shifted left by 4, and the
  // second its top 4, shifted right by 60.
  const int s = shift_of(f), w = width_of(f);
  ND* u1 = Make_Node_2(TO_BYTE8, Copy_Tree(object), i4(f->ofst), Cur_Src_Line);
  ND* u2 = Make_Node_2(TO_BYTE8, Copy_Tree(object), i4(f->ofst + 8), Cur_Src_Line);
  ND* high = shift_by(Fold_Node_2(OP_BAND, u1, wide_const(ones(s + w - 64), true), Cur_Src_Line), -(64 - s), signed_field(f));
  // This shift must be logical, or the unit's top bit would be copied over the high part.
  ND* low = shift_by(Fold_Node_2(OP_BAND, u2, wide_const(~ones(s), true), Cur_Src_Line), s, false);
  ND* v = Make_Node_2(OP_BOR, high, low, Cur_Src_Line);
  if (signed_field(f)) v = sign_extend(v, w, true);
  return v;
}

// Code 0 is a plain store; any other code is an operator applied to the old value first, and
// result_new then chooses whether the new or the old value is the result.
ND* straddle_store(ND* d, int code, ND* value, bool result_new, bool want) {
  const FLD* f = field_of(d);
  const int s = shift_of(f), w = width_of(f);
  ND* object_save = nullptr;
  ND* object = split(Kid(d, 0), &object_save);
  ND* value_save = nullptr;
  value = split_value(value, &value_save);
  ND* old_save = nullptr;
  ND* nv = value;
  ND* r = value;
  if (code) {
    // The old value goes to t and the new one to nt, so both unit stores and the result read
    // temporaries and not the field, which is half written between the stores.
    ND* t = Gen_Radical_Var(f->ty);
    ND* mos = Make_Node_2(TO_MOS, Copy_Tree(object), Kid(d, 1), Cur_Src_Line);
    old_save = make_assignment(Copy_Node(t), bitfield_fetch(mos), false);
    nv = make_binary_operation(code, Copy_Node(t), value);
    ND* nt = Gen_Radical_Var(f->ty);
    old_save = Make_Node_2(TO_BLOCK, old_save, make_assignment(Copy_Node(nt), nv, false), Cur_Src_Line);
    nv = nt;
    r = result_new ? Copy_Node(nt) : Copy_Node(t);
  }
  TY* i8 = BETYPE_TY(BETYPE_I8);
  // With s = 60 and w = 10 the first unit takes nv >> 4 under mask 0x3f, the second nv << 60 under
  // its top 4 bits. The masks also remove sign bits brought in by the arithmetic shift.
  const uint64_t mask1 = ones(s + w - 64);
  const uint64_t mask2 = ~ones(s);
  ND* part1 = shift_by(Promote_Type(Copy_Tree(nv), i8), 64 - s, true);
  ND* part2 = shift_by(Promote_Type(Copy_Tree(nv), i8), -s, true);
  auto unit_store = [&](int32_t offset, uint64_t mask, ND* part) {
    ND* u = Make_Node_2(TO_BYTE8, Copy_Tree(object), i4(offset), Cur_Src_Line);
    ND* keep = Make_Node_2(OP_BAND, Copy_Tree(u), Make_Node_1(OP_BNOT, wide_const(mask, true), Cur_Src_Line), Cur_Src_Line);
    ND* put = Make_Node_2(OP_BAND, part, wide_const(mask, true), Cur_Src_Line);
    return Make_Node_2(TO_LET, u, Make_Node_2(OP_BOR, keep, put, Cur_Src_Line), Cur_Src_Line);
  };
  ND* st1 = unit_store(f->ofst, mask1, part1);
  ND* st2 = unit_store(f->ofst + 8, mask2, part2);
  std::vector<const ND*> kids;
  for (ND* k : {object_save, value_save, old_save, st1, st2})
    if (k) kids.push_back(k);
  if (want) {
    // The result is what the field can hold, so the value is cut to w bits and sign-extended if
    // the field is signed.
    ND* rv = Fold_Node_2(OP_BAND, Promote_Type(r, i8), wide_const(ones(w), true), Cur_Src_Line);
    if (signed_field(f)) rv = sign_extend(rv, w, true);
    kids.push_back(rv);
    return Make_Node_N(TO_COMMA, static_cast<uint32_t>(kids.size()), kids.data(), Cur_Src_Line);
  }
  return Make_Node_N_Compact(TO_BLOCK, static_cast<uint32_t>(kids.size()), kids.data());
}

// Only the low w bits count, so for width 3 both 7 and -1 qualify.
bool low_bits_all_ones(const ND* v, int w, uint64_t* value) {
  TCON c{};
  if (!Is_Const_Node(v, &c)) return false;
  *value = static_cast<uint64_t>(Targ_To_Host_64(c));
  return (*value & ones(w)) == ones(w);
}

}  // namespace

// Fields that FLD_Is_Aligned accepts do not count here, so bitfield_fetch returns such an access
// unchanged.
bool is_bitfield_object(const ND* t) {
  if (!t || t->opcode != TO_MOS || t->nkids < 2) return false;
  const ND* fl = Kid(t, 1);
  if (fl->opcode != TO_FLD || !fl->fld) return false;
  return FLD_kind(fl->fld) == FLD_BITFIELD && !FLD_Is_Aligned(fl->fld);
}

int bitfield_container_opcode(const FLD* f) {
  switch (container_bytes(f)) {
    case 1: return TO_BYTE1;
    case 2: return TO_BYTE2;
    case 8: return TO_BYTE8;
    default: return TO_BYTE4;
  }
}

// The sign of amount is the direction: positive shifts right, negative left.
ND* shift_by(ND* t, int amount, bool is_signed) {
  if (amount == 0) return t;
  if (amount > 0) return Fold_Node_2(is_signed ? OP_ASHR : OP_LSHR, t, i4(amount), Cur_Src_Line);
  return Fold_Node_2(is_signed ? OP_ASHL : OP_LSHL, t, i4(-amount), Cur_Src_Line);
}

// Masking comes first so that sign_extend receives zero upper bits. A container of 0xa8 with shift
// 3 and width 5 gives 0x15, or 21; if signed, 21 ^ 16 = 5 and 5 - 16 = -11.
ND* extract_bitfield_value(const FLD* f, ND* c) {
  TY* ct = Tree_TY(c);
  const bool wide = ct && ct->size > 4;
  if (!wide) c = Promote_Type(c, BETYPE_TY(BETYPE_I4));
  ND* m = Fold_Node_2(OP_BAND, c, wide_const(field_mask(f), wide), Cur_Src_Line);
  ND* v = Fold_Node_2(OP_LSHR, m, i4(shift_of(f)), Cur_Src_Line);
  if (signed_field(f)) v = sign_extend(v, width_of(f), wide);
  return v;
}

ND* bitfield_fetch(ND* t) {
  if (!is_bitfield_object(t)) return t;
  const FLD* f = field_of(t);
  ND* object = Kid(t, 0);
  if (!straddles(f)) {
    ND* c = container_access(f, object, f->ofst, bitfield_container_opcode(f));
    return Promote_Type(extract_bitfield_value(f, c), f->ty);
  }
  ND* save = nullptr;
  object = split(object, &save);
  ND* v = straddle_value(f, object);
  if (save) v = Make_Node_2(TO_COMMA, save, v, Cur_Src_Line);
  return Promote_Type(v, f->ty);
}

// Finds an ordinary field laid over the whole container, or adds one when create is set. A match
// needs the same offset, machine type and qualifiers, and a name starting with '%', which no C
// identifier can have.
FLD* bitfield_container_field(const FLD* f, TY* s, bool create) {
  int b;
  switch (bitfield_container_opcode(f)) {
    case TO_BYTE1: b = BETYPE_I1; break;
    case TO_BYTE2: b = BETYPE_I2; break;
    case TO_BYTE8: b = BETYPE_I8; break;
    default: b = BETYPE_I4; break;
  }
  const uint16_t quals = static_cast<uint16_t>((f->decl_ty ? f->decl_ty->flags : 0) & (TYF_UNALIGNED | TYF_VOLATILE));
  for (FLD* m = TY_first_fld(s); m; m = m->next)
    if (FLD_kind(m) == FLD_FIELD && m->ofst == f->ofst && m->name && m->name[0] == '%' && m->ty &&
        m->ty->kind == KIND_SCALAR && TY_BETYPE(m->ty) == b && (m->ty->flags & (TYF_UNALIGNED | TYF_VOLATILE)) == quals)
      return m;
  if (!create) return nullptr;
  TY* t = BETYPE_TY(b);
  if (quals & TYF_UNALIGNED) {
    TY* u = Copy_TY(t);
    u->flags |= TYF_UNALIGNED;
    u->unq = t;
    t = u;
  }
  if (quals & TYF_VOLATILE) t = Unique_Volatile_TY(t);
  const char* name = strpool_printf("%%bfcontainer_%d_%d", f->ofst, t->size);
  return Add_TY_Field(nullptr, s, t, FLD_FIELD, name, f->ofst);
}

void make_volatile_container_fields(TY* s) {
  // Collected first because adding a container field changes the list being walked. Fields with
  // the same container and qualifiers share one, as the lookup finds the field already added.
  std::vector<FLD*> fields;
  for (FLD* f = TY_first_fld(s); f; f = f->next)
    if (FLD_kind(f) == FLD_BITFIELD && volatile_decl(f)) fields.push_back(f);
  for (FLD* f : fields) bitfield_container_field(f, s, true);
}

// Rewrites the container around the new bits. With container 0xff, shift 3, width 3 and value 2:
// 0xff & ~0x38 = 0xc7, and 0xc7 | 0x10 = 0xd7.
ND* bitfield_store(ND* d, ND* v, bool want) {
  const FLD* f = field_of(d);
  if (straddles(f)) return straddle_store(d, 0, v, true, want);
  ND* object = Kid(d, 0);
  ND* k;
  if (volatile_decl(f)) {
    // Looked up but not created here; if make_volatile_container_fields has not added it, the
    // plain container access is used.
    FLD* c = bitfield_container_field(f, Tree_TY(object), false);
    k = c ? Make_Node_2(TO_MOS, object, Make_FLD_Node(c), Cur_Src_Line)
          : container_access(f, object, f->ofst, bitfield_container_opcode(f));
  } else {
    k = container_access(f, object, f->ofst, bitfield_container_opcode(f));
  }
  ND* p = nullptr;
  k = split(k, &p);
  TY* comp = computing_ty(f);
  const bool wide = container_bytes(f) > 4;
  TY* work = BETYPE_TY(wide ? BETYPE_I8 : BETYPE_I4);
  const int w = width_of(f), s = shift_of(f);
  ND* g = Fold_Node_2(OP_BAND, Promote_Type(v, comp), wide_const(ones(w), wide), Cur_Src_Line);
  ND* q = nullptr;
  ND* x;
  uint64_t constant = 0;
  // When every bit of the field becomes one, the old bits need no clearing: the or below gives the
  // same result whatever they were.
  if (low_bits_all_ones(v, w, &constant)) {
    x = Promote_Type(Copy_Tree(k), comp);
  } else {
    // The result reuses g, so a wanted non-constant value is held in a temporary. A value that
    // cannot be repeated is held too, and is thus evaluated before the container is read.
    if (!Is_Const_Node(v) && (want || !Safe_To_Reevaluate(v))) {
      ND* r = Gen_Radical_Var(comp);
      q = Make_Node_2(TO_LET, Copy_Node(r), g, Cur_Src_Line);
      g = r;
    }
    x = Fold_Node_2(OP_BAND, Promote_Type(Copy_Tree(k), work), wide_const(~field_mask(f), wide), Cur_Src_Line);
  }
  TY* kt = Tree_TY(k);
  ND* n = Promote_Type(Fold_Node_2(OP_BOR, x, Fold_Node_2(OP_LSHL, Copy_Tree(g), i4(s), Cur_Src_Line), Cur_Src_Line), kt);
  ND* t = Make_Node_2(TO_LET, Copy_Tree(k), n, Cur_Src_Line);
  // The result comes from g, which is not shifted into place, hence the field description moved to
  // bit 0. The container is not read again.
  if (want) return nodes(TO_COMMA, {p, q, t, Promote_Type(extract_bitfield_value(shifted_to_zero(f), Copy_Tree(g)), kt)});
  return nodes(TO_COMMA, {p, q, t});
}

// Loads the container once into x, so the old field value and the neighbouring bits come from the
// same read.
ND* bitfield_update(int code, ND* v, ND* d, bool result_new, bool want) {
  const FLD* f = field_of(d);
  if (straddles(f)) return straddle_store(d, code, v, result_new, want);
  ND* object = Kid(d, 0);
  ND* p1 = nullptr;
  ND* k = split(container_access(f, object, f->ofst, bitfield_container_opcode(f)), &p1);
  TY* comp = computing_ty(f);
  TY* vty = f->ty;
  TY* kt = Tree_TY(k);
  const bool wide = container_bytes(f) > 4;
  const int w = width_of(f), s = shift_of(f);
  // x holds the whole container, which a packed structure may make wider
  // than the field's type (an int field at an odd offset in a doubleword, a
  // char field across two bytes).
  TY* xty = container_bytes(f) > static_cast<int>(vty->size) ? comp : vty;
  ND* x = Gen_Radical_Var(xty);
  ND* o = Gen_Radical_Var(vty);
  ND* p2 = nullptr;
  // Emitted ahead of the load, so x already reflects any change that evaluating v makes to the
  // container.
  if (!Safe_To_Reevaluate(v)) {
    ND* t = Gen_Radical_Var(Tree_TY(v));
    p2 = Make_Node_2(TO_LET, Copy_Node(t), v, Cur_Src_Line);
    v = t;
  }
  ND* load = Make_Node_2(TO_LET, Copy_Node(x), Promote_Type(Copy_Tree(k), xty), Cur_Src_Line);
  TCON vc{};
  // The constant shortcuts produce the new value, so they are barred when the old one is wanted.
  const bool constant = Is_Const_Node(v, &vc) && (result_new || !want);
  const uint64_t cv = constant ? static_cast<uint64_t>(Targ_To_Host_64(vc)) : 0;
  if (constant && code == eok_and && cv == 0) {
    ND* nc = Fold_Node_2(OP_BAND, Promote_Type(Copy_Node(x), comp), wide_const(~field_mask(f), wide), Cur_Src_Line);
    ND* store = Make_Node_2(TO_LET, Copy_Tree(k), Promote_Type(nc, kt), Cur_Src_Line);
    return nodes(TO_COMMA, {p1, p2, load, store, Make_Zero_Const_Node(TY_BETYPE(vty))});
  }
  if (constant && code == eok_and) {
    // Bits outside the field are ones, so neighbours survive, and bits of cv above the width have
    // no effect. With shift 3, width 3 and cv = 5 only bit 4 is cleared, taking 0x3f to 0x2f.
    const uint64_t mask = (cv << s) | ~field_mask(f);
    ND* nc = Fold_Node_2(OP_BAND, Promote_Type(Copy_Node(x), comp), wide_const(mask, wide), Cur_Src_Line);
    ND* store = Make_Node_2(TO_LET, Copy_Tree(k), Promote_Type(nc, kt), Cur_Src_Line);
    return nodes(TO_COMMA, {p1, p2, load, store,
                            Promote_Type(extract_bitfield_value(f, Promote_Type(nc, kt)), vty)});
  }
  // With every bit set the result is constant too: 7 for an unsigned field of width 3, -1 for a
  // signed one.
  if (constant && code == eok_or && (cv & ones(w)) == ones(w)) {
    ND* nc = Fold_Node_2(OP_BOR, Promote_Type(Copy_Node(x), comp), wide_const(field_mask(f), wide), Cur_Src_Line);
    ND* store = Make_Node_2(TO_LET, Copy_Tree(k), Promote_Type(nc, kt), Cur_Src_Line);
    ND* all_ones = Promote_Type(extract_bitfield_value(shifted_to_zero(f), wide_const(ones(w), wide)), vty);
    return nodes(TO_COMMA, {p1, p2, load, store, all_ones});
  }
  // An or clears nothing, so x needs no masking, but the value is cut to the width first or it
  // would spill into neighbouring fields.
  if (code == eok_or) {
    ND* bits = Fold_Node_2(OP_LSHL,
                           Fold_Node_2(OP_BAND, Promote_Type(Copy_Tree(v), comp), wide_const(ones(w), wide), Cur_Src_Line),
                           i4(s), Cur_Src_Line);
    ND* u = Make_Node_2(TO_LET, Copy_Node(x),
                        Promote_Type(Fold_Node_2(OP_BOR, Promote_Type(Copy_Node(x), comp), bits, Cur_Src_Line), xty),
                        Cur_Src_Line);
    ND* store = Make_Node_2(TO_LET, Copy_Tree(k), Promote_Type(Copy_Node(x), kt), Cur_Src_Line);
    if (want)
      return nodes(TO_COMMA, {p1, p2, load, u, store, Promote_Type(extract_bitfield_value(f, Copy_Node(x)), vty)});
    return nodes(TO_BLOCK, {p1, p2, load, u, store});
  }
  // The general case: o is the old field value and n the computed one, cut to the width as it is
  // merged into x. An unsigned field of width 3 holding 7, plus 1, gives n = 8 and stores 8 & 7 =
  // 0.
  ND* a = Make_Node_2(TO_LET, Copy_Node(o), Promote_Type(extract_bitfield_value(f, Copy_Node(x)), vty), Cur_Src_Line);
  ND* n = Gen_Radical_Var(comp);
  ND* b = Make_Node_2(TO_LET, Copy_Node(n), Promote_Type(make_binary_operation(code, Copy_Node(o), v), comp), Cur_Src_Line);
  ND* nc = Fold_Node_2(
      OP_BOR, Fold_Node_2(OP_BAND, Promote_Type(Copy_Node(x), comp), wide_const(~field_mask(f), wide), Cur_Src_Line),
      Fold_Node_2(OP_LSHL, Fold_Node_2(OP_BAND, Promote_Type(Copy_Node(n), comp), wide_const(ones(w), wide), Cur_Src_Line),
                  i4(s), Cur_Src_Line),
      Cur_Src_Line);
  ND* store = Make_Node_2(TO_LET, Copy_Tree(k), Promote_Type(nc, kt), Cur_Src_Line);
  // Extracting from n cuts it the same way, so the new value reported is the stored 0 and not 8.
  ND* result = result_new ? Promote_Type(extract_bitfield_value(shifted_to_zero(f), Copy_Node(n)), vty) : Copy_Node(o);
  return nodes(TO_COMMA, {p1, p2, load, a, b, store, result});
}
