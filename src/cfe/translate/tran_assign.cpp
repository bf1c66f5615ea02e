/*
 * Turns assignments, compound assignments, increments and block copies from front-end expression
 * nodes into back-end trees. The node-level entry points first translate the left side with
 * tran_lvalue, then hand object and value trees to the tree-level builders, which choose among a
 * plain store, a bit-field store and a copy through a pointer. Where an object is both read and
 * written, its address or index is first saved in a temporary, so side effects in it run once.
 * Trees are edited in place in several spots, so a subtree used twice is copied first. A null tree
 * from an operand is passed up as a null result.
 */
#include "cfe/translate/tran_assign.h"

#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_types.h"
#include "cfe/translate/tran_binop.h"
#include "cfe/translate/tran_bitfield.h"
#include "cfe/translate/tran_call.h"
#include "cfe/translate/tran_expr.h"
#include "cfe/translate/tran_ptr.h"
#include "cfe/translate/tran_state.h"
#include "cfe/translate/tran_stmt.h"
#include "cfe/translate/tran_types.h"
#include "cfe/translate/vector_ops.h"
#include "cfe/types/class_properties.h"
#include "cfe/types/target_desc.h"
#include "cfe/types/types.h"
#include "com/driver/command_line.h"
#include "com/driver/context.h"
#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/driver/not_built.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/ir/frame.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"
#include "com/ir/tree.h"
#include "com/ir/tree_pred.h"
#include "com/ir/tree_type.h"

namespace {

void site(int line) { SET_ERROR_SITE("tran_assign", line); }

// These are the forms that can hold an address or index computation, so a read followed by a store
// may have to share one evaluation of it. A plain identifier has nothing to save.
bool is_object_access(const ND* t) {
  return t->opcode == TO_ARRAYELT || t->opcode == TO_DEREF || t->opcode == TO_MOS;
}

bool needs_split(const ND* t) { return Has_Side_Effects(t) || !Safe_To_Reevaluate(t); }

// Splits an object tree into a reusable object and a saving assignment.
ND* split_object(ND* t, ND** save) {
  // The save comes back null when nothing had to be computed ahead, so callers can test it to
  // decide whether a sequence is needed at all.
  ND* s = nullptr;
  ND* r = Save_Subtree_In_Temp(t, Tree_TY(t), false, &s);
  *save = s && s->opcode != TO_NOOP ? s : nullptr;
  return r;
}

// Null parts are skipped, which lets callers pass an optional save unconditionally. A single
// remaining part is returned as it is, with no TO_COMMA around it.
ND* comma(std::initializer_list<ND*> parts) {
  std::vector<const ND*> kids;
  for (ND* p : parts)
    if (p) kids.push_back(p);
  if (kids.size() == 1) return const_cast<ND*>(kids[0]);
  return Make_Node_N(TO_COMMA, static_cast<uint32_t>(kids.size()), kids.data(), Cur_Src_Line);
}

// An object reached after side effects, (s, ..., x): they run once, then
// r, the operation on x.
ND* after_side_effects(ND* object, ND* r) {
  // The object's last kid is left out because r already contains it: (s1, s2, x) with r being x =
  // v gives (s1, s2, x = v). A null r stays null, so a failed operation is not hidden inside a
  // sequence.
  if (!r) return nullptr;
  std::vector<const ND*> kids;
  for (uint32_t k = 0; k + 1 < object->nkids; ++k) kids.push_back(Kid(object, k));
  kids.push_back(r);
  return Make_Node_N(TO_COMMA, static_cast<uint32_t>(kids.size()), kids.data(), Cur_Src_Line);
}

ND* last_kid(ND* t) { return Kid(t, t->nkids - 1); }

// The type an increment is computed in, and the opcode that adds in it. A zero opcode with a null
// type makes add_step expand the vector operation instead.
struct increment_kind {
  TY* computing;  // null: no conversion (vectors)
  int opcode;
};

// Types narrower than int are added in int width and converted back by stored_value. An unsigned
// char holding 255 is thus computed as 256 and stored as 0. A false return means the type has no
// increment, and increment_object then returns null.
bool increment_for(TY* t, increment_kind* out) {
  const bool int2 = TARG_SIZEOF_INT == 2;
  // Pointers are added as 4-byte integers. This works because increment_operand has already scaled
  // the step to bytes.
  if (t->kind == KIND_POINTER) {
    *out = Query_Trace_Flag(TRACE_DEBUG, 64) ? increment_kind{BETYPE_TY(BETYPE_U4), OP_UADD}
                                             : increment_kind{BETYPE_TY(BETYPE_I4), OP_IADD};
    return true;
  }
  if (t->kind != KIND_SCALAR) return false;
  switch (TY_BETYPE(t)) {
    case BETYPE_I8: *out = {BETYPE_TY(BETYPE_I8), OP_IADD}; return true;
    case BETYPE_U1:
    case BETYPE_U2: *out = {BETYPE_TY(int2 ? BETYPE_U2 : BETYPE_U4), OP_UADD}; return true;
    case BETYPE_U4: *out = {BETYPE_TY(BETYPE_U4), OP_UADD}; return true;
    case BETYPE_U8: *out = {BETYPE_TY(BETYPE_U8), OP_UADD}; return true;
    case BETYPE_R4: *out = {BETYPE_TY(BETYPE_R4), OP_FADDSSS}; return true;
    case BETYPE_R8: *out = {BETYPE_TY(BETYPE_R8), OP_FADDDDD}; return true;
    case BETYPE_R16: *out = {BETYPE_TY(BETYPE_R16), OP_FADDQQQ}; return true;
    case BETYPE_V16: *out = {nullptr, vector_infix_opcode(eok_add, t)}; return true;
    case BETYPE_I1:
    case BETYPE_I2:
    case BETYPE_I4: *out = {BETYPE_TY(int2 ? BETYPE_I2 : BETYPE_I4), OP_IADD}; return true;
    default: return false;
  }
}

// The lvalue of an increment and its step; the remembered cast TY of a
// cast lvalue is returned through `cast_ty`.
ND* increment_operand(il_expr_node* operand, int sign, ND** step, TY** cast_ty) {
  ND* l = tran_lvalue(operand, operand->type);
  if (!l) return nullptr;
  *cast_ty = nullptr;
  // The increment works on the object under the cast, in that object's own type. The cast type is
  // kept only so that finish_cast can convert the result.
  if (is_cast_lvalue(l)) {
    *cast_ty = Tree_TY(l);
    l = cast_lvalue_object(l);
  }
  TY* t = Tree_TY(l);
  if (t && FETYPE_Is_Vector(TY_FETYPE(t))) *step = vector_step(sign, t);
  else *step = Make_Int_Const_Node(sign, BETYPE_I4);
  // The scale is taken from the operand's source type, not from t, and the two can differ for a
  // cast lvalue. Decrementing a pointer to a 4-byte type gives a step of -1 * 4 = -4.
  il_type* ot = skip_typerefs(operand->type);
  if (ot && ot->kind == tk_pointer) *step = Fold_Node_2(OP_IMPY, *step, pointee_size_node(operand), Cur_Src_Line);
  return l;
}

ND* add_step(const increment_kind& k, ND* value, ND* step, TY* t) {
  if (!k.computing) {
    if (k.opcode) return Fold_Node_2(k.opcode, value, step, Cur_Src_Line);
    return expand_vector_operation(t, eok_add, value, step);
  }
  return Fold_Node_2(k.opcode, Promote_Type(value, k.computing), Promote_Type(step, k.computing), Cur_Src_Line);
}

ND* finish_cast(ND* r, TY* cast_ty) { return cast_ty && r ? Promote_Type(r, cast_ty) : r; }

bool is_bool(TY* t) { return t && t->kind == KIND_SCALAR && TY_FETYPE(t) == FETYPE_BOOL; }

// The value stored by a compound assignment or an increment: a _Bool gets
// 0 or 1 (b += 2 and b++ store 1, not the sum).
ND* stored_value(ND* v, TY* t) {
  if (v && is_bool(t)) v = Promote_To_Condition(v);
  return Promote_Type(v, t);
}

// An update of a bit-field; a _Bool field's new value is made 0 or 1 before
// it is stored (its one bit would keep the low bit of the sum). The field's
// own TY is its unit; the declared TY says _Bool.
ND* update_bitfield(int code, ND* v, ND* d, bool result_new, bool want) {
  // The second kid of the member access carries the field. Fields not declared _Bool need no
  // normalising and go straight to the general bit-field update.
  const FLD* f = Kid(d, 1)->fld;
  if (!f || !is_bool(f->decl_ty)) return bitfield_update(code, v, d, result_new, want);
  // The object (p++->b, a[i++].b) is evaluated once: its address or index
  // goes into a temporary that the read and the store share.
  ND* save = nullptr;
  if (needs_split(Kid(d, 0))) d = Make_Node_2(TO_MOS, split_object(Kid(d, 0), &save), Kid(d, 1), Cur_Src_Line);
  TY* t = Tree_TY(d);
  auto new_value = [&](ND* old) {
    return Promote_Type(Promote_To_Condition(make_binary_operation(code, old, v)), t);
  };
  // The prefix form, and a postfix form whose value is unused, need no copy of the old value. The
  // fetch reads a copy of d because d itself becomes part of the store.
  if (result_new || !want) {
    ND* r = bitfield_store(d, new_value(bitfield_fetch(Copy_Tree(d))), want);
    return save ? Make_Node_2(want ? TO_COMMA : TO_BLOCK, save, r, Cur_Src_Line) : r;
  }
  // The postfix form must fetch the old value before the store and yield it last. With the field
  // at 1, b++ keeps 1, computes 2, stores 1 after the conversion to a condition, and yields 1.
  ND* old = Gen_Radical_Var(t);
  ND* keep = Make_Node_2(TO_LET, Copy_Node(old), bitfield_fetch(Copy_Tree(d)), Cur_Src_Line);
  return comma({save, keep, bitfield_store(d, new_value(Copy_Node(old)), false), old});
}

}  // namespace

// The two-kid TO_TAS carries its type as the first kid and the converted tree as the second, while
// the other conversions have the converted tree as their only kid. cast_lvalue_object relies on
// the same layout, so the two must change together.
bool is_cast_lvalue(const ND* t) {
  if (!t) return false;
  if (t->opcode == TO_TAS) return t->nkids == 2;
  switch (t->opcode) {
    case TO_TAS_I1: case TO_TAS_I2: case TO_TAS_INT: case TO_TAS_I8: case TO_TAS_L1: case TO_TAS_L2:
    case TO_TAS_LOG: case TO_TAS_L8: case TO_TAS_REAL: case TO_TAS_R8:
      return t->nkids == 1;
    default: return false;
  }
}

ND* cast_lvalue_object(ND* t) { return t->opcode == TO_TAS ? Kid(t, 1) : Kid(t, 0); }

// Element and member accesses are stripped down to their variable. An access through a dereference
// ends the walk at a non-identifier and gives false, since its storage may be reachable by other
// names.
bool is_unaliased_local(const ND* t) {
  while (t && (t->opcode == TO_ARRAYELT || t->opcode == TO_MOS)) t = Kid(t, 0);
  if (!t || t->opcode != TK_ID || !t->st) return false;
  const uint32_t s = ST_sclass(t->st);
  return (s == SCLASS_LOCAL || s == SCLASS_FORMAL) && !(t->st->flags_c & C_ADDR_TAKEN);
}

ND* tran_lvalue(il_expr_node* node, il_type*) {
  ND* r = tran_expr(node, TE_VALUE | TE_OBJECT);
  if (!r) return nullptr;
  // An address, bare or under a cast, is a value and not an object, so reaching here with one is
  // an internal error.
  if (r->opcode == TO_ADDR || (r->opcode == TO_TAS && r->nkids == 2 && Kid(r, 1)->opcode == TO_ADDR)) {
    site(__LINE__);
    Internal_Error("TO_ADDR in tran_lvalue");
  }
  if (r->opcode == TO_ARRAYELT) {
    ND* base = Kid(r, 0);
    // An element of a constant has no storage to write. After the message, the base node is
    // overwritten in place with a temporary of the same type, so that translation can go on with a
    // writable object.
    if (base->opcode == TK_ID && base->st && ST_class(base->st) == CLASS_CONST) {
      Msg_At_Current_Line(1657);
      TY* t = base->st->ty;
      *base = *Gen_Temp_Var(t, t);
      return r;
    }
  }
  const int op = node->kind == enk_operation ? node->operation.op : -1;
  if ((op == eok_lvalue_cast || op == eok_lvadj) && r->opcode == TO_DEREF) {
    ND* tas = Kid(r, 0);
    // Recognises *(T*)&y, an object viewed through a cast of its address, and tries to name y
    // directly.
    if (tas->opcode == TO_TAS && tas->nkids == 2 && Kid(tas, 1)->opcode == TO_ADDR) {
      ND* y = Kid(Kid(tas, 1), 0);
      TY* q = Tree_TY(r);
      if (y->opcode == TK_ID && y->st && !(y->st->flags_c & C_ADDR_TAKEN)) {
        TY* yt = Tree_TY(y);
        const bool scalarish = (q->kind == KIND_SCALAR || q->kind == KIND_POINTER) &&
                               (yt->kind == KIND_SCALAR || yt->kind == KIND_POINTER);
        // With similar scalar or pointer types of equal size, y itself is the object, and its
        // address need not count as taken. With differing sizes the dereference stays, as it
        // carries the access width.
        if (Similar_Types(q, yt, 23) && scalarish) return q->size == yt->size ? y : r;
        // The view has to go through memory, so the variable is marked as having its address
        // taken, which also makes is_unaliased_local reject it from here on. A formal that arrives
        // in a register additionally requests an external copy.
        y->st->flags_c |= C_ADDR_TAKEN;
        if (ST_formal_kind(y->st) == FORMAL_REG) tran.external_copy_request = true;
        return r;
      }
      // A bit-field has no address, so the view becomes a conversion of the field itself.
      if (is_bitfield_object(y)) return Promote_Type(y, q);
    }
  }
  return r;
}

// Builds the store of v into d. Structures and BETYPE_R16 values are copied as blocks, and other
// values are converted to d's type and stored directly or through bitfield_store. With `want` the
// tree also yields the assigned value.
ND* make_assignment(ND* d, ND* v, bool want) {
  if (!d || !v) return nullptr;
  TY* dt = Tree_TY(d);
  const bool block = dt && (dt->kind == KIND_STRUCT || (dt->kind == KIND_SCALAR && TY_BETYPE(dt) == BETYPE_R16));
  ND* last = v;
  while (last->opcode == TO_COMMA && last->nkids) last = Kid(last, last->nkids - 1);
  if (block) {
    if (Same_No_Side_Effect_Trees(d, v)) return d;
    // The source is itself a block assignment, as in a = b = c. It becomes t = &c, b = *t, and a
    // is then assigned from *t, so the address of c is computed once for both copies.
    if (last->opcode == TO_LET) {
      ND* prefix;
      ND* inner;
      if (last == v) {
        prefix = noop_node();
        inner = v;
      } else {
        // The inner assignment sits at the end of a sequence. It must be copied before its node is
        // overwritten with 0, after which v holds just the side effects that come before it and
        // can serve as the prefix.
        inner = Copy_Node(last);
        *last = *Make_Int_Const_Node(0, BETYPE_I4);
        prefix = Fold_Node_1(TO_JUST_EXPR, v, Cur_Src_Line);
      }
      ND* t = Gen_Radical_Var(Make_Ptr_TY(dt));
      ND* e = Kid(inner, 0);
      ND* s = Kid(inner, 1);
      ND* seq = Make_Node_4(TO_COMMA, prefix,
                            Make_Node_2(TO_LET, Copy_Node(t), address_of_tree(s), Cur_Src_Line),
                            Make_Node_2(TO_LET, e, Fold_Node_1(TO_DEREF, Copy_Node(t), Cur_Src_Line), Cur_Src_Line), t);
      v = Fold_Node_1(TO_DEREF, seq, Cur_Src_Line);
    }
    if (!want) return Make_Node_2(TO_LET, d, v, Cur_Src_Line);
    // The value is the object assigned, reached through its address taken
    // once: (t = &d, *t = v, t) dereferenced, so that a member of it or a
    // copy of it reads the object after the store.
    ND* t = Gen_Radical_Var(Make_Ptr_TY(dt));
    ND* seq = Make_Node_3(TO_COMMA, Make_Node_2(TO_LET, Copy_Node(t), address_of_tree(d), Cur_Src_Line),
                          Make_Node_2(TO_LET, Fold_Node_1(TO_DEREF, Copy_Node(t), Cur_Src_Line), v, Cur_Src_Line),
                          t, Cur_Src_Line);
    return Fold_Node_1(TO_DEREF, seq, Cur_Src_Line);
  }
  // A chained assignment of a simple leaf repeats the leaf instead of reading the inner target
  // back: a = b = 5 becomes (b = 5, a = 5). The leaf is evaluated twice, so it has to be safe to
  // reevaluate. Bit-field targets take the general path below.
  if (!is_bitfield_object(d) && last->opcode == TO_LET && last->nkids == 2 && Is_Leaf(Kid(last, 1)) &&
      Safe_To_Reevaluate(Kid(last, 1))) {
    ND* k = Copy_Node(Kid(last, 1));
    if (!want) return Make_Node_2(TO_BLOCK, v, statement_of_tree(make_assignment(d, k, false)), Cur_Src_Line);
    return Make_Node_2(TO_COMMA, v, make_assignment(d, k, true), Cur_Src_Line);
  }
  v = Promote_Type(v, dt);
  if (is_bitfield_object(d)) return bitfield_store(d, v, want);
  // With a nonzero ra_level, storing an object into itself is dropped and just its value remains.
  if (Cur_PU && Cur_PU->ra_level != 0 && Same_No_Side_Effect_Trees(d, v)) return v;
  return Make_Node_2(TO_LET, d, v, Cur_Src_Line);
}

ND* make_compound_assignment(ND* d, int code, ND* v, bool want, bool was_cast) {
  if (!d || !v) return nullptr;
  // The object was reached after side effects, so the operation applies to the last kid and the
  // earlier kids are put back in front of it. In (s, x) += v, s runs once.
  if (d->opcode == TO_COMMA) return after_side_effects(d, make_compound_assignment(last_kid(d), code, v, want, was_cast));
  // The arithmetic is done on the underlying object in that object's type, and the cast type is
  // applied to the result when one is wanted.
  if (is_cast_lvalue(d)) {
    TY* dt = Tree_TY(d);
    ND* r = make_compound_assignment(cast_lvalue_object(d), code, v, want, false);
    return want ? Promote_Type(r, dt) : r;
  }
  if (is_bitfield_object(d)) return update_bitfield(code, v, d, true, want);
  ND* save = nullptr;
  // The object is both read and written below. For a[i++] += 2 the index goes into a temporary
  // first, so i advances once and both accesses reach the same element.
  if (is_object_access(d) && needs_split(d)) d = split_object(d, &save);
  TY* dt = Tree_TY(d);
  ND* n = stored_value(make_binary_operation(code, Copy_Tree(d), v), dt);
  // No store is made when the new value folds back to the object itself, as an added zero can.
  if (!Same_No_Side_Effect_Trees(n, d)) n = Make_Node_2(TO_LET, d, n, Cur_Src_Line);
  // For a pointer variable updated through a cast of its address, this replaces the dereference
  // with a store to the variable itself. The first operand of the arithmetic becomes a copy of the
  // variable under the same integer conversion. The match is narrow on purpose of correctness: the
  // variable must be able to be a radical, and the value must have exactly the cast's pointer
  // type.
  if (was_cast && n->opcode == TO_LET && Cur_PU && Cur_PU->ra_level != 0) {
    ND* dest = Kid(n, 0);
    ND* val = Kid(n, 1);
    if (dest->opcode == TO_DEREF && Kid(dest, 0)->opcode == TO_TAS && Kid(dest, 0)->nkids == 2) {
      ND* tas = Kid(dest, 0);
      ND* addr = Kid(tas, 1);
      TY* pt = Tree_TY(tas);
      if (pt->kind == KIND_POINTER && addr->opcode == TO_ADDR && Kid(addr, 0)->opcode == TK_ID) {
        ND* var = Kid(addr, 0);
        TY* vt = Tree_TY(var);
        if (vt && vt->kind == KIND_POINTER && Irb_ID_Can_Be_Radical(var) && val->opcode == TO_TAS && val->nkids == 2 &&
            Tree_TY(val) == pt) {
          ND* op = Kid(val, 1);
          if (op->nkids == 2 && (Kid(op, 0)->opcode == TO_TAS_LOG || Kid(op, 0)->opcode == TO_TAS_INT)) {
            ND* first = Fold_Node_1(Kid(op, 0)->opcode, Copy_Node(var), Cur_Src_Line);
            ND* rebuilt = Make_Node_2(op->opcode, first, Kid(op, 1), Cur_Src_Line);
            n = Make_Node_2(TO_LET, Copy_Node(var), Make_Node_2(TO_TAS, Make_TY_Node(vt), rebuilt, Cur_Src_Line),
                            Cur_Src_Line);
          }
        }
      }
    }
  }
  return save ? Make_Node_2(TO_COMMA, save, n, Cur_Src_Line) : n;
}

// ++x (pre) or x++ on the object tree x.
ND* increment_object(ND* l, ND* step, TY* cast_ty, bool pre) {
  // The step already carries the sign, so eok_add serves decrements as well.
  if (is_bitfield_object(l)) return finish_cast(update_bitfield(eok_add, step, l, pre, true), cast_ty);
  TY* t = Tree_TY(l);
  increment_kind k;
  if (!increment_for(t, &k)) return nullptr;
  ND* save = nullptr;
  if (pre) {
    if (l->opcode != TK_ID && needs_split(l)) l = split_object(l, &save);
    ND* n = add_step(k, Copy_Tree(l), step, t);
    ND* r = Make_Node_2(TO_LET, l, stored_value(n, t), Cur_Src_Line);
    if (save) r = Make_Node_2(TO_COMMA, save, r, Cur_Src_Line);
    return finish_cast(r, cast_ty);
  }
  // The postfix form reads the object into u and then stores to it, so an access is split even
  // when it would be safe to repeat.
  if (is_object_access(l)) l = split_object(l, &save);
  ND* u = Gen_Radical_Var(t);
  ND* o = Make_Node_2(TO_LET, Copy_Node(u), Copy_Tree(l), Cur_Src_Line);
  // A plain variable can be read again for the sum, because the store comes after this read. Other
  // objects use the saved value, which avoids a second load.
  ND* from = l->opcode == TK_ID && Safe_To_Reevaluate(l) ? Copy_Tree(l) : Copy_Node(u);
  ND* c = Make_Node_2(TO_LET, Copy_Tree(l), stored_value(add_step(k, from, step, t), t), Cur_Src_Line);
  // The order is fixed: address, old value, store, result. With x at 7, u gets 7, x becomes 8, and
  // the sequence yields 7.
  return finish_cast(comma({save, o, c, u}), cast_ty);
}

ND* make_increment(int sign, il_expr_node* operand, bool pre) {
  ND* step = nullptr;
  TY* cast_ty = nullptr;
  ND* l = increment_operand(operand, sign, &step, &cast_ty);
  if (!l) return nullptr;
  if (l->opcode == TO_COMMA) return after_side_effects(l, increment_object(last_kid(l), step, cast_ty, pre));
  return increment_object(l, step, cast_ty, pre);
}

ND* make_pre_increment(int sign, il_type*, il_expr_node* operand, il_expr_node*) {
  return make_increment(sign, operand, true);
}

ND* make_post_increment(int sign, il_type* node_type, il_expr_node* operand, il_expr_node* node, bool want) {
  // With no reader for the old value, x++ is built as ++x, which needs no temporary for it.
  if (!want) return make_pre_increment(sign, node_type, operand, node);
  return make_increment(sign, operand, false);
}

// Takes the pointer tree (T*)&y and gives y's value reinterpreted as T, so that no memory access
// through the pointer is needed. Null means the shortcut does not apply and the caller still has
// its dereference to build.
ND* fold_reinterpreting_deref(ND* tree, uint32_t flags) {
  if (!tree || tree->opcode != TO_TAS || tree->nkids != 2) return nullptr;
  ND* addr = Kid(tree, 1);
  if (addr->opcode != TO_ADDR) return nullptr;
  TY* pt = Tree_TY(tree);
  if (!pt || pt->kind != KIND_POINTER) return nullptr;
  TY* q = TY_pointee(pt);
  ND* y = Kid(addr, 0);
  TY* at = Tree_TY(addr);
  // A volatile target has to stay a real access, and only scalars and pointers can be
  // reinterpreted as a value.
  if (!q || TY_is_volatile(q) || (q->kind != KIND_SCALAR && q->kind != KIND_POINTER)) return nullptr;
  if (!at || (at->kind != KIND_SCALAR && at->kind != KIND_POINTER)) return nullptr;
  if (y->opcode == TK_ID && y->st && ST_class(y->st) == CLASS_FUNC) return nullptr;
  TY* r = Tree_TY(y);
  if (!r || (r->kind != KIND_SCALAR && r->kind != KIND_POINTER)) return nullptr;
  if (!Quals_Match(r, q, 6)) return nullptr;
  const bool rf = Is_Float_TY(r), qf = Is_Float_TY(q);
  // Mixing floating point and integer needs equal sizes and a nonzero CTRL_sfpe. Reading a 4-byte
  // float as a 4-byte unsigned passes the size test, but is still refused when that control is
  // zero.
  if ((rf || qf) && r->size != q->size) return nullptr;
  if (!ctrl_num(CTRL_sfpe) && rf != qf) return nullptr;
  const bool rv = FETYPE_Is_Vector(TY_FETYPE(r)), qv = FETYPE_Is_Vector(TY_FETYPE(q));
  if ((rv || qv) && (r->size != q->size || rv != qv)) return nullptr;
  // When the caller needs an object and not just a value, the types must also be similar, since
  // the result stands for the object itself.
  if ((flags & TE_OBJECT) && !Similar_Types(q, r, 7)) return nullptr;
  if (q->size != r->size) return nullptr;
  ND* value = cc_mode ? y : bitfield_fetch(y);
  // A pointer result takes two steps: the value is first reinterpreted by TO_TAS_LOG, then given
  // the pointer type by TO_TAS.
  if (q->kind == KIND_POINTER)
    return Fold_Node_2(TO_TAS, Make_TY_Node(q), Fold_Node_1(TO_TAS_LOG, value, Cur_Src_Line), Cur_Src_Line);
  if (qv) return Fold_Node_2(TO_TAS, Make_TY_Node(q), value, Cur_Src_Line);
  const int b = TY_BETYPE(q);
  if (b == BETYPE_I8 || b == BETYPE_U8) return nullptr;
  int op = reinterpret_opcode(b);
  if (!op) op = TO_TAS_INT;
  return Fold_Node_1(op, value, Cur_Src_Line);
}

namespace {

// Whether an lvalue designates a whole object (a variable, or a member or
// element of one), never a base subobject.
bool names_whole_object(const ND* t) {
  while (t && (t->opcode == TO_ARRAYELT || t->opcode == TO_MOS)) t = Kid(t, 0);
  return t && t->opcode == TK_ID && t->st;
}

// Reads as *(ty*)address: the same storage seen with another type, which sets how much a copy
// moves.
ND* viewed_as(ND* address, TY* ty) { return Fold_Node_1(TO_DEREF, Promote_Type(address, Make_Ptr_TY(ty)), Cur_Src_Line); }

// The assignment of a class object that may be a base subobject copies the
// bytes it owns: a derived class may keep members in its tail padding.
ND* assign_owned_part(ND* l, ND* v, TY* part, bool want) {
  ND* from = viewed_as(address_of_tree(v), part);
  if (!want) return Make_Node_2(TO_LET, viewed_as(address_of_tree(l), part), from, Cur_Src_Line);
  // When the value is wanted, the address is taken once into t and the owned part is stored
  // through it. The final dereference has the type of the whole class, not of the part.
  ND* t = Gen_Radical_Var(Make_Ptr_TY(Tree_TY(l)));
  ND* seq = Make_Node_3(TO_COMMA, Make_Node_2(TO_LET, Copy_Node(t), address_of_tree(l), Cur_Src_Line),
                        Make_Node_2(TO_LET, viewed_as(Copy_Node(t), part), from, Cur_Src_Line), t, Cur_Src_Line);
  return Fold_Node_1(TO_DEREF, seq, Cur_Src_Line);
}

}  // namespace

ND* tran_assignment(il_expr_node* node, bool want) {
  il_expr_node* a = operand_a(node);
  il_expr_node* b = operand_b(node);
  ND* l = tran_lvalue(a, a->type);
  if (!l) return nullptr;
  // A class object reached other than by name may be a base subobject, so the type of its owned
  // part is looked up. A null part means the object is assigned whole.
  TY* part = result_class(node->type) == 's' && !names_whole_object(l) && !is_cast_lvalue(l)
                 ? Owned_Part_TY(node->type) : nullptr;
  // The variable can serve directly as the place for the call's result, because its address was
  // never taken and nobody reads the assignment's value.
  if (result_class(node->type) == 's' && b->kind == enk_operation && b->operation.op == eok_call && !want &&
      is_unaliased_local(l))
    return tran_call(b, false, l);
  // A call's result is made in place unless a trivially copyable class's
  // result would be written whole over a base subobject (the callee's copy
  // into it writes the tail padding).
  const bool copied_result = part && (class_properties(skip_typerefs(node->type)) & cp_trivially_copyable);
  if (ND* call = nullptr;
      result_class(node->type) == 's' && !copied_result && tran_call_in_place(b, false, l, &call)) {
    // The object the call makes is the assigned one (a class initialized).
    return call && want ? Make_Node_2(TO_COMMA, call, Copy_Tree(l), Cur_Src_Line) : call;
  }
  ND* v = tran_expr(b, TE_VALUE);
  if (!v) return nullptr;
  // A structure assignment gives a value only where one is read.
  if (result_class(node->type) == 's' && (node->expr_flags & ef_value_unused)) want = false;
  if (part) return assign_owned_part(l, v, part, want);
  // The value is converted to the type of the object under the cast before the store, and the
  // result is converted back to the cast type if it is wanted.
  if (is_cast_lvalue(l)) {
    ND* o = cast_lvalue_object(l);
    ND* r = make_assignment(o, Promote_Type(v, Tree_TY(o)), want);
    return want ? Promote_Type(r, Tree_TY(l)) : r;
  }
  return make_assignment(l, v, want);
}

ND* tran_compound_assignment(il_expr_node* node, bool want) {
  // Indexed by distance from eok_add_assign, so the entries must follow the order of the compound
  // assignment enumerators: index 0 is eok_add, index 1 eok_subtract.
  static const int codes[] = {eok_add, eok_subtract, eok_multiply, eok_divide, eok_remainder,
                              eok_shift_left, eok_shift_right, eok_and, eok_or, eok_xor};
  const int code = codes[node->operation.op - eok_add_assign];
  il_expr_node* a = operand_a(node);
  ND* d = tran_lvalue(a, a->type);
  ND* v = tran_expr(operand_b(node), TE_VALUE);
  // The cast is read from the source node, because tran_lvalue may have folded it into a
  // dereference or a bare variable that no longer looks like a cast lvalue.
  const bool was_cast = a->kind == enk_operation && a->operation.op == eok_lvalue_cast;
  return make_compound_assignment(d, code, v, want, was_cast);
}

ND* tran_pointer_compound_assignment(il_expr_node* node, bool want) {
  il_expr_node* a = operand_a(node);
  ND* d = tran_lvalue(a, a->type);
  ND* b = tran_expr(operand_b(node), TE_VALUE);
  if (!d || !b) return nullptr;
  // The count is scaled to bytes here: p += 3 on a 4-byte pointee adds 12. For subtraction the
  // step keeps its sign and the operation code changes instead.
  ND* step = Fold_Node_2(OP_IMPY, Promote_Type(b, BETYPE_TY(BETYPE_I4)), pointee_size_node(node), Cur_Src_Line);
  const bool was_cast = a->kind == enk_operation && a->operation.op == eok_lvalue_cast;
  return make_compound_assignment(d, node->operation.op == eok_pointer_add_assign ? eok_add : eok_subtract, step,
                                  want, was_cast);
}

ND* tran_block_assignment(il_expr_node* node, bool want) {
  il_expr_node* a = operand_a(node);
  il_expr_node* b = operand_b(node);
  ND* first = tran_lvalue(a, a->type);
  // The source is translated as an object too, since an array copy needs storage on both sides.
  ND* second = tran_lvalue(b, b->type);
  if (!first || !second) return nullptr;
  if (node->expr_flags & ef_value_unused) want = false;
  TY* t = Tree_TY(first);
  if (t && (t->kind == KIND_SCALAR || t->kind == KIND_STRUCT || t->kind == KIND_POINTER))
    return make_assignment(first, second, want);
  if (t && t->kind == KIND_ARRAY) return Array_Copy_Tree(first, second);
  TY* nt = node_ty(node);
  return Fold_Node_1(TO_DEREF, Promote_Type(Fold_Node_1(TO_ADDR, first, Cur_Src_Line), Make_Ptr_TY(nt)), Cur_Src_Line);
}
