// C++ code in C form: a reference is the address of its object, so making
// a reference is taking an address and using one is an indirection. What
// else C++ adds to code (classes, lvalue conditionals, exceptions, member
// pointers, ...) has no lowering here yet: it stops the run by name rather
// than reach the translator, which would drop or mistranslate it.
#include "cfe/lower/lower_code.h"

#include <string>
#include <unordered_set>

#include "cfe/decl/entity_flags.h"
#include "cfe/driver/nesting.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_roots.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_traverse.h"
#include "cfe/il/il_types.h"
#include "cfe/mangle/mangling.h"
#include "cfe/template/function_templates.h"
#include "cfe/types/address_fold.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

namespace {

[[noreturn]] void not_lowered(const std::string& what) {
  const std::string text = "the lowering of " + what;
  subsystem_not_available(text.c_str());
}

void check_type(const il_type* t) {
  const il_type* s = skip_typerefs(t);
  if (!s) return;
  switch (s->kind) {
    case tk_class:
    case tk_struct:
    case tk_union:
      // A class without bases and virtual functions is a structure.
      if (s->class_part.class_supplement && s->class_part.class_supplement->base_classes)
        not_lowered("base classes");
      if (class_has_virtual_function_table(s)) not_lowered("virtual functions");
      return;
    case tk_ptr_to_member:
      not_lowered("pointers to members");
    case tk_nullptr:
      not_lowered("std::nullptr_t values");
    default:
      return;
  }
}

// Operations the translator has a form for; the reference forms are
// rewritten before it sees them.
bool operation_translatable(int op) {
  switch (op) {
    case eok_address_of: case eok_indirect: case eok_cast: case eok_lvalue_cast: case eok_lvadj:
    case eok_parens: case eok_unary_plus: case eok_bool_cast: case eok_array_to_pointer: case eok_negate:
    case eok_complement: case eok_not: case eok_post_increment: case eok_post_decrement:
    case eok_pre_increment: case eok_pre_decrement: case eok_add: case eok_subtract: case eok_multiply:
    case eok_divide: case eok_remainder: case eok_shift_left: case eok_shift_right: case eok_and:
    case eok_or: case eok_xor: case eok_pointer_add: case eok_pointer_subtract:
    case eok_pointer_difference: case eok_eq: case eok_ne: case eok_gt: case eok_lt: case eok_ge:
    case eok_le: case eok_assign: case eok_add_assign: case eok_subtract_assign:
    case eok_multiply_assign: case eok_divide_assign: case eok_remainder_assign:
    case eok_shift_left_assign: case eok_shift_right_assign: case eok_and_assign: case eok_or_assign:
    case eok_xor_assign: case eok_pointer_add_assign: case eok_pointer_subtract_assign:
    case eok_block_assign: case eok_land: case eok_lor: case eok_vector_subscript: case eok_subscript:
    case eok_comma: case eok_dot_field: case eok_points_to_field: case eok_question: case eok_call:
    case eok_va_start: case eok_va_arg: case eok_va_end: case eok_va_copy: case eok_va_start_single_arg:
      return true;
    default:
      return false;
  }
}

// C++ lets a conditional, a comma, an assignment and a prefix increment
// designate an object; the translator reads them only as values.
bool yields_object_in_cplusplus_only(const il_expr_node* e) {
  if (!e || e->kind != enk_operation || !expr_is_glvalue(e)) return false;
  switch (e->operation.op) {
    case eok_question: case eok_comma: case eok_assign: case eok_add_assign: case eok_subtract_assign:
    case eok_multiply_assign: case eok_divide_assign: case eok_remainder_assign:
    case eok_shift_left_assign: case eok_shift_right_assign: case eok_and_assign: case eok_or_assign:
    case eok_xor_assign: case eok_pointer_add_assign: case eok_pointer_subtract_assign:
    case eok_pre_increment: case eok_pre_decrement:
      return true;
    default:
      return false;
  }
}

// Operators that use their first operand as an object, not its value.
bool uses_first_operand_as_object(int op) {
  switch (op) {
    case eok_address_of: case eok_reference: case eok_assign: case eok_add_assign:
    case eok_subtract_assign: case eok_multiply_assign: case eok_divide_assign: case eok_remainder_assign:
    case eok_shift_left_assign: case eok_shift_right_assign: case eok_and_assign: case eok_or_assign:
    case eok_xor_assign: case eok_pointer_add_assign: case eok_pointer_subtract_assign:
    case eok_pre_increment: case eok_pre_decrement: case eok_post_increment: case eok_post_decrement:
    case eok_dot_field: case eok_block_assign:
      return true;
    default:
      return false;
  }
}

void lower_operation(il_expr_node* e) {
  const int op = e->operation.op;
  il_expr_node* first = first_operand(e);
  if (uses_first_operand_as_object(op) && yields_object_in_cplusplus_only(first))
    not_lowered("conditional, comma and assignment expressions used as objects");
  if (op == eok_reference) {
    // Binding a reference: the object's address.
    e->operation.op = eok_address_of;
    if (il_type* referred = skip_typerefs(e->type); referred && referred->kind == tk_pointer)
      e->type = make_pointer_type(referred->pointer.pointee);
    return;
  }
  if (op == eok_ref_indirect) {
    e->operation.op = eok_indirect;
    return;
  }
  if (op == eok_dot_member_call || op == eok_points_to_member_call) {
    // The object's address is the first argument.
    il_expr_node* callee = first;
    il_expr_node* object = callee ? callee->next : nullptr;
    if (!object) not_lowered("member function calls without an object");
    if (op == eok_dot_member_call) {
      il_expr_node* rest = object->next;
      object->next = nullptr;
      il_expr_node* address = make_address_of_node(object);
      address->next = rest;
      callee->next = address;
    }
    e->operation.op = eok_call;
    return;
  }
  if (!operation_translatable(op)) not_lowered(std::string("\"") + operator_kind_texts[op] + "\" operations");
}

void expr_post(il_expr_node* e, traversal_control*) {
  switch (e->kind) {
    case enk_operation:
      lower_operation(e);
      break;
    case enk_condition:
      not_lowered("conditions that declare variables");
    case enk_constant:
    case enk_variable:
    case enk_field:
    case enk_routine:
    case enk_statement:
    case enk_runtime_sizeof:
    case enk_vla_dealloc:
    case enk_reuse_value:
    case enk_object_lifetime:
      break;
    case enk_temp_init:
      check_type(e->type);
      break;
    default:
      not_lowered(std::string(expr_node_kind_names[e->kind]) + " expressions");
  }
  if (e->kind != enk_routine) check_type(e->type);
}

void statement_pre(il_statement* s, traversal_control*) {
  switch (s->kind) {
    case stmk_range_based_for:
      not_lowered("range-based for statements");
    case stmk_for_each:
      not_lowered("for each statements");
    case stmk_try_block:
    case stmk_microsoft_try:
      not_lowered("try blocks");
    default:
      return;
  }
}

void dynamic_init_pre(il_dynamic_init* d, traversal_control*) {
  switch (d->init_kind) {
    case dik_none:
    case dik_constant:
    case dik_expression:
    case dik_nonconstant_aggregate:
      break;
    default:
      not_lowered("constructor initializations");
  }
  if (d->variable) check_type(d->variable->type);
}

void constant_pre(il_constant* c, traversal_control*) {
  if (c->kind == ck_ptr_to_member) not_lowered("pointers to members");
}

traversal_control lowering_control() {
  traversal_control block;
  clear_traversal_control(&block);
  block.expr_post_hook = expr_post;
  block.statement_pre_hook = statement_pre;
  block.dynamic_init_pre_hook = dynamic_init_pre;
  block.constant_pre_hook = constant_pre;
  return block;
}

}  // namespace

namespace {

// The variables of a routine's scopes: their types, and the local statics'
// initializers.
void lower_local_variables(il_scope* scope) {
  check_nesting_depth("block");
  for (il_variable* v = scope->automatic_variables; v; v = v->next) check_type(v->type);
  for (il_variable* v = scope->variables; v; v = v->next) lower_static_variable(v);
  for (il_scope* nested = scope->nested_scopes; nested; nested = nested->next) lower_local_variables(nested);
}

}  // namespace

void lower_routine_body(il_routine* routine) {
  if (!routine || routine->region == 0) return;
  il_scope* scope = scope_of_region(routine->region);
  if (!scope || !scope->body) return;
  // What a constructor initializes before its body and a destructor
  // destroys after it.
  if (scope->constructor_inits) not_lowered("constructor initializer and destructor lists");
  for (il_variable* p = scope->parameters; p; p = p->next) check_type(p->type);
  lower_local_variables(scope);
  const il_type* type = skip_typerefs(routine->type);
  if (type && type->kind == tk_routine) check_type(type->routine.return_type);
  traversal_control block = lowering_control();
  traverse_statement(scope->body, &block);
}

namespace {

// A dynamic initializer that folds to a constant (a reference bound to an
// object of static storage, an address computed from one) becomes the
// variable's constant initializer.
void fold_static_initializer(il_variable* v) {
  auto* d = static_cast<il_dynamic_init*>(v->init_value);
  if (!d) return;
  if (d->init_kind == dik_constant && d->value) {
    v->init_kind = 1;
    v->init_value = d->value;
    return;
  }
  if (d->init_kind != dik_expression || !d->value) return;
  auto* e = static_cast<il_expr_node*>(d->value);
  traversal_control block = lowering_control();
  traverse_expr(e, &block);
  il_constant* c = alloc_constant_in_file_scope(ck_error);
  if (!fold_expression_to_constant(e, c, 0) || c->kind == ck_error) return;
  v->init_kind = 1;
  v->init_value = c;
}

}  // namespace

void lower_static_variable(il_variable* v) {
  check_type(v->type);
  // A static data member defined in this unit is an external definition.
  if (entity_is_class_member(&v->header) && v->sclass == sc_extern && (v->variable_flags[6] & vf6_defined))
    v->sclass = sc_unspecified;
  if (v->init_kind == 2) fold_static_initializer(v);
  if (v->init_kind == 2) not_lowered("dynamic initialization of variables of static storage");
  if (v->init_kind == 4) not_lowered("dynamic initialization of local static variables");
  if (v->init_kind == 1 && v->init_value) {
    traversal_control block = lowering_control();
    traverse_constant(static_cast<il_constant*>(v->init_value), &block);
  }
}

namespace {

// The routine types that already have their "this" parameter first.
std::unordered_set<const il_routine_type_supplement*> types_with_this;

// A non-static member function takes its object's address as its first
// parameter, in its type and in its scope.
void add_this_parameter(il_routine* r) {
  il_type* type = skip_typerefs(r->type);
  if (!type || type->kind != tk_routine) return;
  il_routine_type_supplement* sup = type->routine.routine_supplement;
  if (!sup || !sup->this_class) return;
  if (types_with_this.insert(sup).second) {
    il_type* this_type = this_pointer_type(type);
    if (!this_type) not_lowered("member functions of this class");
    il_param_type* p = make_param_type(this_type);
    p->next = sup->first_param;
    sup->first_param = p;
  }
  il_scope* scope = r->region ? scope_of_region(r->region) : nullptr;
  il_variable* self = scope ? scope->this_parameter : nullptr;
  if (self && scope->parameters != self) {
    self->next = scope->parameters;
    scope->parameters = self;
  }
}

}  // namespace

void lower_scope_code(il_scope* file_scope) {
  types_with_this.clear();
  // Names first: they are made from the types as written.
  for (il_routine* r = file_scope->routines; r; r = r->next) mangle_routine_name(r);
  for (il_variable* v = file_scope->variables; v; v = v->next) mangle_variable_name(v);
  for (il_routine* r = file_scope->routines; r; r = r->next) add_this_parameter(r);
  for (il_variable* v = file_scope->variables; v; v = v->next) lower_static_variable(v);
  for (il_routine* r = file_scope->routines; r; r = r->next) {
    // Every unit that uses an inline function or a template instance
    // defines it: the copies are weak, so that the linker keeps one.
    const bool vague = (r->routine_flags[1] & rf1_inline) || (r->routine_flags[6] & rf6_template_instance);
    if (vague && r->sclass != sc_static && r->region)
      r->routine_flags[13] |= rf13_weak;
    lower_routine_body(r);
  }
}
