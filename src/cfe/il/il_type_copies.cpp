/*
 * Builds altered copies of type nodes and classifies routines by their types. The functions that
 * strip something from a type generally hand back the type they were given when there is nothing
 * to strip, and otherwise change a copy, so other users of the original node are not affected;
 * copy_type_into is the step most of them share. The second half recognises constructors,
 * assignment operators, builtins and main: the routine-level tests check the special kind and then
 * pass the routine's type and class to the type-level tests.
 */
#include "cfe/il/il_type_copies.h"

#include <cstring>

#include "cfe/driver/fe_settings.h"
#include "cfe/driver/nesting.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/lower/lowering.h"
#include "cfe/types/type_compare.h"
#include "cfe/types/type_sizes.h"
#include "cfe/types/types.h"

// While true, is_copy_assignment_type_of also accepts a parameter whose class is a base of the
// given class, and reports that through base. is_copy_or_move_assignment_operator turns such a
// match down again.
bool base_class_copy_assignment_allowed = false;

namespace {

bool cplusplus() { return type_modes.cplusplus; }

// Null when the routine's parent is not a class scope; the constructor and assignment tests treat
// a null class as no match.
il_type* class_of_parent_scope(const il_routine* r) {
  const il_scope* s = r->header.parent_scope;
  return s && s->kind == sck_class_struct_union ? static_cast<il_type*>(s->associated_entity) : nullptr;
}

// Gives null for a type that is not a routine once typerefs are skipped, so callers need no kind
// test of their own.
const il_routine_type_supplement* supplement_of(const il_type* routine_type) {
  const il_type* t = skip_typerefs(routine_type);
  return t && t->kind == tk_routine ? t->routine.routine_supplement : nullptr;
}

bool has_default_argument(const il_param_type* p) {
  return (p->param_flags[0] & ptf_has_default_arg) != 0;
}

}  // namespace

// --- Copies ------------------------------------------------------------------------------

il_param_type* copy_param_type_list(const il_param_type* first, bool keep_defaults, int count) {
  // A count of 0 copies the whole list; otherwise at most count parameters are copied, so 2 takes
  // the first two of three. An empty list gives null.
  il_param_type* head = nullptr;
  il_param_type** link = &head;
  int n = 0;
  for (const il_param_type* p = first; p && (count == 0 || n < count); p = p->next, ++n) {
    il_param_type* copy = make_param_type_at(p->type, null_source_position);
    *copy = *p;
    if (has_default_argument(p) && !keep_defaults) {
      // The flags and the pointer must go together, because the constructor tests below accept
      // either default_arg or ptf_default_arg_elsewhere as a sign of a default.
      copy->param_flags[0] &= static_cast<uint8_t>(~(ptf_has_default_arg | ptf_default_arg_elsewhere));
      copy->default_arg = nullptr;
      copy->word = 0;
    }
    // The struct assignment also copied the source's link. Left in place, it would tie the last
    // copy into the source's list when count cuts the list short.
    copy->next = nullptr;
    *link = copy;
    // link points at the next field to fill in, so the first parameter needs no special case.
    link = &copy->next;
  }
  return head;
}

void copy_type_into(const il_type* source, il_type* destination, bool keep_defaults) {
  check_nesting_depth("type");
  // The destination may already be linked into a list and may own a routine supplement. Both
  // pointers are saved here because the memcpy below overwrites them.
  il_type* keep_next = destination->next;
  il_routine_type_supplement* keep_supplement =
      destination->kind == tk_routine ? destination->routine.routine_supplement : nullptr;
  typeref_chains_changed();
  // A shallow copy: component types are still those of the source. Only a routine's supplement and
  // parameter list are duplicated, further down.
  std::memcpy(static_cast<void*>(destination), source, sizeof(il_type));
  destination->header.flags1 &= static_cast<uint8_t>(~ehf1_needed);
  destination->type_flags_4 &= ~0x04u;
  destination->next = keep_next;
  destination->derived_types = nullptr;
  if (source->kind == tk_routine) {
    il_routine_type_supplement* own = keep_supplement;
    if (!own) {
      // A destination that was not a routine has no supplement, so one is obtained by turning a
      // temporary type into a routine. The temporary is dropped and only its supplement is kept.
      il_type scratch;
      std::memset(static_cast<void*>(&scratch), 0, sizeof scratch);
      scratch.kind = tk_error;
      set_type_kind_part(&scratch, tk_routine);
      own = scratch.routine.routine_supplement;
    }
    *own = *source->routine.routine_supplement;
    own->associated_routine = nullptr;
    // The copy needs parameters of its own: routine_type_without_param_flags edits them in place
    // and would otherwise change the source type.
    own->first_param = copy_param_type_list(source->routine.routine_supplement->first_param, keep_defaults, 0);
    destination->routine.routine_supplement = own;
  }
}

void copy_type_with_flags(const il_type* source, il_type* destination) {
  copy_type_into(source, destination, true);
}

il_type* copy_routine_type(il_type* t, bool keep_defaults) {
  // Qualifiers are held by typerefs, which skip_typerefs drops below, so they are read first and
  // applied to the copy at the end.
  uint8_t q = t->kind == tk_typeref || t->kind == tk_array ? get_type_qualifiers(t, !cplusplus()) : 0;
  il_type* copy = make_type(tk_routine);
  copy_type_into(skip_typerefs(t), copy, keep_defaults);
  return q ? make_qualified_type(copy, q) : copy;
}

// The first default found triggers the copy, so getting the same pointer back means that nothing
// had to be removed. The copy is of the bare routine type, without the typerefs around t.
il_type* routine_type_without_default_args(il_type* t) {
  const il_routine_type_supplement* s = supplement_of(t);
  if (!s) return t;
  for (const il_param_type* p = s->first_param; p; p = p->next) {
    if (has_default_argument(p)) {
      il_type* copy = make_type(tk_routine);
      copy_type_into(skip_typerefs(t), copy, false);
      return copy;
    }
  }
  return t;
}

il_type* routine_type_without_param_flags(il_type* t) {
  const il_routine_type_supplement* s = supplement_of(t);
  if (!s) return t;
  bool any = false;
  // The mask covers bits 1 to 6 of the second flag byte; bits 0 and 7 survive, so 0x83 becomes
  // 0x81.
  for (const il_param_type* p = s->first_param; p && !any; p = p->next) any = (p->param_flags[1] & 0x7E) != 0;
  if (!any) return t;
  il_type* copy = make_type(tk_routine);
  // Default arguments are dropped from this copy along with the flags.
  copy_type_into(skip_typerefs(t), copy, false);
  for (il_param_type* p = copy->routine.routine_supplement->first_param; p; p = p->next)
    p->param_flags[1] &= static_cast<uint8_t>(~0x7E);
  return copy;
}

il_type* routine_type_without_this_class(il_type* t) {
  const il_routine_type_supplement* s = supplement_of(t);
  if (!s || !s->this_class) return t;
  il_type* copy = make_type(tk_routine);
  copy_type_into(skip_typerefs(t), copy, true);
  copy->routine.routine_supplement->this_class = nullptr;
  return copy;
}

// Reaches a routine type directly or through one pointer, reference or member pointer: void (*)()
// noexcept becomes void (*)(). A pointer to such a pointer is returned unchanged, because its
// pointee is not a routine.
il_type* deduced_type_without_exception_specification(il_type* t) {
  il_type* base = skip_typerefs(t);
  if (!base) return t;
  if (base->kind == tk_pointer) {
    il_type* pointee = skip_typerefs(base->pointer.pointee);
    if (!pointee || pointee->kind != tk_routine || !pointee->routine.routine_supplement->exception_specification)
      return t;
    il_type* stripped = deduced_type_without_exception_specification(pointee);
    // References are tk_pointer nodes too, so the kind has to be worked out again. The rvalue test
    // comes first because is_reference_type holds for both kinds of reference.
    il_type* rebuilt = is_rvalue_reference_type(base) ? make_rvalue_reference_type(stripped)
                       : is_reference_type(base)      ? make_reference_type(stripped)
                                                      : make_pointer_type(stripped);
    const uint8_t q = get_type_qualifiers(t, 0);
    return q ? make_qualified_type(rebuilt, q) : rebuilt;
  }
  if (is_ptr_to_member_type(base)) {
    il_type* member = skip_typerefs(base->ptr_to_member.member_type);
    if (!member || member->kind != tk_routine || !member->routine.routine_supplement->exception_specification)
      return t;
    il_type* rebuilt = make_ptr_to_member_function_type(base->ptr_to_member.member_class,
                                                        deduced_type_without_exception_specification(member));
    const uint8_t q = get_type_qualifiers(t, 0);
    return q ? make_qualified_type(rebuilt, q) : rebuilt;
  }
  if (base->kind != tk_routine || !base->routine.routine_supplement->exception_specification) return t;
  il_type* copy = make_type(tk_routine);
  copy_type_into(base, copy, true);
  copy->routine.routine_supplement->exception_specification = nullptr;
  return copy;
}

// Copies each array level from the outside in and puts element in place of the first type that is
// not an array. The original levels are left as they were.
il_type* rebuild_array_with_element(il_type* array, il_type* element) {
  check_nesting_depth("type");
  il_type* level = array;
  uint32_t kept_alignment = 0;
  while (level->kind == tk_typeref) {
    // The typerefs skipped here can carry an alignment of their own, which would be lost with
    // them. The outermost one found wins and is put on the copy below; in GNU modes with a version
    // below 40000 none is kept.
    if (!kept_alignment && (level->type_flags & tf_own_alignment) &&
        !((type_modes.gnu_c_mode || type_modes.gnu_cpp_mode) && fe_settings.gnu_version < 40000))
      kept_alignment = level->alignment;
    level = level->typeref.referenced_type;
  }
  if (level->kind != tk_array) return element;
  il_type* copy = make_type(tk_array);
  copy_type_into(level, copy, true);
  copy->header.flags1 &= static_cast<uint8_t>(~ehf1_needed);
  copy->array.element_type = rebuild_array_with_element(level->array.element_type, element);
  // The size can be worked out only once the new element type is in place, so inner levels are
  // finished first: a 2 by 3 array of 4-byte elements gives 12, then 24.
  copy->size = 0;
  set_type_size_and_alignment(copy);
  if (kept_alignment) {
    copy->alignment = kept_alignment;
    copy->type_flags |= tf_own_alignment;
  }
  return copy;
}

namespace {

// A typeref that has a name or one of these flag bits may be in use elsewhere, so
// make_routine_type_editable must not edit a routine type reached through it in place.
bool shared_typeref(const il_type* t) {
  return t->header.name || (t->typeref.typedef_flags & 0xC2) || (t->typeref.last_typeref_flags & 0x80);
}

il_type* component_of(il_type* t) {
  switch (t->kind) {
    case tk_pointer: return t->pointer.pointee;
    case tk_ptr_to_member: return t->ptr_to_member.member_type;
    case tk_typeref: return t->typeref.referenced_type;
    default: return nullptr;
  }
}

// Must cover the same kinds as component_of: the search follows one and the rebuild the other, so
// a kind missing here would make the rebuild give up halfway.
il_type** component_slot(il_type* t) {
  switch (t->kind) {
    case tk_pointer: return &t->pointer.pointee;
    case tk_ptr_to_member: return &t->ptr_to_member.member_type;
    case tk_typeref: return &t->typeref.referenced_type;
    default: return nullptr;
  }
}

}  // namespace

// Returns the routine type reached from *slot through pointers, member pointers and typerefs, or
// null if the path ends elsewhere. With no shared typeref on the path it is the existing node;
// otherwise the path is copied and the slot is made to point at the copy. *slot must not be null.
il_type* make_routine_type_editable(il_type** slot) {
  // Find the routine type and whether a shared typeref lies on the way.
  il_type** start = slot;
  // An outermost attribute layer is kept as it is, and the work starts at the type below it.
  if ((*start)->kind == tk_typeref && ((*start)->typeref.last_typeref_flags & tlf_attribute_layer))
    start = &(*start)->typeref.referenced_type;
  bool shared = false;
  il_type* t = *start;
  for (int guard = 0; t && t->kind != tk_routine && guard < 1000000; ++guard) {
    if (t->kind == tk_typeref && shared_typeref(t)) shared = true;
    t = component_of(t);
  }
  if (!t) return nullptr;
  if (!shared) return t;
  // Rebuild the path privately, dropping shared typerefs without attributes.
  // The slots rewritten are typerefs' referents among others.
  typeref_chains_changed();
  il_type** at = start;
  for (;;) {
    il_type* level = *at;
    if (level->kind == tk_typeref && shared_typeref(level) && !level->header.attributes) {
      *at = level->typeref.referenced_type;
      typeref_chains_changed();
      continue;
    }
    il_type* copy = make_type(level->kind);
    copy_type_into(level, copy, true);
    copy->header.symbol = nullptr;
    // Dropping this typeref would lose its attributes, so its copy becomes an unnamed attribute
    // layer, no longer the typedef it was copied from.
    if (level->kind == tk_typeref && shared_typeref(level)) {
      copy->header.name = nullptr;
      copy->typeref.typedef_flags = 0;
      copy->typeref.last_typeref_flags = tlf_attribute_layer;
    }
    *at = copy;
    typeref_chains_changed();
    if (copy->kind == tk_routine) return copy;
    // Moves on to the slot inside the copy, so the next level is written there and the original
    // type stays untouched.
    at = component_slot(copy);
    if (!at) return nullptr;
  }
}

// --- Qualifiers -----------------------------------------------------------------------------

il_type* remove_type_qualifiers(il_type* t) {
  if (!t) return t;
  const il_type* s = skip_typerefs(t);
  // Qualifiers of an array belong to its elements, so in C++ the array is rebuilt around the
  // unqualified element: const int[3] gives int[3]. In C the array comes back unchanged.
  if (s && s->kind == tk_array) {
    if (!cplusplus()) return t;
    il_type* element = array_innermost_element_type(t);
    if ((element->kind == tk_typeref || element->kind == tk_array) && get_type_qualifiers(element, 0))
      return rebuild_array_with_element(t, remove_type_qualifiers(element));
    return t;
  }
  while (t->kind == tk_typeref && get_type_qualifiers(t, 1)) t = t->typeref.referenced_type;
  // The loop ends at the first type without qualifiers, so a plain typedef name survives: const T
  // gives T and not the type behind T.
  return t;
}

il_type* rvalue_type(il_type* t) {
  // In C++ an rvalue of class type keeps its qualifiers, while other types lose them. During
  // lowering classes lose them as well.
  if (cplusplus() && is_class_type(t) && !lowering_in_progress) return t;
  return remove_type_qualifiers(t);
}

il_type* pointed_to_rvalue_type(il_type* t) {
  il_type* p = pointed_to_type(t);
  if (!p) return t;
  // A pointee that is itself a reference gives the type referred to, qualifiers included;
  // pointed_to_rvalue_type_keep_ref returns the reference instead. If t points to nothing, both
  // return t.
  if (is_reference_type(p)) return pointed_to_type(p);
  return rvalue_type(p);
}

il_type* pointed_to_rvalue_type_keep_ref(il_type* t) {
  il_type* p = pointed_to_type(t);
  if (!p) return t;
  return is_reference_type(p) ? p : rvalue_type(p);
}

il_type* member_access_type(const il_field* field, uint8_t qualifiers) {
  // A mutable member does not become const with its object: through a const volatile object it is
  // just volatile.
  if (field->field_flags[0] & ff0_is_mutable) qualifiers &= static_cast<uint8_t>(~tq_const);
  return make_qualified_type(field->type, qualifiers);
}

il_type* member_pointer_result_type(il_type* ptr_to_member, il_type* object) {
  if (is_error_type(ptr_to_member)) return get_error_type();
  il_type* t = ptr_to_member;
  il_type* replacement = nullptr;
  while (t && t->kind == tk_typeref) {
    // The outermost replacement type wins; those on inner typerefs are ignored.
    if (!replacement && t->typeref.replacement_type) replacement = t->typeref.replacement_type;
    t = t->typeref.referenced_type;
  }
  il_type* member = replacement ? replacement : ptr_to_member_member_type(t);
  if (!member) return get_error_type();
  // Elsewhere the member takes on the object's qualifiers. A routine type does not, nor does a
  // data member under Microsoft versions below 1200.
  if ((type_modes.microsoft_mode && fe_settings.microsoft_version < 1200) || is_routine_type(member))
    return member;
  return requalify_type(object, member);
}

void strip_common_qualifiers(il_type** a, il_type** b) {
  uint8_t qa = get_type_qualifiers(*a, !cplusplus());
  uint8_t qb = get_type_qualifiers(*b, !cplusplus());
  // If either side has no qualifiers there is nothing in common, and both types stay as they are.
  // With const volatile and const, the first ends up volatile and the second unqualified.
  if (!qa || !qb) return;
  il_type* ua = remove_type_qualifiers(*a);
  il_type* ub = remove_type_qualifiers(*b);
  *a = make_qualified_type(ua, static_cast<uint8_t>(qa & ~qb));
  *b = make_qualified_type(ub, static_cast<uint8_t>(qb & ~qa));
}

integer_kind array_element_integer_kind(const il_type* array) {
  const il_type* e = skip_typerefs(array_element_type(array));
  return e && e->kind == tk_integer ? e->integer.int_kind : ik_none;
}

il_type* make_marked_typeref(il_type* t, void* data) {
  il_type* target = t;
  // An existing marked typeref is replaced, not wrapped, so marking a type twice leaves one marker
  // layer. The alignment is still taken from t itself.
  if (t->kind == tk_typeref && t->typeref.marker_data) target = t->typeref.referenced_type;
  il_type* r = make_type(tk_typeref);
  r->typeref.referenced_type = target;
  r->typeref.typedef_flags |= 0x20;
  r->typeref.marker_data = data;
  r->alignment = type_alignment(t);
  return r;
}

// Makes a new node on each call. The member type is not set here, so the caller has to supply it.
il_type* make_unshared_ptr_to_member(il_type* cls) {
  il_type* t = make_type(tk_ptr_to_member);
  t->ptr_to_member.member_class = cls;
  return t;
}

// --- Routines --------------------------------------------------------------------------------

int is_builtin_routine(const il_routine* r) {
  // What special_value holds depends on special_kind, an operator number for example, so the kind
  // must be tested before builtin_number is read.
  return r && r->special_kind == sfk_none && r->special_value.builtin_number != 0;
}

// Peels address-of and static member access until a routine node or the constant address of a
// routine is left, and gives null for anything else. node is written only when a routine node is
// found, so the caller must set it beforehand.
il_routine* routine_designated_by_expr(il_expr_node* e, il_expr_node** node) {
  for (int guard = 0; e && guard < 1000000; ++guard) {
    if (e->kind == enk_operation &&
        (e->operation.op == eok_dot_static || e->operation.op == eok_points_to_static)) {
      // In a static member access the second operand names the member; the object expression
      // before it does not matter here.
      e = e->operation.operands ? e->operation.operands->next : nullptr;
      continue;
    }
    if (e->kind == enk_constant && !(e->expr_flags & ef_is_lvalue)) {
      const il_constant* c = e->constant;
      // A nonzero offset or a converted type means that the constant no longer stands for just
      // that routine.
      if (c && c->kind == ck_address && c->address.base_kind == abk_routine && c->address.offset == 0 &&
          !(c->flags1 & cf1_type_converted))
        return static_cast<il_routine*>(c->address.base);
      return nullptr;
    }
    if (e->kind == enk_operation && e->operation.op == eok_address_of) {
      e = e->operation.operands;
      continue;
    }
    if (e->kind == enk_routine) {
      if (node) *node = e;
      return e->routine;
    }
    return nullptr;
  }
  return nullptr;
}

int is_default_constructor(const il_routine* r, bool first_only) {
  if (!r || r->special_kind != sfk_constructor) return 0;
  const il_routine_type_supplement* s = supplement_of(r->type);
  if (!s) return 0;
  const il_param_type* p = s->first_param;
  if (!p) return 1;
  // When the first parameter has a default, those after it must have one too, either stored or
  // marked as given elsewhere. first_only skips that check and relies on the first parameter
  // alone.
  if (has_default_argument(p)) {
    if (first_only) return 1;
    for (; p; p = p->next)
      if (!p->default_arg && !(p->param_flags[0] & ptf_default_arg_elsewhere)) return 0;
    return 1;
  }
  if ((p->param_flags[0] & 0x80) && !p->next) return 1;
  return (p->param_flags[2] & 0x20) != 0;
}

int is_copy_or_move_constructor_of(const copy_constructor_options& options, const il_type* routine_type,
                                   const il_type* cls) {
  const il_routine_type_supplement* s = supplement_of(routine_type);
  if (!s || !s->first_param) return 0;
  const il_param_type* first = s->first_param;
  const il_type* ref = first->type;
  // With rvalue set, either kind of reference is accepted, not just an rvalue reference. A caller
  // that wants moves only must test the parameter as well, as is_move_constructor does.
  if (options.rvalue ? !is_reference_type(ref) : !is_non_rvalue_reference_type(ref)) return 0;
  if (first->next && !has_default_argument(first->next)) return 0;
  il_type* referred = pointed_to_type(ref);
  const il_type* referred_class = skip_typerefs(referred);
  if (!referred_class || !cls) return 0;
  if (referred_class != skip_typerefs(cls) && !types_are_equivalent(referred_class, cls, 0)) return 0;
  // In CLI mode a tracking reference counts only if the class it refers to is managed.
  if (type_modes.cli_mode && is_tracking_reference_type(ref) && !is_managed_class_type(referred_class)) return 0;
  if (!options.allow_extra)
    for (const il_param_type* p = first->next; p; p = p->next)
      if (!p->default_arg && !(p->param_flags[0] & ptf_default_arg_elsewhere)) return 0;
  // Written only on a match, so on failure the caller's value is unchanged. A parameter of type
  // const X& reports const.
  if (options.qualifiers)
    *options.qualifiers = referred->kind == tk_typeref ? get_type_qualifiers(referred, 0) : 0;
  return 1;
}

int is_copy_constructor(const il_routine* r, const il_type* cls, bool allow_extra, uint8_t* qualifiers,
                        bool rvalue) {
  if (!r) return 0;
  if (!cls) cls = class_of_parent_scope(r);
  uint8_t local = 0;
  return is_copy_or_move_constructor_of({qualifiers ? qualifiers : &local, rvalue, allow_extra}, r->type, cls);
}

int first_param_is_rvalue_reference(const il_routine* r) {
  const il_routine_type_supplement* s = r ? supplement_of(r->type) : nullptr;
  return s && s->first_param && is_rvalue_reference_type(s->first_param->type);
}

int is_move_constructor(const il_routine* r) {
  if (!fe_settings.sw[opt_rvalue_refs] || !r || r->special_kind != sfk_constructor) return 0;
  uint8_t q = 0;
  return is_copy_constructor(r, class_of_parent_scope(r), true, &q, true) && first_param_is_rvalue_reference(r);
}

int is_copy_assignment_type_of(bool* base, bool* reference, const il_type* routine_type, const il_type* cls,
                               bool rvalue, uint8_t* qualifiers) {
  // The outputs are reset before any test, so they are defined even when the answer is 0.
  if (base) *base = false;
  if (reference) *reference = false;
  if (qualifiers) *qualifiers = 0;
  const il_routine_type_supplement* s = supplement_of(routine_type);
  if (!s || !s->first_param || !cls) return 0;
  il_type* t = skip_typerefs(s->first_param->type);
  // A parameter taken by value, as in operator=(X), matches too; reference then stays false and
  // the qualifiers are 0.
  il_type* referred = t;
  if (rvalue ? is_native_reference_type(t) : is_lvalue_reference_type(t)) {
    referred = pointed_to_type(t);
    if (reference) *reference = true;
  }
  const il_type* c = skip_typerefs(referred);
  if (!c || !is_class_type(c)) return 0;
  bool ok = c == skip_typerefs(cls) || types_are_compatible(c, cls, 3);
  if (!ok && base_class_copy_assignment_allowed && find_base_class(cls, c)) {
    ok = true;
    if (base) *base = true;
  }
  if (!ok) return 0;
  if (qualifiers) *qualifiers = referred->kind == tk_typeref ? get_type_qualifiers(referred, 0) : 0;
  return 1;
}

int is_copy_or_move_assignment_operator(uint8_t* qualifiers, const il_routine* r, bool* rvalue) {
  if (rvalue) *rvalue = false;
  if (!r || r->special_kind != sfk_operator || r->special_value.operator_kind != 15) return 0;
  bool base = false;
  // The base flag is requested so that a match through a base class can be rejected, whatever
  // base_class_copy_assignment_allowed says.
  if (!is_copy_assignment_type_of(&base, nullptr, r->type, class_of_parent_scope(r), true, qualifiers) || base)
    return 0;
  if (rvalue) *rvalue = first_param_is_rvalue_reference(r);
  return 1;
}

int is_move_assignment_operator(const il_routine* r) {
  bool rvalue = false;
  uint8_t q = 0;
  return is_copy_or_move_assignment_operator(&q, r, &rvalue) && rvalue;
}

int is_main_routine(const il_routine* r) {
  if (!r || !r->header.symbol || entity_is_class_member(&r->header) || !r->header.name) return 0;
  const il_scope* p = r->header.parent_scope;
  // A main declared in a namespace is an ordinary function. A routine with no parent scope still
  // qualifies.
  if (p && (p->kind == sck_namespace || p->kind == sck_namespace_extension)) return 0;
  return std::strcmp(r->header.name, "main") == 0;
}
