/*
 * Answers yes-or-no questions about expression trees, constants, dynamic initializations and
 * statements. Most public scans follow one path: a setup function clears a traversal_control and
 * installs hooks, the traversal calls them node by node, and the wrapper returns the result word.
 * A hook that sees what it looks for calls found(); one that sets skip keeps the operands of that
 * node out of the scan. The answers also depend on global state such as fe_settings, type_modes
 * and current_function_scope, and the noexcept-style queries switch the exceptions setting on for
 * the length of one scan. The remaining functions follow links by hand, set reference marks, or
 * rewrite a statement in place while keeping its position in the list.
 */
#include "cfe/il/expr_queries.h"

#include "cfe/driver/fe_settings.h"
#include "cfe/driver/trans_unit.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_traverse.h"
#include "cfe/il/il_types.h"
#include "cfe/il/needed_marking.h"
#include "cfe/il/scope_lists.h"
#include "cfe/lower/lowering.h"
#include "cfe/names/scope_stack.h"
#include "cfe/types/class_layout.h"
#include "cfe/types/conversions.h"
#include "cfe/types/types.h"

namespace {

// hook_data words of the scans.
enum { hd_second_output = 0, hd_temporaries_allowed = 1, hd_as_written = 2 };

// Records the hit that the wrapper later returns, and raises stop with it because nothing met
// afterwards can change a non-zero answer.
void found(traversal_control* b) {
  b->result = 1;
  b->stop = 1;
}

bool is_class_kind(const il_type* t) {
  return t && (t->kind == tk_class || t->kind == tk_struct || t->kind == tk_union);
}

// Typerefs are skipped first, so a typedef answers as the type it names. A template parameter
// counts as well, because the class it will stand for is not known yet; null and other non-class
// types give false.
bool polymorphic_or_dependent(const il_type* type) {
  const il_type* t = skip_typerefs(type);
  if (t && t->kind == tk_template_param) return true;
  if (!is_class_kind(t)) return false;
  return (t->class_part.class_flags[ccf_class] & 0x08) ||
         (t->class_part.class_flags[ccf_dependent] & 0x80);
}

bool dependent_class_or_param(const il_type* type) {
  const il_type* t = skip_typerefs(type);
  return t && (t->kind == tk_template_param ||
               (is_class_kind(t) && (t->class_part.class_flags[ccf_dependent] & 0x80)));
}

bool vlas_enabled() { return fe_settings.sw[opt_vla] != 0; }

// C99 floating constant-expression rule.
bool c99_rule() {
  bool c = !type_modes.cplusplus;
  if (!c || fe_settings.std_version < 199901) return false;
  // With several translation units, outside lowering, an stdc_fenv_access_state of stdc_off turns
  // the rule off. A C compilation at 199901 with a single unit skips this test and gets true.
  if (type_modes.multi_unit && !lowering_in_progress && stdc_fenv_access_state == stdc_off)
    return false;
  return true;
}

bool floating_class(int operand_class) {
  return operand_class == tk_float || operand_class == tk_imaginary ||
         operand_class == tk_complex;
}

// The operation test of the constant scan: 1 not constant, 0 no answer;
// *second set for operations that need a run-time step; *no_descent for
// operations whose operands must not be scanned.
int operation_not_constant(il_expr_node* e, bool* second, bool* no_descent) {
  // The switch settles single operators and the range tests below it catch whole families. The
  // casts that are listed return their own answer directly, so they never reach the ranges.
  int op = e->operation.op;
  il_expr_node* first = first_operand(e);
  switch (op) {
    case eok_cast:
      // Either side being floating is enough: under the C99 rule a cast of 2.5 to int has an
      // integer type, but its operand is floating, so the answer is 1.
      return c99_rule() && (is_floating_point_type(e->type) ||
                            (first && is_floating_point_type(first->type)));
    case eok_lvalue_cast:
    case eok_refcast:
    case eok_lvadj:
      // A cast to a variable-length array type depends on a bound computed at run time.
      return vlas_enabled() && array_type_is_variable_length(e->type, nullptr);
    case eok_dynamic_cast: return is_template_param_type(e->type);
    case eok_ref_dynamic_cast: return first && polymorphic_or_dependent(first->type);
    case eok_box: case eok_hbox: case eok_unbox: case eok_unbox_lvalue:
    case eok_post_increment: case eok_post_decrement: case eok_pre_increment:
    case eok_pre_decrement:
      return 1;
    case eok_dot_vacuous_destructor_call:
    case eok_points_to_vacuous_destructor_call:
    case eok_assume:
      *second = true;
      return 0;
    case eok_noexcept:
      *no_descent = true;
      // The operand of noexcept is not evaluated, so a call inside it must not make the whole
      // expression non-constant.
      return 0;
    case eok_negate: case eok_add: case eok_subtract: case eok_multiply: case eok_divide:
    case eok_eq: case eok_ne: case eok_gt: case eok_lt: case eok_ge: case eok_le:
    case eok_min: case eok_max:
      // The operand class is tested, not the result type, because a comparison such as 1.0 < 2.0
      // works on floating values without having a floating result.
      return c99_rule() && floating_class(e->operation.operand_class);
    default:
      break;
  }
  // These three tests rely on the order of the operator enumeration: an operator inserted between
  // the two ends of a range becomes non-constant without any change here.
  if (op >= eok_assign && op <= eok_block_assign) return 1;
  if (op >= eok_call && op <= eok_points_to_pm_call) return 1;
  if (op >= eok_va_start && op <= eok_va_copy) return 1;
  return 0;
}

bool designates_volatile_object(const il_expr_node* e) {
  return expr_is_glvalue(e) && (get_type_qualifiers(e->type, 0) & tq_volatile);
}

// A case has three ways out. found() settles the scan, skip keeps unevaluated operands out of it,
// and break goes on to the volatile and dependent-type tests after the switch, which apply to all
// kinds that get that far.
void constant_expr_hook(il_expr_node* e, traversal_control* b) {
  switch (e->kind) {
    case enk_error: case enk_new_delete: case enk_lambda: case enk_gcnew: case enk_throw:
    case enk_condition: case enk_statement: case enk_result_of_overriding_function:
      found(b);
      return;
    case enk_operation: {
      bool second = false, no_descent = false;
      if (operation_not_constant(e, &second, &no_descent)) {
        found(b);
        return;
      }
      if (second) b->hook_data[hd_second_output] = 1;
      if (no_descent) {
        b->skip = 1;
        return;
      }
      break;
    }
    case enk_constant:
      if (e->constant->kind == ck_error) {
        found(b);
        return;
      }
      if (e->constant->flags4 & 0x04) b->hook_data[hd_second_output] = 1;
      break;
    case enk_temp_init:
      // A temporary is a hit unless the caller allowed it, which only
      // scan_dynamic_init_with_constant_hooks can do.
      if (!b->hook_data[hd_temporaries_allowed]) {
        found(b);
        return;
      }
      break;
    case enk_typeid:
      // For a polymorphic class typeid evaluates its operand to find the dynamic type; for other
      // types the static type answers.
      if (e->typeid_part.expression && polymorphic_or_dependent(e->typeid_part.expression->type)) {
        found(b);
        return;
      }
      break;
    case enk_runtime_sizeof: {
      auto* operand = static_cast<il_expr_node*>(e->size_query.operand);
      // sizeof has a run-time value only for a variable-length array. In other cases the operand
      // is unevaluated and is skipped. The operand is used as an expression only when operand_kind
      // is zero, so that test must come before the type is read.
      if (!e->size_query.operand_kind && operand && vlas_enabled() &&
          array_type_is_variable_length(operand->type, nullptr)) {
        found(b);
        return;
      }
      b->skip = 1;
      return;
    }
    case enk_sizeof_pack:
    case enk_alignof:
      b->skip = 1;
      return;
    case enk_lowered_eh_construct:
      if (e->eh_sub_kind > 1) {
        found(b);
        return;
      }
      break;
    default:
      break;
  }
  // Reading a volatile object is a side effect, so a glvalue of volatile type is a hit whatever
  // its node kind.
  if (designates_volatile_object(e)) {
    found(b);
    return;
  }
  // An operation that yields a value of a dependent class or template parameter type cannot be
  // judged before the type is known, so it counts as not constant.
  if (dependent_class_or_param(e->type) && e->kind == enk_operation && !expr_is_glvalue(e))
    found(b);
}

// Looks into template parameter constants by form. Forms 7, 10 and 13 are not descended into. Form
// 6 holds a type and is descended into only if that is a variable-length array with no
// second_operand; with vlas_enabled() false it is skipped every time.
void constant_constant_hook(il_constant* c, traversal_control* b) {
  if (c->kind == ck_error) {
    found(b);
    return;
  }
  if (c->kind != ck_template_param) return;
  int form = c->template_param.form;
  if (form == 7 || form == 10 || form == 13) {
    b->skip = 1;
  } else if (form == 6) {
    auto* type = static_cast<il_type*>(c->template_param.operand);
    bool vla_without_expression = vlas_enabled() && type &&
                                  array_type_is_variable_length(type, nullptr) &&
                                  !c->template_param.second_operand;
    if (!vla_without_expression) b->skip = 1;
  }
}

// An initialization that has a routine attached or runs a constructor needs code at run time, and
// an error constant has no value to offer, so each of them is a hit.
void constant_init_hook(il_dynamic_init* d, traversal_control* b) {
  bool error_constant = d->init_kind == dik_constant && d->value &&
                        static_cast<il_constant*>(d->value)->kind == ck_error;
  if (d->routine || (d->variable && (d->variable->variable_flags[4] & 0x08)) ||
      d->init_kind == dik_constructor || error_constant)
    found(b);
}

void constant_hooks(traversal_control* b) {
  clear_traversal_control(b);
  b->expr_pre_hook = constant_expr_hook;
  b->constant_pre_hook = constant_constant_hook;
  b->dynamic_init_pre_hook = constant_init_hook;
  b->visit_template_param_constants = true;
}

// second_output is written on hit and miss alike, as 0 or 1, so callers need not preset it.
int finish_scan(traversal_control& b, int* second_output) {
  if (second_output) *second_output = b.hook_data[hd_second_output] != 0;
  return static_cast<int>(b.result);
}

// --- Throwing ----------------------------------------------------------------------------

bool routine_known_not_to_throw(const il_routine* r) {
  // With exceptions disabled even a null routine passes; with them enabled a null routine counts
  // as one that may throw.
  if (!fe_settings.sw[opt_exceptions]) return true;
  return r && routine_type_is_nothrow(r->type);
}

bool routine_type_known_not_to_throw(const il_type* t) {
  if (!fe_settings.sw[opt_exceptions]) return true;
  return t && routine_type_is_nothrow(t);
}

// Peels address-of, indirection, casts and parentheses until a routine or a member-function
// constant appears. For a callee written (*&f), it passes the parentheses, the indirection and the
// address-of, and returns f. A callee held in a variable gives null, and the caller must then
// judge by type.
il_routine* routine_designated_by(const il_expr_node* callee) {
  for (const il_expr_node* e = callee; e;) {
    if (e->kind == enk_routine) return e->routine;
    if (e->kind == enk_constant && e->constant->kind == ck_ptr_to_member &&
        (e->constant->ptr_to_member_flags & 0x02))
      return static_cast<il_routine*>(e->constant->ptr_to_member.member);
    if (e->kind == enk_operation &&
        (e->operation.op == eok_address_of || e->operation.op == eok_indirect ||
         is_cast_node(e) || e->operation.op == eok_parens))
      e = first_operand(e);
    else
      return nullptr;
  }
  return nullptr;
}

// Returning without found() or skip leaves the operands in the scan, so in f(g()) a non-throwing f
// does not hide a throwing g.
void throw_expr_hook(il_expr_node* e, traversal_control* b) {
  switch (e->kind) {
    case enk_error: case enk_lambda: case enk_throw: case enk_statement:
    case enk_result_of_overriding_function:
      found(b);
      return;
    case enk_runtime_sizeof: case enk_sizeof_pack: case enk_alignof:
      // The operands of these size and alignment queries are not evaluated, so nothing inside them
      // can throw.
      b->skip = 1;
      return;
    case enk_typeid: {
      // Only a null pointer indirected throws: "typeid(*p)", not a named
      // object or a reference.
      const il_expr_node* object = e->typeid_part.expression;
      if (object && polymorphic_or_dependent(object->type)) {
        // Parentheses are removed so that typeid((*p)) is recognized as an indirection just like
        // typeid(*p).
        object = without_parens(object);
        if (dependent_class_or_param(object->type) ||
            (object->kind == enk_operation && object->operation.op == eok_indirect))
          found(b);
      }
      return;
    }
    case enk_new_delete: {
      il_new_delete_supplement* s = e->new_delete;
      // For the source's answer a deallocation function is noexcept, as
      // declared or not: a delete throws through its destructor alone.
      if (s && !(s->flags & 0x01) && b->hook_data[hd_as_written]) return;
      if (!s || !routine_known_not_to_throw(s->routine)) found(b);
      return;
    }
    case enk_operation: {
      int op = e->operation.op;
      // A failed dynamic_cast to a reference throws std::bad_cast, while the pointer form yields
      // null and needs no case here.
      if (op == eok_ref_dynamic_cast) {
        found(b);
        return;
      }
      if (op >= eok_call && op <= eok_points_to_pm_call) {
        il_expr_node* callee = first_operand(e);
        // The callee is judged by the best information there is: the routine itself if it can be
        // named, else the function type behind a pointer, else the member type of a pointer to
        // member. A callee that fits none of these is assumed to throw.
        if (il_routine* r = routine_designated_by(callee)) {
          if (!routine_known_not_to_throw(r)) found(b);
        } else if (callee && is_pointer_type(callee->type) &&
                   is_routine_type(pointed_to_type(callee->type))) {
          if (!routine_type_known_not_to_throw(skip_typerefs(pointed_to_type(callee->type))))
            found(b);
        } else if (const il_type* pm = callee ? skip_typerefs(callee->type) : nullptr;
                   pm && is_ptr_to_member_type(pm) && is_routine_type(pm->ptr_to_member.member_type)) {
          // Through a pointer to a member function: by its type's noexcept.
          if (!routine_type_known_not_to_throw(skip_typerefs(pm->ptr_to_member.member_type))) found(b);
        } else {
          found(b);
        }
      }
      return;
    }
    default:
      return;
  }
}

void throw_constant_hook(il_constant* c, traversal_control* b) {
  // What a template parameter constant will become is unknown here, so it is taken as possibly
  // throwing.
  if (c->kind == ck_error || c->kind == ck_template_param) found(b);
}

// An initialization can carry a routine and a constructor at once, and both must be known not to
// throw. A constructor initialization without a constructor entry counts as throwing.
void throw_init_hook(il_dynamic_init* d, traversal_control* b) {
  if (d->routine && !routine_known_not_to_throw(d->routine)) {
    found(b);
  } else if (d->init_kind == dik_constructor) {
    auto* ctor = static_cast<il_routine*>(d->value);
    if (!ctor || !routine_known_not_to_throw(ctor)) found(b);
  }
}

void throw_hooks(traversal_control* b) {
  clear_traversal_control(b);
  b->expr_pre_hook = throw_expr_hook;
  b->constant_pre_hook = throw_constant_hook;
  b->dynamic_init_pre_hook = throw_init_hook;
}

// --- Dependence and errors ----------------------------------------------------------------

void dependent_type_hook(il_type* t, traversal_control* b) {
  const il_type* s = skip_typerefs(t);
  if (s && (s->type_flags & tf_dependent)) found(b);
}

// Covers a member routine whose own type has no this_class and so does not lead to its class. The
// class is found through the parent scope instead, and a dependent class there makes the reference
// dependent.
void dependent_expr_hook(il_expr_node* e, traversal_control* b) {
  if (e->kind != enk_routine || !e->routine) return;
  il_routine* r = e->routine;
  if (!entity_is_class_member(&r->header)) return;
  const il_type* rt = skip_typerefs(r->type);
  il_routine_type_supplement* s = rt ? rt->routine.routine_supplement : nullptr;
  il_scope* parent = r->header.parent_scope;
  auto* cls = parent && parent->kind == sck_class_struct_union
                  ? static_cast<il_type*>(parent->associated_entity)
                  : nullptr;
  if (s && !s->this_class && cls && (cls->class_part.class_flags[ccf_dependent] & 0x80))
    found(b);
}

void dependent_constant_hook(il_constant* c, traversal_control* b) {
  if (c->kind == ck_template_param) {
    found(b);
    return;
  }
  // Only constants that are built from other initializers or constants are worth descending into;
  // the rest are skipped.
  if (c->kind != ck_dynamic_init && c->kind != ck_aggregate && c->kind != ck_init_repeat)
    b->skip = 1;
}

void dependence_hooks(traversal_control* b) {
  clear_traversal_control(b);
  b->type_hook = dependent_type_hook;
  b->expr_pre_hook = dependent_expr_hook;
  b->constant_pre_hook = dependent_constant_hook;
  b->visit_constants = true;
}

// Walks down pointers, arrays, member pointers, typerefs and return types in a loop and recurses
// only for parameters. For a pointer to a function with parameters (int, error type), it steps
// from the pointer to the routine and finds the error in the second parameter. Classes are not
// opened, and a chain of 10000 steps or more ends with false.
bool type_contains_error(const il_type* type) {
  for (int guard = 0; type && guard < 10000; ++guard) {
    switch (type->kind) {
      case tk_error: return true;
      case tk_typeref: type = type->typeref.referenced_type; break;
      case tk_pointer: type = type->pointer.pointee; break;
      case tk_array: type = type->array.element_type; break;
      case tk_ptr_to_member: type = type->ptr_to_member.member_type; break;
      case tk_routine: {
        const il_routine_type_supplement* s = type->routine.routine_supplement;
        for (const il_param_type* p = s ? s->first_param : nullptr; p; p = p->next)
          if (type_contains_error(p->type)) return true;
        type = type->routine.return_type;
        break;
      }
      default: return false;
    }
  }
  return false;
}

void error_type_hook(il_type* t, traversal_control* b) {
  if (type_contains_error(t)) found(b);
}
void error_expr_hook(il_expr_node* e, traversal_control* b) {
  if (e->kind == enk_error) found(b);
}
void error_constant_hook(il_constant* c, traversal_control* b) {
  if (c->kind == ck_error) found(b);
}

void error_hooks(traversal_control* b) {
  clear_traversal_control(b);
  b->type_hook = error_type_hook;
  b->expr_pre_hook = error_expr_hook;
  b->constant_pre_hook = error_constant_hook;
  b->visit_constants = true;
  b->visit_template_param_constants = true;
}

// --- Others --------------------------------------------------------------------------------

void local_variable_hook(il_expr_node* e, traversal_control* b) {
  // Local is decided by where the entry is allocated: a variable outside the file-scope region is
  // a hit.
  if (e->kind == enk_variable && e->variable && !il_in_file_scope_region(e->variable)) found(b);
}

void statement_expression_hook(il_expr_node* e, traversal_control* b) {
  if (e->kind == enk_statement) found(b);
}

bool routine_marked(const il_routine* r, uint8_t marks) {
  return r && (r->routine_flags[3] & marks);
}

void unmarked_expr_hook(il_expr_node* e, traversal_control* b) {
  if (e->kind != enk_operation) return;
  int op = e->operation.op;
  if (op < eok_call || op > eok_points_to_pm_call) return;
  // The mask 0x38 joins the 0x20 and 0x18 tested separately for initializations, so any one of the
  // three bits satisfies a call. A routine marked with 0x20 alone passes here but not as a
  // constructor. A callee that cannot be resolved is null and counts as unmarked.
  if (!routine_marked(routine_designated_by(first_operand(e)), 0x38)) found(b);
}

void unmarked_init_hook(il_dynamic_init* d, traversal_control* b) {
  if (d->routine && !routine_marked(d->routine, 0x20)) {
    found(b);
  } else if (d->init_kind == dik_constructor &&
             !routine_marked(static_cast<il_routine*>(d->value), 0x18)) {
    found(b);
  }
}

// One non-null point on the designated-object path is enough. A variable counts as an object only
// when it is a glvalue; as a loaded value only the current this parameter counts. Extern variables
// and routines do not count.
void nonnull_hook(il_expr_node* e, traversal_control* b) {
  switch (e->kind) {
    case enk_variable: {
      il_variable* v = e->variable;
      if (v && expr_is_glvalue(e) && v->sclass != sc_extern && !(v->variable_flags[0] & 0x01))
        found(b);
      else if (v && current_function_scope && current_function_scope->this_parameter == v)
        found(b);
      return;
    }
    case enk_routine: {
      il_routine* r = e->routine;
      if (r && r->sclass != sc_extern && !(r->routine_flags[7] & 0x40)) found(b);
      return;
    }
    case enk_address_of_ellipsis:
      found(b);
      return;
    case enk_constant: {
      il_constant* c = e->constant;
      if (!expr_is_glvalue(e) && c->kind == ck_integer && c->integer_value.low() != 0)
        found(b);
      else if (c->kind == ck_address && c->address.base_kind != abk_expression)
        found(b);
      return;
    }
    case enk_operation: {
      int op = e->operation.op;
      if (op == eok_dot_field || op == eok_points_to_field) {
        il_expr_node* member = second_operand(e);
        // A member at a non-zero offset is a hit whatever the object pointer is: with b at byte 4,
        // p->b answers yes without anything known about p. A member at offset 0 leaves the
        // question to the rest of the path.
        if (member && member->kind == enk_field && member->field &&
            (member->field->byte_offset != 0 || member->field->bit_offset != 0))
          found(b);
      }
      return;
    }
    default:
      return;
  }
}

// Never calls found(), so that marking goes on along the whole path instead of ending at the first
// entry.
void address_taken_hook(il_expr_node* e, traversal_control*) {
  // A variable reached as a value is only loaded: the pointer of `&p[0]`
  // or `&*p` keeps its place in a register.
  if (e->kind == enk_variable && e->variable && expr_is_glvalue(e))
    mark_variable_address_taken(e->variable);
  else if (e->kind == enk_routine && e->routine)
    e->routine->routine_flags[0] |= rf0_address_taken;
}

// The control block starts uninitialized, so setup must clear it before installing hooks. A null
// expression answers 0, that is, nothing found.
template <typename Setup>
int run_expr_scan(il_expr_node* e, Setup setup) {
  if (!e) return 0;
  traversal_control b;
  setup(&b);
  traverse_expr(e, &b);
  return static_cast<int>(b.result);
}

}  // namespace

// --- Scans -------------------------------------------------------------------------------------

int scan_expr_with_constant_hooks(il_expr_node* expr, int* second_output) {
  traversal_control b;
  constant_hooks(&b);
  if (expr) traverse_expr(expr, &b);
  return finish_scan(b, second_output);
}

int scan_statement_with_constant_hooks(il_statement* statement, int* second_output) {
  traversal_control b;
  constant_hooks(&b);
  if (statement) traverse_statement(statement, &b);
  return finish_scan(b, second_output);
}

int scan_dynamic_init_with_constant_hooks(il_dynamic_init* init, bool temporaries_allowed,
                                          int* second_output) {
  traversal_control b;
  constant_hooks(&b);
  // This must follow constant_hooks, which starts by clearing the control block.
  b.hook_data[hd_temporaries_allowed] = temporaries_allowed;
  if (init) traverse_dynamic_init(&b, init);
  return finish_scan(b, second_output);
}

// Outside address mode this is the constant scan with its answer inverted. In address mode it
// checks for an address that is fixed without loading a pointer: for &a[2] it goes through the
// address-of to the subscript, then accepts the array a and the constant 2. For &a[i] the loaded
// value of i ends at the named-variable test and gives 0.
int expr_designates_object(il_expr_node* e, bool address_mode, bool rvalue) {
  if (!e) return 0;
  if (!address_mode) return scan_expr_with_constant_hooks(e, nullptr) == 0;
  if (e->kind == enk_constant || e->kind == enk_routine) return 1;
  if (expr_is_glvalue(e) && !rvalue) {
    if (e->kind == enk_variable || e->kind == enk_param_ref) return 1;
    if (e->kind != enk_operation) return 0;
    switch (e->operation.op) {
      case eok_indirect:
      case eok_dot_field:
      case eok_points_to_field:
        return expr_designates_object(first_operand(e), true, false);
      case eok_subscript:
      case eok_vector_cond_subscript:
        return expr_designates_object(first_operand(e), true, false) &&
               expr_designates_object(second_operand(e), true, false);
      default:
        return 0;
    }
  }
  if (e->kind == enk_operation &&
      (e->operation.op == eok_address_of || e->operation.op == eok_array_to_pointer)) {
    il_expr_node* operand = first_operand(e);
    return operand && (operand->expr_flags & ef_is_lvalue) &&
           expr_designates_object(operand, true, false);
  }
  // As a value, a variable is accepted only if it has no name; a named one would have to be
  // loaded.
  if (e->kind == enk_variable) return e->variable && !e->variable->header.name;
  return 0;
}

int expr_refers_to_local_variable(il_expr_node* e) {
  return run_expr_scan(e, [](traversal_control* b) {
    clear_traversal_control(b);
    b->expr_pre_hook = local_variable_hook;
    b->visit_constants = true;
    b->visit_template_param_constants = true;
  });
}

int expr_may_throw(il_expr_node* e) {
  if (!fe_settings.sw[opt_exceptions]) return 0;
  return run_expr_scan(e, throw_hooks);
}

int expression_can_throw(il_expr_node* e) {
  // The noexcept operator answers for the source as written: the same with
  // exceptions disabled, where calls are otherwise taken not to throw.
  auto& enabled = fe_settings.sw[opt_exceptions];
  // The setting is global, so there must be no way out between here and the restore, or exceptions
  // would stay enabled for later code.
  const auto saved = enabled;
  enabled = 1;
  int r = run_expr_scan(e, [](traversal_control* b) {
    throw_hooks(b);
    b->hook_data[hd_as_written] = 1;
  });
  enabled = saved;
  return r;
}

int dynamic_init_may_throw(il_dynamic_init* init) {
  if (!fe_settings.sw[opt_exceptions] || !init) return 0;
  traversal_control b;
  throw_hooks(&b);
  traverse_dynamic_init(&b, init);
  return static_cast<int>(b.result);
}

// The switch has to be on before the call, because dynamic_init_may_throw answers 0 at once while
// exceptions are disabled. It is put back before returning.
int dynamic_init_can_throw(il_dynamic_init* init) {
  auto& enabled = fe_settings.sw[opt_exceptions];
  const auto saved = enabled;
  enabled = 1;
  const int r = dynamic_init_may_throw(init);
  enabled = saved;
  return r;
}

int expr_uses_unmarked_routine(il_expr_node* e) {
  return run_expr_scan(e, [](traversal_control* b) {
    clear_traversal_control(b);
    b->expr_pre_hook = unmarked_expr_hook;
    b->dynamic_init_pre_hook = unmarked_init_hook;
  });
}

int expr_contains_statement_expression(il_expr_node* e) {
  // Statement expressions are a GNU extension, so the other modes are spared the traversal.
  if (!type_modes.gnu_c_mode && !type_modes.gnu_cpp_mode) return 0;
  return run_expr_scan(e, [](traversal_control* b) {
    clear_traversal_control(b);
    b->expr_pre_hook = statement_expression_hook;
  });
}

int scan_expr_cpp_hooks(il_expr_node* e) {
  if (!type_modes.cplusplus) return 0;
  return run_expr_scan(e, dependence_hooks);
}

int constant_is_dependent(il_constant* c) {
  if (!type_modes.cplusplus || !c) return 0;
  traversal_control b;
  dependence_hooks(&b);
  // Only the type and constant hooks take part here; the member-routine test is left to expression
  // scans.
  b.expr_pre_hook = nullptr;
  traverse_constant(c, &b);
  return static_cast<int>(b.result);
}

int expr_contains_error(il_expr_node* e) {
  if (!type_modes.cplusplus) return 0;
  return run_expr_scan(e, error_hooks);
}

int constant_contains_error(il_constant* c) {
  if (!type_modes.cplusplus || !c) return 0;
  traversal_control b;
  error_hooks(&b);
  traverse_constant(c, &b);
  return static_cast<int>(b.result);
}

int expr_object_address_known_nonnull(il_expr_node* e) {
  return run_expr_scan(e, [](traversal_control* b) {
    clear_traversal_control(b);
    b->expr_pre_hook = nonnull_hook;
    b->designated_object_only = true;
  });
}

void mark_lvalue_operands_address_taken(il_expr_node* expr) {
  if (!expr || !expr_is_glvalue(expr)) return;
  traversal_control b;
  clear_traversal_control(&b);
  b.expr_pre_hook = address_taken_hook;
  b.designated_object_only = true;
  traverse_expr(expr, &b);
}

// --- Small queries ------------------------------------------------------------------------------

il_field* skip_unnamed_entries(il_field* field) {
  // Unnamed bit fields take no initializer; a named field, or an unnamed
  // field that is not a bit field (the holder of an anonymous member),
  // does.
  for (il_field* f = field; f; f = f->next) {
    bool unnamed_bit_field = !f->header.name && (f->field_flags[1] & ff1_bit_field);
    if (!unnamed_bit_field) return f;
  }
  return nullptr;
}

// A constant can be held directly or wrapped in a constant expression node, and both forms give
// the same result. Null means there is no constant, including for a null initialization.
il_constant* dynamic_init_constant(il_dynamic_init* d) {
  if (!d) return nullptr;
  if (d->init_kind == dik_constant) return static_cast<il_constant*>(d->value);
  if (d->init_kind == dik_expression && d->value) {
    auto* e = static_cast<il_expr_node*>(d->value);
    if (e->kind == enk_constant) return e->constant;
  }
  return nullptr;
}

// A constant can remember the temporary initialization it came from. That inner initialization is
// returned if it is recorded; otherwise the argument comes back unchanged, null included.
il_dynamic_init* unwrap_temp_init_constant(il_dynamic_init* d) {
  il_constant* c = dynamic_init_constant(d);
  if (c && (c->flags4 & 0x10) && c->origin_expression &&
      c->origin_expression->kind == enk_temp_init && c->origin_expression->dynamic_init)
    return c->origin_expression->dynamic_init;
  return d;
}

// Follows nested temporaries until an initialization names its variable. If d holds a generated
// cast around a temp_init whose own initialization has variable v, the cast is peeled, the loop
// moves to the inner initialization and v is returned.
il_variable* initialized_object_of(il_dynamic_init* d) {
  for (int guard = 0; d && guard < 10000; ++guard) {
    if (d->variable) return d->variable;
    if (d->init_kind != dik_expression || !d->value) return nullptr;
    auto* e = static_cast<il_expr_node*>(d->value);
    // Only compiler-generated casts are removed, and only while another cast or the temporary lies
    // beneath; a cast written in the source ends the search with null.
    while (is_cast_node(e) && operation_is_compiler_generated(e) && first_operand(e) &&
           (is_cast_node(first_operand(e)) || first_operand(e)->kind == enk_temp_init))
      e = first_operand(e);
    if (e->kind != enk_temp_init) return nullptr;
    d = e->dynamic_init;
  }
  return nullptr;
}

bool dynamic_init_is_error(const il_dynamic_init* d) {
  if (!d) return false;
  if (d->init_kind == dik_constant)
    return d->value && static_cast<const il_constant*>(d->value)->kind == ck_error;
  if (d->init_kind == dik_expression)
    return d->value && static_cast<const il_expr_node*>(d->value)->kind == enk_error;
  return false;
}

// The node is read without a null test, and the operation part without a look at the kind, so the
// caller must pass a node for which that part is meaningful.
bool is_unflagged_expr_node(const il_expr_node* node) {
  return !(node->operation.operation_flags & 0xC0) && !(node->operation.byte & 0x01);
}

void mark_routine_referenced(il_routine* routine, bool /*already*/, bool /*instantiate*/) {
  if (!routine) return;
  routine->header.flags1 |= ehf1_referenced;
  il_scope* parent = routine->header.parent_scope;
  if (entity_is_class_member(&routine->header) && parent &&
      parent->kind == sck_class_struct_union && parent->associated_entity)
    static_cast<il_type*>(parent->associated_entity)->header.flags1 |= ehf1_referenced;
}

void mark_routine_referenced(il_routine* routine) { mark_routine_referenced(routine, false, true); }

void remark_routine_body_once(il_routine* r) {
  // A flag of its own: bit 1 of the third byte says the routine is defined.
  if (r->routine_flags[2] & 0x08) return;
  // The flag is set before the call, so a nested request for the same routine returns at once.
  r->routine_flags[2] |= 0x08;
  remark_routine_body(r);
}

// --- Statement rewriting -------------------------------------------------------------------------

void copy_statement_contents(il_statement* to, const il_statement* from) {
  il_statement* next = to->next;
  uint8_t kept = to->statement_flags & 0x01;
  *to = *from;
  to->next = next;
  to->statement_flags = static_cast<uint8_t>((to->statement_flags & ~0x01) | kept);
  // Labels and block scopes point back at their statement, so these links must move to the copy or
  // they would still lead to the old entry.
  if (to->kind == stmk_label && to->label_part.label) to->label_part.label->statement = to;
  if (to->kind == stmk_block && to->block_part.block && to->block_part.block->scope)
    to->block_part.block->scope->body = to;
}

void wrap_statement_in_block(il_statement* statement, il_statement** moved) {
  // The contents must be copied out before the old entry changes kind, since that reuses it as the
  // block. A list A, S, C stays A, S, C, with S now a block whose only statement is the copy.
  il_statement* inner = make_statement(statement->kind);
  copy_statement_contents(inner, statement);
  inner->next = nullptr;
  il_statement* keep_next = statement->next;
  uint32_t position = statement->position;
  set_statement_kind_part(stmk_block, statement);
  // The expression and attributes now belong to the inner statement; leaving them here would
  // attach them to the block as well.
  statement->expression = nullptr;
  statement->attributes = nullptr;
  statement->block_part.first = inner;
  statement->next = keep_next;
  statement->position = position;
  if (moved) *moved = inner;
}

// Unlike routine_designated_by, this accepts an address constant and does not resolve
// member-function constants. The offset must be 0, as any other address is not the routine itself.
// Of the casts, only eok_cast is looked through.
il_routine* called_routine(const il_expr_node* e) {
  for (int guard = 0; e && guard < 100000; ++guard) {
    if (e->kind == enk_routine) return e->routine;
    if (e->kind == enk_constant && e->constant && e->constant->kind == ck_address &&
        e->constant->address.base_kind == abk_routine && e->constant->address.offset == 0)
      return static_cast<il_routine*>(e->constant->address.base);
    if (e->kind != enk_operation) return nullptr;
    const uint8_t op = e->operation.op;
    if (op != eok_cast && op != eok_parens && op != eok_address_of && op != eok_indirect) return nullptr;
    e = e->operation.operands;
  }
  return nullptr;
}
