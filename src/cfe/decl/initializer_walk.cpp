// The walk of brace-enclosed initializers over arrays, structures, unions,
// vectors, complex numbers and scalars in braces, with designators, brace
// elision, implicit fills and excess elements.
#include "cfe/decl/initializer_walk.h"

#include <cstring>

#include "cfe/decl/decl_modes.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/decl/member_definitions.h"
#include "cfe/expr/initializer_elements.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/driver/nesting.h"
#include "cfe/expr/braced_init.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_types.h"
#include "cfe/il/packed_elements.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/symbols.h"
#include "cfe/operand/call_candidates.h"
#include "cfe/operand/expr_list.h"
#include "cfe/operand/overload_candidates.h"
#include "cfe/operand/initialization.h"
#include "cfe/types/target_desc.h"
#include "cfe/types/type_sizes.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"
#include "cfe/operand/class_construction.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/routine_operands.h"
#include "cfe/operand/temporaries.h"
#include "cfe/class/deferred_members.h"
#include "cfe/class/implicit_members.h"
#include "cfe/il/il_scope_lists.h"
#include "cfe/names/namespace_lookup.h"
#include "cfe/template/class_templates.h"

namespace {

// The element cursor every level advances in place.
using cursor = expr_list_element*;

// The two options are independent. Quiet holds back the messages but still records the error in
// walk_status, which is how a tentative walk learns that an initializer does not fit; check-only
// builds no constants, so the aggregate pointers of the levels are null during such a walk.
bool quiet(const init_walk_state* st) { return (st->walk_options & iwo_quiet) != 0; }
bool check_only(const init_walk_state* st) { return (st->walk_options & iwo_check_only) != 0; }
// The bit is sticky: nothing in the walk clears it again. A level therefore returns
// !error_seen(st), which also tells of an error met earlier, in a sibling element, and not just of
// its own.
void set_error(init_walk_state* st) { st->walk_status |= iws_error_seen; }
bool error_seen(const init_walk_state* st) { return (st->walk_status & iws_error_seen) != 0; }

// A position whose seq is 0 counts as no position, so the caller's fallback is preferred to it.
// With a null fallback that empty position comes back as it is, and error_position stands in only
// when the element is missing too.
source_position position_of(const expr_list_element* e, const source_position* fallback) {
  if (!e) return fallback ? *fallback : error_position;
  source_position p = expr_list_element_position(e);
  if (p.seq == 0 && fallback) return *fallback;
  return p;
}

// The element after e (a deferred part is scanned first).
expr_list_element* step(expr_list_element* e) { return e ? next_list_element(e) : nullptr; }

// The first element inside a braced list.
expr_list_element* first_inside(expr_list_element* braced) {
  // The first nested entry may stand for a part of a long list that is not scanned yet, so it is
  // expanded before anything looks at its kind. Reading braced->nested directly is enough just for
  // asking whether the braces are empty.
  expr_list_element* first = braced->nested;
  if (first && first->kind == elk_deferred) first = expand_deferred_init_list_part(first);
  return first;
}

// Accepts null for the aggregate and the value, so levels can pass on whatever the walk gave them
// without testing for check-only mode or for a subobject that needed no value.
void append_value(init_walk_state* st, il_constant* aggregate, il_constant* value, bool packable = false) {
  if (check_only(st) || !aggregate || !value) return;
  // An array's element in order, which nothing else points at, may be packed.
  if (packable) append_packable_element(aggregate, value);
  else append_aggregate_element(aggregate, value);
}

il_constant* error_value(init_walk_state* st) { return check_only(st) ? nullptr : make_error_constant(); }

// Excess elements inside the braces of a level.
void report_excess(init_walk_state* st, expr_list_element* excess) {
  // The caller hands over its cursor after its loop has ended; null means that the list was used
  // up. GNU C drops the excess with warning 1176, elsewhere it is error 147. The quiet branch
  // mirrors that choice, so a tentative walk reaches the same verdict as a reporting one.
  if (!excess) return;
  source_position p = position_of(excess, nullptr);
  if (quiet(st)) {
    // Excess elements are no failure in GNU C, and they never clear an
    // earlier one.
    if (!gnu_c_mode()) set_error(st);
    return;
  }
  if (gnu_c_mode()) {
    warning_at(1176, &p);
  } else {
    error_at(147, &p);
    set_error(st);
  }
}

il_type* element_type_of(il_type* array) { return skip_typerefs(array)->array.element_type; }

// The bound that limits a level: known (non-zero, or written as zero),
// or unbounded when unknown, variable or dependent.
bool level_bound(il_type* array, std::uint64_t* bound, bool* deducing) {
  // False has two meanings that callers tell apart by *deducing. "int a[]" gives false with
  // deducing set, so the walk counts the elements; a variable length or another kind of bound
  // gives false without it, so nothing is checked or deduced. "int a[0]" has count 0 but the
  // written-as-zero flag, and gives true with bound 0. *bound is left untouched when the answer is
  // false.
  il_type* a = skip_typerefs(array);
  *deducing = false;
  if (a->array.array_flags & af_variable_length) return false;
  if (a->array.bound_flags >= abf_constant_bound && a->array.bound_flags != abf_constant_bound) return false;
  if (a->array.element_count != 0 || (a->array.array_flags & af_written_as_zero)) {
    *bound = a->array.element_count;
    return true;
  }
  *deducing = true;
  return false;
}

// An array type with a zero-length level takes no positional element.
bool has_zero_length_level(il_type* t) {
  // Looks through the nested levels too, as in "int a[][0]". An inner level of bound 0 with elided
  // braces consumes nothing, so without this test the loop of an outer level of unknown bound
  // would meet the same element again and again and never end.
  for (il_type* a = skip_typerefs(t); a && a->kind == tk_array; a = skip_typerefs(a->array.element_type))
    if (a->array.element_count == 0 && (a->array.array_flags & af_written_as_zero)) return true;
  return false;
}

// A designator is an entry of its own in the aggregate's element list, appended just before the
// value it places. An array designator has a null field and its index; a member designator has the
// field and index 0.
il_constant* make_designator_constant(il_field* field, std::uint64_t index, const source_position* position) {
  il_constant* d = alloc_constant(ck_designator);
  d->designator.designated_field = field;
  d->designator.index = index;
  d->header.position = *position;
  return d;
}

// Gaps alone say that some elements were not written in order, as after a member designator. The
// zero-fill flag is added where the walk ends with elements left over that no explicit value
// covers. A null aggregate (check-only) is accepted.
void mark_gaps(il_constant* aggregate, bool zero_fill) {
  if (!aggregate) return;
  aggregate->flags3 |= cf3_aggregate_has_gaps;
  if (zero_fill) aggregate->flags3 |= cf3_needs_zero_fill;
}

// Named members in declaration order: unnamed bit fields are skipped,
// the holder of an anonymous member is not.
il_field* named_member(il_field* f) {
  while (f && (f->flag_byte & ffb_unnamed) && !(f->field_flags[1] & ff1_anonymous_holder)) f = f->next;
  return f;
}
il_field* first_member(il_type* cls) { return named_member(skip_typerefs(cls)->class_part.first_field); }
il_field* next_member(il_field* f) { return named_member(f->next); }
// Trailing unnamed bit fields do not count, since next_member skips them. The flexible array
// checks depend on this: the array is still the last member when just such a field follows it.
bool is_last_member(il_field* f) { return next_member(f) == nullptr; }

bool is_anonymous_class(il_type* t) {
  il_type* c = skip_typerefs(t);
  return c && is_class_type(c) && (c->type_flags_3 & ctf3_anonymous);
}

// One walk over one init_walk_state, which the walker does not own. A level takes the cursor by
// address and leaves it on the first element it did not use, puts its constant in *out, and
// signals errors through the shared state. The status bits for nesting, pack expansions and
// designators are state of the current level, so the methods that change them put the old value
// back before they return.
struct walker {
  init_walk_state* st;

  bool subobject(cursor* at, il_type* type, il_field* field, const source_position* pos, il_constant** out);
  bool array_level(cursor* at, il_type** array, const source_position* pos, il_constant** out);
  bool class_level(cursor* at, il_type* cls, const source_position* pos, il_constant** out);
  void member(cursor* at, il_field** m, il_type* cls, il_constant* aggregate, const source_position* pos);
  void scalar_element(cursor* at, il_type* type, il_field* field, const source_position* pos, il_constant** out);
  bool vector_level(cursor* at, il_type* vector, const source_position* pos, il_constant** out);
  void complex_from_list(cursor* at, il_type* type, const source_position* pos, il_constant** out);
  void dependent(cursor* at, il_type* type, const source_position* pos, il_constant** out);
  void array_designator(cursor* at, il_type* array, std::uint64_t* index, il_constant* aggregate,
                        const source_position* pos, std::uint64_t* highest);
  void member_designator(cursor* at, il_type* cls, il_field** m, il_constant* aggregate, const source_position* pos);
  void designator_to_subobject(cursor* at, il_type* type, il_constant** out, const source_position* pos);
  void fill_remaining_members(il_constant* aggregate, il_type* cls, il_field* m, const source_position* pos);
  il_constant* left_out_member(il_field* f, il_constant* aggregate, il_type* cls, const source_position* pos);
  void fill_remaining_elements(il_type* element_type, il_constant* aggregate, std::uint64_t count,
                               const source_position* pos);
  il_constant* default_construct_subobject(il_type* cls, const source_position* pos);
  il_constant* member_initializer_subobject(il_field* f, il_constant* aggregate, il_type* cls,
                                           const source_position* pos);
  il_constant* left_out_subobject(il_type* cls, const source_position* pos);
  bool union_member_initializer(il_constant* aggregate, il_type* cls, const source_position* pos);
  bool check_flexible_array_initializer(expr_list_element* e);
};

// A designator into a type that takes none: 2516, and the cursor skips
// the designators to the value.
void skip_designators(cursor* at) {
  while (*at && (*at)->kind == elk_designator) *at = step(*at);
}

// Picks the kind of walk by the type of the subobject. Aggregates, and in C any class, get a level
// of their own; a C++ class that is no aggregate falls through to scalar_element, which takes one
// element and converts it. The returned value is false once any error has been seen in the walk,
// not just in this subobject.
bool walker::subobject(cursor* at, il_type* type, il_field* field, const source_position* pos, il_constant** out) {
  check_nesting_depth("initializer");
  // The nested bit and the conversion summary belong to the enclosing level. The aggregate
  // branches replace them for their own elements, and both are restored at the end, so a sibling
  // walked next sees the values this one started with.
  std::uint8_t saved_nested = st->walk_status & iws_nested_level;
  void* saved_summary = st->conversion_summary;
  *out = nullptr;
  il_type* t = skip_typerefs(type);
  expr_list_element* e = *at;
  bool braced = e && e->kind == elk_braced_list;
  if (t->kind == tk_array) {
    st->walk_status |= iws_nested_level;
    st->conversion_summary = nullptr;
    // array_level replaces the type it is given when it deduces a bound. The local copy takes that
    // change, so the type of the enclosing array's element or of the member stays as declared; the
    // deduced type lives on in the constant.
    il_type* array = type;
    array_level(at, &array, pos, out);
  } else if (is_class_type(t) && is_aggregate_type(t)) {
    st->walk_status |= iws_nested_level;
    st->conversion_summary = nullptr;
    class_level(at, t, pos, out);
  } else if (is_class_type(t) && c_mode()) {
    st->walk_status |= iws_nested_level;
    st->conversion_summary = nullptr;
    class_level(at, t, pos, out);
  } else if (is_error_type(t) || is_template_param_type(t) || is_dependent_class_or_template_param(t)) {
    st->walk_status |= iws_nested_level;
    dependent(at, t, pos, out);
  } else if (t->kind == tk_vector) {
    st->walk_status |= iws_nested_level;
    st->conversion_summary = nullptr;
    vector_level(at, t, pos, out);
  } else if (is_complex_type(t) && braced && e->nested && e->nested->next && cpp_mode() &&
             gnu_version() >= 40700) {
    // Two or more elements in the braces are read as the real and the imaginary part. With a
    // single element, "{1.0}", the value goes the scalar way below and is converted as a whole.
    complex_from_list(at, t, pos, out);
  } else {
    scalar_element(at, type, field, pos, out);
    if (*out) check_address_init_size(st, *out, field, pos);
  }
  st->walk_status = static_cast<std::uint8_t>((st->walk_status & ~iws_nested_level) | saved_nested);
  st->conversion_summary = saved_summary;
  return !error_seen(st);
}

// Walks one array dimension. *array_ref is both input and output: it is replaced by a type with
// the counted bound when the array has none. A string literal is tried first and counts as the
// complete initializer of the level, with or without braces around it.
bool walker::array_level(cursor* at, il_type** array_ref, const source_position* pos, il_constant** out) {
  il_type* array = *array_ref;
  expr_list_element* e = *at;
  il_type* element_type = element_type_of(array);
  // A string for a character array ends the level.
  if (e && initialize_from_string_literal(e, array_ref, st, out)) {
    *at = step(e);
    return !error_seen(st);
  }
  bool braced = e && e->kind == elk_braced_list;
  source_position level_position = position_of(e, pos);
  il_constant* aggregate = check_only(st) ? nullptr : make_aggregate_constant(array, &level_position, braced);
  // A pack expansion seen inside this level makes its element count unknown, but says nothing of
  // the enclosing one. The bit is therefore cleared at the end and put back as it was on entry.
  std::uint8_t saved_pack = st->walk_status & iws_pack_expansion_seen;
  cursor inner = nullptr;
  cursor* level = at;
  if (braced) {
    // Braces give the level a cursor of its own, and the caller's cursor moves past the whole
    // braced element at the end. With elided braces the level works on the caller's cursor, so
    // what it leaves over is taken by the next subobject of the enclosing level.
    inner = first_inside(e);
    level = &inner;
    if (!inner && !cpp_mode() && !gnu_c_mode()) walk_diag(st, ds_error, 29, &level_position);
  } else if (!(st->walk_status & iws_brace_elision_ok)) {
    // Message 2519 is given just when no error came before it, since a failed walk may reach this
    // point with a cursor that no longer fits the types. The error is recorded in either case.
    if (!quiet(st) && !error_seen(st)) error_at(2519, &level_position);
    set_error(st);
  }
  std::uint64_t bound = 0;
  bool deducing = false;
  bool bounded = level_bound(array, &bound, &deducing);
  // The number of elements cannot be known yet when the element type is a template parameter or a
  // pack expansion stands in the list. The bound is then neither used to stop the loop nor to fill
  // up missing elements.
  if (bounded && (is_template_param_type(skip_typerefs(element_type)) || (st->walk_status & iws_pack_expansion_seen)))
    bounded = false;
  bool zero_length_elements = has_zero_length_level(element_type);
  // index is the place of the next element, highest is one past the furthest place reached. They
  // part when a designator goes back: for "{[5] = 1, 2, [0] = 3}" index runs 6, 7, 1 while highest
  // stays 7, and a deduced bound is 7.
  std::uint64_t index = 0;
  std::uint64_t highest = 0;
  // The fill-all request applies to the outermost array alone; nested levels have the nested bit
  // set by subobject or designator_to_subobject.
  bool top = !(st->walk_status & iws_nested_level) || at == nullptr;
  while (*level) {
    expr_list_element* x = *level;
    if (x->kind == elk_designator) {
      // Within elided braces a designator belongs to the enclosing braced list, so it ends this
      // level. The exception is the rest of a chain such as "[1][2]", for which
      // designator_to_subobject sets the allowed bit. The bit is cleared at once: it is good for
      // one designator, and the next one ends the level again.
      if (braced || (st->walk_status & iws_designator_allowed)) {
        st->walk_status &= static_cast<std::uint8_t>(~iws_designator_allowed);
        array_designator(level, array, &index, aggregate, &level_position, &highest);
        continue;
      }
      break;
    }
    // Stopping here is no error in itself. A braced level reports what is left as excess below,
    // while a level with elided braces leaves it for its caller: "int a[2][2] = {1, 2, 3}" puts 1
    // and 2 in the first row and 3 in the second.
    if (bounded && index >= bound) break;
    if (zero_length_elements) break;
    il_constant* value = nullptr;
    subobject(level, element_type, nullptr, &level_position, &value);
    // Elements that come in order without a designator may be packed. Designated values and
    // repeats go in unpacked through the other calls of append_value.
    append_value(st, aggregate, value, true);
    ++index;
    if (index > highest) highest = index;
    if (st->walk_status & iws_pack_expansion_seen) bounded = false;
  }
  // Missing elements.
  if (!error_seen(st) && bounded && highest < bound) {
    // Counts from highest, not from index, so a designator that went back does not make elements
    // that already have values be filled again. For "int a[5] = {1, 2}" the count is 5 - 2 = 3.
    // Holes that designators leave between elements are not part of this count; they are marked as
    // gaps where the designator is handled.
    fill_remaining_elements(element_type, aggregate, bound - highest, &level_position);
  } else if (!error_seen(st) && (st->walk_extras & iwx_fill_all) && top) {
    st->walk_status |= iws_has_gaps;
    mark_gaps(aggregate, true);
  }
  // A deduced bound.
  if (deducing) {
    // The aggregate was created with the type of unknown bound, before the elements were counted,
    // so its type is replaced along with the caller's.
    il_type* completed = make_array_with_bound(array, highest);
    if (aggregate) aggregate->type = completed;
    *array_ref = completed;
  }
  if (braced) {
    report_excess(st, *level);
    *at = step(e);
  }
  st->walk_status = static_cast<std::uint8_t>((st->walk_status & ~iws_pack_expansion_seen) | saved_pack);
  *out = aggregate;
  return !error_seen(st);
}

// Handles one designator and the value behind it, including the rest of a chain. After an error
// the cursor is set to null, which drops the rest of the list and ends the caller's loop; the
// excess check then finds nothing, and no second message follows.
void walker::array_designator(cursor* at, il_type* array, std::uint64_t* index, il_constant* aggregate,
                              const source_position* pos, std::uint64_t* highest) {
  expr_list_element* d = *at;
  source_position dpos = d->designator_position;
  if (d->designator[0] != dsg_index) {
    walk_diag(st, ds_error, 1059, &dpos);
    set_error(st);
    *at = nullptr;
    return;
  }
  // The designator holds both ends of a range, inclusive. "[2 ... 4]" has low 2 and high 4, so
  // count is 3, the value becomes a repeat of 3, and a positional element after it goes to index
  // 5.
  std::uint64_t low = d->designator[1];
  std::uint64_t high = d->designator[2];
  std::uint64_t bound = 0;
  bool deducing = false;
  // Both ends are checked, since a range may begin inside the array and end beyond it. An array
  // whose bound is being deduced passes any index here and grows to fit.
  if (level_bound(array, &bound, &deducing) && (low >= bound || high >= bound)) {
    walk_diag(st, ds_error, 176, &dpos);
    set_error(st);
    *at = nullptr;
    return;
  }
  *index = low;
  std::uint64_t count = high - low + 1;
  if (cpp_mode()) {
    il_type* inner = skip_typerefs(element_type_of(array));
    while (inner->kind == tk_array) inner = skip_typerefs(inner->array.element_type);
    if (is_nondependent_class_type(inner) && !is_aggregate_type(inner)) walk_diag(st, ds_error, 1578, &dpos);
  }
  *at = step(d);
  st->walk_status |= iws_has_gaps;
  if (aggregate) {
    // The designator has to come before the value in the element list, and the value is appended
    // last, after a chain or a repeat has been worked out.
    append_aggregate_element(aggregate, make_designator_constant(nullptr, low, &dpos));
    aggregate->flags3 |= cf3_aggregate_has_gaps | cf3_has_designators;
  }
  if (!*at) return;
  // The dynamic bit is cleared before a repeated value is walked, so that afterwards it tells
  // whether this very value is computed at run time; such a value in a range is error 973. An
  // earlier dynamic element must not cause that message, and must not be forgotten, so its bit is
  // put back afterwards.
  std::uint8_t saved_dynamic = st->walk_status & iws_dynamic;
  if (count > 1) st->walk_status &= static_cast<std::uint8_t>(~iws_dynamic);
  il_constant* value = nullptr;
  il_type* element_type = element_type_of(array);
  // A second designator, as in "[1].x = 3" or "[1][2] = 3", means that the value belongs to a part
  // of the element, so the element is entered without braces of its own.
  if ((*at)->kind == elk_designator)
    designator_to_subobject(at, element_type, &value, pos);
  else
    subobject(at, element_type, nullptr, pos, &value);
  if (count > 1) {
    if (st->walk_status & iws_dynamic) walk_diag(st, ds_error, 973, &dpos);
    st->walk_status |= saved_dynamic;
    if (value) {
      il_constant* repeat = make_repeat_constant(value, count);
      if (value->kind == ck_aggregate && (value->flags3 & cf3_has_designators))
        repeat->init_repeat.flags |= crf_value_has_designators;
      value = repeat;
    }
  }
  *index = low + count;
  if (*index > *highest) *highest = *index;
  append_value(st, aggregate, value);
}

// Whether the operand element converts implicitly to the class.
bool converts_to_class(expr_list_element* e, il_type* cls) {
  // A dependent operand type answers false, because no conversion can be decided for it yet. The
  // initializer is then treated as one with elided braces.
  const operand* o = element_operand(e);
  il_type* t = skip_typerefs(o->type);
  if (is_template_param_type(t) || is_dependent_class_or_template_param(t)) return false;
  implicit_conversion c{};
  return implicit_conversion_sequence(o, nullptr, cls, nullptr, &c) < icr_no_conversion;
}

// Walks a structure or union. m is the member that the next positional element goes to; member and
// member_designator move it, and null means that no positional element is taken any more. Leaving
// the loop with m set means that members from m on were left out, which is what the filling below
// works from.
bool walker::class_level(cursor* at, il_type* cls, const source_position* pos, il_constant** out) {
  expr_list_element* e = *at;
  *out = nullptr;
  if (!e) return true;
  bool braced = e->kind == elk_braced_list;
  // A whole object of the class; in C++ also an expression that converts
  // to it (a derived object, a conversion function): its braces are elided
  // only when it does not.
  if (!braced && (cpp_mode() || c99_rules() || gnu_c_mode()) && e->kind == elk_operand) {
    il_type* t = element_operand(e)->type;
    if (t && !is_error_type(t) && (skip_typerefs(t) == skip_typerefs(cls) || (cpp_mode() && converts_to_class(e, cls)))) {
      scalar_element(at, cls, nullptr, pos, out);
      return !error_seen(st);
    }
  }
  il_type* saved_class = st->current_class;
  // An anonymous structure or union has no name to show in a message, so the enclosing class stays
  // current while its members are walked; member_designator uses it for message 137. The early
  // exits below have to restore it as well.
  if (!is_anonymous_class(cls)) st->current_class = cls;
  source_position level_position = position_of(e, pos);
  il_constant* aggregate = check_only(st) ? nullptr : make_aggregate_constant(cls, &level_position, braced);
  std::uint8_t saved_pack = st->walk_status & iws_pack_expansion_seen;
  bool is_union = skip_typerefs(cls)->kind == tk_union;
  il_field* m = first_member(cls);
  cursor inner = nullptr;
  cursor* level = at;
  if (braced) {
    inner = first_inside(e);
    level = &inner;
    if (!inner && !cpp_mode() && !gnu_c_mode()) walk_diag(st, ds_error, 29, &level_position);
  } else if (m) {
    if (!(st->walk_status & iws_brace_elision_ok)) {
      if (!quiet(st) && !error_seen(st)) error_at(2519, &level_position);
      set_error(st);
    }
  } else if (gnu_c_mode()) {
    // A member-less class takes nothing: the rest of the list goes.
    walk_diag(st, ds_warning, 1176, &level_position);
    *at = nullptr;
    st->current_class = saved_class;
    *out = aggregate;
    return true;
  } else {
    // A class without named members has nothing to hand the expression to, so the expression is
    // converted to the class as a whole, with whatever message that conversion gives.
    scalar_element(at, cls, nullptr, pos, out);
    st->current_class = saved_class;
    return !error_seen(st);
  }
  while (*level) {
    expr_list_element* x = *level;
    if (x->kind == elk_designator) {
      if (braced || (st->walk_status & iws_designator_allowed)) {
        st->walk_status &= static_cast<std::uint8_t>(~iws_designator_allowed);
        member_designator(level, cls, &m, aggregate, &level_position);
        continue;
      }
      break;
    }
    // The members are used up. In a braced level the current element is reported as excess below;
    // otherwise it stays for the enclosing level.
    if (!m) break;
    member(level, &m, cls, aggregate, &level_position);
    // A union takes one positional element. With m null the next one ends the loop, and the
    // filling of members left out is skipped as well.
    if (is_union) m = nullptr;
  }
  if (!(st->walk_status & iws_pack_expansion_seen) && !is_union) fill_remaining_members(aggregate, cls, m, &level_position);
  // An empty list for a union. The member with a default initializer is tried first; if there is
  // none, fill_remaining_members gives a union no explicit elements and just marks it to be filled
  // with zeros. The test for a first element keeps a union that already has a value out of this.
  if (is_union && m && aggregate && !aggregate_first_element(aggregate) &&
      !union_member_initializer(aggregate, cls, &level_position))
    fill_remaining_members(aggregate, cls, m, &level_position);
  if (braced) {
    report_excess(st, *level);
    *at = step(e);
  }
  st->current_class = saved_class;
  st->walk_status = static_cast<std::uint8_t>((st->walk_status & ~iws_pack_expansion_seen) | saved_pack);
  *out = aggregate;
  return !error_seen(st);
}

void walker::member(cursor* at, il_field** m, il_type* cls, il_constant* aggregate, const source_position* pos) {
  il_field* f = *m;
  // After a pack expansion it is unknown which member an element belongs to. It is walked against
  // the error type, so that it is consumed without being converted to a type that may be the wrong
  // one.
  il_type* type = (st->walk_status & iws_pack_expansion_seen) ? get_error_type() : f->type;
  bool is_union = skip_typerefs(cls)->kind == tk_union;
  if (is_unknown_bound_array_type(f->type) && (is_last_member(f) || is_union)) {
    if (!check_flexible_array_initializer(*at)) {
      // Still walked, so that the elements are read and the cursor moves.
    }
  }
  il_constant* value = nullptr;
  subobject(at, type, f, pos, &value);
  append_value(st, aggregate, value);
  *m = next_member(f);
}

// Decides whether an array member of unknown bound may have an initializer here. Microsoft mode
// takes it. GNU C takes it for static storage, as in "static struct S s = {1, {2, 3}}", but not
// when the structure is itself part of a larger object, except as empty braces. The caller walks
// the elements whatever the answer; the error bit comes from walk_diag.
bool walker::check_flexible_array_initializer(expr_list_element* e) {
  bool static_storage = (st->walk_options & iwo_static_storage) != 0;
  source_position p = position_of(e, nullptr);
  if (microsoft_mode() || (gnu_c_mode() && static_storage)) {
    if (gnu_c_mode() && (st->walk_status & iws_nested_level) &&
        !(e && e->kind == elk_braced_list && !e->nested)) {
      walk_diag(st, ds_error, 1372, &p);
      return false;
    }
    return true;
  }
  walk_diag(st, ds_error, gnu_c_mode() ? 2057 : 1063, &p);
  return false;
}

// The path of a field inside the anonymous members of cls: the holders
// from the outside in, then the field.
bool find_member_path(il_type* cls, identifier_entry* name, il_field** path, int* length, int depth) {
  // The limit also keeps the caller's path array in bounds. Depths 0 to 64 are searched and a
  // depth adds at most one entry, so a path has at most 65 entries, and the array has room for 66.
  if (depth > 64) return false;
  for (il_field* f = skip_typerefs(cls)->class_part.first_field; f; f = f->next) {
    if (f->header.name && std::strcmp(f->header.name, name->name) == 0 && !(f->flag_byte & ffb_unnamed)) {
      path[(*length)++] = f;
      return true;
    }
    if (f->field_flags[1] & ff1_anonymous_holder) {
      // The holder is put on the path before its members are searched and taken off again if the
      // name is not among them. For "struct { int x; struct { int y; }; }" the name y gives the
      // path holder, y with length 2, while x gives length 1.
      int saved = *length;
      path[(*length)++] = f;
      if (find_member_path(f->type, name, path, length, depth + 1)) return true;
      *length = saved;
    }
  }
  return false;
}

// Handles one member designator and its value. *m is moved so that positional elements go on
// behind the designated member, or, for a member found inside an anonymous one, behind the
// outermost holder. A failed lookup drops the rest of the list, as array_designator does.
void walker::member_designator(cursor* at, il_type* cls, il_field** m, il_constant* aggregate,
                               const source_position* pos) {
  expr_list_element* d = *at;
  source_position dpos = d->designator_position;
  bool is_union = skip_typerefs(cls)->kind == tk_union;
  bool failed = false;
  il_field* path[66];
  int length = 0;
  if (d->designator[0] != dsg_field || !d->designator[1]) {
    walk_diag(st, ds_error, 1059, &dpos);
    failed = true;
  } else {
    // For a field designator the second word holds the identifier, not a number. The lookup goes
    // by the spelling of the name and does not find unnamed fields.
    auto* name = reinterpret_cast<identifier_entry*>(d->designator[1]);
    if (!find_member_path(cls, name, path, &length, 0)) {
      if (!quiet(st)) {
        // An anonymous level is named by the class that holds it.
        il_type* named = skip_typerefs(is_anonymous_class(cls) && st->current_class ? st->current_class : cls);
        // A C++ member that is no non-static data member (a static one,
        // a function, a type) is not a field.
        fe_symbol* other = nullptr;
        // The lookup serves just the choice of the message. When the name is another kind of
        // member, the text that says the class has no such member would be untrue, so 1592 is
        // given instead of 137.
        if (cpp_mode()) {
          name_locator l = empty_name_locator;
          l.identifier = name;
          l.position = dpos;
          other = find_class_member(named, &l);
        }
        if (named->header.symbol && !(other && other->kind != sk_undefined))
          error_at_str_entity(137, &dpos, name->name, named->header.symbol);
        else
          error_at_str(1592, &dpos, name->name);
      }
      failed = true;
    } else if (length > 1 && (cpp_mode() || (gnu_c_mode() && gnu_version() < 40600))) {
      // C++ reaches an anonymous union's member only within its braces.
      walk_diag(st, ds_error, 2517, &dpos);
      failed = true;
    } else if (cpp_mode() && is_nondependent_class_type(cls) && !is_aggregate_type(cls)) {
      // This does not count as a failed lookup: the path is known, so the value is still walked
      // and the cursor goes on as usual.
      walk_diag(st, ds_error, 1578, &dpos);
    }
  }
  *at = step(d);
  if (failed) {
    set_error(st);
    *at = nullptr;
    return;
  }
  // A field inside anonymous members: each anonymous level gets its
  // aggregate behind the designator of the member that holds it.
  il_constant* receiver = aggregate;
  // For the path holder, y the aggregate receives the designator of the holder and a new level,
  // and that level then receives the designator of y and the value. receiver ends as the innermost
  // level. In check-only mode aggregate is null and none of this is built.
  for (int i = 0; i < length - 1 && aggregate; ++i) {
    il_field* holder = path[i];
    il_constant* level = make_aggregate_constant(holder->type, &dpos, false);
    append_aggregate_element(receiver, make_designator_constant(holder, 0, &dpos));
    append_aggregate_element(receiver, level);
    receiver->flags3 |= cf3_has_designators;
    if (skip_typerefs(receiver->type)->kind != tk_union) mark_gaps(receiver, false);
    receiver = level;
  }
  il_field* f = path[length - 1];
  // The class that directly holds f. Whether f is its last member, and whether it is a union, has
  // to be asked of this class and not of cls when f was reached through an anonymous member.
  il_type* owner = length > 1 ? path[length - 2]->type : cls;
  bool owner_union = skip_typerefs(owner)->kind == tk_union;
  // C++: the members a designator passes over ("{ .a = 1, .c = 2 }") are
  // left out, and get what a left-out member at the end gets (a
  // constructor, a default member initializer).
  if (cpp_mode() && !is_union && length == 1) {
    // Members are passed over just when f lies at or after the current member. For "{.a = 1, .c =
    // 2}" with members a, b and c, the current member is b when .c is met, so b is handled here. A
    // designator that goes back finds ahead false and fills nothing.
    bool ahead = false;
    for (il_field* g = *m; g && !ahead; g = next_member(g)) ahead = g == f;
    for (il_field* g = ahead ? *m : nullptr; g && g != f; g = next_member(g)) {
      il_constant* value = left_out_member(g, aggregate, cls, pos);
      if (error_seen(st)) {
        *at = nullptr;
        *m = nullptr;
        return;
      }
      // A member that needs no construction gives no value and no entry. It stays a gap, which the
      // marking after this loop records.
      if (!value || !aggregate) continue;
      // The member passed over gets a designator of its own because the entries in the aggregate
      // are no longer in unbroken order. The designator of f follows after it.
      append_aggregate_element(aggregate, make_designator_constant(g, 0, &dpos));
      aggregate->flags3 |= cf3_has_designators;
      append_value(st, aggregate, value);
    }
  }
  if (!is_union) st->walk_status |= iws_has_gaps;
  if (receiver) {
    append_aggregate_element(receiver, make_designator_constant(f, 0, &dpos));
    receiver->flags3 |= cf3_has_designators;
    if (!owner_union) mark_gaps(receiver, false);
  }
  // The positional elements after it continue after the outermost holder.
  *m = f;
  if (*at && (*at)->kind == elk_designator) {
    // With a chain the member is not walked through member(), which makes this check otherwise, so
    // it is made here, for a designator such as ".data[1]".
    if (is_unknown_bound_array_type(f->type) && (is_last_member(f) || owner_union))
      check_flexible_array_initializer(*at);
    il_constant* value = nullptr;
    designator_to_subobject(at, f->type, &value, pos);
    append_value(st, receiver, value);
    *m = next_member(f);
  } else if (*at) {
    member(at, m, owner, receiver, pos);
  }
  // The calls above moved *m within the anonymous member. Positional elements belong to the level
  // that cls describes, so *m is set to the member after the outermost holder.
  if (length > 1) *m = next_member(path[0]);
}

// Enters the type that the rest of a designator chain leads into, as a level without braces. The
// allowed bit lets that level take the designator at the cursor. Positional elements that follow
// stay in the level: for "{[1].x = 3, 4}" the 4 goes to the member after x in element 1.
void walker::designator_to_subobject(cursor* at, il_type* type, il_constant** out, const source_position* pos) {
  std::uint8_t saved_nested = st->walk_status & iws_nested_level;
  st->walk_status |= iws_nested_level;
  il_type* t = skip_typerefs(type);
  *out = nullptr;
  if (is_class_type(t)) {
    st->walk_status |= iws_designator_allowed;
    class_level(at, t, pos, out);
  } else if (t->kind == tk_array) {
    st->walk_status |= iws_designator_allowed;
    il_type* array = type;
    array_level(at, &array, pos, out);
  } else if (is_template_param_type(t)) {
  } else {
    source_position p = position_of(*at, pos);
    if (!quiet(st)) error_at_type(2516, &p, type);
    set_error(st);
    skip_designators(at);
  }
  // The level normally clears the bit when it takes its designator. Clearing it here covers a
  // level that ended before it got that far, so that the bit does not reach an unrelated level.
  st->walk_status &= static_cast<std::uint8_t>(~iws_designator_allowed);
  st->walk_status = static_cast<std::uint8_t>((st->walk_status & ~iws_nested_level) | saved_nested);
}

// A class whose objects a constructor sets up: elements and members an
// initializer leaves out get their default constructor.
bool needs_construction(il_type* type) {
  // False in C, whatever the class. The fillers use this to choose between an explicit value and
  // plain zero fill.
  il_type* c = skip_typerefs(type);
  return cpp_mode() && c && is_nondependent_class_type(c) && (class_has_constructors(c) || class_needs_construction(c));
}

il_type* innermost_type(il_type* type) {
  return is_array_type(type) ? array_innermost_element_type(type) : type;
}

// The default construction of a left-out subobject of class type; null
// when nothing runs (a trivial constructor) or after an error, which is
// reported unless quiet.
il_constant* walker::default_construct_subobject(il_type* cls, const source_position* pos) {
  expr_context ctx;
  push_initializer_context(&ctx, st);
  bool failed = false;
  il_dynamic_init* d = default_construct_class(cls, pos, quiet(st), &failed);
  // The pop stands before the test of failed, so that the pushed context, which is a local of this
  // call, is gone on every way out.
  pop_initializer_context();
  if (failed) {
    set_error(st);
    return nullptr;
  }
  if (!d || check_only(st)) return nullptr;
  il_constant* wrapper = alloc_constant(ck_dynamic_init);
  wrapper->type = cls;
  wrapper->dynamic_init = d;
  wrapper->header.position = *pos;
  st->walk_status |= iws_dynamic;
  return wrapper;
}

il_constant* walker::member_initializer_subobject(il_field* f, il_constant* aggregate, il_type* cls,
                                                  const source_position* pos) {
  expr_context ctx;
  push_initializer_context(&ctx, st);
  bool failed = false;
  il_variable* standin = aggregate && aggregate->aggregate.object_standin ? aggregate->aggregate.object_standin
                                                                          : make_object_standin(cls);
  bool used = false;
  il_dynamic_init* d = read_aggregate_member_initializer(f, standin, &used, &failed);
  if (used && aggregate) aggregate->aggregate.object_standin = standin;
  pop_initializer_context();
  if (failed) {
    set_error(st);
    return nullptr;
  }
  if (!d || check_only(st)) return nullptr;
  // A constant stays one: the aggregate may still be a constant.
  if (d->init_kind == dik_constant && d->value) return static_cast<il_constant*>(d->value);
  il_constant* wrapper = alloc_constant(ck_dynamic_init);
  wrapper->type = f->type;
  wrapper->dynamic_init = d;
  wrapper->header.position = *pos;
  st->walk_status |= iws_dynamic;
  return wrapper;
}

// An aggregate whose members have default initializers: a subobject left
// out is initialized from an empty list (each member from its initializer
// or zero), which keeps it a constant where it can be one.
bool takes_member_initializers(il_type* cls) {
  if (!cpp_mode() || !is_class_type(cls) || !is_aggregate_type(cls)) return false;
  for (il_field* f = skip_typerefs(cls)->class_part.first_field; f; f = f->next)
    if (f->field_flags[1] & ff1_has_initializer) return true;
  return false;
}

// A reference, or an aggregate (an array of them) with a reference member
// that has no default initializer: an object of it left out of a braced
// list has an uninitialized reference.
bool type_has_reference_member(il_type* type, int depth) {
  // Looks through arrays and nested aggregates. A class that is no aggregate answers false,
  // because its constructors are responsible for its references, and so does a union. A member
  // with its own initializer is passed over, as its reference gets bound.
  il_type* t = skip_typerefs(type);
  if (!t || depth > 1000) return false;
  if (is_reference_type(t)) return true;
  if (t->kind == tk_array) return type_has_reference_member(array_innermost_element_type(t), depth + 1);
  if (!is_class_type(t) || t->kind == tk_union || !is_aggregate_type(t)) return false;
  for (il_field* f = t->class_part.first_field; f; f = f->next)
    if (!(f->field_flags[1] & ff1_has_initializer) && type_has_reference_member(f->type, depth + 1)) return true;
  return false;
}

il_constant* walker::left_out_subobject(il_type* cls, const source_position* pos) {
  // An aggregate with default member initializers is built member by member and so can stay a
  // constant; other classes and unions go through their default constructor. This calls
  // fill_remaining_members, which calls back here for nested aggregates, so the filling goes down
  // as deep as the members do.
  if (!takes_member_initializers(cls) || skip_typerefs(cls)->kind == tk_union) return default_construct_subobject(cls, pos);
  il_constant* value = check_only(st) ? nullptr : make_aggregate_constant(cls, pos, false);
  fill_remaining_members(value, cls, first_member(cls), pos);
  return value;
}

// A union's empty list initializes the member that has a default
// initializer (there is one at most), not the first member.
bool walker::union_member_initializer(il_constant* aggregate, il_type* cls, const source_position* pos) {
  // The answer says whether the union has been dealt with. It is true after an error too, so that
  // the caller does not go on to zero-fill a failed union; false asks the caller for zero fill.
  // The aggregate must not be null here, which the caller tests.
  if (!cpp_mode()) return false;
  for (il_field* f = first_member(cls); f; f = next_member(f)) {
    if (!(f->field_flags[1] & ff1_has_initializer)) continue;
    il_constant* value = member_initializer_subobject(f, aggregate, cls, pos);
    if (error_seen(st)) return true;
    if (!value) return false;
    append_aggregate_element(aggregate, make_designator_constant(f, 0, pos));
    aggregate->flags3 |= cf3_has_designators;
    append_value(st, aggregate, value);
    return true;
  }
  return false;
}

void walker::fill_remaining_elements(il_type* element_type, il_constant* aggregate, std::uint64_t count,
                                     const source_position* pos) {
  il_type* e = skip_typerefs(element_type);
  // Inner dimensions are flattened into one count. For "T a[3][2]" with one row given, count
  // arrives as 2, is multiplied by the 2 elements of a row, and the value is a single repeat of 4
  // objects of type T.
  if (e->kind == tk_array) {
    count *= array_total_element_count(e);
    e = skip_typerefs(array_innermost_element_type(e));
  }
  // One constructed value stands for all the missing elements through the repeat. When
  // construction yields nothing to run, or the type needs none, the code goes on to mark the rest
  // for zero fill.
  if (needs_construction(e)) {
    il_constant* value = left_out_subobject(e, pos);
    if (error_seen(st)) return;
    if (value) {
      append_value(st, aggregate, make_repeat_constant(value, count));
      return;
    }
  }
  st->walk_status |= iws_has_gaps;
  mark_gaps(aggregate, true);
}

// A C++ member left out that a constructor or its default member
// initializer sets up: its value (null for one that needs none, or after
// an error). A reference member without an initializer is an error the
// caller reports once the walk is done.
il_constant* walker::left_out_member(il_field* f, il_constant* aggregate, il_type* cls, const source_position* pos) {
  // The member's own initializer comes first and settles the matter, even for a reference or a
  // class with constructors. What follows is for members without one.
  if (f->field_flags[1] & ff1_has_initializer) return member_initializer_subobject(f, aggregate, cls, pos);
  if (type_has_reference_member(f->type, 0)) st->walk_status |= iws_uninit_const_member;
  il_type* inner = innermost_type(f->type);
  if (!needs_construction(inner)) return nullptr;
  il_constant* value = left_out_subobject(skip_typerefs(inner), pos);
  if (error_seen(st) || !value || !is_array_type(f->type)) return value;
  il_constant* array = check_only(st) ? nullptr : make_aggregate_constant(f->type, &value->header.position, false);
  // For "T m[4]" the result is an aggregate of the array type that holds one repeat with count 4,
  // not four elements. An array of arrays is flattened in the same way as in
  // fill_remaining_elements.
  append_value(st, array, make_repeat_constant(value, array_total_element_count(skip_typerefs(f->type))));
  return array;
}

void walker::fill_remaining_members(il_constant* aggregate, il_type* cls, il_field* m,
                                    const source_position* pos) {
  // m is the first member without a value. Null means that the list reached the end of the class,
  // so no gap is marked.
  if (!m) return;
  // Members up to the last one a constructor sets up get explicit
  // elements; the rest is zero-filled.
  il_field* last = nullptr;
  // With "struct { int a; int b; T t; int c; }" and "{1}", where T has a constructor, m is b and
  // last is t. b gets an explicit 0 so that t keeps its place in the element list, t gets its
  // constructor call, and c is left to the zero fill.
  if (cpp_mode() && skip_typerefs(cls)->kind != tk_union)
    for (il_field* f = m; f; f = next_member(f))
      if (needs_construction(innermost_type(f->type)) || (f->field_flags[1] & ff1_has_initializer)) last = f;
  // A reference member left out without an initializer is an error (the
  // caller reports it once the walk is done).
  if (cpp_mode() && skip_typerefs(cls)->kind != tk_union)
    for (il_field* f = m; f; f = next_member(f))
      if (!(f->field_flags[1] & ff1_has_initializer) && type_has_reference_member(f->type, 0))
        st->walk_status |= iws_uninit_const_member;
  // A reference member has no value to put in unless its initializer
  // gives one; the lowering constructs around it.
  for (il_field* f = m; last && f; f = next_member(f)) {
    // Setting last to null gives up explicit elements for the entire rest, including members that
    // a constructor sets up. The marking at the end still runs and leaves the rest as a gap.
    if (is_reference_type(f->type) && !(f->field_flags[1] & ff1_has_initializer)) last = nullptr;
    if (f == last) break;
  }
  for (il_field* f = m; last && f; f = next_member(f)) {
    il_type* inner = innermost_type(f->type);
    il_constant* value = nullptr;
    if (f->field_flags[1] & ff1_has_initializer) {
      // A member left out takes its default member initializer (an
      // aggregate has them since C++14).
      value = member_initializer_subobject(f, aggregate, cls, pos);
      if (error_seen(st)) return;
    } else if (needs_construction(inner)) {
      value = left_out_subobject(skip_typerefs(inner), pos);
      if (error_seen(st)) return;
      if (value && is_array_type(f->type)) {
        il_constant* array = check_only(st) ? nullptr : make_aggregate_constant(f->type, &value->header.position, false);
        append_value(st, array, make_repeat_constant(value, array_total_element_count(skip_typerefs(f->type))));
        value = array;
      }
    }
    // These elements go by position, so a member without a value needs a placeholder, or the next
    // value would land on the wrong member. A class or array gets an empty aggregate marked for
    // zero fill, another type its zero value.
    if (!value && !check_only(st)) {
      il_type* t = skip_typerefs(f->type);
      if (is_class_type(t) || t->kind == tk_array) {
        value = make_aggregate_constant(f->type, pos, false);
        mark_gaps(value, true);
        st->walk_status |= iws_has_gaps;
      } else {
        value = alloc_constant(ck_integer);
        value->header.position = *pos;
        set_zero_value_constant(f->type, value);
      }
    }
    append_value(st, aggregate, value);
    if (f == last) break;
  }
  // When the last constructed member is also the last one of the class, every member has an
  // explicit element and there is no gap to mark.
  if (last && !next_member(last)) return;
  st->walk_status |= iws_has_gaps;
  mark_gaps(aggregate, true);
}

// Takes one element for one value: it peels off braces, lets scan_initializer_element convert what
// is inside, and turns the outcome into a constant or a wrapped run-time initialization. The
// outermost element is remembered, since for a braced value the caller's cursor has to move past
// the outer braces and not just past the value found inside them.
void walker::scalar_element(cursor* at, il_type* type, il_field* field, const source_position* pos,
                            il_constant** out) {
  *out = nullptr;
  expr_list_element* e = *at;
  expr_list_element* outermost = e;
  il_type* t = type;
  // Braces around a scalar. A class with constructors takes its braced
  // list whole in C++11: list-initialization calls a constructor with the
  // elements.
  bool list_initialized = cpp11_mode() && is_class_type(skip_typerefs(t));
  // A reference and, in C++11, a class keep their braces, because the conversion has to see the
  // list as a whole. For other types one level is removed per round, so "{{1}}" takes two rounds.
  while (e && e->kind == elk_braced_list && !is_native_reference_type(t) && !list_initialized) {
    source_position p = e->open_brace;
    if (!e->nested) {
      // C++11: {} value-initializes the scalar; the conversion takes the
      // empty list whole, as for a scalar declared "= {}".
      if (cpp11_mode()) break;
      walk_diag(st, ds_error, 29, &p);
      set_error(st);
      *at = step(outermost);
      *out = error_value(st);
      return;
    }
    expr_list_element* first = first_inside(e);
    // One pair of braces around a scalar is a remark in C and a warning, or the strict severity,
    // in C++. A further non-empty pair inside makes it an error, which GNU C and older Microsoft C
    // lower to a warning.
    int severity = c_mode() ? ds_remark : (strict_mode() ? strict_severity() : ds_warning);
    if (first && first->kind == elk_braced_list && first->nested) {
      severity = ds_error;
      if (gnu_c_mode() || (c_mode() && microsoft_mode() && microsoft_version() < 1310)) severity = ds_warning;
    }
    // The verdict depends on the message number as well as the severity, so it is asked for
    // instead of being read off the severity, just as walk_diag does.
    if (quiet(st)) {
      if (diag_severity_is_error(1005, severity)) set_error(st);
    } else {
      diag_at(severity, 1005, &p);
    }
    // Elements after the first inside these braces (a designator belongs
    // to the element after it).
    expr_list_element* value = first;
    while (value && value->kind == elk_designator && value->next) value = step(value);
    if (value && value->next) {
      expr_list_element* rest = step(value);
      // GNU C drops the extra values with one warning 1176 for all of them. Empty braces among
      // them are error 2437, given for each such pair, and then the warning is left out.
      if (gnu_c_mode()) {
        bool empty_braces = false;
        for (expr_list_element* r = rest; r; r = step(r))
          if (r->kind == elk_braced_list && !r->nested) {
            source_position rp = r->open_brace;
            walk_diag(st, ds_error, 2437, &rp);
            empty_braces = true;
          }
        if (!empty_braces) walk_diag(st, ds_warning, 1176, &p);
      } else {
        source_position rp = position_of(rest, &p);
        walk_diag(st, ds_error, 147, &rp);
        set_error(st);
      }
      // The elements after the first are unlinked from the list itself, so a later reader of these
      // braces finds just the one value that was used.
      value->next = nullptr;
    }
    e = first;
  }
  if (e && e->kind == elk_designator) {
    source_position p = e->designator_position;
    if (!quiet(st)) error_at_type(2516, &p, t);
    // A scalar has no parts to designate. The type is replaced by the error type, so the value
    // behind the designators is not converted and brings no further messages.
    set_error(st);
    t = get_error_type();
    while (e && e->kind == elk_designator) e = step(e);
  }
  if (!e) {
    *at = nullptr;
    *out = error_value(st);
    return;
  }
  // The element is converted with a copy of the state whose result words are empty, so its result
  // cannot be confused with that of the whole initializer. What counts for the walk is merged back
  // by hand: the error bit, the note about a constructor that is not constexpr, and the dynamic
  // bit. Any other change to the copy is lost.
  init_walk_state copy = *st;
  copy.result_constant = nullptr;
  copy.result_dynamic_init = nullptr;
  unsigned flags = field ? 0x1000u : ((st->walk_options & iwo_direct_init) ? 0x201u : 1u);
  bool named = st->decl_state && st->decl_state->entity;
  if (element_is_error_operand(e) || is_error_type(t)) {
    copy.walk_status |= iws_error_seen;
  } else {
    scan_initializer_element(e, t, named, flags, &copy);
  }
  if (copy.walk_status & iws_error_seen) set_error(st);
  st->walk_extras |= copy.walk_extras & iwx_nonconstexpr_ctor_used;
  if (!check_only(st)) {
    if (error_seen(&copy)) {
      *out = make_error_constant();
    } else if (copy.result_dynamic_init) {
      // The run-time value is wrapped so that it can be an element of an aggregate.
      // scalar_from_braced_list differs here: it has no enclosing aggregate and stores the record
      // in the state directly.
      il_constant* wrapper = alloc_constant(ck_dynamic_init);
      wrapper->type = t;
      wrapper->dynamic_init = copy.result_dynamic_init;
      wrapper->header.position = position_of(e, pos);
      st->walk_status |= iws_dynamic;
      *out = wrapper;
    } else {
      *out = copy.result_constant ? copy.result_constant : make_error_constant();
    }
  }
  *at = step(outermost == e ? e : outermost);
}

// A vector is filled like an array, but its length comes from its size, and a finished level
// without run-time values is folded into a single vector constant. Missing elements need no gap
// marks then, because the bytes of that constant start at zero.
bool walker::vector_level(cursor* at, il_type* vector, const source_position* pos, il_constant** out) {
  expr_list_element* e = *at;
  il_type* v = skip_typerefs(vector);
  if (e && e->kind == elk_operand) {
    il_type* t = element_operand(e)->type;
    // An operand that already has the vector's type is the entire value and is not spread over the
    // elements.
    if (t && skip_typerefs(t) == v) {
      scalar_element(at, vector, nullptr, pos, out);
      return !error_seen(st);
    }
  }
  bool braced = e && e->kind == elk_braced_list;
  source_position level_position = position_of(e, pos);
  il_type* element_type = vector_element_type(v);
  // Both sizes have to be computed before the division below. A 16-byte vector of 4-byte elements
  // gives a count of 4; an element size of 0 gives a count of 0, so the loop takes nothing.
  set_type_size_and_alignment(element_type);
  set_type_size_and_alignment(v);
  std::uint64_t element_size = skip_typerefs(element_type)->size;
  std::uint64_t count = element_size ? v->size / element_size : 0;
  il_constant* aggregate = check_only(st) ? nullptr : make_aggregate_constant(vector, &level_position, braced);
  cursor inner = nullptr;
  cursor* level = at;
  if (braced) {
    inner = first_inside(e);
    level = &inner;
    if (!inner && !cpp_mode() && !gnu_c_mode()) walk_diag(st, ds_error, 29, &level_position);
  }
  std::uint64_t index = 0;
  while (*level && index < count) {
    // A designator belongs to no element of a vector: the level ends.
    if ((*level)->kind == elk_designator) break;
    il_constant* value = nullptr;
    subobject(level, element_type, nullptr, &level_position, &value);
    if (value) value->flags4 |= cf4_vector_element;
    append_value(st, aggregate, value);
    ++index;
  }
  // The dynamic bit is that of the walk so far, not of this vector alone. When it is set the
  // aggregate is left as it is, and finish_walk_result handles a vector at the top as an
  // expression.
  if (aggregate && !(st->walk_status & iws_dynamic)) make_vector_constant(aggregate);
  if (braced) {
    report_excess(st, *level);
    *at = step(e);
  }
  *out = aggregate;
  return !error_seen(st);
}

// The caller has checked that the element is a braced list with at least two entries, so
// open_brace can be read without a test. The parts are walked against the floating type of the
// same kind as the complex one, and a third element is error 147 in any mode that gets here.
void walker::complex_from_list(cursor* at, il_type* type, const source_position* pos, il_constant** out) {
  expr_list_element* e = *at;
  source_position p = e->open_brace;
  il_constant* aggregate = check_only(st) ? nullptr : make_aggregate_constant(type, &p, true);
  il_type* part = get_float_type(skip_typerefs(type)->floating.fkind);
  cursor inner = first_inside(e);
  for (int i = 0; i < 2 && inner; ++i) {
    il_constant* value = nullptr;
    subobject(&inner, part, nullptr, pos, &value);
    append_value(st, aggregate, value);
  }
  if (inner) {
    source_position q = position_of(inner, &p);
    walk_diag(st, ds_error, 147, &q);
    set_error(st);
  }
  *at = step(e);
  *out = aggregate;
}

// The type says nothing about members or elements, so just the nesting of the list is followed.
// Elements inside braces are walked against the error type, and an aggregate with the same shape
// is built. An element that is neither a designator nor an operand is taken as a braced list.
void walker::dependent(cursor* at, il_type* type, const source_position* pos, il_constant** out) {
  expr_list_element* e = *at;
  *out = nullptr;
  if (!e) return;
  if (e->kind == elk_designator) {
    set_error(st);
    if (!check_only(st) && !is_error_type(type)) walk_diag(st, ds_error, 1952, &e->designator_position);
    *at = step(e);
    return;
  }
  if (e->kind == elk_operand) {
    scalar_element(at, type, nullptr, pos, out);
    return;
  }
  source_position p = e->open_brace;
  il_constant* aggregate = check_only(st) ? nullptr : make_aggregate_constant(type, &p, true);
  cursor inner = first_inside(e);
  while (inner) {
    il_constant* value = nullptr;
    dependent(&inner, get_error_type(), pos, &value);
    append_value(st, aggregate, value);
  }
  *at = step(e);
  *out = aggregate;
}

// The character kind of a character array's element type, or -1.
int array_char_kind(il_type* element) {
  // The answer goes by size: one byte is kind 0, otherwise the first of kinds 1 to 3 with that
  // element size. Two kinds of equal size cannot be told apart here, so the lower one is given,
  // and array_takes_string_kind looks at the character flags before it relies on the number. An
  // enumeration is refused although it is stored as an integer.
  il_type* e = skip_typerefs(element);
  if (!e || e->kind != tk_integer || is_enum_type(e)) return -1;
  std::uint64_t size = targ_integer_kind_size(e->integer.int_kind);
  if (size == 1) return 0;
  for (int k = 1; k < 4; ++k)
    if (char_kind_element_sizes[k] == size) return k;
  return -1;
}

// Whether a character array takes a string literal of the character kind.
// The wchar_t, char16_t and char32_t types of C++ take their own prefix
// (wchar_t and char16_t have one size here); in C, where they are other
// integer types, any literal whose elements have the element's size.
bool array_takes_string_kind(il_type* element, int string_kind) {
  const il_type* e = skip_typerefs(element);
  const int kind = array_char_kind(element);
  if (kind < 0) return false;
  if (e->integer.char_flags & icf_wchar_t) return string_kind == 1;
  if (e->integer.char_flags & icf_char16_t) return string_kind == 2;
  if (e->integer.char_flags & icf_char32_t) return string_kind == 3;
  if (kind == 0 || cpp_mode()) return string_kind == kind;
  // C compares sizes, not kinds, so an element type takes literals of either prefix when both have
  // its element size. A literal of one-byte characters is kept out of wider arrays by the first
  // test.
  return string_kind != 0 && char_kind_element_sizes[string_kind] == char_kind_element_sizes[kind];
}

}  // namespace

// --- Entry points ----------------------------------------------------------------------

void walk_diag(init_walk_state* state, int severity, int message, const source_position* position) {
  // The one way to report that also keeps the state right. Whether a message counts as an error is
  // asked of the diagnostics for its number and severity, in quiet mode too, so a silent trial
  // fails exactly where the reporting walk would. Code that calls error_at directly has to set the
  // error bit itself.
  if (state->walk_options & iwo_quiet) {
    if (diag_severity_is_error(message, severity)) state->walk_status |= iws_error_seen;
    return;
  }
  diag_at(severity, message, position);
  if (diag_severity_is_error(message, severity)) state->walk_status |= iws_error_seen;
}

// The braced flag is more than a note on spelling: finish_walk_result reads it to mark the
// initialization as coming from braces. Levels with elided braces and values made up for parts
// left out pass false.
il_constant* make_aggregate_constant(il_type* type, const source_position* position, bool braced) {
  il_constant* c = alloc_constant(ck_aggregate);
  c->type = type;
  if (position) c->header.position = *position;
  if (braced) c->flags2 |= cf2_braced;
  return c;
}

// The type is that of one value, not of an array of count values. The gap and designator flags are
// copied from a repeated aggregate, so a reader can see them on the repeat without opening it.
il_constant* make_repeat_constant(il_constant* value, std::uint64_t count) {
  il_constant* r = alloc_constant(ck_init_repeat);
  r->type = value->type;
  r->init_repeat.repeated = value;
  r->init_repeat.count = count;
  if (value->kind == ck_aggregate) r->flags3 |= value->flags3 & (cf3_aggregate_has_gaps | cf3_has_designators);
  return r;
}

il_type* make_array_with_bound(il_type* array, std::uint64_t bound) {
  // A new type is made and the given one is left alone, because it can be shared: after "typedef
  // int A[];" the declarations "A x = {1}, y = {1, 2};" need two different bounds.
  il_type* a = skip_typerefs(array);
  il_type* t = make_type(tk_array);
  t->array.element_type = a->array.element_type;
  t->array.element_count = bound;
  // Without this flag a count of 0 would read as an unknown bound, and level_bound would start to
  // deduce it again.
  if (bound == 0) t->array.array_flags |= af_written_as_zero;
  set_type_size_and_alignment(t);
  return t;
}

// Rewrites the aggregate node in place as a vector constant, so pointers to the node stay good. If
// an element is neither an integer, a float nor an error constant, the function returns before
// anything is changed. Error elements and missing ones leave zero bytes.
void make_vector_constant(il_constant* aggregate) {
  il_type* v = skip_typerefs(aggregate->type);
  il_type* element = skip_typerefs(vector_element_type(v));
  std::uint8_t bytes[16] = {};
  std::uint64_t size = element->size ? element->size : 4;
  std::uint64_t index = 0;
  for (il_constant* c = aggregate_first_element(aggregate); c && (index + 1) * size <= 16; c = c->next, ++index) {
    if (c->kind == ck_integer) {
      std::uint64_t bits = c->integer_value.bits;
      // The most significant byte goes first. With 4-byte elements, the value 1 at index 1 fills
      // bytes 4 to 7 with 0, 0, 0, 1. The loop condition keeps the writes within the 16 bytes.
      for (std::uint64_t b = 0; b < size; ++b)
        bytes[index * size + b] = static_cast<std::uint8_t>(bits >> (8 * (size - 1 - b)));
    } else if (c->kind == ck_float) {
      float f = static_cast<float>(c->float_value.value);
      std::uint32_t bits;
      std::memcpy(&bits, &f, 4);
      for (int b = 0; b < 4; ++b) bytes[index * 4 + b] = static_cast<std::uint8_t>(bits >> (8 * (3 - b)));
    } else if (c->kind != ck_error) {
      return;  // not a constant vector
    }
  }
  // init_constant sets the node up afresh for its new kind, so the type, the flags with the braced
  // mark and the position are saved before it and written back after.
  il_type* type = aggregate->type;
  std::uint8_t flags2 = aggregate->flags2;
  source_position position = aggregate->header.position;
  init_constant(aggregate, ck_vector);
  aggregate->type = type;
  aggregate->flags2 = flags2;
  aggregate->header.position = position;
  std::memcpy(aggregate->vector_bytes, bytes, 16);
}

// True means that the element was a string for this array and has been dealt with, also when that
// ended in an error; *out and the state then tell the outcome. False means that nothing was done,
// and the caller goes on with an ordinary element walk.
bool initialize_from_string_literal(expr_list_element* element, il_type** array_type, init_walk_state* state,
                                    il_constant** out) {
  il_type* a = skip_typerefs(*array_type);
  if (!a || a->kind != tk_array) return false;
  int kind = array_char_kind(a->array.element_type);
  if (kind < 0) return false;
  expr_list_element* e = element;
  bool in_braces = false;
  if (e->kind == elk_braced_list) {
    expr_list_element* first = first_inside(e);
    // Braces around the string are allowed just when it stands alone in them. "{"ab"}" is a string
    // initializer; with a second element the list is walked element by element.
    if (!first || first->next) return false;
    e = first;
    in_braces = true;
  }
  il_constant literal;
  if (!element_string_literal(e, &literal)) return false;
  (void)in_braces;
  source_position position = position_of(e, nullptr);
  int string_kind = string_char_kind(&literal);
  std::uint64_t element_size = char_kind_element_sizes[string_kind];
  // The length is counted in elements and includes the terminating zero: "abc" has length 4.
  std::uint64_t length = element_size ? literal.string.length / element_size : 0;
  bool fits = array_takes_string_kind(a->array.element_type, string_kind);
  std::uint64_t bound = 0;
  bool deducing = false;
  bool bounded = level_bound(*array_type, &bound, &deducing);
  bool excess = false;
  if (fits && bounded) {
    // With "abc", length 4, a bound of 4 or more fits. A bound of 3 fits in C, where the
    // terminator may be dropped, but not in C++. A bound of 2 is cut short with warning 1983 in
    // GNU C, and is error 145 elsewhere.
    if (length <= bound) {
    } else if (!cpp_mode() && length == bound + 1) {
    } else if (gnu_c_mode()) {
      excess = true;
    } else {
      fits = false;
    }
  }
  if (!fits) {
    if (!(state->walk_options & iwo_quiet)) error_at_type_type(145, &position, literal.type, *array_type);
    state->walk_status |= iws_error_seen;
    *out = (state->walk_options & iwo_check_only) ? nullptr : make_error_constant();
    // An array that was to get its bound from the string has none now. The error type keeps later
    // uses of the object from bringing more messages about its size.
    if (deducing && !(state->walk_options & iwo_quiet)) *array_type = get_error_type();
    return true;
  }
  if (deducing) {
    // "char s[] = "ab"" becomes an array of 3, terminator included.
    bound = length;
    *array_type = make_array_with_bound(*array_type, bound);
  }
  if (bounded && bound > length) state->walk_status |= iws_has_gaps;
  if (excess && !(state->walk_options & iwo_quiet)) warning_at(1983, &position);
  if (!(state->walk_options & iwo_check_only)) {
    // The literal is a local of this call, so the result has to be a copy. It is given the array's
    // type and cut to the array's size: "abc" for an array of 3 keeps 3 of its 4 bytes. A string
    // shorter than the array keeps its own length, and the gap bit set above records the rest.
    il_constant* c = make_il_copy_of_constant(&literal);
    il_type* retyped = (bounded || deducing) ? make_array_with_bound(*array_type, bound) : *array_type;
    c->type = retyped;
    std::uint64_t bytes = bound * element_size;
    if ((bounded || deducing) && c->string.length > bytes) c->string.length = bytes;
    *out = c;
  }
  return true;
}

// An address in a static initializer is filled in after compilation, so the place for it must have
// the full width of an address. If size_t has 8 bytes, an address converted to a 4-byte integer is
// error 2683. Where the value may be computed at run time, the function returns at once.
void check_address_init_size(init_walk_state* state, il_constant* constant, il_field* field,
                             const source_position* position) {
  if (!(state->walk_options & iwo_static_storage) || !(state->walk_options & iwo_constant_required)) return;
  if (!constant || constant->kind != ck_address) return;
  il_type* destination = constant->second_type ? constant->second_type : constant->type;
  destination = skip_typerefs(destination);
  set_type_size_and_alignment(destination);
  std::uint64_t address_size = targ_integer_kind_size(TARG_SIZE_T_INT_KIND);
  bool bad = destination->size != address_size;
  // For a bit field the width in bits decides, not the size of its declared type: a 32-bit field
  // in an 8-byte type is still too narrow for an 8-byte address.
  if (field && (field->field_flags[1] & ff1_bit_field)) bad = field->bit_field_width != address_size * 8;
  if (bad) walk_diag(state, ds_error, 2683, position);
}

// Settles the outcome so that the state holds either a constant or a dynamic-init record, not
// both. A record that is already there is left alone, so a second call changes nothing, and a
// missing constant becomes an error constant.
void finish_walk_result(init_walk_state* state) {
  if (state->result_dynamic_init) return;
  il_constant* c = state->result_constant;
  if (!c) {
    state->result_constant = make_error_constant();
    return;
  }
  dynamic_init_kind kind;
  if (state->walk_status & iws_dynamic) {
    // A vector with run-time elements was not folded by vector_level and is still an aggregate. It
    // is computed as one expression and not stored element by element like other aggregates.
    if (c->kind == ck_aggregate && is_vector_type(skip_typerefs(c->type))) {
      il_dynamic_init* d = make_dynamic_init(dik_expression);
      d->value = make_interned_constant_node(c);
      state->result_dynamic_init = d;
      state->result_constant = nullptr;
      return;
    }
    kind = dik_nonconstant_aggregate;
  } else if (state->walk_options & iwo_force_dynamic_record) {
    // The value is a constant, but the caller asked for a record in any case, so the constant is
    // wrapped without being marked as computed at run time.
    kind = dik_constant;
  } else {
    return;
  }
  il_dynamic_init* d = make_dynamic_init(kind);
  d->value = c;
  if (c->flags2 & cf2_braced) d->init_flags[0] |= dif0_from_braces;
  if (state->walk_status & iws_uninit_const_member) d->init_flags[0] |= dif0_value_unused;
  state->result_dynamic_init = d;
  state->result_constant = nullptr;
}

namespace {

// The walk of one list (a braced element, or with elided braces an
// operand element) for *type; answers whether an aggregate walk ran.
// C++: the conversion reads one level of braces around a scalar (and, in
// list-initialization, rejects narrowing); a dynamic result goes to the
// state's dynamic-init word.
void scalar_from_braced_list(expr_list_element* list, il_type* type, init_walk_state* state, il_constant** value) {
  // Works on a copy with empty result words, as walker::scalar_element does, but hands over the
  // list with its braces on. *value stays null when the result is a dynamic record, which goes
  // into the state.
  init_walk_state copy = *state;
  copy.result_constant = nullptr;
  copy.result_dynamic_init = nullptr;
  unsigned flags = (state->walk_options & iwo_direct_init) ? 0x201u : 1u;
  bool named = state->decl_state && state->decl_state->entity;
  scan_initializer_element(list, type, named, flags, &copy);
  state->walk_extras |= copy.walk_extras & iwx_nonconstexpr_ctor_used;
  if (copy.walk_status & iws_error_seen) {
    state->walk_status |= iws_error_seen;
    *value = error_value(state);
  } else if (!(state->walk_options & iwo_check_only)) {
    if (copy.result_dynamic_init) {
      state->result_dynamic_init = copy.result_dynamic_init;
      state->walk_status |= iws_dynamic;
    } else {
      *value = copy.result_constant;
    }
  }
}

// A class with constructors initialized from a braced list: the
// constructor call with the list's elements as arguments.
void construct_from_braced_list(expr_list_element* list, il_type* cls, init_walk_state* state,
                                const source_position* position) {
  if (list->kind != elk_braced_list) subsystem_not_available("constructor calls from braced elements");
  expr_context ctx;
  push_initializer_context(&ctx, state);
  expr_list arguments{};
  unsigned flags = (state->walk_options & iwo_direct_init) ? ccf_direct : ccf_copy_list;
  if (state->walk_options & iwo_quiet) flags |= ccf_quiet;
  // The position is read before the elements are moved out of the list, since the constructor call
  // is reported at the opening brace.
  source_position at = list->open_brace;
  take_braced_elements(list, &arguments);
  il_dynamic_init* d = list_initialize_class_object(cls, &arguments, flags, &at);
  pop_initializer_context();
  (void)position;
  if (!d) {
    state->walk_status |= iws_error_seen;
    return;
  }
  if (!(state->walk_options & iwo_check_only)) {
    state->result_dynamic_init = d;
    state->walk_status |= iws_dynamic;
  }
}

}  // namespace

// Answers the T of std::initializer_list<T>, and null for any other class. The instance must come
// from the library's own template, so a user's template of the same name does not count, and must
// have exactly one argument, a type.
il_type* initializer_list_element_type(il_type* cls) {
  if (!cls || !is_class_type(cls)) return nullptr;
  fe_symbol* std_list = std_initializer_list_template();
  class_instance* inst = std_list ? class_instance_of(skip_typerefs(cls)) : nullptr;
  if (!inst || inst->dependent || !inst->tmpl || inst->tmpl->symbol != std_list) return nullptr;
  il_template_arg* arg = inst->args;
  if (!arg || arg->next || arg->arg_kind != tak_type) return nullptr;
  return static_cast<il_type*>(arg->value);
}

// List-initialization of a class first tries its initializer-list
// constructors (a std::initializer_list first parameter, by value or
// reference, the others defaulted) with the whole list as the one argument:
// the constructor when one is chosen. An empty list goes to the default
// constructor, and only to them when the class has none ("List l{};").
fe_symbol* initializer_list_constructor(il_type* cls, expr_list_element* list, unsigned flags,
                                        const source_position* at) {
  if (!cpp11_mode() || !std_initializer_list_template()) return nullptr;
  bool ambiguous = false;
  // An empty list prefers the default constructor. When one can be chosen, or the choice is
  // ambiguous, the answer is null and the caller's ordinary construction takes over, which also
  // reports the ambiguity if it has to.
  if (!list->nested && (select_constructor(cls, nullptr, flags | ccf_quiet, at, &ambiguous) || ambiguous))
    return nullptr;
  // Arguments are linked through next, so the list is cut off from what follows it while it serves
  // as the single argument, and linked up again afterwards. The trial is quiet: a failure just
  // means that the ordinary constructors are tried.
  expr_list_element* saved_next = list->next;
  list->next = nullptr;
  ambiguous = false;
  fe_symbol* chosen = select_constructor(cls, list, flags | ccf_quiet | ccf_initializer_list_only, at, &ambiguous);
  list->next = saved_next;
  return chosen;
}

bool empty_list_takes_list_constructor(il_type* cls, const source_position* at) {
  // An empty list is made up just to ask the question and is freed again; no constructor is
  // called.
  expr_list_element* list = alloc_list_element(elk_braced_list);
  list->open_brace = *at;
  const bool taken = initializer_list_constructor(cls, list, ccf_direct, at) != nullptr;
  free_expr_list(list);
  return taken;
}

// Takes over the elements: the caller's expr_list is empty afterwards, and they now hang on a
// braced list that is freed at the end. There are three ways on: the class is itself a
// std::initializer_list, one of its initializer-list constructors takes the list whole, or the
// elements become separate constructor arguments. Null means failure.
il_dynamic_init* list_initialize_class_object(il_type* cls, expr_list* elements, unsigned flags,
                                              const source_position* pos) {
  expr_list_element* list = alloc_list_element(elk_braced_list);
  list->open_brace = *pos;
  list->nested = elements->first;
  clear_expr_list(elements);
  il_dynamic_init* d = nullptr;
  // The list object is built by the aggregate machinery, which ends in
  // initializer_list_from_braced_list. An empty list does not come this way, since the default
  // constructor makes it. A constant result is wrapped, because callers expect a record and take
  // null for an error.
  if (list->nested && initializer_list_element_type(cls)) {
    initializer_result r;
    init_initializer_result(&r);
    process_aggregate_initializer(&r, list, cls, nullptr, false);
    if (!(r.output_flags & iro_failed)) {
      d = r.dynamic_init;
      if (!d && r.constant) {
        d = make_dynamic_init(dik_constant);
        d->value = r.constant;
      }
    }
  } else if (fe_symbol* list_constructor = initializer_list_constructor(cls, list, flags, pos)) {
    expr_list arguments{};
    // The elements move into a fresh element owned by the argument list. That leaves the local
    // list empty, so freeing it below does not free the arguments along with it.
    list_add(&arguments, take_whole_braced_list(list), false);
    d = make_constructor_call_record(list_constructor, &arguments, pos);
  } else {
    // Has to be noted before the elements are taken out, because the list no longer tells
    // afterwards.
    const bool empty = !list->nested;
    expr_list arguments{};
    mark_list_elements(list->nested, true);
    take_braced_elements(list, &arguments);
    d = construct_class_object(cls, &arguments, flags, pos);
    // "{}" value-initializes: a default constructor the user did not
    // provide runs on a zeroed object (the members it leaves alone are 0).
    if (empty && d && d->init_kind == dik_constructor) {
      const class_special_info* info = class_special_members(skip_typerefs(cls));
      if (info && !info->user_default_ctor) d->ctor_flags |= ctf_zero_first;
    }
  }
  free_expr_list(list);
  return d;
}

// Ownership of the nested elements moves to the new node. The old one keeps its brace position but
// has nothing inside, and its owner still has to free it.
expr_list_element* take_whole_braced_list(expr_list_element* list) {
  expr_list_element* whole = alloc_list_element(elk_braced_list);
  whole->open_brace = list->open_brace;
  whole->nested = list->nested;
  list->nested = nullptr;
  return whole;
}

namespace {

// A std::initializer_list object made from a non-empty braced list: the
// elements initialize a hidden array of const elements, and the object
// holds the address of its first element and the count, as the library
// header lays it out. Answers false (nothing done) for an empty list,
// which the default constructor takes.
bool initializer_list_from_braced_list(expr_list_element* list, il_type* cls, il_type* element,
                                       init_walk_state* state, const source_position* position,
                                       il_constant** value) {
  // For "{1, 2, 3}" as a list of int this builds a hidden array of 3 const int and an object with
  // its address and the count 3. Counting with step also scans parts of a long list that were put
  // off, so the count is complete before the array type is made.
  std::uint64_t count = 0;
  for (expr_list_element* e = first_inside(list); e; e = step(e)) ++count;
  if (count == 0) return false;
  il_field* pointer = first_member(cls);
  il_field* length = pointer ? next_member(pointer) : nullptr;
  // The object is filled by position, first the pointer and then the length. The class must
  // therefore have exactly these two members in this order; any other layout stops here and is not
  // filled wrongly.
  if (!pointer || !length || next_member(length) || !is_pointer_type(skip_typerefs(pointer->type)) ||
      !is_integral_type(skip_typerefs(length->type)))
    subsystem_not_available("std::initializer_list of a library with another layout");
  // The array's size is its elements': an element class named only so far
  // ("std::initializer_list<std::initializer_list<double>>", the inner
  // instance) is made now, not after the size is taken.
  (void)is_incomplete_type_for_use(element);
  il_type* array = make_type(tk_array);
  array->array.element_type = make_qualified_type(element, tq_const);
  array->array.element_count = count;
  array->type_flags &= ~tf_incomplete;
  set_type_size_and_alignment(array);
  // The elements are walked in a state of their own with the dynamic bit cleared, so that the bit
  // afterwards speaks of these elements alone. That decides below whether the hidden array is
  // static. Deducing a bound is switched off, as the count is already known.
  init_walk_state copy = *state;
  copy.result_constant = nullptr;
  copy.result_dynamic_init = nullptr;
  copy.walk_status &= static_cast<std::uint8_t>(~iws_dynamic);
  copy.walk_extras &= static_cast<std::uint8_t>(~iwx_deduce_array_bound);
  walker w{&copy};
  cursor at = list;
  il_constant* elements = nullptr;
  w.array_level(&at, &array, position, &elements);
  state->walk_extras |= copy.walk_extras & iwx_nonconstexpr_ctor_used;
  if (copy.walk_status & iws_error_seen) {
    state->walk_status |= iws_error_seen;
    *value = error_value(state);
    return true;
  }
  // True with *value still null: the list is accepted, but nothing is built in a check-only walk.
  if (check_only(state) || !elements) return true;
  bool run_time = (copy.walk_status & iws_dynamic) != 0;
  // A member's list of run-time elements lives in the constructor that
  // fills it: the member outlives it.
  if (run_time && (state->walk_extras & iwx_member_default_init) && !quiet(state)) warning_at(2593, position);
  // Constant elements are one static array; others an array of the
  // object's own storage duration, initialized where the list is.
  il_variable* hidden = make_temporary_variable(array, !run_time);
  hidden->variable_flags[3] |= vf3_made_by_compiler;
  il_constant* address = nullptr;
  if (run_time) {
    // The array is initialized as a temporary in the place where the list stands, and the pointer
    // member becomes an expression that takes its address. The dynamic bit is set on the outer
    // state, since the object can no longer be a constant.
    il_dynamic_init* init = make_dynamic_init(dik_nonconstant_aggregate);
    init->value = elements;
    init->variable = hidden;
    il_expr_node* object = make_temp_init_node(array, init, true, false);
    address = alloc_constant(ck_dynamic_init);
    address->type = pointer->type;
    address->dynamic_init = make_expression_dynamic_init(make_cast_node(make_address_of_node(object), pointer->type));
    state->walk_status |= iws_dynamic;
  } else {
    // The array is a static variable with a constant value, so its address is an address constant
    // and the list object as a whole stays constant.
    hidden->init_kind = 1;
    hidden->init_value = elements;
    address = alloc_constant(ck_address);
    set_variable_address_constant(hidden, address, true);
    address->type = pointer->type;
  }
  // The count is passed as its low and high 32 bits with the kind of size_t, and then gets the
  // declared type of the length member.
  il_constant* size = alloc_constant(ck_integer);
  set_integer_constant(size, static_cast<std::uint32_t>(count), static_cast<std::uint32_t>(count >> 32),
                       static_cast<integer_kind>(TARG_SIZE_T_INT_KIND));
  size->type = length->type;
  il_constant* object = make_aggregate_constant(cls, position, true);
  append_aggregate_element(object, address);
  append_aggregate_element(object, size);
  *value = object;
  return true;
}

// Sends a top-level initializer to the level for its type. The order of the tests matters:
// std::initializer_list comes before the general class cases, and when its builder declines an
// empty list, the next branches still get it. A false answer means that no aggregate walk ran, and
// the result may already be a record in the state.
bool walk_list(expr_list_element* list, il_type** type, init_walk_state* state, const source_position* position,
               il_constant** value) {
  walker w{state};
  cursor at = list;
  il_type* t = skip_typerefs(*type);
  *value = nullptr;
  if (!list) {
    state->walk_status |= iws_error_seen;
    return true;
  }
  if (is_error_type(t) || is_template_param_type(t)) {
    w.dependent(&at, t, position, value);
  } else if (t->kind == tk_array) {
    il_type* array = *type;
    w.array_level(&at, &array, position, value);
    // The deduced type is passed out just on request. Otherwise *type stays as declared, and the
    // bound shows in the type of the constant alone.
    if (array != *type && (state->walk_extras & iwx_deduce_array_bound)) *type = array;
    if (is_error_type(array)) state->walk_status |= iws_error_seen;
    // A braced level has reported its own excess. With elided braces the cursor is this
    // function's, so elements that no subobject took are found here.
    if (at && list->kind != elk_braced_list) report_excess(state, at);
  } else if (il_type* element = list->kind == elk_braced_list ? initializer_list_element_type(t) : nullptr;
             element && initializer_list_from_braced_list(list, t, element, state, position, value)) {
  } else if (is_class_type(t) && !c_mode() && !is_aggregate_type(t)) {
    construct_from_braced_list(list, t, state, position);
    // The constructor's record or the error is already in the state. False keeps the callers from
    // treating the null *value as the missing result of a walk.
    return false;
  } else if (is_class_type(t)) {
    w.class_level(&at, t, position, value);
    if (at && list->kind != elk_braced_list) report_excess(state, at);
  } else if (t->kind == tk_vector) {
    w.vector_level(&at, t, position, value);
  } else if (is_complex_type(t) && cpp_mode() && gnu_version() >= 40700 && list->kind == elk_braced_list &&
             list->nested && list->nested->next) {
    w.complex_from_list(&at, t, position, value);
  } else {
    // A scalar in braces.
    if (list->kind == elk_braced_list && !list->nested && !cpp11_mode()) {
      // Before C++11 empty braces give a scalar no value and are error 29; from C++11 on they go
      // to the conversion in the next branch and value-initialize it.
      source_position p = list->open_brace;
      walk_diag(state, ds_error, 29, &p);
      *value = error_value(state);
    } else if (cpp_mode() && list->kind == elk_braced_list) {
      scalar_from_braced_list(list, *type, state, value);
    } else {
      w.scalar_element(&at, *type, nullptr, position, value);
    }
    return false;
  }
  return true;
}

void finish_list_walk(init_walk_state* state, il_type* type, bool walked, std::uint8_t saved_force,
                      const source_position* position) {
  // The force option was taken out before the walk and comes back here, just before
  // finish_walk_result reads it. When it was set the result is finished in any case, so the caller
  // gets a record for a scalar too, and one around an error constant after a failure.
  state->walk_options |= saved_force;
  if ((walked && !(state->walk_status & iws_error_seen)) || saved_force) finish_walk_result(state);
  bool named = state->decl_state && state->decl_state->entity;
  // The walk just notes a member without an initializer in the status word, and it is reported
  // once here, after the walk has succeeded. C gives a warning for a named object, C++ an error.
  if ((state->walk_status & iws_uninit_const_member) && !(state->walk_status & iws_error_seen) &&
      skip_typerefs(type)->kind != tk_union) {
    if (c_mode()) {
      if (named && !(state->walk_options & iwo_quiet)) warning_at_entity(state->decl_state->entity, 371, position);
    } else if (named && !(state->walk_options & iwo_quiet)) {
      diag_at_entity(ds_error, 370, position, state->decl_state->entity);
      // diag_at_entity does not know the walk's state, so the error bit is set by hand. A quiet
      // walk does not come here even for a named object: it goes to the last branch, where
      // walk_diag records the error silently.
      state->walk_status |= iws_error_seen;
    } else {
      walk_diag(state, ds_error, 519, position);
    }
  }
}

}  // namespace

// For an initializer without outer braces. The elision bit is what lets array_level and
// class_level accept an unbraced element; without it they give 2519.
void initialize_elided_aggregate(expr_list_element* element, il_type** type, init_walk_state* state,
                                 const source_position* position) {
  std::uint8_t saved_force = state->walk_options & iwo_force_dynamic_record;
  state->walk_options &= static_cast<std::uint8_t>(~iwo_force_dynamic_record);
  state->walk_status |= iws_brace_elision_ok;
  il_constant* value = nullptr;
  bool walked = walk_list(element, type, state, position, &value);
  // walk_list leaves value null when the result is already a record in the state, so
  // result_constant is written just when there is something to write.
  if (value) state->result_constant = value;
  finish_list_walk(state, *type, walked, saved_force, position);
}

void initialize_from_braced_list(expr_list_element* list, il_type** type, init_walk_state* state,
                                 const source_position* position) {
  // Every candidate constructor of every level tries the same inner lists.
  list_conversion_scope conversions;
  // Both options are changed for the walk and put back afterwards, at different moments: quiet is
  // restored before finish_list_walk, so its report follows the caller's wish, and the force
  // option is restored inside that function.
  std::uint8_t saved_force = state->walk_options & iwo_force_dynamic_record;
  std::uint8_t saved_quiet = state->walk_options & iwo_quiet;
  state->walk_options &= static_cast<std::uint8_t>(~iwo_force_dynamic_record);
  // A null list means that the braces are still to be read from the source. They are then scanned
  // and later freed here. A list passed in belongs to the caller, is not freed, and is walked
  // quietly, so its failures show just in the status.
  bool scanned_here = list == nullptr;
  // A declaration's list may be scanned in parts of 1000 elements that the
  // walk expands as it reaches them.
  deferral_holder holder{state->decl_state ? state->decl_state->entity : nullptr, false};
  if (scanned_here)
    list = scan_braced_init_list((state->walk_options & iwo_static_storage) != 0,
                                 holder.entity ? &holder : nullptr);
  else
    state->walk_options |= iwo_quiet;
  il_constant* value = nullptr;
  bool walked = walk_list(list, type, state, position, &value);
  // A walk that stopped early leaves no part of the list unscanned.
  for (int guard = 0; holder.has_deferred_parts && list && guard < 16; ++guard) expand_last_deferred_part(list);
  if (value) state->result_constant = value;
  state->walk_options = static_cast<std::uint8_t>((state->walk_options & ~iwo_quiet) | saved_quiet);
  finish_list_walk(state, *type, walked, saved_force, position);
  // Comes after the deferred parts have been expanded, as those calls still work on this list.
  if (scanned_here && list) free_expr_list(list);
}

// Runs a walk for a caller that has an initializer_result instead of a walk state. The input flags
// become walk options, and the outcome is copied back at the end as a constant or a record with
// the failed flag. The target type itself is not changed; a deduced bound is seen in the type of
// the constant.
void process_aggregate_initializer(initializer_result* result, expr_list_element* element, il_type* target,
                                   void* conversion, bool temporary) {
  (void)temporary;
  init_walk_state st{};
  st.conversion_summary = conversion;
  if (result->input_flags & iri_tentative) st.walk_options |= iwo_quiet;
  if (result->input_flags & iri_conversion_only) st.walk_options |= iwo_check_only;
  if (cpp_mode()) st.walk_options |= (strict_mode() || (gnu_mode() && gnu_version() < 40700))
                                         ? iwo_list_init_lenient
                                         : iwo_list_init_strict;
  st.walk_extras |= iwx_deduce_array_bound;
  il_type* type = target;
  source_position position = expr_list_element_position(element);
  il_constant* value = nullptr;
  bool walked = walk_list(element, &type, &st, &position, &value);
  if (value) st.result_constant = value;
  if (walked && !(st.walk_options & iwo_check_only)) {
    // The walk completed an array of unknown bound, so the constant gets the completed type, with
    // the bound that was counted. With "int[]" and "{1, 2, 3}" that is an array of 3.
    if (st.result_constant && is_unknown_bound_array_type(target) && type != target) {
      st.result_constant->type = type;
      if (st.walk_extras & iwx_fill_all) st.walk_status |= iws_has_gaps;
    }
    finish_walk_result(&st);
  }
  // An uninitialized reference is reported after a clean walk just once, and it makes the
  // initialization fail: walk_diag sets the bit that the next test reads. A union is left out
  // because its other members have no value anyway.
  if (!(st.walk_status & iws_error_seen) && (st.walk_status & iws_uninit_const_member) &&
      skip_typerefs(target)->kind != tk_union)
    walk_diag(&st, ds_error, 519, &position);
  if (st.walk_status & iws_error_seen) result->output_flags |= iro_failed;
  result->constant = st.result_constant;
  result->dynamic_init = st.result_dynamic_init;
}

// The variable holds a pointer to the class, in the manner of "this", and is not one the user
// declared. The flags mark it as made by the compiler and hold back the messages about variables
// that are declared or set and not used.
il_variable* make_object_standin(il_type* cls) {
  il_variable* v = make_variable(sc_auto);
  v->type = make_pointer_type(skip_typerefs(cls));
  v->variable_flags[3] |= vf3_made_by_compiler;
  v->header.flags4 |= ehf4_set_but_not_used_suppressed | ehf4_declared_not_referenced_suppressed;
  return v;
}
