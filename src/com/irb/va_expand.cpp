#include "com/irb/va_expand.h"

#include "com/driver/errors.h"
#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/ir/frame.h"
#include "com/ir/symtab.h"
#include "com/ir/tree.h"
#include "com/ir/tree_type.h"

namespace {

constexpr int32_t SLOT = 8;

int32_t round_slot(int32_t v) { return (v + SLOT - 1) / SLOT * SLOT; }

TY *i4() { return BETYPE_TY(BETYPE_I4); }

ND *int_const(int32_t v) { return Make_Int_Const_Node(v, BETYPE_I4); }

// Distance from a parameter's address to the end of its slots.
int32_t start_distance(TY *t, int32_t slot_offset) {
  int32_t size = t->size > 0 ? t->size : 1;
  // Known place in its slot: the next slot boundary after the parameter.
  // This also covers char and short parameters, which sit right-justified
  // at 7 and 6 from their slot.
  if (slot_offset >= 0) return round_slot(slot_offset + size) - slot_offset;
  if (t->kind == KIND_SCALAR && Similar_Types(t, BETYPE_TY(BETYPE_R8), 0)) return 8;
  const bool aggregate = t->kind == KIND_STRUCT || t->kind == KIND_ARRAY;
  if (!aggregate && size < SLOT) return 4;
  if (!aggregate && t->kind == KIND_SCALAR && TY_BETYPE(t) == BETYPE_V16) return size;
  if (!aggregate) return 8;
  if (size > SLOT) return round_slot(size);
  return size;
}

void wrong_use() { Error_At_Current_Pos("Wrong use of __va_funcx() intrinsic"); }

// The operand under a TO_VAL (or the node itself).
ND *value_of(ND *n) { return n->opcode == TO_VAL && n->nkids ? Kid(n, 0) : n; }

ND *look_through_tas(ND *n) {
  if ((n->opcode == TO_TAS || n->opcode == TO_TAS_INT) && n->nkids) return Kid(n, n->nkids - 1);
  return n;
}

}  // namespace

ND *Va_Start_Value(ND *last_addr, TY *last_ty, int32_t slot_offset) {
  ND *addr = Promote_Type(last_addr, i4());
  return Fold_Node_2(OP_IADD, addr, int_const(start_distance(last_ty, slot_offset)), Cur_Src_Line);
}

ND *Va_Arg_Address(ND *ap, TY *ty) {
  const int32_t size = ty->size > 0 ? ty->size : 1;
  const int32_t align = ty->align > 0 ? ty->align : 1;
  TY *ap_ty = Tree_TY(ap);
  ND *set_ptr = nullptr;
  if (ap->opcode != TK_ID) {
    // Evaluate the va_list object once.
    ND *p = Gen_Radical_Var(Make_Ptr_TY(ap_ty));
    set_ptr = Make_Node_2(TO_LET, Copy_Node(p), Make_Node_1(TO_ADDR, ap, Cur_Src_Line), Cur_Src_Line);
    ap = Make_Node_1(TO_DEREF, p, Cur_Src_Line);
  }
  ND *cur = Promote_Type(Copy_Tree(ap), i4());
  ND *step = int_const(round_slot(size));
  if (align > 4) {
    ND *pad = Fold_Node_2(OP_BAND, Promote_Type(Copy_Tree(ap), i4()), int_const(align - 1), Cur_Src_Line);
    step = Fold_Node_2(OP_IADD, step, pad, Cur_Src_Line);
  }
  ND *next = Promote_Type(Fold_Node_2(OP_IADD, cur, step, Cur_Src_Line), ap_ty);
  // The step is a statement of its own and the address is read from the
  // stepped ap: the value of an assignment nested in an expression may be
  // taken for an earlier read of ap.
  ND *stepped = Make_Node_2(TO_LET, Copy_Tree(ap), next, Cur_Src_Line);
  // Scalars and structures under 8 bytes lie right-justified in their
  // doubleword; a larger structure lies left-justified from its first
  // doubleword, as the caller places it (a 12-byte one in the first 12 of
  // its 16 bytes).
  const bool left = (ty->kind == KIND_STRUCT || ty->kind == KIND_ARRAY) && size > SLOT;
  ND *addr = Fold_Node_2(OP_ISUB, Promote_Type(Copy_Tree(ap), i4()), int_const(left ? round_slot(size) : size),
                         Cur_Src_Line);
  ND *result = Make_Node_2(TO_COMMA, stepped, Promote_Type(addr, Make_Ptr_TY(ty)), Cur_Src_Line);
  if (set_ptr) result = Make_Node_2(TO_COMMA, set_ptr, result, Cur_Src_Line);
  return result;
}

void Expand_Va_Func(ND *call, ND *parent) {
  (void)parent;
  if (call->nkids != 3 && call->nkids != 4) return wrong_use();
  ND *kind_nd = value_of(Kid(call, 1));
  TCON k;
  ND *ptr = value_of(Kid(call, 2));
  TY *pty = Tree_TY(ptr);
  if (Kid(call, 1)->opcode != TO_VAL || !Is_Const_Node(kind_nd, &k) ||
      !Similar_Types(Tree_TY(kind_nd), i4(), 7) || Kid(call, 2)->opcode != TO_VAL || !pty ||
      pty->kind != KIND_POINTER)
    return wrong_use();
  const int64_t kind = Targ_To_Host(k);
  TY *result_ty = Tree_TY(call);
  if (kind == 2) {
    ND *v = look_through_tas(ptr);
    if (v->opcode == TO_CALL && v->nkids >= 2) {
      ND *a = Kid(v, 1);
      if ((a->opcode == TO_VAL || a->opcode == TO_REF) && a->nkids &&
          (Kid(a, 0)->opcode == TO_ADDR || Kid(a, 0)->opcode == TK_ID))
        v = Kid(a, 0);
    }
    ND *addr;
    ND *obj;
    if (v->opcode == TO_ADDR && v->nkids) {
      addr = v;
      obj = Kid(v, 0);
    } else if (v->opcode == TK_ID && v->st && ST_sclass(v->st) == SCLASS_FORMAL) {
      obj = v;
      addr = Make_Node_1(TO_ADDR, v, Cur_Src_Line);
    } else {
      return wrong_use();
    }
    TY *t = Tree_TY(obj);
    if (!t) return wrong_use();
    int32_t in_slot = -1;
    if (obj->opcode == TK_ID && obj->st && ST_sclass(obj->st) == SCLASS_FORMAL && obj->st->ofst != ST_UNALLOCATED)
      in_slot = obj->st->ofst % SLOT;
    ND *r = Promote_Type(Va_Start_Value(addr, t, in_slot), result_ty ? result_ty : i4());
    *call = *r;
    return;
  }
  if (kind != 3) return;
  ND *want = call->nkids == 4 ? value_of(Kid(call, 3)) : nullptr;
  TY *wty = want ? Tree_TY(want) : nullptr;
  if (!want || !wty || wty->kind != KIND_POINTER) {
    SET_ERROR_SITE("va_exp", 416);
    Internal_Error("Unexpected va_arg");
  }
  ND *r = Va_Arg_Address(Copy_Tree(ptr), TY_pointee(wty));
  *call = *r;
}
