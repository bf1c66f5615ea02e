/*
 * Turns variable-length arrays into trees built around two kinds of temporary: a count per array
 * dimension and a storage pointer per array variable. Dimension statements and the routine's
 * parameters fill the counts through save_count, and vla_bound_tree reads them back. tran_vla_decl
 * allocates the storage and sets the pointer that vla_variable_ref dereferences. Both maps last
 * for one routine, so Tran_PU resets them before it translates parameter sizes and then the body.
 */
#include "cfe/translate/tran_vla.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "cfe/decl/entity_flags.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/translate/builtins.h"
#include "cfe/translate/static_data.h"
#include "cfe/translate/tran_assign.h"
#include "cfe/translate/tran_expr.h"
#include "cfe/translate/tran_init.h"
#include "cfe/translate/tran_ptr.h"
#include "cfe/translate/tran_state.h"
#include "cfe/translate/tran_types.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"
#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/ir/frame.h"
#include "com/ir/symtab.h"
#include "com/ir/tree.h"
#include "com/ir/tree_type.h"

namespace {

struct vla_state {
  // Array level (typerefs skipped) -> the I4 temporary with its count.
  std::unordered_map<const il_type*, ST*> counts;
  // Array variable -> the pointer temporary with its storage's address.
  std::unordered_map<const il_variable*, ST*> storage;
};

vla_state S;

TY* i4_ty() { return BETYPE_TY(BETYPE_I4); }
ND* i4(int64_t v) { return Make_Int_Const_Node(v, BETYPE_I4); }

bool variable_dimension(const il_type* t) {
  return t && t->kind == tk_array && (t->array.array_flags & af_variable_length);
}

// Saves the count of one dimension into its temporary.
ND* save_count(il_type* array, il_expr_node* bound) {
  // The key is the type under its typerefs, as in vla_bound_tree, so a count saved through a
  // typedef is found from the bare array type.
  il_type* a = skip_typerefs(array);
  if (!bound) subsystem_not_available("variable-length arrays of unspecified size");
  ND* value = tran_expr(bound, TE_VALUE);
  // Returning before the map is touched leaves no entry, so vla_bound_tree cannot pick up a
  // temporary that was never assigned.
  if (!value) return nullptr;
  ST*& slot = S.counts[a];
  if (!slot) slot = Gen_Radical_Var(i4_ty())->st;
  return make_assignment(Make_ID_Node(slot), Promote_Type(value, i4_ty()), false);
}

ND* join(ND* a, ND* b) {
  if (!a) return b;
  if (!b) return a;
  return Make_Node_2(TO_BLOCK, a, b, Cur_Src_Line);
}

// The storage pointer of an array variable: a pointer to its elements.
ST* storage_of(il_variable* v) {
  ST*& slot = S.storage[v];
  // Made on first request, so the declaration and the references share one pointer whichever is
  // translated first.
  if (!slot) slot = Gen_Radical_Var(Make_Ptr_TY(tran_type(v->type)))->st;
  return slot;
}

}  // namespace

void reset_vla_translation() {
  S = vla_state{};
  reset_vla_allocations();
}

// The storage class counts as well as the flag: a static variable has no storage pointer here even
// if its type varies.
bool is_vla_object(const il_variable* v) {
  return v && (v->variable_flags[7] & vf7_vla) && (v->sclass == sc_auto || v->sclass == sc_register);
}

ND* tran_set_vla_size(il_statement* s) {
  il_vla_dimension* d = s->vla_dimension;
  if (!d || !d->array_type) return nullptr;
  return save_count(d->array_type, d->bound);
}

ND* vla_bound_tree(il_type* array_type) {
  il_type* a = skip_typerefs(array_type);
  // A saved count wins over evaluating the bound again. After int n = 4; int a[n]; n = 9; the size
  // of a must still come from 4.
  auto found = S.counts.find(a);
  if (found != S.counts.end()) return Make_ID_Node(found->second);
  // A type written in an expression (a cast, sizeof of a type name): its
  // bound is evaluated where the expression is.
  if (!a->array.bound_expression) subsystem_not_available("variable-length arrays of unspecified size");
  ND* value = tran_expr(a->array.bound_expression, TE_VALUE);
  return value ? Promote_Type(value, i4_ty()) : nullptr;
}

ND* vla_variable_ref(il_variable* v) {
  if (!is_vla_object(v)) return nullptr;
  ST* p = storage_of(v);
  return Make_Node_1(TO_DEREF, Make_ID_Node(p), Cur_Src_Line);
}

ND* tran_vla_decl(il_statement* s) {
  // Tested before the cast below, since the entity is a variable only when the statement does not
  // declare a type.
  if (s->vla_decl.is_type) return nullptr;
  auto* v = static_cast<il_variable*>(s->vla_decl.entity);
  if (!is_vla_object(v)) return nullptr;
  ND* size = vla_size_tree(v->type);
  if (!size) return nullptr;
  // alloca gives 16-byte alignment; more (of the elements, or asked of the
  // variable by an aligned attribute) takes a larger block, rounded up.
  const int64_t align = std::max<int64_t>(skip_typerefs(v->type)->alignment, static_cast<int64_t>(v->words18[0]));
  // The slack covers the worst case: for 64-byte alignment a 16-aligned block can start at most 48
  // bytes below a boundary, and 64 - 16 = 48 is added.
  if (align > 16) size = Fold_Node_2(OP_IADD, size, i4(align - 16), Cur_Src_Line);
  ST* p = storage_of(v);
  ND* allocation = vla_allocate(v, Make_ID_Node(p), Promote_Type(size, BETYPE_TY(BETYPE_U4)), false);
  if (!allocation || align <= 16) return allocation;
  // Adds align - 1 and masks with -align, which needs a power of two. With align 64, 0x1010
  // becomes 0x104f and then 0x1040, 48 bytes up and within the slack.
  ND* up = Fold_Node_2(OP_BAND, Fold_Node_2(OP_IADD, Fold_Node_1(TO_TAS_INT, Make_ID_Node(p), Cur_Src_Line), i4(align - 1), Cur_Src_Line),
                       i4(-align), Cur_Src_Line);
  // The rounded address replaces the pointer itself, so later references need no adjustment. It
  // has to follow the allocation that sets the pointer.
  ND* rounded = make_assignment(Make_ID_Node(p), Fold_Node_2(TO_TAS, Make_TY_Node(p->ty), up, Cur_Src_Line), false);
  return Make_Node_2(TO_BLOCK, allocation, rounded, Cur_Src_Line);
}

ND* tran_vla_dealloc(il_expr_node* e, bool want_value) { return vla_deallocate(e->variable, want_value); }

ND* tran_runtime_sizeof(il_expr_node* e) {
  TY* size_t_ty = node_ty(e);
  // operand_kind decides what the untyped operand points to: a type when nonzero, otherwise an
  // expression. A type without a run-time size falls back to its fixed size.
  if (e->size_query.operand_kind) {
    auto* type = static_cast<il_type*>(e->size_query.operand);
    ND* size = vla_size_tree(type);
    if (!size) size = Make_Int_Const_Node(static_cast<int64_t>(skip_typerefs(type)->size), BETYPE_I4);
    return Promote_Type(size, size_t_ty);
  }
  // The operand is evaluated: its type is a variable-length array type.
  auto* x = static_cast<il_expr_node*>(e->size_query.operand);
  ND* size = vla_size_tree(x->type);
  if (!size) size = Make_Int_Const_Node(static_cast<int64_t>(skip_typerefs(x->type)->size), BETYPE_I4);
  ND* object = tran_expr(x, TE_VALUE | TE_OBJECT);
  if (!object || !size) return nullptr;
  // Only the object's address is computed, which keeps the operand's side effects without loading
  // an array. For a dereference that address is already its kid.
  ND* evaluated = object->opcode == TO_DEREF ? Kid(object, 0) : address_of_tree(object);
  return Make_Node_2(TO_COMMA, evaluated, Promote_Type(size, size_t_ty), Cur_Src_Line);
}

ND* tran_param_ref(il_expr_node* e) {
  il_variable* p = nullptr;
  if (e->param_ref[1] == 0 && tran.body_scope) {
    // Parameter numbers start at 1, so number 3 steps twice along the list. Running off the end
    // leaves p null and is reported below.
    uintptr_t number = 1;
    for (p = tran.body_scope->parameters; p && number < e->param_ref[0]; p = p->next) ++number;
  }
  if (!p) subsystem_not_available("parameters of enclosing prototypes in array bounds");
  return Var_Ref_Tree(p);
}

ND* vla_parameter_sizes(il_scope* body) {
  // Each parameter's variable dimensions innermost first, parameter by
  // parameter; then the outermost bounds the parameters' adjustment to
  // pointers dropped, for their side effects (gcc's order).
  ND* saves = nullptr;
  std::vector<il_type*> dimensions;
  for (il_variable* p = body ? body->parameters : nullptr; p; p = p->next) {
    dimensions.clear();
    // Pointers are followed as well as arrays, so the n in double (*p)[n] is found too.
    for (il_type* t = skip_typerefs(p->type); t;) {
      if (t->kind == tk_pointer) {
        t = skip_typerefs(t->pointer.pointee);
      } else if (t->kind == tk_array) {
        if (variable_dimension(t)) dimensions.push_back(t);
        t = skip_typerefs(t->array.element_type);
      } else {
        break;
      }
    }
    // The walk met outer dimensions first, so it is read backwards: for a pointer to [n][m], m is
    // saved before n. A type already counted is skipped, so its bound is not evaluated twice.
    for (auto d = dimensions.rbegin(); d != dimensions.rend(); ++d)
      if (!S.counts.count(*d)) saves = join(saves, save_count(*d, (*d)->array.bound_expression));
  }
  // For int a[n++] the parameter is a plain pointer, so the bound survives only in the type as
  // written. Its value is dropped and no count is saved.
  for (il_variable* p = body ? body->parameters : nullptr; p; p = p->next) {
    il_type* written = p->param_type ? skip_typerefs(p->param_type->second_type) : nullptr;
    if (!variable_dimension(written) || !written->array.bound_expression) continue;
    saves = join(saves, statement_of_tree(tran_expr(written->array.bound_expression, TE_VALUE)));
  }
  return saves;
}
