/*
 * Turns pointer arithmetic, subscripts, member selections and address-taking from front-end
 * expression nodes into ND trees. Operands come from tran_expr; the pointer is then offered to
 * pointer_as_array, and if an array tree comes back, element_of indexes it with TO_ARRAYELT.
 * Otherwise the address is computed in bytes, the index scaled by the pointee size. Comma chains
 * are handled by rewriting their last node in place, so a tree passed in may be changed even where
 * another node is returned. A null operand tree makes the translation answer null. address_of_tree
 * remembers the last chain it walked between calls.
 */
#include "cfe/translate/tran_ptr.h"

#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/translate/tran_assign.h"
#include "cfe/translate/tran_binop.h"
#include "cfe/translate/tran_bitfield.h"
#include "cfe/translate/tran_expr.h"
#include "cfe/translate/tran_links.h"
#include "cfe/translate/tran_types.h"
#include "cfe/translate/tran_vla.h"
#include "cfe/translate/tran_init.h"
#include "cfe/types/types.h"
#include "com/driver/memmgt.h"
#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/ir/frame.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"
#include "com/ir/tree.h"
#include "com/ir/tree_type.h"

namespace {

ND* i4(int64_t v) { return Make_Int_Const_Node(v, BETYPE_I4); }

// Holds just for an integer constant of at most 4 bytes; a wider zero or a floating one is treated
// as an ordinary index.
bool is_zero_index(const ND* j) {
  TCON c{};
  const int b = Is_Const_Node(j, &c);
  return b && j->nkids == 0 && !BETYPE_Is_Float(b) && BETYPE_Bytes(b) <= 4 && Targ_Is_Zero(c);
}

// Widens the index to 4 bytes and keeps its signedness, so a signed char index of -1 stays -1
// while an unsigned one of 255 stays 255.
ND* index_tree(il_expr_node* e) {
  ND* j = tran_expr(e, TE_VALUE);
  if (!j) return nullptr;
  return Promote_Type(j, BETYPE_TY(Is_Signed_Int_TY(Tree_TY(j)) ? BETYPE_I4 : BETYPE_U4));
}

// The last element of a comma chain (the tree itself when it is none).
ND* chain_last(ND* t) {
  while (t->opcode == TO_COMMA && t->nkids) t = Kid(t, t->nkids - 1);
  return t;
}

// Trees whose address can be taken as they stand; tran_subscript first stores any other vector
// value in a temporary.
bool is_memory_object(const ND* t) {
  return t->opcode == TK_ID || t->opcode == TO_DEREF || t->opcode == TO_MOS || t->opcode == TO_ARRAYELT;
}

bool integral(const il_expr_node* e) {
  const il_type* t = skip_typerefs(e->type);
  return t && t->kind == tk_integer;
}

// References share tk_pointer with pointers and are told apart by pf_reference alone.
bool plain_pointer(const il_expr_node* e) {
  const il_type* t = skip_typerefs(e->type);
  return t && t->kind == tk_pointer && !(t->pointer.pointer_flags & pf_reference);
}

bool steps_by_bytes(const il_expr_node* e) {
  const il_type* t = skip_typerefs(e->type);
  if (!t || t->kind != tk_pointer) return false;
  const il_type* p = skip_typerefs(t->pointer.pointee);
  return p && (p->kind == tk_void || p->kind == tk_routine);
}

TY* pointee_ty(il_type* pointer_type) {
  il_type* t = skip_typerefs(pointer_type);
  if (!t || t->kind != tk_pointer) return nullptr;
  return tran_type(t->pointer.pointee);
}

// The element of an array tree at index j: in place of the last element of
// a comma chain.
ND* element_of(ND* r, ND* j, uint32_t flags, bool fold) {
  // chain_last answers r itself when r is no comma chain, which is the simple case here.
  ND* last = chain_last(r);
  if (last == r) {
    // Folding can replace the element by its value, as for "abc"[1], so a constant base is folded
    // only with a constant index and when the caller does not need the object itself.
    ND* base = Kid(r, 0);
    const bool const_string = !(flags & TE_OBJECT) && base->opcode == TK_ID && base->st &&
                              ST_class(base->st) == CLASS_CONST && j->opcode == TK_INT_CONST;
    return const_string || fold ? Fold_Node_2(TO_ARRAYELT, r, j, Cur_Src_Line) : Make_Node_2(TO_ARRAYELT, r, j, Cur_Src_Line);
  }
  // The last node is overwritten below, so the element is built on a copy of it.
  ND* e = Make_Node_2(TO_ARRAYELT, Copy_Node(last), j, Cur_Src_Line);
  if ((flags & TE_OBJECT) && Kid(e, 0)->opcode == TO_DEREF) {
    // The comma yields the element's address, and the object is reached
    // through it.
    *last = *Make_Node_1(TO_ADDR, e, Cur_Src_Line);
    return Make_Node_1(TO_DEREF, r, Cur_Src_Line);
  }
  *last = *e;
  return r;
}

// Builds p plus or minus int_operand times the pointee size on the integer form of p, then casts
// back to the node's type. With 4-byte elements, p + 3 adds 12 to the address.
ND* byte_form(int code, il_expr_node* node, ND* p, il_expr_node* pointer_operand, il_expr_node* int_operand) {
  ND* i = tran_expr(int_operand, TE_VALUE);
  if (!p || !i) return nullptr;
  ND* scaled = Fold_Node_2(OP_IMPY, Promote_Type(i, BETYPE_TY(BETYPE_I4)), pointee_size_node(pointer_operand), Cur_Src_Line);
  return Fold_Node_2(TO_TAS, Make_TY_Node(node_ty(node)),
                     make_binary_operation(code, Fold_Node_1(TO_TAS_INT, p, Cur_Src_Line), scaled), Cur_Src_Line);
}

}  // namespace

// Bytes one step of the pointer covers; 1 when the operand is no pointer, so that scaling by it
// changes nothing.
int64_t pointee_size(const il_expr_node* node) {
  const il_type* t = skip_typerefs(node->type);
  if (!t || t->kind != tk_pointer) return 1;
  const il_type* p = skip_typerefs(t->pointer.pointee);
  if (!p) return 1;
  // GNU arithmetic on void and function pointers counts bytes.
  if (p->size == 0 && (p->kind == tk_void || p->kind == tk_routine)) return 1;
  return static_cast<int64_t>(p->size);
}

// A variable-length pointee gives a size tree evaluated at run time; any other gives an I4
// constant. Callers must therefore not expect a constant.
ND* pointee_size_node(const il_expr_node* node) {
  const il_type* t = skip_typerefs(node->type);
  if (t && t->kind == tk_pointer)
    if (ND* size = vla_size_tree(t->pointer.pointee)) return size;
  return Make_Const_Node(Host_To_Targ(pointee_size(node), BETYPE_I4));
}

bool pointer_to_vla(const il_expr_node* node) {
  const il_type* t = skip_typerefs(node->type);
  if (!t || t->kind != tk_pointer) return false;
  return array_type_is_variable_length(t->pointer.pointee, nullptr) != 0;
}

// What pointer_as_array may be given for p: p itself unless p ends a comma
// chain, whose last node pointer_as_array rewrites (p is still needed when
// it answers null). Copying every level of a deep subscript made its
// translation take quadratic memory.
ND* array_view_operand(ND* p) {
  // Looks through one cast, as pointer_as_array does; the two must agree on what counts as a
  // chain, or an operand still needed would be rewritten.
  ND* t = p;
  if (t && t->opcode == TO_TAS && t->nkids == 2) t = Kid(t, 1);
  return t && t->opcode == TO_COMMA ? Copy_Tree(p) : p;
}

// Finds an array tree with elements of type e whose element 0 is what p points at, so that callers
// can index it directly. For int a[5], &a[0] gives a, while &a[3] gives null since its offset
// would be lost. A pointer that is not an address is instead viewed as pointing to an array of e.
// May rewrite the end of a comma chain in p.
ND* pointer_as_array(ND* p, TY* e) {
  if (!p || !e) return nullptr;
  // An array element type needs a constant first upper bound; without one the caller falls back to
  // byte arithmetic.
  if (e->kind == KIND_ARRAY) {
    Array_Rec* r = TY_array(e);
    if (!r || !Is_Const_Node(r->dims[0].upper)) return nullptr;
  }
  ND* t = p;
  if (t->opcode == TO_TAS && t->nkids == 2) t = Kid(t, 1);
  ND* chain = nullptr;
  if (t->opcode == TO_COMMA) {
    chain = t;
    t = chain_last(t);
    if (t->opcode == TO_TAS && t->nkids == 2) t = Kid(t, 1);
  }
  ND* answer = nullptr;
  if (t->opcode == TO_ADDR) {
    ND* x = Kid(t, 0);
    // Climbs from the element to the arrays around it. With int a[3][4] and e int, &a[2][0] steps
    // over the zero index to a[2], whose elements are int, and stops there.
    while (x->opcode == TO_ARRAYELT) {
      TY* xt = Tree_TY(x);
      if (xt && xt->kind == KIND_ARRAY && Similar_Types(TY_elem(xt), e, 23)) {
        answer = x;
        break;
      }
      // Each index of this level must be zero before going up, because the enclosing array starts
      // at the same address only then.
      bool zero = true;
      for (uint32_t k = 1; k < x->nkids; ++k)
        if (Kid(x, k)->opcode != TK_INT_CONST || !is_zero_index(Kid(x, k))) zero = false;
      if (!zero) break;
      x = Kid(x, 0);
    }
    if (!answer) {
      TY* xt = Tree_TY(x);
      if (xt && xt->kind == KIND_ARRAY && Similar_Types(TY_elem(xt), e, 22)) answer = x;
    }
  } else {
    TY* pt = Tree_TY(t);
    if (pt && pt->kind == KIND_POINTER && Similar_Types(TY_pointee(pt), e, 23)) {
      TY* view = Make_Ptr_TY(Find_Derived_TY(e, 1));
      answer = Make_Node_1(TO_DEREF, Make_Node_2(TO_TAS, Make_TY_Node(view), t, Cur_Src_Line), Cur_Src_Line);
    }
  }
  if (!answer) return nullptr;
  // The array tree takes the place of the chain's last node, so the earlier elements of the comma
  // are still evaluated first.
  if (chain) {
    *chain_last(chain) = *answer;
    return chain;
  }
  return answer;
}

// Recognizes the dereferenced cast that pointer_as_array makes for a plain pointer. Callers use it
// to drop the view again for index 0 and go back to the pointer under the cast. The lower bound
// must be zero, since otherwise index 0 would not be the element p points at.
bool is_array_view_of_pointer(const ND* t) {
  if (t->opcode != TO_DEREF || t->nkids != 1) return false;
  const ND* tas = Kid(t, 0);
  if (tas->opcode != TO_TAS || tas->nkids != 2) return false;
  TY* vt = Tree_TY(tas);
  const ND* p = Kid(tas, 1);
  TY* pt = Tree_TY(p);
  if (!vt || vt->kind != KIND_POINTER || !pt || pt->kind != KIND_POINTER) return false;
  TY* a = TY_pointee(vt);
  Array_Rec* r = a && a->kind == KIND_ARRAY ? TY_array(a) : nullptr;
  if (!r || r->ndims != 1) return false;
  TCON lo{};
  if (!Is_Const_Node(r->dims[0].lower, &lo) || !Targ_Is_Zero(lo)) return false;
  return Similar_Types(r->elem, TY_pointee(pt), 23);
}

ND* tran_pointer_arithmetic(il_expr_node* node, int code) {
  il_expr_node* a = operand_a(node);
  il_expr_node* b = operand_b(node);
  if (code == eok_pointer_difference) {
    ND* x = tran_expr(a, TE_VALUE);
    ND* y = tran_expr(b, TE_VALUE);
    if (!x || !y) return nullptr;
    // The byte difference is made I4 before the division so that a backward distance stays
    // negative: addresses 8 and 20 with 4-byte elements give -12, then -3.
    ND* diff = make_binary_operation(eok_subtract, Fold_Node_1(TO_TAS_LOG, x, Cur_Src_Line),
                                     Fold_Node_1(TO_TAS_LOG, y, Cur_Src_Line));
    return Fold_Node_2(OP_IDIV, Promote_Type(diff, BETYPE_TY(BETYPE_I4)), pointee_size_node(a), Cur_Src_Line);
  }
  // Puts the pointer first for 3 + p; the code below takes a as the pointer and b as the count.
  if (code == eok_pointer_add && plain_pointer(b) && integral(a)) {
    il_expr_node* t = a;
    a = b;
    b = t;
  }
  ND* p = tran_expr(a, TE_VALUE);
  if (!p) return nullptr;
  // An element view needs an object pointee: void and function pointers
  // step by bytes.
  if (code == eok_pointer_add && !pointer_to_vla(a) && !steps_by_bytes(a)) {
    TY* e = pointee_ty(node->type);
    if (ND* r = pointer_as_array(array_view_operand(p), e)) {
      ND* j = index_tree(b);
      if (!j) return nullptr;
      // Adding zero yields the pointer itself, without the cast to an array and back.
      if (is_zero_index(j) && is_array_view_of_pointer(r)) return Kid(Kid(r, 0), 1);
      return Fold_Node_1(TO_ADDR, element_of(r, j, 0, false), Cur_Src_Line);
    }
  }
  // Subtractions come straight here, as do additions stepping by bytes or over variable-length
  // rows and those with no array view. p is used again after the failed attempt, hence
  // array_view_operand above.
  return byte_form(code == eok_pointer_add ? eok_add : eok_subtract, node, p, a, b);
}

// Handles vector elements, array views and plain byte offsets, tried in that order. With TE_OBJECT
// the result must denote the element in memory, not just its value.
ND* tran_subscript(il_expr_node* node, uint32_t flags) {
  // Each level of p[0][0]... asks the type of the levels below it, which
  // stay as they were made.
  Tree_TY_Memo memo;
  il_expr_node* a = operand_a(node);
  il_expr_node* b = operand_b(node);
  const il_type* at = skip_typerefs(a->type);
  ND* p = nullptr;
  TY* e = nullptr;
  if (at && (at->kind == tk_vector || at->kind == tk_vecreg)) {
    ND* v = tran_expr(a, TE_VALUE);
    if (!v) return nullptr;
    TY* vt = Tree_TY(v);
    TY* et = Get_Vector_Elem_Type(vt);
    // A constant index read as a value takes the element straight from the vector, without going
    // through memory.
    if (b->kind == enk_constant && b->constant && b->constant->kind == ck_integer && !(flags & TE_OBJECT)) {
      ND* r = Make_Node_3(OP_VECTORTOSCALAR, v, i4(et->size), i4(static_cast<int64_t>(b->constant->integer_value.bits)),
                          Cur_Src_Line);
      // Elements narrower than 4 bytes are extended to 4 according to their signedness.
      if (et->size < 4) {
        const bool s = BETYPE_Is_Signed(TY_BETYPE(et));
        const int ext = et->size == 1 ? (s ? OP_SEXT14 : OP_ZEXT14) : (s ? OP_SEXT24 : OP_ZEXT24);
        r = Make_Node_1(ext, r, Cur_Src_Line);
      }
      return r;
    }
    // A vector value without an address is stored in a temporary; the comma does the store first
    // and then yields the temporary.
    if (!is_memory_object(v)) {
      ND* tmp = Gen_Temp_Var(vt, vt);
      v = Make_Node_2(TO_COMMA, make_assignment(Copy_Node(tmp), v, false), tmp, Cur_Src_Line);
    }
    // From here the vector is a pointer to its first element, and the code shared with ordinary
    // pointers does the rest.
    p = Promote_Type(Fold_Node_1(TO_ADDR, v, Cur_Src_Line), Make_Ptr_TY(et));
    e = et;
  } else {
    // Accepts the swapped form 3[p] as p[3].
    if (integral(a) && plain_pointer(b)) {
      il_expr_node* t = a;
      a = b;
      b = t;
    }
    p = tran_expr(a, TE_VALUE);
    if (!p) return nullptr;
    e = node_ty(node);
    TY* pointee = pointee_ty(a->type);
    if (pointee && Similar_Types(pointee, e, 16)) e = pointee;
  }
  // A row of a variable-length array: its size is known at run time only.
  ND* row = vla_size_tree(node->type);
  if (!row)
    if (ND* r = pointer_as_array(array_view_operand(p), e)) {
      ND* j = index_tree(b);
      if (!j) return nullptr;
      if (is_zero_index(j) && is_array_view_of_pointer(r)) return Make_Node_1(TO_DEREF, Kid(Kid(r, 0), 1), Cur_Src_Line);
      return element_of(r, j, flags, false);
    }
  // b is translated only now because the view path above translates it itself and returns; either
  // way it is translated once.
  ND* index = tran_expr(b, TE_VALUE);
  if (!index) return nullptr;
  // The scale is the run-time row size for a variable-length row, else the element size: p[3] with
  // 4-byte elements is read at p + 12.
  ND* scaled = Fold_Node_2(OP_IMPY, Promote_Type(index, BETYPE_TY(BETYPE_I4)), row ? row : i4(e->size), Cur_Src_Line);
  ND* sum = Fold_Node_2(OP_IADD, Fold_Node_1(TO_TAS_INT, p, Cur_Src_Line), scaled, Cur_Src_Line);
  return Make_Node_1(TO_DEREF, Fold_Node_2(TO_TAS, Make_TY_Node(Tree_TY(p)), sum, Cur_Src_Line), Cur_Src_Line);
}

// For -> the pointer's value is dereferenced; for the dot form the operand is asked for as an
// object, so the member is selected in place.
ND* tran_member_selection(il_expr_node* node, uint32_t flags) {
  il_expr_node* a = operand_a(node);
  il_expr_node* b = operand_b(node);
  ND* object = tran_expr(a, node->operation.op == eok_points_to_field ? TE_VALUE : TE_VALUE | TE_OBJECT);
  if (!object || !b || b->kind != enk_field) return nullptr;
  if (node->operation.op == eok_points_to_field) object = Fold_Node_1(TO_DEREF, object, Cur_Src_Line);
  FLD* f = Field_FLD(b->field);
  if (!f) return nullptr;
  ND* fld = Make_FLD_Node(f);
  ND* r;
  ND* last = chain_last(object);
  // The selection moves inside a comma chain: (x, s).f becomes (x, s.f).
  if (last != object) {
    *last = *Make_Node_2(TO_MOS, Copy_Node(last), fld, Cur_Src_Line);
    r = object;
  } else {
    r = Make_Node_2(TO_MOS, object, fld, Cur_Src_Line);
  }
  // A value goes through bitfield_fetch, at the end of the chain if there is one; with TE_OBJECT
  // the caller gets the bare TO_MOS to store into or take the address of.
  if (!(flags & TE_OBJECT)) {
    ND* l = chain_last(r);
    if (l != r) {
      *l = *bitfield_fetch(Copy_Node(l));
      return r;
    }
    return bitfield_fetch(r);
  }
  return r;
}

namespace {
// The kid records of the last member or element chain whose base was found
// not to be a call. Each level of a deep subscript takes the address of a
// chain that holds the last one (its first kid a copy of the last chain's
// top, sharing its kids): the walk to the base stops there, where walking
// the whole chain at each level was quadratic. The records live in the
// routine's pool: kept while the pool is the same.
const ND* last_callless_kids = nullptr;
uint64_t last_callless_generation = 0;
}  // namespace

// Takes the address of a tree, first reshaping the forms that have none of their own: commas,
// assignments and call results. May rewrite t in place.
ND* address_of_tree(ND* t) {
  if (!t) return nullptr;
  if (t->opcode == TO_COMMA && t->nkids) {
    ND* last = Kid(t, t->nkids - 1);
    *last = *address_of_tree(Copy_Node(last));
    return t;
  }
  // For a = b this yields r = &b, a = *r, r: the address is that of the right side, kept in a
  // variable so that it is computed once.
  if (t->opcode == TO_LET && t->nkids == 2) {
    TY* vt = Tree_TY(Kid(t, 1));
    ND* r = Gen_Radical_Var(Make_Ptr_TY(vt));
    return Make_Node_3(TO_COMMA, Make_Node_2(TO_LET, Copy_Node(r), address_of_tree(Kid(t, 1)), Cur_Src_Line),
                       Make_Node_2(TO_LET, Kid(t, 0), Fold_Node_1(TO_DEREF, Copy_Node(r), Cur_Src_Line), Cur_Src_Line), r,
                       Cur_Src_Line);
  }
  ND* base = t;
  const bool chain = (t->opcode == TO_MOS || t->opcode == TO_ARRAYELT) && t->nkids;
  // The remembered kid pointer counts only within the same pool generation; in a later one the
  // same address may belong to another tree.
  const bool kept = last_callless_generation == mem_pu_generation();
  while ((base->opcode == TO_MOS || base->opcode == TO_ARRAYELT) && base->nkids) {
    // Stopping here leaves base on a member or element node, which the tests below rightly take as
    // not being a call.
    if (kept && base->kids == last_callless_kids) break;
    base = Kid(base, 0);
  }
  if (chain && base->opcode != TO_CALL) {
    last_callless_kids = t->kids;
    last_callless_generation = mem_pu_generation();
  }
  // A call result has no address, so the call node is overwritten by a dereference of a stack
  // temporary that receives the result first. Since this happens in place, member and element
  // nodes above it now reach into the temporary.
  if (base->opcode == TO_CALL) {
    TY* ct = Tree_TY(base);
    ND* s = Gen_Stack_Temp(ct, true);
    ND* saved = Copy_Node(base);
    *base = *Fold_Node_1(TO_DEREF,
                         Make_Node_2(TO_COMMA, Make_Node_2(TO_LET, Copy_Node(s), saved, Cur_Src_Line),
                                     Make_Node_1(TO_ADDR, s, Cur_Src_Line), Cur_Src_Line),
                         Cur_Src_Line);
  }
  return Fold_Node_1(TO_ADDR, t, Cur_Src_Line);
}
