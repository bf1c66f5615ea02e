// Implicit member definitions, made at the end of the declarations for the
// members a use needs: the body is built in the member's own function
// scope, with the class's scopes open, as if it had been written.
#include "cfe/decl/implicit_member_defs.h"

#include "cfe/class/inheriting_ctors.h"
#include <functional>
#include <vector>

#include "cfe/class/implicit_members.h"
#include "cfe/class/inheriting_ctors.h"
#include "cfe/class/member_functions.h"
#include "cfe/decl/ctor_initializers.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/expr/assignment_operators.h"
#include "cfe/expr/member_access.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_scope_lists.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_types.h"
#include "cfe/names/scope_contexts.h"
#include "cfe/names/symbols.h"
#include "cfe/operand/addresses.h"
#include "cfe/operand/base_class_casts.h"
#include "cfe/operand/build_operations.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/initialization.h"
#include "cfe/operand/operand.h"
#include "cfe/operand/operand_conversions.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/operand/variable_values.h"
#include "cfe/stmt/function_definitions.h"
#include "cfe/types/target_desc.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

namespace {

// Members whose definitions a use asked for, in the order of the uses,
// with where an out-of-class "= default" defined them (else none).
struct pending_member {
  il_routine* routine;
  // When this is false, definition is just a default-made position, and define_now takes the
  // class's own position instead.
  bool at_definition;
  source_position definition;
};
// Queue shared by the request functions below and by define_pending_implicit_members. Building one
// body can append to it and move its storage, so the walks go by index and entries are copied
// before use.
std::vector<pending_member> pending_members;

// Copy and move assignment both answer true here; takes_rvalue tells them apart afterwards.
bool is_assignment_operator(const il_routine* r) {
  return r->special_kind == sfk_operator && r->special_value.operator_kind == 15;
}

// The routine's first parameter is an rvalue reference: a move.
bool takes_rvalue(const il_routine* r) {
  il_type* t = skip_typerefs(r->type);
  // A type that is not a routine, or a routine without parameters, gives null here and so answers
  // false. Default constructors and destructors therefore count as no move.
  il_param_type* p = t && t->kind == tk_routine ? t->routine.routine_supplement->first_param : nullptr;
  return p && is_rvalue_reference_type(p->type);
}

// "*this".
void make_this_object(il_scope* scope, const source_position* pos, operand* out) {
  make_variable_operand(scope->this_parameter, pos, out, nullptr);
  // This loads the pointer value out of the this parameter; the indirection after it needs that
  // value, not the variable.
  apply_operand_conversions(out, 0);
  make_indirection_operand(out);
  out->position = *pos;
}

// The parameter's referent; an xvalue for a move.
void make_source_object(il_scope* scope, bool move, const source_position* pos, operand* out) {
  make_variable_operand(scope->parameters, pos, out, nullptr);
  // With aoc_keep_lvalue the operand goes on designating the object rather than a value loaded
  // from it, so a base or field can still be selected from it.
  apply_operand_conversions(out, aoc_keep_lvalue);
  if (move) make_operand_xvalue(out);
  out->position = *pos;
}

// One assignment of the body: target from source (both consumed).
il_statement* subobject_assignment(operand* target, operand* source, const source_position* pos) {
  // Picks one of three forms by the target's type: a block copy for arrays, assign_class_object
  // for classes, and a simple assignment for the rest. An assignment that ends in an error operand
  // answers null, which the append function of assignment_statements drops.
  operand result;
  il_type* t = skip_typerefs(target->type);
  if (t && t->kind == tk_array) {
    // The innermost type counts, so for T m[2][3] it is T that is examined. Members whose T needs
    // its assignment operator are split into elements by assignment_statements and arrive here
    // with T as their type, not as arrays.
    il_type* element = skip_typerefs(array_innermost_element_type(t));
    const class_special_info* info = element && is_class_type(element) ? class_special_members(element) : nullptr;
    if (info && !info->trivial_copy_assignment)
      subsystem_not_available("implicit assignments of arrays of class objects with assignment operators of this form");
    // An array of values copied as a whole.
    il_statement* s = make_block_copy_statement(operand_to_expr_node(target), operand_to_expr_node(source));
    s->position = pos->seq;
    return s;
  }
  if (t && is_class_type(t))
    assign_class_object(target, source, pos, true, &result);
  else
    do_simple_assignment(target, source, pos, &result);
  if (operand_is_error(&result)) return nullptr;
  il_statement* s = make_expr_statement(operand_to_expr_node(&result));
  s->position = pos->seq;
  return s;
}

// An array member of class objects with assignment operators: one
// assignment per element, the source and target operands made afresh for
// each by `make` (the member of each object).
bool needs_element_assignments(il_type* type) {
  il_type* t = skip_typerefs(type);
  if (!t || t->kind != tk_array) return false;
  il_type* element = skip_typerefs(array_innermost_element_type(t));
  const class_special_info* info = element && is_class_type(element) ? class_special_members(element) : nullptr;
  // Arrays of non-class elements, and of classes with a trivial copy assignment, answer false and
  // are copied as a block by subobject_assignment.
  return info && !info->trivial_copy_assignment;
}

// The element of the array operand at the index.
void select_element(operand* o, uint64_t index, const source_position* pos) {
  // Turning the array into a pointer and dereferencing it loses the value category, so it is noted
  // first and put back at the end. Without that, the elements of a moved array would be copied.
  const bool xvalue = operand_is_xvalue(o);
  apply_operand_conversions(o, 0);
  // At index 0 the converted pointer already points at the element, so no addition is built. Index
  // 2 gives *(p + 2). On a multidimensional array each call peels off one dimension.
  if (index) {
    operand n, sum;
    make_int_constant_operand(&n, static_cast<int64_t>(index));
    build_binary_operation_simple(&n, o, eok_pointer_add, o->type, &sum, pos);
    *o = sum;
  }
  make_indirection_operand(o);
  if (xvalue) make_operand_xvalue(o);
}

// The element of the array operand at the index variable's value.
void select_element_at(operand* o, il_variable* index, const source_position* pos) {
  const bool xvalue = operand_is_xvalue(o);
  apply_operand_conversions(o, 0);
  operand n, sum;
  make_variable_operand(index, pos, &n, nullptr);
  // Loads the index variable's current value, so that the addition is evaluated afresh on each
  // pass of the loop.
  apply_operand_conversions(&n, 0);
  build_binary_operation_simple(&n, o, eok_pointer_add, o->type, &sum, pos);
  *o = sum;
  make_indirection_operand(o);
  if (xvalue) make_operand_xvalue(o);
}

// A long array: one loop per dimension, "i = 0; while (i < n) (assignment
// of the elements at i, i = i + 1)".
il_statement* element_assignment_loops(const std::function<void(operand*, operand*)>& make,
                                       std::vector<il_variable*>* path, il_type* type, const source_position* pos) {
  // Recurses one dimension at a time, with path holding the index variables of the enclosing
  // loops, outermost first. T m[10][20] gives a loop on i below 10 around a loop on j below 20,
  // whose body assigns m[i][j]. For an array the answer is two linked statements, the start and
  // the loop.
  il_type* a = skip_typerefs(type);
  if (a->kind != tk_array) {
    operand target, source;
    make(&target, &source);
    for (il_variable* index : *path) {
      select_element_at(&target, index, pos);
      select_element_at(&source, index, pos);
    }
    return subobject_assignment(&target, &source, pos);
  }
  const auto size_kind = static_cast<integer_kind>(TARG_SIZE_T_INT_KIND);
  il_type* size = get_integer_type(size_kind);
  il_variable* index = make_temporary_variable(size, false);
  path->push_back(index);
  il_statement* inner = element_assignment_loops(make, path, a->array.element_type, pos);
  path->pop_back();
  // A failed element assignment gives up the loops of every dimension, so the whole member gets no
  // statement.
  if (!inner) return nullptr;
  // The two operands of the comparison are chained through next: the index first, then the element
  // count of this dimension.
  il_expr_node* bound = make_variable_rvalue_node(index);
  bound->next = make_int_constant_node(static_cast<int32_t>(a->array.element_count), size_kind);
  il_expr_node* one = make_variable_rvalue_node(index);
  one->next = make_int_constant_node(1, size_kind);
  // Only the expression of the built statement is kept, so that it can be joined by a comma or
  // wrapped in a statement of its own.
  il_expr_node* step = make_assignment_statement(make_variable_lvalue_node(index),
                                                 make_operation_node(eok_add, size, one))->expression;
  il_statement* body = inner;
  // The innermost body is a single expression statement and becomes "assignment, i = i + 1". An
  // inner dimension comes back as start plus loop, so its next is set and it takes the block form.
  if (inner->kind == stmk_expr && inner->expression && !inner->next) {
    body = make_expr_statement(make_comma_node(inner->expression, step));
  } else {
    // A nested loop: its start, itself, then the step, as one statement.
    body = make_statement(stmk_block);
    body->block_part.first = inner;
    il_statement* last = inner;
    while (last->next) last = last->next;
    last->next = make_expr_statement(step);
  }
  il_statement* loop = make_statement(stmk_while);
  loop->expression = make_operation_node(eok_lt, get_integer_type(ik_int), bound);
  loop->body_only = body;
  // For an inner dimension this start ends up inside the enclosing loop's block, so its index goes
  // back to 0 on every outer pass.
  il_statement* start = make_assignment_statement(make_variable_lvalue_node(index), make_int_constant_node(0, size_kind));
  start->next = loop;
  for (il_statement* t = start; t; t = t->next) t->position = pos->seq;
  body->position = pos->seq;
  return start;
}

// Unrolls the array completely, with path holding the constant indexes chosen so far. T m[2][3]
// gives six assignments, from [0][0], [0][1], [0][2] to [1][2], the last index running fastest.
void element_assignments(const std::function<void(operand*, operand*)>& make, std::vector<uint64_t>* path,
                         il_type* type, const source_position* pos, const std::function<void(il_statement*)>& append) {
  il_type* a = skip_typerefs(type);
  if (a->kind != tk_array) {
    operand target, source;
    // The operands are consumed by each assignment, so every element starts again from the whole
    // member of each object.
    make(&target, &source);
    for (uint64_t index : *path) {
      select_element(&target, index, pos);
      select_element(&source, index, pos);
    }
    append(subobject_assignment(&target, &source, pos));
    return;
  }
  for (uint64_t i = 0; i < a->array.element_count; ++i) {
    path->push_back(i);
    element_assignments(make, path, a->array.element_type, pos, append);
    path->pop_back();
  }
}

// The statements of a copy (or move) assignment operator of the class:
// each direct base's assignment, then each member's, in declaration order.
il_statement* assignment_statements(il_scope* scope, il_type* cls, bool move, const source_position* pos) {
  il_statement* first = nullptr;
  // tail points at the link to fill next, so statements are added in order without walking the
  // list. A null statement leaves it where it was.
  il_statement** tail = &first;
  auto append = [&](il_statement* s) {
    if (!s) return;
    *tail = s;
    tail = &s->next;
  };
  il_class_type_supplement* supplement = cls->class_part.class_supplement;
  for (il_base_class* b = supplement ? supplement->base_classes : nullptr; b; b = b->next) {
    // The list also holds bases that are not direct; those are left to the assignment of the
    // direct base that contains them.
    if (!(b->base_flags & bcf_direct)) continue;
    operand target, source;
    make_this_object(scope, pos, &target);
    make_source_object(scope, false, pos, &source);
    if (!convert_object_to_member_class(&target, b->base, false, pos) ||
        !convert_object_to_member_class(&source, b->base, false, pos))
      continue;
    // Marked after the conversion, so that it is the base subobject that is moved from. The source
    // object itself was made with move false for this reason.
    if (move) make_operand_xvalue(&source);
    append(subobject_assignment(&target, &source, pos));
  }
  for (il_field* f = cls->class_part.first_field; f; f = f->next) {
    if (f->flag_byte & ffb_unnamed) continue;
    // Const and reference members cannot be assigned (reported before).
    if (is_reference_type(f->type) || (get_type_qualifiers(f->type, 0) & tq_const)) continue;
    // Makes both operands for the current field, and can be called repeatedly, once per element of
    // an array. It captures f by reference, so it must not outlive this pass of the loop.
    auto make = [&](operand* target, operand* source) {
      operand self, other;
      make_this_object(scope, pos, &self);
      make_source_object(scope, false, pos, &other);
      select_field_of_object(&self, f, false, target);
      select_field_of_object(&other, f, false, source);
      if (move) make_operand_xvalue(source);
    };
    // Element by element for a small array, in loops for a longer one.
    if (needs_element_assignments(f->type) && array_total_element_count(f->type) <= 64) {
      std::vector<uint64_t> path;
      element_assignments(make, &path, f->type, pos, append);
      continue;
    }
    if (needs_element_assignments(f->type)) {
      std::vector<il_variable*> path;
      il_statement* loops = element_assignment_loops(make, &path, f->type, pos);
      // append links one statement and moves tail to that statement's next, so each one is
      // detached first and its successor saved. The start thus stays ahead of its loop.
      for (il_statement* t = loops; t;) {
        il_statement* next = t->next;
        t->next = nullptr;
        append(t);
        t = next;
      }
      continue;
    }
    operand target, source;
    make(&target, &source);
    if (operand_is_error(&target) || operand_is_error(&source)) continue;
    append(subobject_assignment(&target, &source, pos));
  }
  return first;
}

// "*this" converted to the operator's result type (a reference to the
// class).
il_expr_node* this_result(il_scope* scope, il_routine* r, const source_position* pos) {
  operand self;
  make_this_object(scope, pos, &self);
  il_type* t = skip_typerefs(r->type);
  il_type* result = t && t->kind == tk_routine ? t->routine.return_type : nullptr;
  // With a missing or void result type "*this" is passed on unconverted.
  if (result && !is_void_type(result)) convert_operand_to_type(&self, result, nullptr, nullptr, true, 130, 121);
  return operand_is_error(&self) ? make_error_node() : operand_to_expr_node(&self);
}

// The entry is taken by value because building the body may queue further members and reallocate
// the list it came from. The order matters: class scopes, body scope and expression context are
// opened in turn and closed in reverse.
void define_now(const pending_member m) {
  il_routine* r = m.routine;
  if (r->region) return;  // defined early, for a constant evaluation
  il_type* cls = member_function_class(r);
  if (!cls) return;
  cls = skip_typerefs(cls);
  // What the body cannot do is reported where "= default" asked for it,
  // else at the class.
  source_position pos = m.at_definition ? m.definition : cls->header.position;
  const source_position* at = m.at_definition ? &m.definition : nullptr;
  // The answer is kept so that the reactivation is ended below only if this call began one.
  bool reopened = reactivate_class_scopes(cls);
  il_scope* scope = open_generated_body(r, &pos);
  // The body's expressions get a context of their own, marked evaluated, whatever context the
  // request came from.
  expr_context ctx;
  push_expr_context(&ctx, eck_evaluated);
  il_statement* statements = nullptr;
  il_expr_node* value = nullptr;
  bool move = takes_rvalue(r);
  if (scope && r->special_kind == sfk_constructor) {
    // Inherited constructors are sorted out first, then default ones. What remains is treated as a
    // copy or move constructor, with its first parameter as the source.
    if (il_type* base = inherited_constructor_base(r))
      scope->constructor_inits = build_inheriting_ctor_initializers(r, base, scope->parameters);
    else if (is_default_constructor_routine(r))
      scope->constructor_inits = scan_ctor_initializers(r, false, at);
    else
      scope->constructor_inits = build_copy_ctor_initializers(r, scope->parameters, move, at);
  } else if (scope && r->special_kind == sfk_destructor) {
    // The destructor's list is kept in the same scope field as constructor initializers.
    scope->constructor_inits = build_destructor_list(r);
  } else if (scope && is_assignment_operator(r) && scope->parameters && scope->this_parameter) {
    // Called for its diagnostics alone. The statements are built whatever it answers, and
    // assignment_statements passes over the const and reference members.
    check_implicit_assignment_possible(cls);
    statements = assignment_statements(scope, cls, move, &pos);
    value = this_result(scope, r, &pos);
  }
  pop_expr_context();
  close_generated_body(scope, statements, value, &pos);
  if (reopened) end_class_scope_reactivation();
}

}  // namespace

// Only queues the routine; the body is made later by define_now. Deleted and trivial members are
// turned away, as are routines that are neither implicitly declared nor defaulted.
void define_implicit_member(il_routine* r, const source_position* definition) {
  if (!r || !(r->routine_flags[12] & (rf12_implicitly_declared | rf12_defaulted)) ||
      (r->routine_flags[12] & rf12_deleted) || (r->routine_flags[17] & rf17_trivial))
    return;
  // The flag is set when the routine is queued, not when its body exists, so repeated uses add a
  // single entry.
  if (r->routine_flags[17] & rf17_defined_implicitly) return;
  if (r->special_kind != sfk_constructor && r->special_kind != sfk_destructor && !is_assignment_operator(r)) return;
  r->routine_flags[17] |= rf17_defined_implicitly;
  pending_members.push_back({r, definition != nullptr, definition ? *definition : source_position{}});
}

// Differs from define_implicit_member in that a trivial assignment operator is queued too. Since
// that function turns trivial routines away, its other checks are repeated here for them. Routines
// other than assignment operators are ignored.
void define_named_implicit_member(il_routine* r) {
  if (!r || !is_assignment_operator(r)) return;
  if (!(r->routine_flags[17] & rf17_trivial)) return define_implicit_member(r);
  if (!(r->routine_flags[12] & (rf12_implicitly_declared | rf12_defaulted)) || (r->routine_flags[12] & rf12_deleted) ||
      (r->routine_flags[17] & rf17_defined_implicitly))
    return;
  r->routine_flags[17] |= rf17_defined_implicitly;
  pending_members.push_back({r, false, source_position{}});
}

std::size_t pending_implicit_member_count() { return pending_members.size(); }

// The index must be below pending_implicit_member_count(); it is not checked here.
il_routine* pending_implicit_member_at(std::size_t index, bool* at_definition, source_position* definition) {
  const pending_member& m = pending_members[index];
  *at_definition = m.at_definition;
  *definition = m.definition;
  return m.routine;
}

// Appends without the checks of define_implicit_member and without setting
// rf17_defined_implicitly. Should a routine end up listed twice, define_now passes over it once it
// has a region.
void add_restored_pending_implicit_member(il_routine* routine, bool at_definition, const source_position& definition) {
  pending_members.push_back({routine, at_definition, definition});
}

void define_implicit_member_for_use(il_routine* r) {
  // A use in an unevaluated operand, such as that of sizeof, needs no body and queues nothing.
  if (context_potentially_evaluated()) define_implicit_member(r);
}

bool define_implicit_member_now(il_routine* r) {
  // Null answers false, and a routine that already has its body answers true.
  if (!r || r->region) return r && r->region;
  // Adds nothing if the routine was queued earlier; the search below then finds that older entry.
  // A routine that was turned away has no entry, and the answer is false.
  define_implicit_member(r);
  for (std::size_t n = 0; n < pending_members.size(); ++n)
    if (pending_members[n].routine == r) {
      // Left in the list: it is not defined twice (it has a body then).
      define_now(pending_members[n]);
      break;
    }
  return r->region != 0;
}

// Answers true if there was any entry, even one whose body had been made early.
bool define_pending_implicit_members() {
  bool defined = false;
  // A body may ask for more definitions; they append to the list.
  for (std::size_t n = 0; n < pending_members.size(); ++n) {
    pending_member m = pending_members[n];  // the list may grow meanwhile
    define_now(m);
    defined = true;
  }
  // Cleared only after the walk, which rereads the size on each pass and so also reaches entries
  // added by the bodies it builds.
  pending_members.clear();
  return defined;
}

// Answers true when nothing is reported. A class with "const int a; int& b;" gets one error 399 at
// the class, with supplement 421 for a and 422 for b.
bool check_implicit_assignment_possible(il_type* cls) {
  const class_special_info* info = class_special_members(cls);
  if (!info || !info->assignment_blocked_by_member) return true;
  bool opened = false;
  for (il_field* f = cls->class_part.first_field; f; f = f->next) {
    bool reference = is_reference_type(f->type);
    if (!reference && !(get_type_qualifiers(f->type, 0) & tq_const)) continue;
    if (!f->header.symbol) continue;
    // The group is opened at the first member to be named, so no error appears without a
    // supplement.
    if (!opened) {
      diag_group_at(ds_error, 399, &cls->header.position);
      opened = true;
    }
    diag_supplement_entity(reference ? 422 : 421, f->header.symbol);
  }
  if (opened) end_diag_group();
  return !opened;
}

// Entries point at routines of the unit being compiled, so none may be carried over into the next.
void init_implicit_member_defs_for_tu() { pending_members.clear(); }
