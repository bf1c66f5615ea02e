/*
 * Turns expression nodes of the front end's IL into ND trees for the back end. tran_expr is the
 * recursive entry: it picks a handler by node kind, and operations go on to tran_operation, whose
 * helpers call tran_expr again for their operands. The flags say what the parent wants, TE_VALUE
 * for a result and TE_OBJECT for the storage itself, and null stands for no tree. State outlives
 * single calls: own_result tells a parent which operand record it may give back, and the saved
 * temporaries link an initialization to later reuses, so they must be emptied between routines.
 */
#include "cfe/translate/tran_expr.h"
#include "cfe/translate/exception_regions.h"

#include <cstdio>
#include <cstring>
#include <deque>
#include <unordered_map>

#include "cfe/driver/nesting.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/translate/static_data.h"
#include "cfe/translate/tran_entry.h"
#include "cfe/translate/tran_init.h"
#include "cfe/translate/tran_assign.h"
#include "cfe/translate/tran_binop.h"
#include "cfe/translate/tran_bitfield.h"
#include "cfe/translate/tran_call.h"
#include "cfe/translate/tran_const.h"
#include "cfe/translate/tran_init.h"
#include "cfe/translate/tran_links.h"
#include "cfe/translate/tran_ptr.h"
#include "cfe/translate/tran_routine_st.h"
#include "cfe/translate/tran_state.h"
#include "cfe/translate/tran_stmt.h"
#include "cfe/translate/tran_types.h"
#include "cfe/translate/tran_vla.h"
#include "cfe/translate/vector_ops.h"
#include "cfe/types/types.h"
#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/driver/memmgt.h"
#include "com/driver/not_built.h"
#include "com/driver/trace.h"
#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/ir/frame.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"
#include "com/ir/tree.h"
#include "com/ir/tree_pred.h"
#include "com/ir/tree_type.h"

// Gates substituted_constant: while this is false no read of a static variable is replaced,
// because the written and escapes marks cannot yet be relied on to be complete.
bool variable_writes_known = false;

static_assert(eok_negate == 27 && eok_add == 38 && eok_pointer_add == 49 && eok_shift_left == 52 &&
                  eok_eq == 57 && eok_assign == 65 && eok_block_assign == 78 && eok_land == 79 &&
                  eok_vector_subscript == 81 && eok_comma == 82 && eok_subscript == 83 &&
                  eok_dot_field == 85 && eok_question == 94 && eok_call == 95 && eok_va_start == 101,
              "the IL operator numbering the translator relies on");

namespace {

// Called just before Internal_Error with the caller's __LINE__, so that the report names the check
// that failed.
void site(int line) { SET_ERROR_SITE("tran_expr", line); }

TY* ty_of(il_type* t) { return tran_type(t); }

ND* i4(int64_t v) { return Make_Int_Const_Node(v, BETYPE_I4); }

// A read of a static variable replaced by its known value, or null.
ND* substituted_constant(il_expr_node* e, uint32_t flags) {
  il_variable* v = e->variable;
  // A caller that wants the object needs storage to address or store into, so a constant will not
  // do there.
  if ((flags & TE_OBJECT) || Query_Trace_Flag(TRACE_DEBUG, 106) || ctrl_num(CTRL_mopt) < 2) return nullptr;
  if (!variable_writes_known || v->sclass != sc_static) return nullptr;
  tran_variable_info& info = variable_info(v);
  // A recorded write, an escape or a taken address each mean that the variable may no longer hold
  // its initial value.
  if ((info.marks & (tvm_written | tvm_escapes | tvm_address_adjusted)) ||
      (v->variable_flags[1] & vf1_address_taken) || (v->variable_flags[3] & vf3_address_taken_extra))
    return nullptr;
  il_type* t = skip_typerefs(v->type);
  if (!t || type_involves_volatile(v->type)) return nullptr;
  if (t->kind != tk_integer && t->kind != tk_float && t->kind != tk_pointer) return nullptr;
  // With no symbol yet, the variable is made here under a scope number counted down from
  // down_scope_counter. The current number is put back afterwards, so later declarations of the
  // routine are not affected.
  if (!info.st) {
    const int32_t saved = tran.scope_number;
    tran.scope_number = --tran.down_scope_counter;
    tran_variable(v, TV_FILE_POOL);
    tran.scope_number = saved;
  }
  ND* ref = info.ref_tree;
  if (!ref || ref->opcode != TK_ID || !ref->st || ST_class(ref->st) != CLASS_VAR) return nullptr;
  // The translator keeps what it made of a constant by the constant's
  // address: each substituted value has an address of its own for the run
  // (one reused address gave every later read the first variable's value).
  static std::deque<il_constant> substituted_values;
  // Growing a deque at its end leaves references to its elements valid, so the addresses handed
  // out earlier keep working. A vector would move them.
  il_constant& value = substituted_values.emplace_back();
  init_constant(&value, ck_error);
  // Init kinds 0 and 3 give the null constant of the variable's type, and kind 1 with a value
  // gives a copy of that value. Any other initialization gives the new slot back, and the read
  // stays an ordinary variable reference.
  if (v->init_kind == 0 || v->init_kind == 3) {
    set_null_pointer_constant(&value, v->type);
  } else if (v->init_kind == 1 && v->init_value) {
    copy_constant(&value, static_cast<il_constant*>(v->init_value));
  } else {
    substituted_values.pop_back();
    return nullptr;
  }
  // The node lives only for this call, while the constant it points to stays in the deque.
  // TE_VALUE leads it straight to the constant case of tran_expr.
  il_expr_node node{};
  node.kind = enk_constant;
  node.type = v->type;
  node.constant = &value;
  return tran_expr(&node, TE_VALUE);
}

// The last element of a TO_COMMA chain that yields an address, or null.
ND* address_yielding_part(ND* p) {
  // Follows the last operand of each comma, so (s, (t, &x)) leads to the node of &x. The result
  // points into the given tree, which lets tran_indirection overwrite that node in place.
  ND* last = p;
  while (last->opcode == TO_COMMA && last->nkids > 0) last = Kid(last, last->nkids - 1);
  if (last->opcode == TO_ADDR) return last;
  if (last->opcode == TO_TAS && last->nkids == 2) {
    // A nonzero integer constant typed as a pointer, as in (int*)4096, also counts as an address.
    // Zero is left out, so a null pointer gives no part.
    TY* t = Tree_TY(last);
    const ND* v = Kid(last, 1);
    TCON c{};
    if (t && t->kind == KIND_POINTER && v->opcode == TK_INT_CONST && Is_Const_Node(v, &c) && !Targ_Is_Zero(c))
      return last;
  }
  return nullptr;
}

ND* tran_address_of(il_expr_node* e) {
  il_expr_node* a = operand_a(e);
  TY* t = node_ty(e);
  if (a->kind == enk_operation && a->operation.op == eok_vector_subscript) {
    // A vector element's address is the vector's address plus the index times the element size,
    // worked out in U4: index 3 with 4-byte elements adds 12. Only the final sum takes the pointer
    // type.
    il_expr_node* vec = operand_a(a);
    il_expr_node* idx = operand_b(a);
    ND* addr = Promote_Type(address_of_tree(tran_expr(vec, TE_VALUE | TE_OBJECT)), BETYPE_TY(BETYPE_U4));
    const int64_t esize = static_cast<int64_t>(skip_typerefs(e->type)->size);
    ND* scaled = Fold_Node_2(OP_UMPY, Promote_Type(tran_expr(idx, TE_VALUE), BETYPE_TY(BETYPE_U4)),
                             Make_Int_Const_Node(esize, BETYPE_U4), Cur_Src_Line);
    return Promote_Type(Fold_Node_2(OP_UADD, addr, scaled, Cur_Src_Line), t);
  }
  // The adjustment changes the type and not the place, so the operand's own address is taken and
  // retyped, without the dereference that tran_reinterpret would build.
  if (a->kind == enk_operation && a->operation.op == eok_lvadj)
    return Promote_Type(address_of_tree(tran_expr(operand_a(a), TE_VALUE | TE_OBJECT)), t);
  ND* x = tran_expr(a, TE_VALUE | TE_OBJECT);
  if (!x) return nullptr;
  // A plain symbol is first tried as an array, at offset 0. When array_element_address gives null,
  // the general address_of_tree is used.
  if (x->opcode == TK_ID && x->st)
    if (ND* r = array_element_address(x->st, 0, t)) return r;
  return address_of_tree(x);
}

ND* tran_indirection(il_expr_node* e, uint32_t flags) {
  il_expr_node* a = operand_a(e);
  ND* p = tran_expr(a, TE_VALUE);
  if (!p) return nullptr;
  // An indirection of an address cancels out: *&x gives x itself, passed through bitfield_fetch
  // instead of being wrapped in a dereference.
  if (p->opcode == TO_ADDR && p->nkids == 1) return bitfield_fetch(Kid(p, 0));
  if (ND* r = fold_reinterpreting_deref(p, flags)) return r;
  if (ND* part = address_yielding_part(p)) {
    // The dereference moves to the end of the comma chain, so *(s, &x) becomes (s, *&x) and s
    // still runs first. The new node is written over the old address node, which keeps the chain
    // above it intact, and p remains the root.
    ND* d = Fold_Node_1(TO_DEREF, part, Cur_Src_Line);
    *part = *d;
    return p;
  }
  il_type* nt = skip_typerefs(e->type);
  il_type* at = skip_typerefs(a->type);
  // When operand and result are both pointers to the same type, there is no level of indirection
  // between them. The pointer is returned as it is, since a load here would go one level too deep.
  if (nt && at && nt->kind == tk_pointer && at->kind == tk_pointer && nt->pointer.pointee == at->pointer.pointee)
    return p;
  return Fold_Node_1(TO_DEREF, p, Cur_Src_Line);
}

ND* tran_cast(il_expr_node* e) {
  TY* t = node_ty(e);
  il_expr_node* a = operand_a(e);
  // A function named only to discard it, "(void)f": nothing to evaluate
  // (its "value" is no object to load).
  if (TY_FETYPE(t) == FETYPE_VOID && a->kind == enk_routine) return noop_node();
  ND* r;
  // A cast over an array decay or an address-of skips the inner pointer type: the object is
  // translated as storage and its address is converted once, directly to the cast's type. Other
  // operands are translated as values.
  if (a->kind != enk_operation || (a->operation.op != eok_array_to_pointer && a->operation.op != eok_address_of)) {
    r = tran_expr(a, TE_VALUE);
  } else {
    ND* inner = tran_expr(operand_a(a), TE_VALUE | TE_OBJECT);
    if (!inner) return nullptr;
    r = nullptr;
    if (inner->opcode == TK_ID && inner->st) r = array_element_address(inner->st, 0, t);
    if (r) return r;
    r = address_of_tree(inner);
  }
  if (!r) return nullptr;
  // A cast to void keeps the operand's tree and type, so its effects remain. There is no value to
  // convert.
  if (TY_FETYPE(t) == FETYPE_VOID) return r;
  return Promote_Type(r, t);
}

// Reads the operand's storage as another type, in effect *(T*)&x. A constant has no storage, so it
// goes through a reinterpreting opcode instead, and only when it is at least as large as the
// target. Any other constant stops translation with an internal error.
ND* tran_reinterpret(il_expr_node* e) {
  TY* t = node_ty(e);
  ND* x = tran_expr(operand_a(e), TE_VALUE | TE_OBJECT);
  if (!x) return nullptr;
  if (int b = Is_Const_Node(x)) {
    const int op = reinterpret_opcode(TY_BETYPE(t));
    if (op && BETYPE_TY(b)->size >= t->size) return Fold_Node_1(op, x, Cur_Src_Line);
    site(__LINE__);
    Internal_Error("taking address of constant");
  }
  return Fold_Node_1(TO_DEREF, Promote_Type(Fold_Node_1(TO_ADDR, x, Cur_Src_Line), Make_Ptr_TY(t)), Cur_Src_Line);
}

ND* tran_complement(il_expr_node* e) {
  ND* x = tran_expr(operand_a(e), TE_VALUE);
  if (!x) return nullptr;
  TY* xt = Tree_TY(x);
  // The result type is the operand's, widened to at least 4 bytes with its signedness kept, and
  // the NOT itself runs in I4 or I8. For an unsigned 1-byte 0x0F, b becomes U4, the NOT gives
  // 0xFFFFFFF0 in I4, and the result is that value as U4. An operand that is not scalar is treated
  // as I4.
  int b = xt && xt->kind == KIND_SCALAR ? TY_BETYPE(xt) : BETYPE_I4;
  if (BETYPE_Bytes(b) < 4) b = BETYPE_Is_Signed(b) ? BETYPE_I4 : BETYPE_U4;
  if (BETYPE_TY(b)->size == 16) Error_At_Current_Pos("Operator '~' not allowed on 16 byte ints.");
  TY* work = BETYPE_TY(BETYPE_Bytes(b) <= 4 ? BETYPE_I4 : BETYPE_I8);
  return Promote_Type(Fold_Node_1(OP_BNOT, Promote_Type(x, work), Cur_Src_Line), BETYPE_TY(b));
}

ND* tran_negate(il_expr_node* e) {
  il_expr_node* a = operand_a(e);
  switch (result_class(e->type)) {
    case 'i':
      // Integer negation is built as 0 - x, so it shares the folding and typing of ordinary
      // subtraction.
      return make_binary_operation(eok_subtract, i4(0), tran_expr(a, TE_VALUE));
    case 'f': {
      // A negation, not a product with -1.0: a NaN operand's sign flips too.
      ND* x = tran_expr(a, TE_VALUE);
      if (!x) return nullptr;
      TY* xt = Tree_TY(x);
      if (xt && xt->kind == KIND_SCALAR && (TY_BETYPE(xt) == BETYPE_R4 || TY_BETYPE(xt) == BETYPE_R8))
        return Fold_Node_1(TY_BETYPE(xt) == BETYPE_R4 ? OP_FNEGATESS : OP_FNEGATEDD, x, Cur_Src_Line);
      // Operands other than R4 and R8 have no direct negate opcode here and are multiplied by
      // -1.0.
      return make_binary_operation(eok_multiply, Make_Const_Node(Host_To_Targ_Float(BETYPE_R4, -1.0)), x);
    }
    case 'v': {
      ND* x = tran_expr(a, TE_VALUE);
      if (!x) return nullptr;
      TY* vt = Tree_TY(x);
      // Floating lanes are negated (their sign flips, a NaN's too), never
      // subtracted from zero (+0.0 must become -0.0).
      if (TY* et = Get_Vector_Elem_Type(vt); et && Is_Float_TY(et)) {
        // Only a 16-byte vector of 4-byte floats has a direct negate. Other float vectors are
        // multiplied by a vector built from -1.
        if (et->size == 4 && vt->size == 16) return Fold_Node_1(OP_VFNEGATESS, x, Cur_Src_Line);
        return make_binary_operation(eok_multiply, x, vector_step(-1, vt));
      }
      // Integer lanes are subtracted from a zero vector. The TO_TAS gives the loaded literal the
      // operand's vector type, so both sides of the subtraction agree.
      ND* zero = Make_Node_2(TO_TAS, Make_TY_Node(vt), Make_Node_1(OP_VLDLIT, i4(0), Cur_Src_Line), Cur_Src_Line);
      return make_binary_operation(eok_subtract, zero, x);
    }
    default:
      return tran_address_of(e);
  }
}

ND* tran_comma(il_expr_node* e) {
  // The left side is kept only for its effects, so it becomes a statement. Below it is dropped
  // when it can be re-evaluated freely and holds no label, since a jump could still need the
  // label.
  ND* left = statement_of_tree(tran_expr_or_noop(operand_a(e)));
  ND* right = tran_expr_or_noop(operand_b(e));
  if (!right) return left;
  // A comma or block left from an inner comma was kept for its effects: not
  // walked again (a long chain would be walked once per link).
  if (!left || (left->opcode != TO_COMMA && left->opcode != TO_BLOCK && Safe_To_Reevaluate(left) &&
                !Tree_Has_Label(left)))
    return right;
  // A right side that is a block has no value to pass on, so the pair is a block too. Otherwise
  // the comma's last operand is its value.
  return Make_Node_2(right->opcode == TO_BLOCK ? TO_BLOCK : TO_COMMA, left, right, Cur_Src_Line);
}

ND* tran_conditional(il_expr_node* e) {
  il_expr_node* ca = operand_a(e);
  il_expr_node* xa = operand_b(e);
  il_expr_node* ya = xa ? xa->next : nullptr;
  ND* c = tran_expr(ca, TE_VALUE);
  if (!c) return nullptr;
  TY* t = node_ty(e);
  // A throw arm ("c ? v : throw e") gives no value: it runs for its effect
  // and a zero of the result stands for the value it never yields.
  auto arm = [&](ND* tree, il_expr_node* node, TY* as, bool address) -> ND* {
    if (TY_FETYPE(node_ty(node)) == FETYPE_VOID)
      return Make_Node_2(TO_COMMA, statement_of_tree(tree), Promote_Type(Make_Zero_Const_Node(BETYPE_I4), as),
                         Cur_Src_Line);
    return Promote_Type(address ? address_of_tree(tree) : tree, as);
  };
  TCON k{};
  // With a leaf constant as condition only the chosen arm is translated, and the other arm leaves
  // no trace in the output. A constant node that still has operands takes the general path.
  if (Is_Const_Node(c, &k) && c->nkids == 0) {
    il_expr_node* chosen = Targ_To_Host_64(k) != 0 ? xa : ya;
    ND* tree = tran_expr(chosen, TE_VALUE);
    // A chosen arm that is void while the result is not still needs a value: 1 ? throw e : v
    // becomes the throw followed by a zero of the result type.
    if (tree && TY_FETYPE(node_ty(chosen)) == FETYPE_VOID && TY_FETYPE(t) != FETYPE_VOID && t->kind != KIND_STRUCT)
      return arm(tree, chosen, t, false);
    return tree;
  }
  ND* x = tran_expr(xa, TE_VALUE);
  ND* cond = Promote_To_Condition(c);
  ND* y = tran_expr(ya, TE_VALUE);
  // Structures and R16 values are selected by address, as *(c ? &x : &y), so the select itself
  // only handles pointers. A void arm supplies a null pointer after its effect.
  if (t->kind == KIND_STRUCT || (t->kind == KIND_SCALAR && TY_BETYPE(t) == BETYPE_R16)) {
    TY* p = Make_Ptr_TY(t);
    return Make_Node_1(TO_DEREF, Fold_Node_3(TO_SELECT, cond, arm(x, xa, p, true), arm(y, ya, p, true), Cur_Src_Line),
                       Cur_Src_Line);
  }
  if (TY_FETYPE(t) != FETYPE_VOID)
    return Fold_Node_3(TO_SELECT, cond, arm(x, xa, t, false), arm(y, ya, t, false), Cur_Src_Line);
  // With a void result the arms become statements under a conditional branch. The zero after it
  // gives the comma a last operand, as a caller expecting an expression requires.
  ND* logif = Fold_Node_3(TO_LOGIF, cond, statement_of_tree(x), statement_of_tree(y), Cur_Src_Line);
  return Make_Node_2(TO_COMMA, logif, i4(0), Cur_Src_Line);
}

ND* tran_array_to_pointer(il_expr_node* e) {
  TY* t = node_ty(e);
  ND* a = tran_expr(operand_a(e), TE_VALUE | TE_OBJECT);
  if (!a) return nullptr;
  if (a->opcode == TK_ID && a->st)
    if (ND* r = array_element_address(a->st, 0, t)) return r;
  return Promote_Type(address_of_tree(a), t);
}

// The operation of two operands. An operand that is an operation itself
// comes with its TY (binary_result_ty), which holds while the other is
// translated and the two are combined: a chain x*0 + x*1 + ... of many
// terms would otherwise have its whole left spine walked at every level.
//
// The operands' own records are dead once the operation's node holds
// copies of them; they are given back (Recycle_Node_Record) when nothing
// else can hold them: a number's leaf, or the node the operation of an
// operand made here (own_result). A variable's leaf and trees other
// translations return may be kept elsewhere and stay.
struct own_result_mark {
  const il_expr_node* e;  // the operation whose tree it is
  const ND* tree;
};
// Set only at the end of tran_operands_and_operation and cleared on each entry to tran_expr, so it
// speaks only of the translation that finished last. It has to be read before another operand is
// translated.
own_result_mark own_result;

// Whether `tree`, just made from `e`, is held by nothing else.
bool operand_record_is_own(const il_expr_node* e, const ND* tree, uint64_t records_before) {
  if (!tree) return false;
  if (e->kind == enk_operation) return own_result.e == e && own_result.tree == tree;
  // Only integer and floating constants qualify, and their tree must be the record made last
  // during this translation. A tree kept from an earlier translation fails that test.
  if (e->kind != enk_constant || !e->constant || (e->type && is_void_type(e->type))) return false;
  if (e->constant->kind != ck_integer && e->constant->kind != ck_float) return false;
  return Node_Records_Made() != records_before && tree == Last_Node_Record();
}

ND* tran_operands_and_operation(il_expr_node* ea, il_expr_node* eb, int code, il_expr_node* whole) {
  // Compared again before any record is given back: if the generation moved while the operands
  // were translated, nothing is recycled, and own_result stays clear so that the parent does not
  // recycle either.
  const uint64_t generation = mem_pu_generation();
  ND *a, *b, *n;
  bool a_own, b_own, n_own;
  {
    // The type hints live in this inner scope so that they end before the records they refer to
    // are recycled below.
    uint64_t made = Node_Records_Made();
    a = tran_expr(ea, TE_VALUE);
    // Must be settled before eb is translated, because that call resets own_result.
    a_own = operand_record_is_own(ea, a, made);
    TY* at = nullptr;
    const bool a_known = binary_result_ty(a, &at);
    Tree_TY_Hint a_hint(a_known ? a : nullptr, at);
    made = Node_Records_Made();
    b = tran_expr(eb, TE_VALUE);
    b_own = operand_record_is_own(eb, b, made);
    TY* bt = nullptr;
    const bool b_known = binary_result_ty(b, &bt);
    Tree_TY_Hint b_hint(b_known ? b : nullptr, bt);
    if (!a || !b) return nullptr;
    made = Node_Records_Made();
    // A type is passed on only while its hint is still kept. Otherwise null is passed for that
    // operand.
    n = make_binary_operation_hinted(code, a, a_hint.kept() ? at : nullptr, b, b_hint.kept() ? bt : nullptr);
    // Folding may return an operand or an older tree instead of a new node, so n counts as owned
    // only if records were made and n is the last of them.
    n_own = n && Node_Records_Made() != made && n == Last_Node_Record();
  }
  own_result = {};
  if (mem_pu_generation() != generation) return n;
  // The combined tree may be one of the operands, and both operands may be the same record. The
  // tests keep the result alive and prevent giving one record back twice.
  if (a_own && a != n) Recycle_Node_Record(a);
  if (b_own && b != n && b != a) Recycle_Node_Record(b);
  // Lets the enclosing operation recycle this node in turn: in x*0 + x*1, each product's record
  // can be given back once the sum is built.
  if (n_own) own_result = {whole, n};
  return n;
}

ND* tran_arith(il_expr_node* e, int code) {
  const char k = result_class(e->type);
  if (k != 'i' && k != 'f' && k != 'v') {
    site(__LINE__);
    Internal_Error("bad node_type");
  }
  return tran_operands_and_operation(operand_a(e), operand_b(e), code, e);
}

ND* tran_compare(il_expr_node* e, int code) {
  il_expr_node* a = operand_a(e);
  // The class comes from an operand and not from the result, because a comparison's result type
  // says nothing about what is compared. Pointers have their own path.
  const char k = result_class(a->type);
  if (k == 'p') return tran_pointer_compare(e, code);
  if (k != 'i' && k != 'f' && k != 'v') {
    site(__LINE__);
    Internal_Error("bad node_type");
  }
  return tran_operands_and_operation(a, operand_b(e), code, e);
}

ND* tran_lowered_eh(il_expr_node* e) {
  const int kind = e->eh_sub_kind;
  switch (kind) {
    // These kinds generate no code, and the zero only fills the place of an expression.
    case 4: case 5: case 9: return i4(0);
    // Sets the flag variable to 1 when one is attached, and otherwise amounts to nothing.
    case 10: {
      il_variable* flag = static_cast<il_variable*>(e->lowered_eh.operands[1]);
      if (!flag) return i4(0);
      return make_assignment(Var_Ref_Tree(flag), Make_Int_Const_Node(1, BETYPE_U4), false);
    }
    case 0: case 1: case 2: case 6: case 7: case 8: return Tran_EH_Construct(e);
    default:
      // Numbers above 11 are unknown and count as an internal error. The remaining unhandled ones,
      // 3 and 11 among them, are reported as not available.
      if (kind > 11) {
        site(__LINE__);
        Internal_Error("Can not handle %d", kind);
      }
      subsystem_not_available("exception handling");
  }
}

ND* tran_operation(il_expr_node* e, uint32_t flags) {
  const int op = e->operation.op;
  switch (op) {
    case eok_address_of: return tran_address_of(e);
    case eok_indirect: return tran_indirection(e, flags);
    case eok_cast: return tran_cast(e);
    // A scalar lvalue cast converts the value as an ordinary cast does. Other types have no such
    // conversion, so their storage is reinterpreted.
    case eok_lvalue_cast:
      return node_ty(e)->kind == KIND_SCALAR ? tran_cast(e) : tran_reinterpret(e);
    case eok_lvadj: return tran_reinterpret(e);
    case eok_parens:
    case eok_unary_plus: {
      // The flags pass through unchanged, so that a request for the object still reaches an
      // operand inside parentheses.
      ND* x = tran_expr(operand_a(e), flags);
      return x && op == eok_unary_plus ? Promote_Type(x, node_ty(e)) : x;
    }
    case eok_bool_cast: {
      ND* x = tran_expr(operand_a(e), TE_VALUE);
      // The value is made a condition before it is narrowed: 256 has to count as true, while
      // cutting it down to one byte would give 0.
      return x ? Promote_Type(Promote_To_Condition(x), node_ty(e)) : nullptr;
    }
    case eok_array_to_pointer: return tran_array_to_pointer(e);
    case eok_negate: return tran_negate(e);
    case eok_complement:
      if (result_class(e->type) == 'v') {
        ND* x = tran_expr(operand_a(e), TE_VALUE);
        return x ? Fold_Node_1(OP_VBNOT, x, Cur_Src_Line) : nullptr;
      }
      if (result_class(e->type) == 'i') return tran_complement(e);
      return tran_address_of(e);
    case eok_not: return tran_logical_not(e);
    case eok_post_increment:
    case eok_post_decrement:
      // Without TE_VALUE the old value is not wanted, and make_post_increment is told so.
      return make_post_increment(op == eok_post_increment ? 1 : -1, e->type, operand_a(e), e, (flags & TE_VALUE) != 0);
    case eok_pre_increment:
    case eok_pre_decrement:
      return make_pre_increment(op == eok_pre_increment ? 1 : -1, e->type, operand_a(e), e);
    case eok_add: case eok_subtract: case eok_multiply: case eok_divide: case eok_remainder:
    case eok_shift_left: case eok_shift_right: case eok_and: case eok_or: case eok_xor:
      return tran_arith(e, op);
    case eok_pointer_add: case eok_pointer_subtract: case eok_pointer_difference:
      return tran_pointer_arithmetic(e, op);
    case eok_eq: case eok_ne: case eok_gt: case eok_lt: case eok_ge: case eok_le:
      return tran_compare(e, op);
    case eok_assign: return tran_assignment(e, (flags & TE_VALUE) != 0);
    case eok_add_assign: case eok_subtract_assign: case eok_multiply_assign: case eok_divide_assign:
    case eok_remainder_assign: case eok_shift_left_assign: case eok_shift_right_assign:
    case eok_and_assign: case eok_or_assign: case eok_xor_assign:
      return tran_compound_assignment(e, (flags & TE_VALUE) != 0);
    case eok_pointer_add_assign:
    case eok_pointer_subtract_assign: return tran_pointer_compound_assignment(e, (flags & TE_VALUE) != 0);
    case eok_block_assign: return tran_block_assignment(e, (flags & TE_VALUE) != 0);
    case eok_land:
    case eok_lor: {
      // Both operand trees are built here, and the rule that the right one may be skipped at run
      // time rests on TO_CFAND and TO_CFOR.
      ND* a = tran_expr(operand_a(e), TE_VALUE);
      ND* b = tran_expr(operand_b(e), TE_VALUE);
      if (!a || !b) return nullptr;
      return Fold_Node_2(op == eok_land ? TO_CFAND : TO_CFOR, Promote_To_Condition(a), Promote_To_Condition(b),
                         Cur_Src_Line);
    }
    case eok_vector_subscript:
    case eok_subscript: return tran_subscript(e, flags);
    case eok_comma: return tran_comma(e);
    case eok_dot_field:
    case eok_points_to_field: return tran_member_selection(e, flags);
    case eok_question: return tran_conditional(e);
    case eok_call: return tran_call(e, (flags & TE_VALUE) != 0, nullptr);
    case eok_va_start: case eok_va_arg: case eok_va_end: case eok_va_copy: case eok_va_start_single_arg:
      return tran_va_builtin(e, (flags & TE_VALUE) != 0);
    default:
      return nullptr;
  }
}

}  // namespace

int reinterpret_opcode(int betype) { return Reinterpret_Opcode(betype); }

il_expr_node* operand_a(const il_expr_node* e) { return e->operation.operands; }
il_expr_node* operand_b(const il_expr_node* e) {
  return e->operation.operands ? e->operation.operands->next : nullptr;
}

TY* node_ty(const il_expr_node* e) { return ty_of(e->type); }

ND* noop_node() { return Static_Noop(); }

// Looks through typedefs and gives one letter per family of types, on which the arithmetic,
// comparison and negation helpers branch. A null type and the kinds not listed give '-', which the
// arithmetic helpers reject.
char result_class(const il_type* type) {
  const il_type* t = type ? skip_typerefs(type) : nullptr;
  if (!t) return '-';
  switch (t->kind) {
    case tk_integer: return 'i';
    case tk_float: return 'f';
    case tk_pointer: return 'p';
    case tk_class:
    case tk_struct:
    case tk_union: return 's';
    case tk_vector:
    case tk_vecreg: return 'v';
    default: return '-';
  }
}

// The temporaries of the routine's temporary initializations, by record
// (the records live in the routine's region: emptied for each routine).
static std::unordered_map<il_dynamic_init*, ND*>& saved_values() {
  static std::unordered_map<il_dynamic_init*, ND*> values;
  return values;
}

void reset_saved_values() { saved_values().clear(); }

// A compound literal: its object is initialised where the expression is
// evaluated, and the expression is that object.
static ND* tran_temp_init(il_expr_node* e) {
  il_dynamic_init* init = e->dynamic_init;
  if (!init) {
    site(__LINE__);
    Internal_Error("ENK_TEMP_INIT without initialisation");
  }
  // With a variable attached, that variable is the object. Without one a stack temporary of the
  // expression's type is made.
  il_type* type = init->variable ? init->variable->type : e->type;
  ND* object = init->variable ? Var_Ref_Tree(init->variable) : Gen_Stack_Temp(tran_type(type), false);
  // The initialization gets a copy of the reference, so that the storing code and the value below
  // do not share nodes that later steps may change in place.
  ND* code = stmk_init_tree(type, init, Copy_Tree(object));
  // Nothing to store (an empty structure): the object is still the value.
  if (!code) return object;
  // A value saved for reuse (the GNU `a ?: b`) is read again from the same
  // temporary by the reuse nodes that follow.
  if (!init->variable) saved_values()[init] = object;
  return Make_Node_2(TO_COMMA, code, object, Cur_Src_Line);
}

// The matching enk_temp_init must have been translated earlier in the same routine. Each reuse
// gets its own copy of the temporary's reference, so several may appear in one tree.
static ND* tran_reuse_value(il_expr_node* e) {
  auto found = saved_values().find(e->dynamic_init);
  if (found == saved_values().end()) {
    site(__LINE__);
    Internal_Error("ENK_REUSE_VALUE before its value was saved");
  }
  return Copy_Tree(found->second);
}

ND* tran_expr(il_expr_node* e, uint32_t flags) {
  if (!e) return nullptr;
  check_nesting_depth("expression");
  // Facts noted about the previous tree must not be taken for facts about this one, so both
  // records are cleared before any handler runs.
  forget_binary_result();
  own_result = {};
  switch (e->kind) {
    case enk_operation: return tran_operation(e, flags);
    case enk_constant: return tran_constant_node(e);
    case enk_variable:
      // The order matters: a known value wins, then a variable-length array's own reference, and
      // only then the plain variable.
      if (ND* c = substituted_constant(e, flags)) return c;
      if (ND* array = vla_variable_ref(e->variable)) return array;
      return Var_Ref_Tree(e->variable);
    case enk_vla_dealloc: return tran_vla_dealloc(e, (flags & TE_VALUE) != 0);
    case enk_runtime_sizeof: return tran_runtime_sizeof(e);
    case enk_param_ref: return tran_param_ref(e);
    case enk_new_delete: return nullptr;
    case enk_temp_init: return tran_temp_init(e);
    case enk_reuse_value: return tran_reuse_value(e);
    case enk_throw:
      if (ND* t = Tran_Throw(e)) return t;
      subsystem_not_available("exception handling");
    // Only TE_VALUE is passed down, so the inner expression never sees a request for the object.
    case enk_object_lifetime: return tran_expr(e->object_lifetime.expression, flags & TE_VALUE);
    case enk_statement: return tran_stmt(e->statement, true);
    case enk_lowered_eh_construct: return tran_lowered_eh(e);
    case enk_result_of_overriding_function: subsystem_not_available("this-adjusting thunks");
    case enk_routine: {
      ST* st = tran_routine_entity(e->routine, 0);
      ND* id = Make_ID_Node(st);
      il_type* t = skip_typerefs(e->type);
      // A node of routine type is the routine itself, while any other type here means its address.
      if (t && t->kind == tk_routine) return id;
      return Make_Node_1(TO_ADDR, id, Cur_Src_Line);
    }
    default: {
      // Dropping an expression would drop its effects: stop instead.
      static char what[96];
      std::snprintf(what, sizeof what, "translation of %s expressions", expr_node_kind_names[e->kind]);
      subsystem_not_available(what);
    }
  }
}

ND* tran_expr_or_noop(il_expr_node* e) {
  // Operations are translated even when their value is unused, because they include assignments
  // and calls, whose effects must stay.
  if (tran.discard_unused && e && (e->expr_flags & ef_value_unused) && e->kind != enk_operation) return noop_node();
  return tran_expr(e, TE_VALUE);
}

ND* statement_of_tree(ND* tree) {
  if (!tree) return nullptr;
  if (tree->opcode == TO_COMMA) {
    // The opcode changes on a copy, leaving the comma node itself as it was. Only the last operand
    // carried a value, so only it is converted: (s, x + 1) becomes a block of s and the evaluated
    // but discarded x + 1.
    ND* r = Copy_Node_Shallow(tree);
    r->opcode = TO_BLOCK;
    if (r->nkids) {
      ND* last = statement_of_tree(Kid(r, r->nkids - 1));
      r->kids[r->nkids - 1] = *last;
    }
    return r;
  }
  if (Is_Stmt_Or_Call_Opcode(tree)) return tree;
  TY* t = Tree_TY(tree);
  // A discarded structure read through a pointer needs only its address evaluated. With volatile
  // members the read itself has to happen, so the value goes into a temporary, as does any other
  // structure value.
  if (t && t->kind == KIND_STRUCT) {
    if (tree->opcode == TO_DEREF && !Contains_Volatile(t)) return statement_of_tree(Kid(tree, 0));
    return Make_Node_2(TO_LET, Gen_Temp_Var(t, t), tree, Cur_Src_Line);
  }
  if (t && t->kind == KIND_ARRAY) {
    // An array whose value is discarded designates storage: nothing is
    // read, volatile or not; only what computes its place is evaluated.
    if (tree->opcode == TO_DEREF) return statement_of_tree(Kid(tree, 0));
    if (Safe_To_Reevaluate(tree)) return noop_node();
    return Fold_Node_1(TO_JUST_EXPR, Make_Node_1(TO_ADDR, tree, Cur_Src_Line), Cur_Src_Line);
  }
  // An R16 value that can be re-evaluated freely is replaced by a discarded zero. Otherwise it is
  // stored in a temporary, so that its effects take place.
  if (t && t->kind == KIND_SCALAR && TY_BETYPE(t) == BETYPE_R16) {
    if (Safe_To_Reevaluate(tree)) return Fold_Node_1(TO_JUST_EXPR, i4(0), Cur_Src_Line);
    return Make_Node_2(TO_LET, Gen_Temp_Var(t, t), tree, Cur_Src_Line);
  }
  return Fold_Node_1(TO_JUST_EXPR, tree, Cur_Src_Line);
}

bool struct_has_unaligned_member(TY* t) {
  for (FLD* f = TY_first_fld(t); f; f = f->next) {
    const uint32_t kind = FLD_kind(f);
    if (kind != FLD_FIELD && kind != FLD_BITFIELD) continue;
    for (TY* m = f->ty; m;) {
      // An unaligned structure whose size is a multiple of 4 does not count: one of 8 bytes
      // passes, one of 6 makes the answer true.
      if ((m->flags & TYF_UNALIGNED) && !(m->kind == KIND_STRUCT && m->size % 4 == 0)) return true;
      // Arrays are peeled one dimension at a time until the element type is reached, and each
      // level is tested for the flag on the way.
      if (m->kind == KIND_ARRAY) {
        m = TY_elem(m);
        continue;
      }
      // A template parameter ends the whole search with false, and the fields after it are not
      // looked at.
      if (m->kind == KIND_TMPL_PARAM) return false;
      // A member structure is judged by its own flag and size. Its fields are not searched.
      if (m->kind == KIND_SCALAR || m->kind == KIND_STRUCT || m->kind == KIND_POINTER || m->kind == KIND_FUNCTION) break;
      site(__LINE__);
      Internal_Error("unexpected type kind %d", m->kind);
    }
  }
  return false;
}
