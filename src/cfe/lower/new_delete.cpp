#include "cfe/lower/new_delete.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "cfe/class/implicit_members.h"
#include "cfe/class/member_functions.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_type_copies.h"
#include "cfe/il/il_types.h"
#include "cfe/expr/new_delete.h"
#include "cfe/lower/ctor_dtor_calls.h"
#include "cfe/lower/exception_markers.h"
#include "cfe/lower/lower_code.h"
#include "cfe/lower/lower_helpers.h"
#include "cfe/lower/lower_init.h"
#include "cfe/lower/virtual_tables.h"
#include "cfe/operand/class_construction.h"
#include "cfe/types/conversions.h"
#include "cfe/types/types.h"

namespace {

uint64_t element_size(il_type* type) {
  il_type* s = skip_typerefs(type);
  return s ? s->size : 0;
}

// The bytes in front of an array of objects that the array routines
// keep its element count in.
uint64_t cookie_size(il_type* element) {
  return std::max<uint64_t>(element_size(lowered_size_type()), type_alignment(skip_typerefs(element)));
}

// Either may be missing (an empty class's value-initialization is nothing).
il_expr_node* comma(il_expr_node* first, il_expr_node* second) {
  if (!first) return second;
  if (!second) return first;
  return make_comma_node(first, second);
}

// The statements of an initialization as one expression (an if
// statement, the arms of a conditional that build the object member by
// member, as a conditional expression).
il_expr_node* as_expression(il_statement* list) {
  return statements_as_expression(list, "initializations of new objects that are not expressions");
}

il_expr_node* assign_to(il_variable* v, il_expr_node* value) {
  return make_assignment_statement(make_variable_lvalue_node(v), value)->expression;
}

il_expr_node* assign_to_lvalue(il_expr_node* target, il_expr_node* value) {
  return make_assignment_statement(target, value)->expression;
}

il_expr_node* routine_argument(il_routine* r) {
  return r ? cast_to(routine_pointer_argument(r), element_routine_pointer_type()) : 
             cast_to(make_int_constant_node(0, ik_int), element_routine_pointer_type());
}

il_expr_node* allocation_routine_argument(il_routine* r) {
  il_type* type = make_pointer_type(
      make_routine_type(lowered_void_pointer_type(), lowered_size_type(), nullptr, nullptr, nullptr, nullptr, true));
  return cast_to(routine_pointer_argument(r), type);
}

il_expr_node* deallocation_routine_argument(il_routine* r) {
  return cast_to(routine_pointer_argument(r), element_routine_pointer_type());
}

il_routine* complete_destructor(il_dynamic_init* d) {
  return d && d->routine ? get_ctor_dtor_variant(d->routine, cdv_complete) : nullptr;
}

// Whether a usual deallocation function takes the size of what it frees
// (a class's operator delete(void *, size_t) or delete[](void *, size_t)).
bool takes_size(il_routine* r) {
  il_type* rt = skip_typerefs(r->type);
  il_routine_type_supplement* sup = rt && rt->kind == tk_routine ? rt->routine.routine_supplement : nullptr;
  return sup && sup->first_param && sup->first_param->next;
}

// The call of a usual deallocation function: the pointer, and the size
// (bytes, made only when asked for) when it takes one.
template <typename Bytes>
il_expr_node* deallocation_call(il_routine* r, il_expr_node* pointer, Bytes bytes) {
  il_expr_node* args = cast_to(pointer, lowered_void_pointer_type());
  if (takes_size(r)) args->next = bytes();
  return make_routine_call(r, args);
}

il_expr_node* deallocation_call(il_routine* r, il_expr_node* pointer, il_type* type) {
  return deallocation_call(r, pointer, [&] { return make_size_constant(element_size(type)); });
}

// The initialization of the new object(s) through `target`, with the
// elements of an aggregate initializer destroyed when a later one throws.
il_expr_node* initialize_new_storage(il_dynamic_init* init, il_variable* target) {
  const bool allowed = allow_aggregate_element_cleanups_in_expression(true);
  il_expr_node* initialization = as_expression(lower_initialization(init, target_through_pointer(target), cdv_complete));
  allow_aggregate_element_cleanups_in_expression(allowed);
  return initialization;
}

// From the marker on, an exception leaving the full expression runs the
// free call while the answered flag is set (null: nothing to guard).
il_variable* free_on_throw(il_expr_node** result, il_expr_node* free_call) {
  il_variable* owned = make_temporary(lowered_int_type());
  il_expr_node* marker = guard_in_full_expression(owned, free_call);
  if (!marker) return nullptr;
  *result = comma(comma(*result, assign_to(owned, make_int_constant_node(1, ik_int))), marker);
  return owned;
}

// A placement argument kept for the placement operator delete: its
// value in a variable, or, for a class object passed by address, the
// temporary it is made in (both calls get that one object, destroyed once
// with the full expression's other temporaries).
struct kept_argument {
  il_variable* variable;
  bool by_address;
};

// The placement arguments saved in temporaries (the assignments
// returned, in order), so that a placement operator delete called when an
// initialization throws gets them again; the allocation call reads the
// temporaries.
il_expr_node* keep_placement_arguments(il_new_delete_supplement* s, std::vector<kept_argument>* kept) {
  il_expr_node* saved = nullptr;
  il_expr_node* kept_args = nullptr;
  il_expr_node** tail = &kept_args;
  for (il_expr_node* a = s->placement_args; a;) {
    il_expr_node* next = a->next;
    a->next = nullptr;
    if (il_variable* t = lower_class_argument_temporary(a)) {
      // Passed to the allocation function as any such argument is.
      kept->push_back({t, true});
      *tail = a;
    } else {
      if (const il_type* c = skip_typerefs(a->type); c && is_class_type(c) && class_passed_in_memory(c))
        not_lowered("class objects passed by value to placement functions from expressions of this form");
      il_type* type = is_reference_type(a->type) ? make_pointer_type(pointed_to_type(a->type)) : a->type;
      il_variable* v = make_temporary(type);
      kept->push_back({v, false});
      saved = comma(saved, assign_to(v, a));
      *tail = make_variable_rvalue_node(v);
    }
    tail = &(*tail)->next;
    a = next;
  }
  s->placement_args = kept_args;
  return saved;
}

// The call that gives the storage at `raw` back: the usual deallocation
// function (with the bytes allocated when it takes the size), or the
// placement one with the kept placement arguments.
template <typename Bytes>
il_expr_node* storage_release_call(il_routine* r, il_variable* raw, Bytes bytes, const std::vector<kept_argument>& kept) {
  if (kept.empty()) return deallocation_call(r, make_variable_rvalue_node(raw), bytes);
  il_expr_node* args = cast_to(make_variable_rvalue_node(raw), lowered_void_pointer_type());
  il_expr_node* last = args;
  for (const kept_argument& k : kept)
    last = last->next = k.by_address ? cast_to(make_variable_address_node(k.variable), make_pointer_type(k.variable->type))
                                     : make_variable_rvalue_node(k.variable);
  return make_routine_call(r, args);
}

// operator new[](size_t, void *): the standard's placement form.
bool is_reserved_placement_form(const il_routine* r) {
  const char* name = r->header.external_name;
  return name && std::strcmp(name, "_ZnajPv") == 0;
}

// An allocation function declared to throw nothing ("new (std::nothrow)
// T") fails by a null result, which the new expression gives without
// initializing anything. The reserved placement forms give their argument.
bool may_return_null(const il_routine* r) {
  const char* name = r->header.external_name;
  if (is_reserved_placement_form(r) || (name && std::strcmp(name, "_ZnwjPv") == 0)) return false;
  return routine_type_declared_nothrow(r->type);
}

// (p ? body : nothing)
il_expr_node* if_allocated(il_variable* p, il_expr_node* body) {
  il_expr_node* test = make_variable_rvalue_node(p);
  test->next = cast_to(make_int_constant_node(0, ik_int), p->type);
  il_expr_node* allocated = make_operation_node(eok_ne, lowered_int_type(), test);
  allocated->next = comma(body, cast_to(make_int_constant_node(0, ik_int), get_void_type()));
  allocated->next->next = cast_to(make_int_constant_node(0, ik_int), get_void_type());
  return make_operation_node(eok_question, get_void_type(), allocated);
}

il_expr_node* lower_object_new(il_expr_node* e, il_new_delete_supplement* s) {
  il_dynamic_init* init = s->dynamic_inits[0];
  il_dynamic_init* cleanup = s->dynamic_inits[1];
  const bool may_free = init && (init->init_kind == dik_constructor || init->init_kind == dik_nonconstant_aggregate) &&
                        cleanup && cleanup->routine && exceptions_enabled();
  // The placement arguments follow the size; a placement operator delete
  // called when the constructor throws gets them again, so they are kept.
  il_expr_node* saved = nullptr;
  std::vector<kept_argument> kept;
  if (may_free) saved = keep_placement_arguments(s, &kept);
  il_expr_node* size = make_size_constant(element_size(s->type));
  size->next = s->placement_args;
  il_expr_node* call = make_routine_call(s->routine, size);
  if (!init || init->init_kind == dik_none) return cast_to(call, e->type);
  // p = (T *)operator new(sizeof (T)), the initialization of *p, p.
  il_variable* p = make_temporary(e->type);
  il_expr_node* result = comma(saved, assign_to(p, cast_to(call, e->type)));
  // An exception out of the initialization gives the memory back through
  // the matching deallocation function, if there is one.
  const bool tested = may_return_null(s->routine);
  il_expr_node* body = nullptr;
  il_expr_node*& built = tested ? body : result;
  il_variable* owned = nullptr;
  if (may_free) {
    owned = free_on_throw(&built, storage_release_call(cleanup->routine, p,
                                                       [&] { return make_size_constant(element_size(s->type)); }, kept));
  }
  built = comma(built, initialize_new_storage(init, p));
  if (owned) built = comma(built, assign_to(owned, make_int_constant_node(0, ik_int)));
  if (tested) result = comma(result, if_allocated(p, body));
  return comma(result, make_variable_rvalue_node(p));
}

// The largest value of size_t.
uint64_t size_max() {
  const uint64_t bytes = element_size(lowered_size_type());
  return bytes >= 8 ? ~uint64_t(0) : (uint64_t(1) << (8 * bytes)) - 1;
}

// The cookie of an array new whose elements are of type `element` (none:
// 0); the reserved placement form puts none.
uint64_t array_new_cookie(il_new_delete_supplement* s, il_type* element) {
  const bool placed = s->placement_args != nullptr;
  return !(placed && is_reserved_placement_form(s->routine)) && class_type_needs_cookie(element) ? cookie_size(element)
                                                                                                   : 0;
}

// (v > limit ? over : fits), of type size_t.
il_expr_node* if_over_limit(il_variable* v, uint64_t limit, il_expr_node* over, il_expr_node* fits) {
  il_expr_node* test = make_variable_rvalue_node(v);
  test->next = make_size_constant(limit);
  il_expr_node* too_many = make_operation_node(eok_gt, lowered_int_type(), test);
  too_many->next = over;
  over->next = fits;
  return make_operation_node(eok_question, lowered_size_type(), too_many);
}

// The most elements of `bytes` bytes each an array new of `element`s
// makes: an object takes at most half the address space (less a cookie's
// bytes, whether the elements have one or not), as g++ has it.
uint64_t most_elements(uint64_t bytes, il_type* element) {
  return ((size_max() >> 1) + 1 - cookie_size(element)) / bytes;
}

// A count read at run time of `inner` elements of type `element` each, as
// the count of those elements: more than most_elements would wrap to a
// small allocation. That is std::bad_array_new_length; or, when the
// elements have a cookie and the storage comes from the global allocation
// function, a count of the largest size_t, so that the storage asked for
// is the largest size and fails (std::bad_alloc). Byte elements without a
// cookie are not checked: their bytes are their count.
il_expr_node* checked_element_count(il_expr_node* count, uint64_t inner, il_type* element,
                                    il_new_delete_supplement* s) {
  const uint64_t bytes = inner * element_size(element);
  const uint64_t cookie = array_new_cookie(s, element);
  il_expr_node* value = cast_to(count, lowered_size_type());
  if (bytes == 1 && !cookie) return value;
  il_variable* t = make_temporary(lowered_size_type());
  il_expr_node* over = nullptr;
  if (cookie && !member_function_class(s->routine)) {
    over = make_size_constant(size_max());
  } else {
    il_routine* throw_length = get_runtime_routine("__cxa_throw_bad_array_new_length", get_void_type(), false);
    over = comma(make_routine_call(throw_length, nullptr), make_size_constant(0));
  }
  il_expr_node* fits = make_variable_rvalue_node(t);
  if (inner != 1) {
    fits->next = make_size_constant(inner);
    fits = make_operation_node(eok_multiply, lowered_size_type(), fits);
  }
  return comma(assign_to(t, value), if_over_limit(t, most_elements(bytes, element), over, fits));
}

bool is_constant_count(const il_expr_node* count) {
  while (count && count->kind == enk_operation && count->operation.op == eok_cast) count = first_operand(count);
  return count && count->kind == enk_constant;
}

// The address of element `first` (null: the first) as void *.
il_expr_node* element_address(il_variable* p, il_expr_node* first) {
  il_expr_node* at = make_variable_rvalue_node(p);
  if (first) {
    at->next = first;
    at = make_operation_node(eok_pointer_add, p->type, at);
  }
  return cast_to(at, lowered_void_pointer_type());
}

il_expr_node* zero_elements(il_variable* p, il_expr_node* first, il_expr_node* count, uint64_t size) {
  il_routine* memset_routine = get_runtime_routine("memset", lowered_void_pointer_type(), false);
  il_expr_node* args = element_address(p, first);
  args->next = make_int_constant_node(0, ik_int);
  count->next = make_size_constant(size);
  args->next->next = make_operation_node(eok_multiply, lowered_size_type(), count);
  return make_routine_call(memset_routine, args);
}

il_expr_node* construct_elements(il_variable* p, il_expr_node* first, il_expr_node* count, uint64_t size,
                                 il_routine* ctor, il_routine* dtor) {
  il_routine* vec_ctor = get_runtime_routine("__cxa_vec_ctor", get_void_type(), false);
  il_expr_node* args = element_address(p, first);
  il_expr_node* a = args;
  a = a->next = count;
  a = a->next = make_size_constant(size);
  a = a->next = routine_argument(ctor);
  a->next = routine_argument(dtor);
  return make_routine_call(vec_ctor, args);
}

// "new T[n]()" or "{...}": the storage (with the cookie when the elements
// have a destructor), then the elements zeroed or initialized as the
// array's aggregate initializer says; with exceptions, an element that
// throws destroys those built before it and the storage is given back.
// The count and type are the innermost elements' (an array of arrays is
// flattened); constant_count tells whether the count was written as a
// constant.
il_expr_node* lower_initialized_array_new(il_expr_node* e, il_new_delete_supplement* s, bool constant_count) {
  il_dynamic_init* init = s->dynamic_inits[0];
  il_dynamic_init* cleanup = s->dynamic_inits[1];
  il_routine* dtor = complete_destructor(init);
  // Placed elements get no cookie from the reserved form; another placement
  // function is asked for one too, as for storage of its own.
  const uint64_t size = element_size(s->type);
  const uint64_t cookie = array_new_cookie(s, s->type);
  const bool may_free = exceptions_enabled() && cleanup && cleanup->routine && init->init_kind != dik_value_init;
  std::vector<kept_argument> kept;
  il_expr_node* saved = may_free ? keep_placement_arguments(s, &kept) : nullptr;
  il_variable* n = make_temporary(lowered_size_type());
  il_expr_node* result = comma(saved, assign_to(n, cast_to(s->expression, lowered_size_type())));
  // The elements the initializer list gives (an array of their number).
  il_type* listed = init->value && init->init_kind != dik_value_init && init->init_kind != dik_constructor
                        ? skip_typerefs(static_cast<il_constant*>(init->value)->type)
                        : nullptr;
  const bool run_time_count = listed && is_array_type(listed) && !constant_count;
  const uint64_t listed_count = run_time_count ? array_total_element_count(listed) : 0;
  if (run_time_count) {
    // Fewer elements than the list: std::bad_array_new_length.
    il_expr_node* test = make_variable_rvalue_node(n);
    test->next = make_size_constant(listed_count);
    il_expr_node* too_few = make_operation_node(eok_lt, lowered_int_type(), test);
    il_routine* throw_length = get_runtime_routine("__cxa_throw_bad_array_new_length", get_void_type(), false);
    too_few->next = make_routine_call(throw_length, nullptr);
    too_few->next->next = cast_to(make_int_constant_node(0, ik_int), get_void_type());
    result = comma(result, make_operation_node(eok_question, get_void_type(), too_few));
  }
  // n * size (+ the cookie): asked for by the allocation function and by a
  // deallocation function that takes the size.
  // A count read at run time that does not fit (made the largest size_t by
  // checked_element_count) asks for the largest size.
  auto allocated_bytes = [&] {
    il_expr_node* bytes = make_variable_rvalue_node(n);
    if (size != 1) {
      bytes->next = make_size_constant(size);
      bytes = make_operation_node(eok_multiply, lowered_size_type(), bytes);
    }
    if (cookie) {
      bytes->next = make_size_constant(cookie);
      bytes = make_operation_node(eok_add, lowered_size_type(), bytes);
      if (!constant_count) bytes = if_over_limit(n, most_elements(size, s->type), make_size_constant(size_max()), bytes);
    }
    return bytes;
  };
  il_expr_node* bytes = allocated_bytes();
  bytes->next = s->placement_args;
  il_variable* raw = make_temporary(lowered_char_pointer_type());
  result = comma(result, assign_to(raw, cast_to(make_routine_call(s->routine, bytes), lowered_char_pointer_type())));
  // The first innermost element.
  il_variable* p = make_temporary(make_pointer_type(s->type));
  // A null result of a nothrow allocation function is the result (the
  // rest is made apart, then done only with storage).
  il_expr_node* allocated = nullptr;
  const bool tested = may_return_null(s->routine);
  if (tested) {
    allocated = comma(result, assign_to(p, cast_to(make_int_constant_node(0, ik_int), p->type)));
    result = nullptr;
  }
  if (cookie) {
    // The count in the cookie's last size_t, where delete[] reads it.
    il_expr_node* slot = object_at_offset(make_variable_rvalue_node(raw), cookie - element_size(lowered_size_type()),
                                          lowered_size_type());
    result = comma(result, assign_to_lvalue(slot, make_variable_rvalue_node(n)));
  }
  il_expr_node* first = make_variable_rvalue_node(raw);
  if (cookie) {
    first->next = make_size_constant(cookie);
    first = make_operation_node(eok_pointer_add, lowered_char_pointer_type(), first);
  }
  result = comma(result, assign_to(p, cast_to(first, p->type)));
  il_variable* owned = nullptr;
  if (may_free) owned = free_on_throw(&result, storage_release_call(cleanup->routine, raw, allocated_bytes, kept));
  if (init->init_kind == dik_value_init || init->init_kind == dik_constructor) {
    // All zeros (then, for value-initialization by an implicit
    // constructor, the constructor over each element); an empty class
    // has no value to set.
    const bool zeroed = init->init_kind == dik_value_init || (init->ctor_flags & ctf_zero_first);
    if (zeroed && !zeroing_writes_nothing(s->type))
      result = comma(result, zero_elements(p, nullptr, make_variable_rvalue_node(n), size));
    if (init->init_kind == dik_constructor)
      result = comma(result, construct_elements(p, nullptr, make_variable_rvalue_node(n), size,
                                                array_element_constructor(init), dtor));
  } else if (init->init_kind != dik_none) {
    // The elements as the array the aggregate initializer is for.
    il_type* array = init->value ? static_cast<il_constant*>(init->value)->type : nullptr;
    if (!array || !is_array_type(skip_typerefs(array))) not_lowered("initializations of the elements of array new expressions");
    il_variable* whole = make_temporary(make_pointer_type(array));
    result = comma(result, assign_to(whole, cast_to(make_variable_rvalue_node(p), whole->type)));
    result = comma(result, initialize_new_storage(init, whole));
    if (run_time_count) {
      // The elements after the list: zeros, then the default constructor
      // of a class that has one; one that throws destroys the listed
      // elements too.
      auto left = [&] {
        il_expr_node* l = make_variable_rvalue_node(n);
        l->next = make_size_constant(listed_count);
        return make_operation_node(eok_subtract, lowered_size_type(), l);
      };
      if (!zeroing_writes_nothing(s->type)) result = comma(result, zero_elements(p, make_size_constant(listed_count), left(), size));
      if (il_dynamic_init* rest = s->dynamic_inits[2]) {
        il_variable* listed_owned = nullptr;
        if (dtor && listed_count) {
          listed_owned = make_temporary(lowered_int_type());
          il_expr_node* destroy = as_expression(
              destroy_designated_object(dtor, make_variable_rvalue_node(p), cdv_complete, listed_count));
          if (il_expr_node* marker = guard_in_full_expression(listed_owned, destroy))
            result = comma(comma(result, assign_to(listed_owned, make_int_constant_node(1, ik_int))), marker);
          else
            listed_owned = nullptr;
        }
        result = comma(result, construct_elements(p, make_size_constant(listed_count), left(), size,
                                                  array_element_constructor(rest), dtor));
        if (listed_owned) result = comma(result, assign_to(listed_owned, make_int_constant_node(0, ik_int)));
      }
    }
  }
  if (owned) result = comma(result, assign_to(owned, make_int_constant_node(0, ik_int)));
  if (tested) result = comma(allocated, if_allocated(raw, result));
  return comma(result, cast_to(make_variable_rvalue_node(p), e->type));
}

il_expr_node* lower_array_new(il_expr_node* e, il_new_delete_supplement* s) {
  il_dynamic_init* init = s->dynamic_inits[0];
  const bool constant_count = is_constant_count(s->expression);
  if (il_type* a = skip_typerefs(s->type); a && is_array_type(a)) {
    // "new T[n][2][3]": n * 6 elements of type T (the cookie counts them
    // so, as delete[] destroys them).
    const uint64_t inner = array_total_element_count(a);
    s->type = skip_typerefs(array_innermost_element_type(a));
    if (constant_count) {
      il_expr_node* n = cast_to(s->expression, lowered_size_type());
      n->next = make_size_constant(inner);
      s->expression = make_operation_node(eok_multiply, lowered_size_type(), n);
    } else {
      s->expression = checked_element_count(s->expression, inner, s->type, s);
    }
  } else if (!constant_count) {
    s->expression = checked_element_count(s->expression, 1, s->type, s);
  }
  if (init && (init->init_kind == dik_value_init || init->init_kind == dik_constant ||
               init->init_kind == dik_nonconstant_aggregate))
    return lower_initialized_array_new(e, s, constant_count);
  if (init && init->init_kind == dik_constructor && (init->ctor_flags & ctf_zero_first))
    return lower_initialized_array_new(e, s, constant_count);
  il_routine* ctor = init && init->init_kind == dik_constructor ? array_element_constructor(init) : nullptr;
  if (init && init->init_kind != dik_constructor && init->init_kind != dik_none)
    not_lowered("initializations of the elements of array new expressions");
  il_routine* dtor = complete_destructor(init);
  const uint64_t size = element_size(s->type);
  il_expr_node* count = cast_to(s->expression, lowered_size_type());
  // The reserved placement form puts the elements where it is told,
  // without a cookie; another placement function gets a cookie asked for
  // in its storage when the elements need one, and with exceptions its
  // placement delete when a constructor throws (the run-time routines take
  // no placement arguments).
  const bool placed = s->placement_args != nullptr;
  il_dynamic_init* cleanup = s->dynamic_inits[1];
  const bool placement_delete =
      placed && ctor && cleanup && cleanup->routine && exceptions_enabled() && !is_reserved_placement_form(s->routine);
  if (placement_delete || (placed && !is_reserved_placement_form(s->routine) && class_type_needs_cookie(s->type))) {
    if (!init) not_lowered("placement new of arrays of classes with destructors through this allocation function");
    return lower_initialized_array_new(e, s, constant_count);
  }
  const bool cookie = !placed && class_type_needs_cookie(s->type);
  if (cookie || (!placed && ctor && cleanup && cleanup->routine && exceptions_enabled())) {
    // The count goes in a cookie in front of the elements, for delete[];
    // the run-time routine frees the storage when a constructor throws.
    if (!cleanup || !cleanup->routine) not_lowered("array new expressions without a deallocation function");
    il_routine* vec_new = get_runtime_routine(takes_size(cleanup->routine) ? "__cxa_vec_new3" : "__cxa_vec_new2",
                                              lowered_void_pointer_type(), false);
    il_expr_node* args = count;
    il_expr_node* a = args;
    a = a->next = make_size_constant(size);
    a = a->next = make_size_constant(cookie ? cookie_size(s->type) : 0);
    a = a->next = routine_argument(ctor);
    a = a->next = routine_argument(dtor);
    a = a->next = allocation_routine_argument(s->routine);
    a->next = deallocation_routine_argument(cleanup->routine);
    return cast_to(make_routine_call(vec_new, args), e->type);
  }
  il_expr_node* bytes_count = count;
  il_expr_node* saved_count = nullptr;
  il_variable* n = nullptr;
  if (ctor) {
    n = make_temporary(lowered_size_type());
    saved_count = assign_to(n, count);
    bytes_count = make_variable_rvalue_node(n);
  }
  il_expr_node* bytes = bytes_count;
  if (size != 1) {
    bytes->next = make_size_constant(size);
    bytes = make_operation_node(eok_multiply, lowered_size_type(), bytes);
  }
  bytes->next = s->placement_args;
  il_expr_node* call = cast_to(make_routine_call(s->routine, bytes), e->type);
  if (!ctor) return call;
  // (n = count, p = (T *)operator new[](n * sizeof (T)), the elements
  // constructed, p)
  il_variable* p = make_temporary(e->type);
  il_routine* vec_ctor = get_runtime_routine("__cxa_vec_ctor", get_void_type(), false);
  il_expr_node* args = cast_to(make_variable_rvalue_node(p), lowered_void_pointer_type());
  il_expr_node* a = args;
  a = a->next = make_variable_rvalue_node(n);
  a = a->next = make_size_constant(size);
  a = a->next = routine_argument(ctor);
  a->next = routine_argument(dtor);
  il_expr_node* result = comma(saved_count, assign_to(p, call));
  il_expr_node* construct = make_routine_call(vec_ctor, args);
  result = comma(result, may_return_null(s->routine) ? if_allocated(p, construct) : construct);
  return comma(result, make_variable_rvalue_node(p));
}

il_expr_node* lower_delete(il_expr_node* e, il_new_delete_supplement* s) {
  il_expr_node* pointer = s->expression;
  il_routine* dtor = complete_destructor(s->dynamic_inits[0]);
  const bool array = (s->flags & 0x04) != 0;
  if (array && class_type_needs_cookie(s->type)) {
    il_routine* vec_delete =
        get_runtime_routine(takes_size(s->routine) ? "__cxa_vec_delete3" : "__cxa_vec_delete2", get_void_type(), false);
    il_expr_node* args = cast_to(pointer, lowered_void_pointer_type());
    il_expr_node* a = args;
    a = a->next = make_size_constant(element_size(s->type));
    a = a->next = make_size_constant(cookie_size(s->type));
    a = a->next = routine_argument(dtor);
    a->next = deallocation_routine_argument(s->routine);
    return make_routine_call(vec_delete, args);
  }
  if (!dtor) return deallocation_call(s->routine, pointer, s->type);
  // (p = pointer, p ? (p->~T(), operator delete(p)) : (void)0)
  il_type* pointer_type = rvalue_type(pointer->type);
  il_variable* p = make_temporary(pointer_type);
  il_expr_node* save = assign_to(p, pointer);
  il_expr_node* both = nullptr;
  il_routine* source = s->dynamic_inits[0]->routine;
  if ((source->routine_flags[0] & rf0_virtual) && (s->flags & nd_global)) {
    // "::delete": the most derived object's address (read before its
    // destructor changes the table pointer), its destructor through the
    // table, then the global operator delete at that address.
    il_variable* whole = make_temporary(lowered_char_pointer_type());
    il_expr_node* bytes = cast_to(make_variable_rvalue_node(p), lowered_char_pointer_type());
    bytes->next = object_table_entry(make_variable_rvalue_node(p), s->type, -2);
    il_expr_node* top = assign_to(whole, make_operation_node(eok_pointer_add, lowered_char_pointer_type(), bytes));
    il_expr_node* destroy = virtual_deleting_destructor_call(p, source, false);
    il_expr_node* free_call = deallocation_call(s->routine, make_variable_rvalue_node(whole), s->type);
    both = comma(comma(top, destroy), free_call);
  } else if (source->routine_flags[0] & rf0_virtual) {
    // The deleting destructor of the object's own class destroys it and
    // frees it with that class's operator delete.
    both = virtual_deleting_destructor_call(p, source);
  } else {
    il_expr_node* destroy =
        make_routine_call(dtor, cast_to(make_variable_rvalue_node(p), this_pointer_type(dtor->type)));
    il_expr_node* free_call = deallocation_call(s->routine, make_variable_rvalue_node(p), s->type);
    both = comma(destroy, free_call);
  }
  il_expr_node* test = make_variable_rvalue_node(p);
  test->next = cast_to(make_int_constant_node(0, ik_int), pointer_type);
  il_expr_node* condition = make_operation_node(eok_ne, lowered_int_type(), test);
  il_expr_node* nothing = cast_to(make_int_constant_node(0, ik_int), get_void_type());
  condition->next = both;
  both->next = nothing;
  il_expr_node* choice = make_operation_node(eok_question, get_void_type(), condition);
  return cast_to(comma(save, choice), e->type);
}

}  // namespace

void lower_new_delete_expression(il_expr_node* e) {
  il_new_delete_supplement* s = e->new_delete;
  if (!s || !s->routine) not_lowered("new and delete expressions without an allocation function");
  check_lowered_type(s->type);
  il_expr_node* lowered = nullptr;
  if (!(s->flags & 0x01))
    lowered = lower_delete(e, s);
  else if (s->flags & 0x04)
    lowered = lower_array_new(e, s);
  else
    lowered = lower_object_new(e, s);
  replace_expr_node(e, lowered);
}
