#include "cfe/lower/lower_init.h"

#include <unordered_set>

#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_traverse.h"
#include "cfe/il/il_type_copies.h"
#include "cfe/il/il_types.h"
#include "cfe/class/implicit_members.h"
#include "cfe/class/member_functions.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/driver/nesting.h"
#include "cfe/il/packed_elements.h"
#include "cfe/lower/ctor_dtor_calls.h"
#include "cfe/lower/exception_markers.h"
#include "cfe/operand/class_construction.h"
#include "cfe/operand/overload_candidates.h"
#include "cfe/lower/lower_code.h"
#include "cfe/lower/lower_helpers.h"
#include "cfe/lower/lower_statements.h"
#include "cfe/lower/virtual_tables.h"
#include "cfe/types/const_eval.h"
#include "cfe/operand/routine_operands.h"
#include "cfe/types/class_layout.h"
#include "cfe/types/types.h"

init_target target_for_variable(il_variable* variable) {
  init_target t;
  t.variable = variable;
  return t;
}

init_target target_through_pointer(il_variable* pointer) {
  init_target t;
  t.variable = pointer;
  t.through_pointer = true;
  return t;
}

il_type* designated_type(const init_target& t) {
  if (!t.path.empty()) {
    const path_step& last = t.path.back();
    if (!last.base && !last.field) {
      // An element: the type of the array the path before it designates.
      init_target outer = t;
      outer.path.pop_back();
      return array_element_type(skip_typerefs(designated_type(outer)));
    }
    return last.base ? last.base->base : last.field->type;
  }
  return t.through_pointer ? pointed_to_type(t.variable->type) : t.variable->type;
}

il_expr_node* designated_lvalue(const init_target& t) {
  il_expr_node* object = t.through_pointer ? make_indirection_node(make_variable_rvalue_node(t.variable))
                                           : make_variable_lvalue_node(t.variable);
  for (const path_step& step : t.path) {
    if (step.base) {
      object = object_at_offset(make_address_of_node(object), step.base->base_offset, step.base->base);
    } else if (!step.field) {
      il_type* element = array_element_type(skip_typerefs(object->type));
      il_expr_node* first = cast_to(make_address_of_node(object), make_pointer_type(element));
      object = object_at_offset(first, step.index * skip_typerefs(element)->size, element);
    } else
      object = make_field_access_node(object, step.field);
  }
  return object;
}

il_expr_node* designated_address(const init_target& t) {
  il_expr_node* object = designated_lvalue(t);
  il_type* type = skip_typerefs(object->type);
  if (type && type->kind == tk_array) {
    // The address of the first element.
    il_expr_node* p = make_address_of_node(object);
    return cast_to(p, make_pointer_type(array_innermost_element_type(type)));
  }
  return make_address_of_node(object);
}

uint64_t designated_element_count(const init_target& t) {
  il_type* type = skip_typerefs(designated_type(t));
  if (!type || type->kind != tk_array) return 0;
  return array_total_element_count(type);
}

namespace {

il_statement* assign(const init_target& t, il_expr_node* value) {
  il_expr_node* target = designated_lvalue(t);
  il_type* type = skip_typerefs(target->type);
  if (type && type->kind == tk_array) return make_block_copy_statement(target, value);
  return make_assignment_statement(target, value);
}

// A plain variable keeps its initialization statement: the translator
// knows constants, expressions and aggregates of C values.
il_statement* keep_init_statement(il_dynamic_init* init, il_variable* variable) {
  il_dynamic_init* copy = make_dynamic_init(init->init_kind);
  copy->variable = variable;
  copy->value = init->value;
  copy->init_flags[0] = init->init_flags[0];
  il_statement* s = make_statement(stmk_init);
  s->init = copy;
  return s;
}

il_statement* zero_fill(const init_target& t) {
  il_type* type = skip_typerefs(designated_type(t));
  if (zeroing_writes_nothing(type)) return nullptr;
  if (type && is_scalar_type(type)) {
    il_expr_node* zero = cast_to(make_int_constant_node(0, ik_int), rvalue_type(designated_type(t)));
    return assign(t, zero);
  }
  il_routine* memset_routine = get_runtime_routine("memset", lowered_void_pointer_type(), false);
  il_expr_node* args = cast_to(make_address_of_node(designated_lvalue(t)), lowered_void_pointer_type());
  args->next = make_int_constant_node(0, ik_int);
  // A base subobject owns no tail padding: a virtual base or the derived
  // class's members may already be there.
  const bool base_part = !t.path.empty() && t.path.back().base;
  args->next->next = make_size_constant(!type ? 0 : base_part ? class_owned_size(type) : type->size);
  return make_call_statement(memset_routine, args);
}

}  // namespace

bool zeroing_writes_nothing(const il_type* type, int depth) {
  const il_type* t = skip_typerefs(type);
  if (t && t->kind == tk_array) t = skip_typerefs(array_innermost_element_type(t));
  if (!t || !is_class_type(t) || depth > 10000) return false;
  if (class_is_empty(t)) return true;
  if (class_has_virtual_function_table(t)) return false;
  const il_class_type_supplement* sup = t->class_part.class_supplement;
  for (const il_base_class* b = sup ? sup->base_classes : nullptr; b; b = b->next)
    if ((b->base_flags & bcf_direct) && ((b->base_flags & bcf_virtual) || !zeroing_writes_nothing(b->base, depth + 1))) return false;
  for (const il_field* f = t->class_part.first_field; f; f = f->next)
    if (!zeroing_writes_nothing(f->type, depth + 1)) return false;
  return true;
}

namespace {

bool plain_variable(const init_target& t) { return t.path.empty() && !t.through_pointer; }

void note_cplusplus_element(il_dynamic_init* d, traversal_control* block) {
  if (d->routine || (d->init_kind != dik_constant && d->init_kind != dik_expression &&
                     d->init_kind != dik_nonconstant_aggregate && d->init_kind != dik_none))
    block->result = 1;
}

// Member initializers that use the object are built on it, in place.
void note_object_standin(il_constant* c, traversal_control* block) {
  if (c->kind == ck_aggregate && c->aggregate.object_standin) block->result = 1;
}


// The constant of a member: the value of a static copy of it.
il_expr_node* constant_value(il_constant* c, il_type* type) {
  il_type* s = skip_typerefs(type);
  if (s && (is_scalar_type(s) || s->kind == tk_vector)) return make_constant_node(c);
  il_variable* copy = make_file_scope_temporary(type);
  copy->init_kind = 1;
  copy->init_value = c;
  return make_variable_lvalue_node(copy);
}

il_statement* lower_cplusplus_aggregate(il_constant* c, const init_target& t);
il_statement* store_class_value(const il_constant* c, const init_target& t, bool complete, int depth);
bool leaves_out_constructed_parts(il_constant* c, il_type* type, int depth = 0);

// A class object (not an array) whose value needs its virtual pointers or
// its bases' parts stored one by one.
bool class_needs_value_stores(il_type* type) {
  const il_type* t = skip_typerefs(type);
  if (!t || !is_class_type(t)) return false;
  const il_class_type_supplement* s = t->class_part.class_supplement;
  return (s && s->base_classes) || class_has_virtual_function_table(t);
}

bool is_named_member(const il_field* f) {
  return !(f->flag_byte & ffb_unnamed) || (f->field_flags[1] & ff1_anonymous_holder);
}

// With exceptions, an element of an aggregate once built is destroyed when
// a later one throws: each adds its cleanup (with a marker that makes it
// current) to the chain the enclosing statement left, and the aggregate
// ends with the chain as it found it, the whole object then being the
// caller's to destroy. Only callers that keep their cleanups in step with
// the markers allow it.
bool element_cleanups_allowed;
eh_cleanup* element_chain;
int aggregate_depth;
// Inside a full expression: the elements' cleanups are guarded by flags,
// set when each is built and cleared when its aggregate is complete.
bool element_cleanups_in_expression;
std::vector<il_variable*> element_flags;

bool element_cleanups_on() {
  return (element_cleanups_allowed || element_cleanups_in_expression) && exceptions_enabled();
}

il_routine* element_destructor(il_type* type) {
  if (!element_cleanups_on() || !type_needs_destruction(type)) return nullptr;
  il_type* cls = skip_typerefs(array_innermost_element_type(type));
  fe_symbol* dtor = cls ? class_destructor(cls) : nullptr;
  return dtor ? symbol_routine(dtor) : nullptr;
}

// The cleanup of `count` elements from the target on (0: the target).
il_statement* elements_built(const init_target& t, uint64_t count, il_routine* dtor) {
  if (!dtor) return nullptr;
  il_statement* destroy = destroy_designated_object(dtor, designated_address(t), cdv_complete, count, nullptr);
  if (element_cleanups_in_expression) {
    il_variable* flag = nullptr;
    il_expr_node* built = element_cleanup_in_full_expression(destroy, &flag);
    element_flags.push_back(flag);
    return make_expr_statement(built);
  }
  element_chain = make_eh_cleanup(element_chain, make_block(destroy));
  return make_cleanup_marker(element_chain);
}

il_statement* element_built(const init_target& t) {
  return elements_built(t, designated_element_count(t), element_destructor(designated_type(t)));
}

// A run of elements built by one call: the call destroys the ones it
// built when a later one throws, given the destructor.
il_routine* run_destructor(il_dynamic_init* init, il_type* element) {
  il_routine* dtor = element_destructor(element);
  if (dtor && !init->routine) init->routine = dtor;
  return dtor;
}

// One element of an aggregate initializer, carried out on its part of the
// object.
il_statement* lower_aggregate_element(il_constant* e, const init_target& t) {
  // A class with bases or virtual functions is no aggregate: its value is
  // a folded construction, which needs the virtual pointers stored too.
  if (e->kind != ck_dynamic_init && class_needs_value_stores(designated_type(t)) &&
      !(e->kind == ck_aggregate && (aggregate_has_cplusplus_elements(e) || leaves_out_constructed_parts(e, designated_type(t)))))
    return store_class_value(e, t, true, 0);
  if (e->kind == ck_aggregate) return lower_cplusplus_aggregate(e, t);
  if (e->kind == ck_dynamic_init) {
    il_dynamic_init* d = e->dynamic_init;
    if (d && d->init_kind == dik_nonconstant_aggregate && d->value)
      return lower_cplusplus_aggregate(static_cast<il_constant*>(d->value), t);
    return lower_initialization(d, t, cdv_complete);
  }
  if (e->kind == ck_init_repeat || e->kind == ck_designator) not_lowered("aggregate initializers with constructor calls");
  // The object was zero-filled first.
  if (constant_is_zero(e)) return nullptr;
  return assign(t, constant_value(e, designated_type(t)));
}

std::vector<il_field*> initialized_fields(il_type* type) {
  std::vector<il_field*> order;
  for (il_field* f = type->class_part.first_field; f; f = f->next)
    if (is_named_member(f)) order.push_back(f);
  return order;
}

il_routine* default_constructor_of(il_type* type) {
  il_type* cls = skip_typerefs(type);
  while (cls && cls->kind == tk_array) cls = skip_typerefs(cls->array.element_type);
  if (!cls || !is_class_type(cls)) return nullptr;
  overload_set_iterator it;
  for (fe_symbol* f = overload_set_iter_begin(class_constructors(cls), &it); f; f = overload_set_iter_next(&it)) {
    il_routine* r = member_function_routine(f);
    if (!r || r->special_kind != sfk_constructor || (r->routine_flags[12] & rf12_deleted)) continue;
    // No parameter after "this" (or only ones with default arguments,
    // which this call does not supply).
    il_type* rt = skip_typerefs(r->type);
    il_param_type* p = rt && rt->kind == tk_routine && rt->routine.routine_supplement
                           ? rt->routine.routine_supplement->first_param : nullptr;
    if (p && routine_type_has_this(rt)) p = p->next;
    if (!p) return r;
    while (p && (p->param_flags[0] & ptf_has_default_arg)) p = p->next;
    if (!p) not_lowered("default constructors with default arguments for members an aggregate initializer leaves out");
  }
  return nullptr;
}

// The members or elements an aggregate initializer does not name are
// value-initialized: zeros, then the default constructor of those of
// classes with constructors.
il_statement* default_construct(const init_target& t, int depth = 0) {
  il_type* type = designated_type(t);
  if (!type_needs_construction(type)) return nullptr;
  if (depth > 10000) not_lowered("aggregate initializers nested this deeply");
  il_routine* ctor = default_constructor_of(type);
  if (!ctor) not_lowered("aggregate initializers leaving out members of classes without a default constructor");
  // A trivial default constructor has no definition: the zeros are the object.
  if (ctor->routine_flags[17] & rf17_trivial) return nullptr;
  if (!ctor->region && (ctor->routine_flags[2] & rf2_compiler_generated)) {
    // An implicit constructor this unit never defined: value-initializing
    // a plain class is zeros (already there) and its members' constructors.
    il_type* s = skip_typerefs(type);
    il_statement* list = nullptr;
    if (s->kind == tk_array) {
      const uint64_t n = s->array.element_count;
      if (n > 4096) not_lowered("aggregate initializers leaving out this many elements of classes with constructors");
      for (uint64_t i = 0; i < n; ++i) {
        init_target element = t;
        element.path.push_back({nullptr, nullptr, i});
        list = append_statements(list, default_construct(element, depth + 1));
      }
      return list;
    }
    il_class_type_supplement* sup = s->class_part.class_supplement;
    if ((sup && sup->base_classes) || class_has_virtual_function_table(s))
      not_lowered("aggregate initializers leaving out members of classes with bases or virtual functions");
    for (il_field* f : initialized_fields(s)) {
      init_target member = t;
      member.path.push_back({nullptr, f});
      list = append_statements(list, default_construct(member, depth + 1));
    }
    return list;
  }
  il_dynamic_init* init = make_dynamic_init(dik_constructor);
  init->value = ctor;
  return construct_designated_object(init, designated_address(t), cdv_complete, designated_element_count(t));
}

// Whether the aggregate leaves out a member or element that a constructor
// sets up (it must then run).
bool leaves_out_constructed_parts(il_constant* c, il_type* type, int depth) {
  il_type* t = skip_typerefs(type);
  if (!c || c->kind != ck_aggregate || !t || depth > 10000) return false;
  if (t->kind == tk_array) {
    il_type* element = t->array.element_type;
    uint64_t index = 0, highest = 0;
    for (il_constant* e = aggregate_first_element(c); e; e = e->next) {
      if (e->kind == ck_designator) {
        index = e->designator.index;
        continue;
      }
      il_constant* value = e->kind == ck_init_repeat ? e->init_repeat.repeated : e;
      if (leaves_out_constructed_parts(value, element, depth + 1)) return true;
      index += e->kind == ck_init_repeat ? e->init_repeat.count : 1;
      if (index > highest) highest = index;
    }
    return highest < t->array.element_count && type_needs_construction(element);
  }
  if (!is_class_type(t)) return false;
  std::vector<il_field*> order = initialized_fields(t);
  size_t k = 0;
  for (il_constant* e = aggregate_first_element(c); e && k < order.size(); e = e->next) {
    if (e->kind == ck_designator) return false;
    if (leaves_out_constructed_parts(e, order[k++]->type, depth + 1)) return true;
  }
  if (t->kind == tk_union) return false;
  for (; k < order.size(); ++k)
    if (type_needs_construction(order[k]->type)) return true;
  return false;
}

// Whether an element run at run time (which may throw) follows one of a
// type with a destructor: built by the translator, that one would not be
// destroyed when the later one throws.
bool destroyed_before_later_element(il_constant* c, bool* destructible_seen, int depth = 0) {
  if (!c || c->kind != ck_aggregate || depth > 10000) return false;
  for (il_constant* e = aggregate_first_element(c); e; e = e->next) {
    il_constant* value = e->kind == ck_init_repeat ? e->init_repeat.repeated : e;
    if (!value || value->kind == ck_designator) continue;
    if (*destructible_seen && value->kind == ck_dynamic_init) return true;
    if (value->kind == ck_aggregate && destroyed_before_later_element(value, destructible_seen, depth + 1)) return true;
    if (type_needs_destruction(value->type)) *destructible_seen = true;
  }
  return false;
}

bool needs_element_cleanups(il_constant* c) {
  bool destructible_seen = false;
  return exceptions_enabled() && destroyed_before_later_element(c, &destructible_seen);
}

// An aggregate initializer some of whose elements run constructors (or
// other C++ initializations): the object is zero-filled, then each element
// is initialized in place, in order, and those left out are
// default-constructed.
il_statement* lower_cplusplus_aggregate_elements(il_constant* c, const init_target& t);

il_statement* lower_cplusplus_aggregate(il_constant* c, const init_target& t) {
  check_nesting_depth("initializer");
  if (aggregate_depth++ == 0) element_chain = statement_eh_cleanup();
  eh_cleanup* entry = element_chain;
  const size_t flags_on_entry = element_flags.size();
  il_statement* list = lower_cplusplus_aggregate_elements(c, t);
  if (element_chain != entry) {
    element_chain = entry;
    list = append_statements(list, make_cleanup_marker(entry));
  }
  // The complete object now owns its elements.
  for (size_t i = flags_on_entry; i < element_flags.size(); ++i)
    list = append_statements(list, make_assignment_statement(make_variable_lvalue_node(element_flags[i]),
                                                             make_int_constant_node(0, ik_int)));
  element_flags.resize(flags_on_entry);
  --aggregate_depth;
  return list;
}

il_statement* lower_cplusplus_aggregate_elements(il_constant* c, const init_target& t) {
  il_type* type = skip_typerefs(designated_type(t));
  il_statement* list = nullptr;
  auto add = [&](il_statement* s) { list = append_statements(list, s); };
  if (!type) return nullptr;
  if (type->kind == tk_array) {
    uint64_t index = 0;
    for (il_constant* e = aggregate_first_element(c); e; e = e->next) {
      if (e->kind == ck_designator) {
        index = e->designator.index;
        continue;
      }
      uint64_t count = 1;
      il_constant* value = e;
      if (e->kind == ck_init_repeat) {
        count = e->init_repeat.count;
        value = e->init_repeat.repeated;
      }
      init_target element = t;
      element.path.push_back({nullptr, nullptr, index});
      if (count > 1 && value && value->kind == ck_dynamic_init && value->dynamic_init &&
          value->dynamic_init->init_kind == dik_constructor) {
        // Repeated construction: one call over the run of elements.
        il_routine* dtor = run_destructor(value->dynamic_init, type->array.element_type);
        add(construct_designated_object(value->dynamic_init, designated_address(element), cdv_complete, count, nullptr));
        add(elements_built(element, count, dtor));
      } else if (value && !(value->kind != ck_aggregate && value->kind != ck_dynamic_init && constant_is_zero(value))) {
        if (count > 4096) not_lowered("aggregate initializers with constructor calls repeated this many times");
        for (uint64_t k = 0; k < count; ++k) {
          element.path.back().index = index + k;
          add(lower_aggregate_element(value, element));
          add(element_built(element));
        }
      }
      index += count;
    }
    if (index < type->array.element_count && type_needs_construction(type->array.element_type)) {
      init_target rest = t;
      rest.path.push_back({nullptr, nullptr, index});
      il_routine* ctor = default_constructor_of(type);
      if (!ctor) not_lowered("aggregate initializers leaving out members of classes without a default constructor");
      const bool trivial = (ctor->routine_flags[17] & rf17_trivial) != 0;
      if (!trivial && !ctor->region && (ctor->routine_flags[2] & rf2_compiler_generated)) {
        if (type->array.element_count - index > 4096)
          not_lowered("aggregate initializers leaving out this many elements of classes with constructors");
        for (uint64_t i = index; i < type->array.element_count; ++i) {
          rest.path.back().index = i;
          add(default_construct(rest));
          add(element_built(rest));
        }
        return list;
      }
      il_dynamic_init* init = make_dynamic_init(dik_constructor);
      init->value = ctor;
      il_type* element = skip_typerefs(type->array.element_type);
      const uint64_t per_element = element->kind == tk_array ? array_total_element_count(element) : 1;
      const uint64_t count = (type->array.element_count - index) * per_element;
      il_routine* dtor = run_destructor(init, element);
      // A trivial default constructor has no definition: the zeros are the
      // elements, which are built for their destructor all the same.
      if (!trivial) add(construct_designated_object(init, designated_address(rest), cdv_complete, count));
      add(elements_built(rest, count, dtor));
    }
    return list;
  }
  if (!is_class_type(type) && type->kind != tk_union) not_lowered("aggregate initializers with constructor calls");
  if (il_variable* standin = c->aggregate.object_standin) {
    // "this" of the member initializers: the object's address.
    adopt_as_temporary(standin);
    add(make_assignment_statement(make_variable_lvalue_node(standin), cast_to(designated_address(t), standin->type)));
  }
  std::vector<il_field*> order = initialized_fields(type);
  size_t k = 0;
  for (il_constant* e = aggregate_first_element(c); e; e = e->next) {
    if (e->kind == ck_designator) {
      for (size_t i = 0; i < order.size(); ++i)
        if (order[i] == e->designator.designated_field) k = i;
      continue;
    }
    if (k >= order.size()) break;
    init_target member = t;
    member.path.push_back({nullptr, order[k++]});
    add(lower_aggregate_element(e, member));
    if (type->kind != tk_union) add(element_built(member));
  }
  for (; type->kind != tk_union && k < order.size(); ++k) {
    init_target member = t;
    member.path.push_back({nullptr, order[k]});
    add(default_construct(member));
    add(element_built(member));
  }
  return list;
}

// A copy or move of a class temporary into a complete object: the
// temporary's own initialization, carried out on the object (the copy is
// elided, as the common C++ ABI's compilers do).
il_dynamic_init* elided_copy_source(il_dynamic_init* init, const init_target& t, int variant) {
  if (variant != cdv_complete || designated_element_count(t) != 0) return nullptr;
  auto* ctor = static_cast<il_routine*>(init->value);
  il_expr_node* arg = init->ctor_args;
  if (!ctor || !arg || arg->next) return nullptr;
  while (arg->kind == enk_operation && (arg->operation.op == eok_reference || arg->operation.op == eok_lvadj ||
                                        arg->operation.op == eok_parens))
    arg = first_operand(arg);
  if (arg->kind != enk_temp_init || !arg->dynamic_init) return nullptr;
  // A temporary that is a plain copy of an object: the constructor copies
  // from it, and eliding it would copy bitwise.
  il_dynamic_init* source = arg->dynamic_init;
  if ((source->init_kind == dik_expression || source->init_kind == dik_bitwise_copy) && source->value &&
      (expr_is_glvalue(static_cast<il_expr_node*>(source->value)) ||
       static_cast<il_expr_node*>(source->value)->kind == enk_variable))
    return nullptr;
  il_type* cls = skip_typerefs(designated_type(t));
  if (!cls || !is_class_type(cls) || !classes_are_same(cls, skip_typerefs(arg->type))) return nullptr;
  // A constructor whose one parameter (after "this") is a reference to the
  // class copies or moves.
  il_type* type = skip_typerefs(ctor->type);
  il_routine_type_supplement* sup = type && type->kind == tk_routine ? type->routine.routine_supplement : nullptr;
  il_param_type* last = sup ? sup->first_param : nullptr;
  while (last && last->next) last = last->next;
  if (!last || !is_reference_type(last->type) || !classes_are_same(cls, skip_typerefs(pointed_to_type(last->type))))
    return nullptr;
  return arg->dynamic_init;
}

}  // namespace

bool aggregate_has_cplusplus_elements(il_constant* c) {
  traversal_control block;
  clear_traversal_control(&block);
  block.dynamic_init_pre_hook = note_cplusplus_element;
  block.constant_pre_hook = note_object_standin;
  traverse_constant(c, &block);
  return block.result != 0;
}

il_statement* elided_initialization(il_expr_node* value, const init_target& t, int variant) {
  value = without_parens(value);
  il_type* cls = skip_typerefs(designated_type(t));
  if (!cls || !is_class_type(cls) || !classes_are_same(cls, skip_typerefs(value->type))) return nullptr;
  if (value->kind == enk_temp_init && value->dynamic_init) return lower_initialization(value->dynamic_init, t, variant);
  if (value->kind != enk_operation) return nullptr;
  il_expr_node* first = first_operand(value);
  if (value->operation.op == eok_comma) {
    il_statement* rest = elided_initialization(first->next, t, variant);
    if (!rest) return nullptr;
    first->next = nullptr;
    // One full expression when the initialization is one expression.
    if (rest->kind == stmk_expr && rest->expression && !rest->next) {
      rest->expression = make_comma_node(first, rest->expression);
      return rest;
    }
    if (rest->kind == stmk_init && !rest->next && rest->init && rest->init->init_kind == dik_expression &&
        rest->init->value && !rest->init->routine) {
      // So is an initialization by a value (a call's, made in the object).
      rest->init->value = make_comma_node(first, static_cast<il_expr_node*>(rest->init->value));
      return rest;
    }
    return append_statements(make_expr_statement(first), rest);
  }
  if (value->operation.op == eok_question && !expr_is_glvalue(value)) {
    il_expr_node* second = first->next;
    il_expr_node* third = second ? second->next : nullptr;
    if (!third) return nullptr;
    // An arm that throws has nothing to initialize.
    const auto arm = [&](il_expr_node* e) {
      return is_void_type(e->type) ? make_expr_statement(e) : elided_initialization(e, t, variant);
    };
    il_statement* then_part = arm(second);
    il_statement* else_part = arm(third);
    if (!then_part && !else_part) return nullptr;
    // The other arm's value (a call's, of a class without a destructor)
    // is stored in the object.
    second->next = nullptr;
    if (!then_part && !expr_is_glvalue(second)) then_part = assign(t, second);
    if (!else_part && !expr_is_glvalue(third)) else_part = assign(t, third);
    if (!then_part || !else_part) not_lowered("conditional expressions of class objects of this form");
    first->next = nullptr;
    const auto single = [](il_statement* l) { return l->kind == stmk_expr && l->expression && !l->next; };
    if (single(then_part) && single(else_part)) {
      // c ? (construct one) : (construct other), in the full expression.
      first->next = then_part->expression;
      then_part->expression->next = else_part->expression;
      else_part->expression->next = nullptr;
      il_expr_node* choice = make_operation_node(eok_question, get_void_type(), first);
      note_conditional_operands(choice);
      return make_expr_statement(choice);
    }
    il_statement* choice = make_if_statement(first, make_block(then_part));
    choice->if_part.else_statement = make_block(else_part);
    return choice;
  }
  return nullptr;
}

il_expr_node* statements_as_expression(il_statement* list, const char* construct) {
  il_expr_node* result = nullptr;
  for (il_statement* s = list; s; s = s->next) {
    il_expr_node* part = nullptr;
    if (s->kind == stmk_expr && s->expression) {
      part = s->expression;
    } else if (s->kind == stmk_init && s->init && s->init->variable && !s->init->routine &&
               (s->init->init_kind == dik_expression || s->init->init_kind == dik_constant) && s->init->value) {
      // A plain variable's initialization is its assignment.
      il_dynamic_init* d = s->init;
      il_expr_node* value = d->init_kind == dik_expression
                                ? static_cast<il_expr_node*>(d->value)
                                : constant_value(static_cast<il_constant*>(d->value), d->variable->type);
      part = assign(target_for_variable(d->variable), value)->expression;
    } else if (s->kind == stmk_block && !(s->block_part.block && s->block_part.block->scope)) {
      part = statements_as_expression(s->block_part.first, construct);
    } else if (s->kind == stmk_if && s->expression) {
      // c ? (then part) : (else part): the object one arm of a conditional
      // builds member by member.
      const auto arm = [construct](il_statement* a) -> il_expr_node* {
        il_expr_node* value = nullptr;
        if (a && a->kind == stmk_block && !(a->block_part.block && a->block_part.block->scope))
          value = statements_as_expression(a->block_part.first, construct);
        else if (a && a->kind == stmk_expr)
          value = a->expression;
        else if (a && a->kind != stmk_empty)
          not_lowered(construct);
        return value ? value : make_int_constant_node(0, ik_int);
      };
      il_expr_node* condition = s->expression;
      il_expr_node* then_value = arm(s->if_part.then_statement);
      il_expr_node* else_value = arm(s->if_part.else_statement);
      condition->next = then_value;
      then_value->next = else_value;
      else_value->next = nullptr;
      part = make_operation_node(eok_question, get_void_type(), condition);
      note_conditional_operands(part);
    } else if (s->kind != stmk_empty) {
      not_lowered(construct);
    }
    if (part) result = result ? make_comma_node(result, part) : part;
  }
  return result;
}

bool class_value_needs_stores(const il_type* type, int depth) {
  const il_type* t = skip_typerefs(type);
  while (t && t->kind == tk_array) t = skip_typerefs(t->array.element_type);
  if (!t || !is_class_type(t) || depth > 10000) return false;
  const il_class_type_supplement* s = t->class_part.class_supplement;
  if ((s && s->base_classes) || class_has_virtual_function_table(t)) return true;
  for (const il_field* f = t->class_part.first_field; f; f = f->next)
    if (class_value_needs_stores(f->type, depth + 1)) return true;
  return false;
}

namespace {

// An object of a class with bases or virtual functions set up by a value
// (its default construction folded to a constant): the static image of a
// plain structure has no place for the virtual pointers and the bases'
// members, so each member and base subobject takes its part of the value
// here, and the object's virtual pointers (a member's own too) their
// tables, as the constructor would have set them.
il_statement* store_class_value(const il_constant* c, const init_target& t, bool complete, int depth) {
  il_type* type = skip_typerefs(designated_type(t));
  if (depth > 10000) not_lowered("class objects nested this deeply");
  if (!class_value_needs_stores(type, 0)) return assign(t, constant_value(const_cast<il_constant*>(c), designated_type(t)));
  if (c->kind != ck_aggregate)
    not_lowered("constant initializations of arrays of classes with bases or virtual functions");
  il_statement* list = nullptr;
  if (type->kind == tk_array) {
    // Each element takes its value and its virtual pointers in turn.
    uint64_t index = 0;
    for (const il_constant* e = aggregate_first_element(c); e; e = e->next) {
      if (e->kind == ck_designator) {
        index = e->designator.index;
        continue;
      }
      uint64_t count = 1;
      const il_constant* value = e;
      if (e->kind == ck_init_repeat) {
        count = e->init_repeat.count;
        value = e->init_repeat.repeated;
      }
      if (!value || count > 4096)
        not_lowered("constant initializations of arrays of classes with bases or virtual functions");
      for (uint64_t k = 0; k < count; ++k) {
        init_target element = t;
        element.path.push_back({nullptr, nullptr, index + k});
        list = append_statements(list, store_class_value(value, element, true, depth + 1));
      }
      index += count;
    }
    // Elements the value leaves out would have no virtual pointers.
    if (index < type->array.element_count)
      not_lowered("constant initializations of arrays of classes with bases or virtual functions");
    return list;
  }
  const il_class_type_supplement* s = type->class_part.class_supplement;
  for (il_base_class* b = s ? s->base_classes : nullptr; b; b = b->next) {
    if (!(b->base_flags & bcf_direct)) continue;
    if (b->base_flags & bcf_virtual) not_lowered("constant initializations of classes with virtual bases");
    // An empty base has no bytes of its own: it may share its address with
    // another base, whose bytes a store of its value would overwrite.
    if (class_is_empty(skip_typerefs(b->base))) continue;
    const il_constant* part = class_value_base_part(c, type, b);
    if (!part) not_lowered("constant initializations of this form");
    init_target base = t;
    base.path.push_back({b, nullptr});
    list = append_statements(list, store_class_value(part, base, false, depth + 1));
  }
  for (il_field* f = type->class_part.first_field; f; f = f->next) {
    if (!is_named_member(f)) continue;
    bool active = true;
    const il_constant* e = class_value_member(c, type, f, &active);
    if (!active) continue;
    init_target member = t;
    member.path.push_back({nullptr, f});
    if (!e) {
      list = append_statements(list, zero_fill(member));
      continue;
    }
    list = append_statements(list, store_class_value(e, member, true, depth + 1));
  }
  if (complete && class_has_virtual_function_table(type)) {
    il_variable* self = make_temporary(make_pointer_type(type));
    list = append_statements(list, make_assignment_statement(make_variable_lvalue_node(self), designated_address(t)));
    list = append_statements(list, store_virtual_pointer(self, type));
  }
  return list;
}

}  // namespace

il_statement* lower_initialization(il_dynamic_init* init, const init_target& t, int variant) {
  if (!init) return nullptr;
  // An empty class has no bytes of its own: as a base it may share its
  // address with another subobject, whose bytes a stored value or zeros
  // would overwrite (": E{}" after a base built by its initializers).
  il_type* target_type = skip_typerefs(designated_type(t));
  const bool empty_part =
      !plain_variable(t) && target_type && is_class_type(target_type) && class_is_empty(target_type);
  switch (init->init_kind) {
    case dik_none:
      return nullptr;
    case dik_value_init:
      return empty_part ? nullptr : zero_fill(t);
    case dik_constant:
      if (empty_part) return nullptr;
      if (class_value_needs_stores(designated_type(t), 0))
        return store_class_value(static_cast<il_constant*>(init->value), t, true, 0);
      if (leaves_out_constructed_parts(static_cast<il_constant*>(init->value), designated_type(t)))
        return append_statements(zero_fill(t), lower_cplusplus_aggregate(static_cast<il_constant*>(init->value), t));
      if (plain_variable(t)) return keep_init_statement(init, t.variable);
      return assign(t, constant_value(static_cast<il_constant*>(init->value), designated_type(t)));
    case dik_expression:
    case dik_bitwise_copy: {
      auto* value = static_cast<il_expr_node*>(init->value);
      if (!value) return nullptr;
      // A class temporary that initializes the object is the object (so
      // is one a comma expression or the arms of a conditional yield).
      if (value->kind == enk_temp_init && value->dynamic_init && is_class_type(value->type))
        return lower_initialization(value->dynamic_init, t, variant);
      if (il_statement* list = elided_initialization(value, t, variant)) return list;
      if (plain_variable(t) && init->init_kind == dik_expression) return keep_init_statement(init, t.variable);
      if (empty_part) return make_expr_statement(value);
      return assign(t, value);
    }
    case dik_constructor: {
      if (il_dynamic_init* source = elided_copy_source(init, t, variant))
        return lower_initialization(source, t, variant);
      il_statement* construct =
          construct_designated_object(init, designated_address(t), variant, designated_element_count(t), t.vtt);
      // Value-initialization by an implicit constructor zeroes the object first.
      if (init->ctor_flags & ctf_zero_first) return append_statements(zero_fill(t), construct);
      return construct;
    }
    case dik_nonconstant_aggregate:
      if (aggregate_has_cplusplus_elements(static_cast<il_constant*>(init->value)) ||
          leaves_out_constructed_parts(static_cast<il_constant*>(init->value), designated_type(t)) ||
          needs_element_cleanups(static_cast<il_constant*>(init->value))) {
        // An element whose constructor throws would leave the elements
        // built before it undestroyed.
        if (exceptions_enabled() && type_needs_destruction(designated_type(t)) && !element_cleanups_on())
          not_lowered("aggregate initializers with constructor calls of objects with destructors when exceptions are enabled");
        return append_statements(zero_fill(t), lower_cplusplus_aggregate(static_cast<il_constant*>(init->value), t));
      }
      if (plain_variable(t)) {
        // Its elements are C++ expressions (conversions to bases, ...).
        lower_aggregate_elements(static_cast<il_constant*>(init->value));
        return keep_init_statement(init, t.variable);
      }
      if (is_array_type(skip_typerefs(designated_type(t)))) {
        // An array (the elements of an array new): built in place.
        return append_statements(zero_fill(t), lower_cplusplus_aggregate(static_cast<il_constant*>(init->value), t));
      }
      {
        // Built in a temporary, then copied to the object (outside
        // routines, a new-expression of a namespace-scope initializer, a
        // static of the unit's data).
        // (An initialized temporary as one expression: new-expressions
        // are expressions.)
        il_variable* built = make_temporary(designated_type(t));
        lower_aggregate_elements(static_cast<il_constant*>(init->value));
        return assign(t, aggregate_built_in(init, built));
      }
    default:
      not_lowered("in-place initializations");
  }
}

bool aggregate_built_by_translator(il_dynamic_init* init, il_type* type) {
  if (!init || init->init_kind != dik_nonconstant_aggregate || !init->value) return false;
  auto* c = static_cast<il_constant*>(init->value);
  return !aggregate_has_cplusplus_elements(c) && !leaves_out_constructed_parts(c, type) && !needs_element_cleanups(c);
}

namespace {
std::unordered_set<const il_dynamic_init*> built_aggregates;
}  // namespace

il_expr_node* aggregate_built_in(il_dynamic_init* init, il_variable* variable) {
  il_expr_node* object = make_expr_node(enk_temp_init);
  object->type = variable->type;
  object->expr_flags |= ef_is_lvalue;
  object->dynamic_init = keep_init_statement(init, variable)->init;
  built_aggregates.insert(object->dynamic_init);
  return object;
}

bool take_built_aggregate(const il_dynamic_init* init) { return built_aggregates.erase(init) != 0; }

bool allow_aggregate_element_cleanups(bool allow) {
  const bool was = element_cleanups_allowed;
  element_cleanups_allowed = allow;
  return was;
}

bool allow_aggregate_element_cleanups_in_expression(bool allow) {
  const bool was = element_cleanups_in_expression;
  element_cleanups_in_expression = allow;
  return was;
}

bool aggregate_leaves_out_constructed_parts(const il_dynamic_init* init, il_type* type) {
  return init && init->init_kind == dik_constant &&
         leaves_out_constructed_parts(static_cast<il_constant*>(init->value), type);
}

il_statement* destroy_target(il_dynamic_init* init, const init_target& t, int variant) {
  if (!init || !init->routine) return nullptr;
  return destroy_designated_object(init->routine, designated_address(t), variant, designated_element_count(t), t.vtt);
}

