// Assignments: scalars, 16-byte floating values in two halves, and
// aggregate copies by units chosen from the alignments of both sides.
#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/driver/not_built.h"
#include "com/driver/opt_gate.h"
#include "com/ir/acir.h"
#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/ir/frame.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"
#include "com/ir/tn.h"
#include "com/ir/tree.h"
#include "com/ir/tree_type.h"
#include "com/irb/irb.h"
#include "pwr/com/configur.h"
#include "pwr/com/irb/arg_layout.h"
#include "pwr/com/irb/targ_hooks.h"

namespace {

int unit_op(int size) {
  switch (size) {
    case 1: return TO_BYTE1;
    case 2: return TO_BYTE2;
    case 4: return TO_BYTE4;
    case 8: return Targ_GPR64 ? TO_BYTE8 : TO_BYTE8F;
    default: return TO_BYTE16;
  }
}

int unit_bt(int size) {
  switch (size) {
    case 1: return BETYPE_U1;
    case 2: return BETYPE_U2;
    case 4: return BETYPE_U4;
    case 8: return BETYPE_I8;
    default: return BETYPE_V16;
  }
}

ND *unit_ref(int32_t offset, ND *base, int size) {
  return Make_Node_2(unit_op(size), Copy_Tree(base), Make_Int_Const_Node(offset, BETYPE_I4), base->line);
}

void copy_piece(ND *d, ND *s, int32_t off, int size) {
  Irb_Stmt(Make_Node_2(TO_LET, unit_ref(off, d, size), unit_ref(off, s, size), d->line));
}

bool simple_ref(const ND *n) {
  for (int guard = 0; guard < 1000000; ++guard) {
    if (n->opcode == TK_ID) return true;
    if (n->opcode == TO_MOS || n->opcode == TO_TAS) {
      n = Kid(n, n->opcode == TO_TAS && n->nkids > 1 ? 1 : 0);
      continue;
    }
    return false;
  }
  return false;
}

// A side that is not a plain variable is reached through a pointer in a
// radical temporary.
ND *through_pointer(ND *side, TY *ty) {
  if (simple_ref(side)) return side;
  ND *p = Gen_Radical_Var(Make_Ptr_TY(ty));
  Irb_Stmt(Make_Node_2(TO_LET, p, Make_Node_1(TO_ADDR, side, side->line), side->line));
  return Make_Node_1(TO_DEREF, Copy_Node(p), side->line);
}

int32_t known_offset(const ND *n) {
  if (n->opcode != TK_ID || !n->st) return -1;
  const ST *s = n->st;
  if (s->ofst == ST_UNALLOCATED) return -1;
  return s->ofst & 15;
}

}  // namespace

TN *Irb_Let(ND *node, TN *target) {
  ND *dest = Kid(node, 0), *value = Kid(node, 1);
  if (dest->opcode == TO_COMMA) {
    for (uint32_t i = 0; i + 1 < dest->nkids; ++i) Irb_Stmt(Kid(dest, i));
    *dest = *Kid(dest, dest->nkids - 1);
  }
  TY *dty = Tree_TY(dest);
  if (dty && dty->kind == KIND_SCALAR && TY_BETYPE(dty) == BETYPE_R16)
    subsystem_not_available("16-byte floating assignments");
  if (dty && (dty->kind == KIND_STRUCT || dty->kind == KIND_ARRAY)) {
    Irb_Aggregate_Let(node);
    return (TN *)IRB_NO_VALUE;
  }
  Irb_Find_Call(value);
  TCON c;
  int bt = Is_Const_Node(value, &c);
  if ((bt == BETYPE_I1 || bt == BETYPE_U1 || bt == BETYPE_I2 || bt == BETYPE_U2 || bt == BETYPE_I4 ||
       bt == BETYPE_U4) &&
      Targ_Imm_Fits_Op(OP_REGCOPY, Targ_To_Host(c)) && !(bt == BETYPE_U4 && Targ_To_Host(c) < 0) &&
      ID_Can_Be_Radical(dest))
    return Assign_To_Radical(dest, Gen_Lit_TN(Targ_To_Host(c), 4));
  TN *v = Irb_Expr_To(value, target);
  bool was = v->flags & TN_LIVE;
  v->flags |= TN_LIVE;
  Irb_Assign(node, dest, v);
  if (!was) v->flags &= ~TN_LIVE;
  return v;
}

void Irb_Let_Stmt(ND *node) { Irb_Let(node, nullptr); }

namespace {

bool scalar_member(const TY *ty) {
  return (ty->kind == KIND_SCALAR && TY_BETYPE(ty) != BETYPE_R16) || ty->kind == KIND_POINTER;
}

// The element count of a one-dimensional array with constant bounds, and
// its lower bound; -1 when it has none.
int64_t constant_elements(const TY *ty, int64_t *low) {
  const Array_Rec *a = TY_array(ty);
  const TY *elem = TY_elem(ty);
  if (!a || a->ndims != 1 || !a->dims || !elem || elem->size <= 0 || ty->size <= 0 || ty->size % elem->size)
    return -1;
  *low = 0;
  if (a->dims[0].lower) {
    TCON lo;
    if (!Is_Const_Node(a->dims[0].lower, &lo)) return -1;
    *low = Targ_To_Host(lo);
  }
  return ty->size / elem->size;
}

// Members that copied one by one give the whole object: plain data
// members only (no bit-fields, unions or overlapping members), nothing
// volatile or packed. Base parts are not in the member list (only the
// debug information lists them, and only under -g): the members must cover
// the object instead.
bool plain_struct(const TY *ty) {
  if (ty->kind != KIND_STRUCT || (ty->attr2 & TYA2_UNION) || (ty->attr & TYA_ALIGN_COPY) || TY_is_volatile(ty) ||
      TY_is_unaligned(ty) || (ty->attr2 & TYA2_PTRMEM_PAIR) || !ty->ext || !ty->ext->members ||
      ty->ext->members->pair || !TY_first_fld(ty))
    return false;
  for (const FLD *f = TY_first_fld(ty); f; f = f->next) {
    if (FLD_kind(f) != FLD_FIELD || !f->ty || f->ty->size <= 0 || TY_is_volatile(f->ty) || TY_is_unaligned(f->ty))
      return false;
    for (const FLD *g = f->next; g; g = g->next)
      if (g->ty && f->ofst < g->ofst + g->ty->size && g->ofst < f->ofst + f->ty->size) return false;
  }
  return true;
}

// The members account for every byte but alignment padding. (The member
// list of a C++ class leaves out its base parts and table pointer.)
bool members_cover(const TY *ty) {
  auto round_up = [](int32_t n, int32_t a) { return a > 1 ? (n + a - 1) / a * a : n; };
  int32_t end = 0;
  for (const FLD *f = TY_first_fld(ty); f; f = f->next) {
    if (f->ofst < end || f->ofst != round_up(end, f->ty->align)) return false;
    end = f->ofst + f->ty->size;
  }
  return ty->size == round_up(end, ty->align);
}

bool has_holes(const TY *ty) {
  int32_t end = 0;
  for (const FLD *f = TY_first_fld(ty); f; f = f->next) {
    if (f->ofst != end) return true;
    end = f->ofst + f->ty->size;
  }
  return end != ty->size;
}

// Takes the copy's cost of a type from the budget; false when it cannot
// be copied member by member or the budget runs out.
bool charge(const TY *ty, int64_t *budget, bool nested) {
  if (scalar_member(ty)) return --*budget >= 0;
  if (ty->kind == KIND_ARRAY) {
    int64_t low, n = constant_elements(ty, &low);
    const TY *elem = TY_elem(ty);
    if (n <= 0 || !elem || elem->kind == KIND_ARRAY) return false;
    for (int64_t i = 0; i < n; ++i)
      if (!charge(elem, budget, true)) return false;
    return true;
  }
  if (!plain_struct(ty) || !members_cover(ty) || (nested && has_holes(ty))) return false;
  for (const FLD *f = TY_first_fld(ty); f; f = f->next)
    if (!charge(f->ty, budget, true)) return false;
  return true;
}

ND *member_of(ND *side, FLD *f) { return Make_Node_2(TO_MOS, Copy_Tree(side), Make_FLD_Node(f), side->line); }

}  // namespace

bool Small_Struct_Copy_OK(TY *ty) {
  int64_t budget = ctrl_num(CTRL_maxfldsnumstructcopy);
  return ty && ty->kind == KIND_STRUCT && charge(ty, &budget, false);
}

namespace {

// The alignment of a member at offset o of an object aligned to a.
int member_align(int a, int32_t o) {
  while (a > 1 && o % a) a /= 2;
  return a;
}

// An array member of bytes or halfwords at a start aligned to a moves in
// the widest units that alignment allows, then smaller ones for the rest:
// the same bytes as element by element, in fewer loads and stores.
bool copy_array_by_units(FLD *f, ND *d, ND *s, int a) {
  const TY *elem = TY_elem(f->ty);
  int unit = a < 8 ? a : 8;
  while (unit > 1 && unit > f->ty->size) unit /= 2;
  if (!elem || !scalar_member(elem) || elem->kind != KIND_SCALAR || !BETYPE_Is_Integer(TY_BETYPE(elem)) ||
      elem->size > 2 || unit <= elem->size)
    return false;
  ND *dm = member_of(d, f), *sm = member_of(s, f);
  int32_t off = 0;
  for (int piece = unit; piece >= 1; piece /= 2)
    for (; f->ty->size - off >= piece; off += piece) copy_piece(dm, sm, off, piece);
  return true;
}

void copy_members(TY *ty, ND *d, ND *s, ND *node, int a) {
  for (FLD *f = TY_first_fld(ty); f; f = f->next) {
    const int fa = member_align(a, f->ofst);
    if (f->ty->kind == KIND_STRUCT) {
      copy_members(f->ty, member_of(d, f), member_of(s, f), node, fa);
    } else if (f->ty->kind == KIND_ARRAY) {
      if (copy_array_by_units(f, d, s, fa)) continue;
      int64_t low, n = constant_elements(f->ty, &low);
      for (int64_t i = low; i < low + n; ++i) {
        ND *de = Make_Node_2(TO_ARRAYELT, member_of(d, f), Make_Int_Const_Node(i, BETYPE_I4), node->line);
        ND *se = Make_Node_2(TO_ARRAYELT, member_of(s, f), Make_Int_Const_Node(i, BETYPE_I4), node->line);
        Irb_Stmt(Make_Node_2(TO_LET, de, se, node->line));
      }
    } else {
      Irb_Stmt(Make_Node_2(TO_LET, member_of(d, f), member_of(s, f), node->line));
    }
  }
}

}  // namespace

// Both sides are objects of the type (plain data, neither packed nor
// unaligned), so the type's alignment holds at their starts.
void Copy_Struct_By_Fields(TY *ty, ND *d, ND *s, ND *node) { copy_members(ty, d, s, node, ty->align > 0 ? ty->align : 1); }

void Irb_Aggregate_Let(ND *node) {
  ND *d = Kid(node, 0), *s = Kid(node, 1);
  TY *dty = Tree_TY(d), *sty = Tree_TY(s);
  if (!sty) sty = dty;
  int32_t bytes = dty->size;
  // (A call may end a comma: a virtual call's object is saved first.)
  if (s->opcode == TO_COMMA) {
    for (uint32_t i = 0; i + 1 < s->nkids; ++i) Irb_Stmt(Kid(s, i));
    s = Kid(s, s->nkids - 1);
  }
  if (s->opcode == TO_CALL || s->opcode == TO_VIRTCALL) {
    // A result in registers lands in a home that replaces the call; a
    // result in memory was the translator's to place.
    Irb_Call(s, false, nullptr);
    if (s->opcode == TO_CALL || s->opcode == TO_VIRTCALL) {
      SET_ERROR_SITE("irb_let", 2);
      Internal_Error("structure result of a call returned in memory used as a value");
    }
  }
  int32_t od = known_offset(d), of = known_offset(s);
  d = through_pointer(d, dty);
  s = through_pointer(s, sty);
  Irb_Advance_Epoch();
  if (TY *single = Is_Single_Scalar_Struct(dty))
    if (dty->align >= bytes && sty->align >= bytes && single->size == bytes) {
      copy_piece(d, s, 0, bytes);
      return;
    }
  // Both sides must share the member list: the source's members are
  // named through the destination's type.
  if (TY_first_fld(dty) && TY_first_fld(dty) == TY_first_fld(sty) && dty->size == sty->size &&
      Small_Struct_Copy_OK(dty) && Opt_Step_Allowed("copy_small_struct")) {
    Copy_Struct_By_Fields(dty, d, s, node);
    Irb_Advance_Epoch();
    return;
  }
  int t = (dty->attr & TYA_ALIGN_COPY) ? 1 : (dty->align < sty->align ? dty->align : sty->align);
  if (t > 16) t = 16;
  if (t < 1) t = 1;
  int unit;
  int head = 0;
  if (od < 0 || of < 0) {
    // An alignment the rules do not know goes byte by byte here too.
    unit = t == 2 ? 2 : t == 4 ? 4 : t == 8 ? 8 : t == 16 ? (Targ_Vector ? 16 : 8) : 1;
  } else {
    if (t == 8 && ((od & 7) || (of & 7))) t = 4;
    const bool alike = (od & 3) == (of & 3);
    switch (t) {
      case 1:
        if (od == of) unit = 8, head = 7 - ((od - 1) & 7);
        else if (!alike) unit = ((od ^ of) & 1) == 0 ? 2 : 1, head = unit == 2 ? (od & 1) : 0;
        else unit = 4, head = 3 - ((od - 1) & 3);
        break;
      case 2:
        if (od == of) unit = 8, head = 6 - ((od - 2) & 7);
        else if (!alike) unit = 2;
        else unit = 4, head = od & 3;
        break;
      case 4:
        unit = od == of && ctrl_num(CTRL_alnref) == 0 ? 8 : 4;
        if (unit == 8) head = od & 7;
        break;
      case 8: unit = 8; break;
      case 16: unit = Targ_Vector ? 16 : 8; break;
      default:
        // An alignment the rules do not know is copied byte by byte: never
        // skipped.
        unit = 1;
        break;
    }
  }
  int32_t off = 0;
  for (int piece = 1; piece <= 8; piece <<= 1)
    if ((head & piece) && off + piece <= bytes) {
      copy_piece(d, s, off, piece);
      off += piece;
    }
  int32_t n = (bytes - off) / unit;
  if (n >= 17) {
    TY *i4 = BETYPE_TY(BETYPE_I4);
    ND *p = Gen_Radical_Var(i4), *k = Gen_Radical_Var(i4);
    ND *u1 = Gen_Radical_Var(BETYPE_TY(unit_bt(unit))), *u2 = Gen_Radical_Var(BETYPE_TY(unit_bt(unit)));
    auto ref = [&](ND *base, int32_t extra) {
      ND *at = Make_Node_2(OP_IADD, Copy_Node(p), Make_Int_Const_Node(extra, BETYPE_I4), node->line);
      return Make_Node_2(unit_op(unit), Copy_Tree(base), at, node->line);
    };
    auto let = [&](ND *a, ND *b) { return Make_Node_2(TO_LET, a, b, node->line); };
    Irb_Stmt(let(Copy_Node(p), Make_Int_Const_Node(off, BETYPE_I4)));
    Irb_Stmt(let(Copy_Node(k), Make_Int_Const_Node(n / 2, BETYPE_I4)));
    ND *body[6] = {
        let(Copy_Node(u1), ref(s, 0)),
        let(Copy_Node(u2), ref(s, unit)),
        let(ref(d, 0), Copy_Node(u1)),
        let(ref(d, unit), Copy_Node(u2)),
        let(Copy_Node(p), Make_Node_2(OP_IADD, Copy_Node(p), Make_Int_Const_Node(2 * unit, BETYPE_I4), node->line)),
        let(Copy_Node(k), Make_Node_2(OP_ISUB, Copy_Node(k), Make_Int_Const_Node(1, BETYPE_I4), node->line)),
    };
    ND *cond = Make_Node_2(OP_INE, Copy_Node(k), Make_Int_Const_Node(0, BETYPE_I4), node->line);
    ND *block = Make_Node_N(TO_BLOCK, 6, body, node->line);
    Irb_Stmt(Make_Node_2(TO_WHILE, cond, block, node->line));
    if (n & 1) Irb_Stmt(let(ref(d, 0), ref(s, 0)));
    off += n * unit;
  } else {
    while (n > 0) {
      int g = n < 4 ? n : 4;
      ND *tmp[4];
      for (int i = 0; i < g; ++i) {
        tmp[i] = Gen_Radical_Var(BETYPE_TY(unit_bt(unit)));
        Irb_Stmt(Make_Node_2(TO_LET, tmp[i], unit_ref(off + i * unit, s, unit), node->line));
      }
      for (int i = 0; i < g; ++i)
        Irb_Stmt(Make_Node_2(TO_LET, unit_ref(off + i * unit, d, unit), Copy_Node(tmp[i]), node->line));
      off += g * unit;
      n -= g;
    }
  }
  if (bytes - off > 7) copy_piece(d, s, off, 8), off += 8;
  if (bytes - off > 3) copy_piece(d, s, off, 4), off += 4;
  if (bytes - off > 1) copy_piece(d, s, off, 2), off += 2;
  if (bytes - off > 0) copy_piece(d, s, off, 1), off += 1;
  Irb_Advance_Epoch();
}
