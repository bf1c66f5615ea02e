/*
 * Answers questions about a type's kind, qualifiers, alignment, array shape and base classes,
 * mostly after looking through typerefs. The predicates rest on skip_typerefs, which keeps the end
 * of a typeref chain in the typeref, and on the skipped helpers, which make a null type answer no.
 * type_modes holds the language settings many tests depend on, so load_type_modes must run after
 * the front end settings are fixed and before the tests are used. Completeness questions can call
 * the installed class completer and so change the class asked about. Kept answers for chains and
 * arrays hold only while typeref_chain_generation is unchanged and typeref_chain_rewrites is zero.
 */
#include "cfe/types/types.h"

#include <string>

#include "cfe/class/base_classes.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/driver/nesting.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_type_copies.h"
#include "cfe/types/class_properties.h"
#include "cfe/types/conversions.h"
#include "cfe/types/type_compare.h"
#include "cfe/types/type_sizes.h"
#include "cfe/types/type_walk.h"

type_mode_settings type_modes;

// The settings are built in a local and stored in one assignment, so type_modes is never seen half
// loaded.
void load_type_modes() {
  type_mode_settings m;
  m.cplusplus = fe_settings.language_dialect == dialect_cpp;
  m.cli_mode = fe_settings.cppcli_enabled || fe_settings.cppcx_enabled;
  m.cx_mode = fe_settings.cppcx_enabled != 0;
  m.microsoft_mode = fe_settings.microsoft_mode != 0;
  m.microsoft_16 = fe_settings.sw[opt_microsoft_16] != 0;
  m.gnu_c_mode = fe_settings.gnu_c_mode != 0;
  m.gnu_cpp_mode = fe_settings.gnu_cpp_mode != 0;
  m.wchar_t_is_keyword = fe_settings.sw[opt_wchar_t_keyword] != 0;
  // char16_t and char32_t are keywords from C++11 on.
  m.unicode_char_types_are_keywords = m.cplusplus && fe_settings.std_version >= 201103;
  m.string_literals_are_const = fe_settings.sw[opt_const_string_literals] != 0;
  m.far_data_default = fe_settings.sw[opt_far_data_pointers] != 0;
  m.far_code_default = fe_settings.sw[opt_far_code_pointers] != 0;
  m.vla_enabled = fe_settings.sw[opt_vla] != 0;
  conversion_config.lossy_conversion_warnings = fe_settings.sw[opt_lossy_conversion_warning] != 0;
  // These two are not derived from fe_settings. They are carried over from the old value because
  // the assignment below replaces the whole structure and would lose them.
  m.multi_unit = type_modes.multi_unit;
  m.enums_count_as_integral = type_modes.enums_count_as_integral;
  type_modes = m;
  // C99: an array of run-time size is compatible with any array of a
  // compatible element type (the sizes are the program's to keep equal).
  compare_settings.vla_compatible = m.vla_enabled && !m.cplusplus;
  // C++14: a function declared "auto" again after its body deduced the
  // type matches its definition.
  compare_settings.deduced_return_types = m.cplusplus && fe_settings.std_version >= 201400;
}

namespace {

// Lets functions that take a const type hand back the node as the non-const pointer their callers
// expect; the node itself is not changed here.
il_type* mut(const il_type* t) { return const_cast<il_type*>(t); }

// The component word of a typeref.
il_type* typeref_component(const il_type* t) { return t->typeref.referenced_type; }

bool is_class_kind(type_kind k) { return k == tk_class || k == tk_struct || k == tk_union; }

// Null passes through as null, which is why the predicates built on this need no null check of
// their own and answer 0 for a missing type.
const il_type* skipped(const il_type* t) { return t ? skip_typerefs(t) : nullptr; }

bool kind_is(const il_type* t, type_kind k) {
  const il_type* s = skipped(t);
  return s && s->kind == k;
}

const il_type* skipped_pointer(const il_type* t) {
  const il_type* s = skipped(t);
  return s && s->kind == tk_pointer ? s : nullptr;
}

// References and handles share the kind tk_pointer and differ in these flags: pf_reference alone
// is an lvalue reference, with pf_rvalue an rvalue reference, with pf_handle a tracking reference;
// pf_handle alone is a handle. The result 0 means either a plain pointer or no pointer at all, so
// callers test skipped_pointer as well.
uint8_t pointer_flags_of(const il_type* t) {
  const il_type* p = skipped_pointer(t);
  return p ? p->pointer.pointer_flags : 0;
}

const il_type* skipped_class(const il_type* t) {
  const il_type* s = skipped(t);
  return s && is_class_kind(s->kind) ? s : nullptr;
}

const il_class_type_supplement* class_supp(const il_type* t) {
  const il_type* c = skipped_class(t);
  return c ? c->class_part.class_supplement : nullptr;
}

bool is_enum_integer(const il_type* s) {
  return s->kind == tk_integer && (s->integer.enum_flags & ief_is_enum);
}

// An integer type that counts as integral: enumerations only by setting.
const il_type* integral(const il_type* t) {
  const il_type* s = skipped(t);
  if (!s || s->kind != tk_integer) return nullptr;
  if (is_enum_integer(s) && !type_modes.enums_count_as_integral) return nullptr;
  return s;
}

// Where wchar_t is no keyword it is a typedef of an ordinary integer type and cannot be told from
// it, so each integer of the target's kind counts.
bool is_wchar_t_integer(const il_type* s) {
  if (type_modes.wchar_t_is_keyword) return s->integer.char_flags & icf_wchar_t;
  return s->integer.int_kind == TARG_WCHAR_T_INT_KIND;
}

const il_type* array_element_skipped(const il_type* t) {
  const il_type* a = skipped(t);
  if (!a || a->kind != tk_array) return nullptr;
  return skipped(a->array.element_type);
}

}  // namespace

// --- Typeref skipping ---------------------------------------------------------------------

il_type* skip_typerefs(const il_type* t) {
  if (!t || t->kind != tk_typeref) return mut(t);
  // A typedef of a typedef of ... is a chain as long as the typedefs: the
  // end found is kept in the typeref (and read from any typeref on the way
  // that kept it) while no chain has changed since.
  const bool keep = typeref_chain_rewrites == 0;
  const il_type* s = t;
  while (s && s->kind == tk_typeref) {
    // The end kept by a typeref further down is as good as walking the rest. For typedefs A of B
    // of C of int, asked from C upwards, each question takes one step and then reads the kept end.
    if (keep && s->typeref.chain_end_generation == typeref_chain_generation) {
      s = s->typeref.chain_end;
      break;
    }
    s = typeref_component(s);
  }
  // Only the typeref asked about is updated, not those passed on the way. Code that changes a
  // referenced type has to move the generation on, or hold the rewrite count above zero meanwhile,
  // or stale ends would be returned.
  if (keep) {
    il_type* m = mut(t);
    m->typeref.chain_end = mut(s);
    m->typeref.chain_end_generation = typeref_chain_generation;
  }
  return mut(s);
}

// Stops at the first typeref that carries a qualifier, so the result may still be a typeref;
// skip_typerefs would lose that qualifier.
il_type* skip_unqualified_typerefs(const il_type* t) {
  while (t && t->kind == tk_typeref && !(t->typeref.qualifiers & tq_all)) t = typeref_component(t);
  return mut(t);
}

il_type* skip_unnamed_typerefs(const il_type* t) {
  while (t && t->kind == tk_typeref && !t->header.name) t = typeref_component(t);
  return mut(t);
}

il_type* skip_typerefs_keep_named(const il_type* t) {
  while (t && t->kind == tk_typeref && !(t->typeref.last_typeref_flags & tlf_named_typedef))
    t = typeref_component(t);
  return mut(t);
}

il_type* skip_unqualified_typerefs_keep_named(const il_type* t) {
  while (t && t->kind == tk_typeref && !(t->typeref.qualifiers & tq_all) &&
         !(t->typeref.last_typeref_flags & tlf_named_typedef))
    t = typeref_component(t);
  return mut(t);
}

il_type* ptr_to_member_or_typeref_origin(const il_type* t) {
  if (!t) return nullptr;
  if (t->kind == tk_ptr_to_member) return mut(t);
  if (t->kind != tk_typeref) return nullptr;
  const il_type* last = t;
  // Finds the last typeref of the chain, because the origin is looked for there and not on t.
  // Without an origin the end of the chain is the answer.
  while (typeref_component(last) && typeref_component(last)->kind == tk_typeref)
    last = typeref_component(last);
  return last->typeref.origin_type ? last->typeref.origin_type : skip_typerefs(t);
}

// --- Kind tests -------------------------------------------------------------------------------

int is_error_type(const il_type* t) { return kind_is(t, tk_error); }
int is_void_type(const il_type* t) { return kind_is(t, tk_void); }
int is_integer_type(const il_type* t) { return kind_is(t, tk_integer); }
int is_float_type(const il_type* t) { return kind_is(t, tk_float); }
int is_imaginary_type(const il_type* t) { return kind_is(t, tk_imaginary); }
int is_complex_type(const il_type* t) { return kind_is(t, tk_complex); }
int is_complex_or_imaginary_type(const il_type* t) {
  return is_complex_type(t) || is_imaginary_type(t);
}
// Relies on the order of the type_kind values: the kinds from tk_float to tk_complex must stay
// together, with the imaginary kind among them. is_arithmetic_type extends the same range down to
// tk_integer, which takes in enumerations and bool.
int is_floating_point_type(const il_type* t) {
  const il_type* s = skipped(t);
  return s && s->kind >= tk_float && s->kind <= tk_complex;
}
int is_arithmetic_type(const il_type* t) {
  const il_type* s = skipped(t);
  return s && s->kind >= tk_integer && s->kind <= tk_complex;
}
int is_any_pointer_kind_type(const il_type* t) { return kind_is(t, tk_pointer); }
int is_routine_type(const il_type* t) { return kind_is(t, tk_routine); }

// Such a type can come from a typedef like "typedef void F() const": it has member qualifiers but
// no class to apply them to. A null this_class is what sets it apart from a real member function
// type.
bool is_qualified_nonmember_routine_type(const il_type* t) {
  const il_type* r = skip_typerefs(t);
  if (!r || r->kind != tk_routine) return false;
  const il_routine_type_supplement* s = r->routine.routine_supplement;
  return s && !s->this_class && ((s->member_qualifiers & tq_all) || (s->byte & 0xC0));
}
int is_array_type(const il_type* t) { return kind_is(t, tk_array); }
int is_class_type(const il_type* t) { return skipped_class(t) != nullptr; }
int is_class_or_struct_type(const il_type* t) {
  const il_type* s = skipped(t);
  return s && (s->kind == tk_class || s->kind == tk_struct);
}
int is_union_type(const il_type* t) { return kind_is(t, tk_union); }
// Another range test: it needs tk_array to be followed by the class kinds up to tk_union, with no
// other kind between them.
int is_class_struct_union_or_array_type(const il_type* t) {
  const il_type* s = skipped(t);
  return s && s->kind >= tk_array && s->kind <= tk_union;
}
int is_ptr_to_member_type(const il_type* t) { return kind_is(t, tk_ptr_to_member); }
int is_template_param_type(const il_type* t) { return kind_is(t, tk_template_param); }
int is_nullptr_type(const il_type* t) { return kind_is(t, tk_nullptr); }
int is_vector_type(const il_type* t) { return kind_is(t, tk_vector); }
int is_vecreg_type(const il_type* t) { return kind_is(t, tk_vecreg); }
int is_vector_or_vecreg_type(const il_type* t) { return is_vector_type(t) || is_vecreg_type(t); }
int is_float_vector_type(const il_type* t) {
  const il_type* s = skipped(t);
  return s && (s->kind == tk_vector || s->kind == tk_vecreg) && s->vector.vkind == vk_float;
}
int always_false_type_test(const il_type*) { return 0; }

// --- Integer, enumeration and character tests -----------------------------------------------

int is_integral_type(const il_type* t) { return integral(t) != nullptr; }
int is_signed_integer_type(const il_type* t) {
  const il_type* s = skipped(t);
  return s && s->kind == tk_integer && integer_kind_signed(s->integer.int_kind);
}
int is_enum_type(const il_type* t) {
  const il_type* s = skipped(t);
  return s && is_enum_integer(s);
}
int is_scoped_enum_type(const il_type* t) {
  const il_type* s = skipped(t);
  return s && s->kind == tk_integer && (s->integer.enum_flags & ief_scoped_enum);
}
int is_unscoped_enum_type(const il_type* t) {
  const il_type* s = skipped(t);
  return s && is_enum_integer(s) && !(s->integer.enum_flags & ief_scoped_enum);
}
// Works from the flags and not through integral(), so an unscoped enumeration is accepted whatever
// enums_count_as_integral says.
int is_integral_or_unscoped_enum_type(const il_type* t) {
  const il_type* s = skipped(t);
  return s && s->kind == tk_integer && !(s->integer.enum_flags & ief_scoped_enum);
}
int is_bool_type(const il_type* t) {
  const il_type* s = skipped(t);
  return s && s->kind == tk_integer && (s->integer.char_flags & icf_bool);
}
int is_plain_char_type(const il_type* t) {
  const il_type* s = skipped(t);
  // The kind alone is not enough: a type with one of the low four character flags, or an
  // enumeration, may be stored as ik_char and still not be plain char.
  return s && s->kind == tk_integer && s->integer.int_kind == ik_char &&
         !(s->integer.char_flags & 0x0F) && !is_enum_integer(s);
}
int is_narrow_char_type(const il_type* t) {
  const il_type* s = skipped(t);
  if (!s || s->kind != tk_integer || is_enum_integer(s) || (s->integer.char_flags & 0x0F))
    return 0;
  integer_kind k = s->integer.int_kind;
  return k == ik_char || k == ik_signed_char || k == ik_unsigned_char;
}
int is_char_or_wchar_t_type(const il_type* t) {
  const il_type* s = integral(t);
  // bool is ruled out first, since where wchar_t is matched by integer kind a bool stored in that
  // kind would pass.
  if (!s || (s->integer.char_flags & icf_bool)) return 0;
  return is_narrow_char_type(s) || is_wchar_t_integer(s);
}
int is_ptrdiff_t_kind_type(const il_type* t) {
  const il_type* s = integral(t);
  return s && s->integer.int_kind == TARG_PTRDIFF_T_INT_KIND;
}
int is_arithmetic_non_scoped_enum_type(const il_type* t) {
  return is_arithmetic_type(t) && !is_scoped_enum_type(t);
}
int is_arithmetic_no_cpp_enum_type(const il_type* t) {
  // In C an enumeration is accepted as arithmetic; in C++ it is turned away, scoped or not.
  if (!is_arithmetic_type(t)) return 0;
  return !(type_modes.cplusplus && is_enum_type(t));
}
int is_scalar_type(const il_type* t) {
  const il_type* s = skipped(t);
  if (!s) return 0;
  if (is_arithmetic_type(s) || s->kind == tk_nullptr || s->kind == tk_ptr_to_member) return 1;
  // A reference has the kind tk_pointer too, so it must be excluded by its flag. Handles, interior
  // pointers and pin pointers stay scalar.
  return s->kind == tk_pointer && !(s->pointer.pointer_flags & pf_reference);
}
int is_arithmetic_pointer_or_nullptr_type(const il_type* t) {
  const il_type* s = skipped(t);
  if (!s) return 0;
  if (is_arithmetic_type(s) || s->kind == tk_nullptr) return 1;
  return s->kind == tk_pointer && !(s->pointer.pointer_flags & pf_reference);
}

// --- Pointer and reference tests --------------------------------------------------------------

int is_pointer_type(const il_type* t) {
  return skipped_pointer(t) && !(pointer_flags_of(t) & (pf_reference | pf_handle));
}
int is_plain_pointer_type(const il_type* t) {
  return skipped_pointer(t) &&
         !(pointer_flags_of(t) & (pf_reference | pf_handle | pf_interior_ptr | pf_pin_ptr));
}
int is_pointer_to_object_type(const il_type* t) {
  return is_pointer_type(t) && is_object_type(skipped_pointer(t)->pointer.pointee);
}
int is_pointer_to_unqualified_void_type(const il_type* t) {
  if (!is_plain_pointer_type(t)) return 0;
  const il_type* pointee = skipped_pointer(t)->pointer.pointee;
  // Qualifiers are read from the pointee as written, before typerefs are skipped, so "const void*"
  // fails although is_void_type accepts its pointee.
  return is_void_type(pointee) && get_type_qualifiers(pointee, 1) == 0;
}
int is_ptr_to_object_or_handle_type(const il_type* t) {
  return skipped_pointer(t) && !(pointer_flags_of(t) & pf_reference);
}
int is_pointer_or_reference_type(const il_type* t) {
  return skipped_pointer(t) && !(pointer_flags_of(t) & pf_handle);
}
int is_reference_type(const il_type* t) {
  return skipped_pointer(t) && (pointer_flags_of(t) & pf_reference);
}
int is_native_reference_type(const il_type* t) {
  uint8_t f = pointer_flags_of(t);
  return skipped_pointer(t) && (f & pf_reference) && !(f & pf_handle);
}
int is_lvalue_reference_type(const il_type* t) {
  uint8_t f = pointer_flags_of(t);
  return skipped_pointer(t) && (f & pf_reference) && !(f & (pf_rvalue | pf_handle));
}
int is_rvalue_reference_type(const il_type* t) {
  uint8_t f = pointer_flags_of(t);
  return skipped_pointer(t) && (f & pf_reference) && (f & pf_rvalue) && !(f & pf_handle);
}
// Tracking references pass this test, as pf_handle is not looked at; is_lvalue_reference_type
// rejects them.
int is_non_rvalue_reference_type(const il_type* t) {
  uint8_t f = pointer_flags_of(t);
  return skipped_pointer(t) && (f & pf_reference) && !(f & pf_rvalue);
}
int is_handle_type(const il_type* t) {
  uint8_t f = pointer_flags_of(t);
  return skipped_pointer(t) && (f & pf_handle) && !(f & pf_reference);
}
int is_tracking_reference_type(const il_type* t) {
  uint8_t f = pointer_flags_of(t);
  return skipped_pointer(t) && (f & pf_reference) && (f & pf_handle);
}
int is_handle_or_tracking_reference_type(const il_type* t) {
  return skipped_pointer(t) && (pointer_flags_of(t) & pf_handle);
}
int is_interior_ptr_type(const il_type* t) {
  return skipped_pointer(t) && (pointer_flags_of(t) & pf_interior_ptr);
}
int is_pin_ptr_type(const il_type* t) {
  return skipped_pointer(t) && (pointer_flags_of(t) & pf_pin_ptr);
}
int pointer_types_same_flavor(const il_type* a, const il_type* b) {
  return (is_pointer_type(a) && is_pointer_type(b)) || (is_handle_type(a) && is_handle_type(b));
}
int reference_types_same_flavor(const il_type* a, const il_type* b) {
  return (is_native_reference_type(a) && is_native_reference_type(b)) ||
         (is_tracking_reference_type(a) && is_tracking_reference_type(b));
}

// --- Object, completeness and class tests -------------------------------------------------------

namespace {
// While none is installed, an incomplete class stays incomplete when asked about.
void (*class_completer)(il_type*, bool) = nullptr;
// Asks the completer for the class a completeness question is about: the
// type's own, or its array's elements' (the array is complete with them).
int incomplete_after_asking(const il_type* t, bool needed) {
  // A type that is already complete is answered at once and the completer is not troubled.
  // Otherwise c goes down through the incomplete array levels to the type the array is waiting
  // for.
  const il_type* s = skipped(t);
  if (!s || !(s->type_flags & tf_incomplete)) return 0;
  const il_type* c = s;
  while (c && c->kind == tk_array && (c->type_flags & tf_incomplete)) c = skipped(c->array.element_type);
  // A class defined after an array of arrays of it was declared completes
  // the innermost level only: the levels above it are sized now.
  if (c && c != s && c->kind == tk_array && !(c->type_flags & tf_incomplete)) {
    // For X[2][3] this is the case where X[3] has been sized and X[2][3] has not. The outer type
    // can be sized only if X itself is complete, hence the check on the innermost element.
    const il_type* e = skipped(array_innermost_element_type(c));
    if (e && (is_class_kind(e->kind) || is_enum_type(e)) && !(e->type_flags & tf_incomplete))
      set_array_type_size(const_cast<il_type*>(s), 1);
    return (s->type_flags & tf_incomplete) != 0;
  }
  // Types that no completer can help, such as void or an array of unknown bound of int, are
  // answered as incomplete here.
  if (!c || !is_class_kind(c->kind) || !(c->type_flags & tf_incomplete) || !class_completer) return 1;
  class_completer(const_cast<il_type*>(c), needed);
  // Completing the class does not size the arrays made of it, so the array asked about is sized
  // now. The flag is then read again rather than assumed clear, as the completer may have left the
  // class incomplete.
  if (c != s && !(c->type_flags & tf_incomplete)) set_array_type_size(const_cast<il_type*>(s), 1);
  return (s->type_flags & tf_incomplete) != 0;
}
}  // namespace
void set_class_completer(void (*completer)(il_type*, bool)) { class_completer = completer; }

// Not a pure test: it can run the class completer and change the class. The completer is told
// false here and true from is_incomplete_type_for_use, so the two are not interchangeable.
int is_incomplete_type(const il_type* t) { return incomplete_after_asking(t, false); }
int is_incomplete_type_for_use(const il_type* t) { return incomplete_after_asking(t, true); }
int is_object_type(const il_type* t) {
  const il_type* s = skipped(t);
  if (!s || s->kind == tk_routine) return 0;
  // In C++ an incomplete class is still an object type; in C an incomplete type is not.
  // is_complete_object_type therefore adds the completeness question for C++ alone.
  if (type_modes.cplusplus) return s->kind != tk_void && !is_reference_type(s);
  return !(s->type_flags & tf_incomplete);
}
int is_complete_object_type(const il_type* t) {
  if (!is_object_type(t)) return 0;
  return !(type_modes.cplusplus && is_incomplete_type(t));
}
int is_incomplete_nullptr_type(const il_type* t) {
  return is_nullptr_type(t) && is_incomplete_type(t);
}
int is_std_nullptr_t_type(const il_type* t) {
  return is_nullptr_type(t) && !is_incomplete_type(t);
}
// Typerefs are not skipped, so callers pass the class itself. An incomplete class also counts once
// it has a first field, base classes or a recorded definition, as during its own definition.
int type_has_definition(const il_type* t) {
  if (!t || !is_class_kind(t->kind)) return 0;
  return !(t->type_flags & tf_incomplete) || t->class_part.first_field || (t->class_part.class_flags[ccf_marks] & 0x40) ||
         (t->class_part.class_supplement &&
          (t->class_part.class_supplement->definition || t->class_part.class_supplement->base_classes));
}
int is_nondependent_class_type(const il_type* t) {
  const il_type* c = skipped_class(t);
  return c && !(c->class_part.class_flags[ccf_dependent] & 0x80);
}
int is_dependent_class_or_template_param(const il_type* t) {
  const il_type* s = skipped(t);
  if (!s) return 0;
  if (s->kind == tk_template_param) return 1;
  return is_class_kind(s->kind) && (s->class_part.class_flags[ccf_dependent] & 0x80);
}
int is_class_like_or_dependent_type(const il_type* t) {
  const il_type* s = skipped(t);
  if (!s) return 0;
  if (s->kind == tk_error || is_class_kind(s->kind) || s->kind == tk_template_param) return 1;
  return type_modes.enums_like_classes && is_enum_integer(s);
}
int is_abstract_class_type(const il_type* t) {
  const il_type* c = skipped_class(t);
  return c && (c->class_part.class_flags[ccf_class] & 0x01);
}
int is_class_template_instance_type(const il_type* t) {
  const il_type* c = skipped_class(t);
  return c && (c->class_part.class_flags[ccf_class] & ccf_class_template_instance);
}
int class_has_virtual_function_table(const il_type* t) {
  const il_type* c = skipped_class(t);
  return c && (c->class_part.class_flags[ccf_class] & 0x08);
}
int is_aggregate_type(const il_type* t) {
  if (is_array_type(t)) return 1;
  const il_class_type_supplement* s = class_supp(t);
  return s && s->aggregate_flag;
}
int is_transparent_union_type(const il_type* t) {
  const il_type* s = skipped(t);
  return s && s->kind == tk_union && s->class_part.transparent_union;
}
// Array levels are removed first, so an array is literal when its innermost element is. In
// literal_flags, 0x02 means computed and 0x01 means literal; the value 0x03 is a computed yes and
// 0x02 a computed no.
int is_literal_type(il_type* t) {
  const il_type* s = skipped(type_without_array_levels(t));
  if (!s) return 0;
  if (is_scalar_type(s) || is_reference_type(s)) return 1;
  // A class template instance is made for the question.
  if (!is_class_kind(s->kind) || is_incomplete_type(s)) return 0;
  il_class_type_supplement* cs = s->class_part.class_supplement;
  if (!cs) return 0;
  // Recorded (by the class code) or computed here once.
  if (!(cs->literal_flags & 0x03)) {
    // Computed once the class is complete: a trivial destructor, an
    // aggregate or a class with a constexpr constructor (or constructor
    // template) that is not a copy or move constructor, and literal bases
    // and non-static data members.
    cs->literal_flags = 0x02;
    const uint32_t props = class_properties(s);
    // Where no properties are recorded the destructor is taken as trivial, and the constructor,
    // bases and members decide.
    bool literal = (props & cp_recorded) ? (props & cp_trivial_destructor) != 0 : true;
    // Aggregates need no constexpr constructor. For "struct P { int x; constexpr P(int); }" the
    // loop finds the constructor, the field int is scalar, and the flags end as 0x03.
    if (literal && !cs->aggregate_flag) {
      bool constexpr_constructor = false;
      for (const il_routine* r = cs->member_scope ? cs->member_scope->routines : cs->member_functions;
           r && !constexpr_constructor; r = r->next) {
        uint8_t q = 0;
        constexpr_constructor = r->special_kind == sfk_constructor && (r->routine_flags[12] & 0x01) &&
                                !is_copy_constructor(r, s, true, &q, true);
      }
      // A class that declares no constructor has the implicit default
      // one, constexpr when its bases and members are literal (checked
      // below); so is a trivial default constructor ("struct B : A {}").
      if (props & cp_recorded)
        constexpr_constructor = constexpr_constructor || (props & cp_trivial_default_ctor) ||
                                (props & cp_constexpr_constructor_template) ||
                                !(props & cp_has_constructors);
      literal = constexpr_constructor;
    }
    // Only direct bases are asked about, as each answers for its own bases in the recursive call.
    // The loops end as soon as one base or member is not literal.
    for (const il_base_class* b = cs->base_classes; literal && b; b = b->next)
      if ((b->base_flags & bcf_direct) && !is_literal_type(b->base)) literal = false;
    for (const il_field* f = s->class_part.first_field; literal && f; f = f->next)
      if (f->type && !is_literal_type(f->type)) literal = false;
    if (literal) cs->literal_flags |= 0x01;
  }
  return (cs->literal_flags & 0x01) != 0;
}
int is_literal_or_dependent_type(il_type* t) {
  if (is_literal_type(t)) return 1;
  const il_type* s = skipped(t);
  // Unlike is_literal_type, this part does not look through arrays: an array of a template
  // parameter type is not accepted here.
  return s && (s->kind == tk_error || s->kind == tk_template_param ||
               (is_class_kind(s->kind) && (s->class_part.class_flags[ccf_dependent] & 0x80)));
}
int is_scalar_or_marked_class_type(const il_type* t) {
  const il_type* s = skipped(type_without_array_levels(mut(t)));
  if (is_scalar_type(s)) return 1;
  const il_class_type_supplement* cs = class_supp(s);
  return cs && (cs->trivial_mark & 0x01);
}
int type_involves_volatile(const il_type* t) {
  // With 0 as second argument the qualifiers of array elements are included, so an array of
  // volatile int answers yes at this step.
  if (get_type_qualifiers(t, 0) & tq_volatile) return 1;
  const il_type* s = skipped(type_without_array_levels(mut(t)));
  const il_type* c = skipped_class(s);
  return c && (c->class_part.class_flags[ccf_volatile] & 0x20);
}
int is_auto_placeholder_type(const il_type* t) {
  // The type is taken as it stands, with no typerefs skipped. The placeholder for auto is a type
  // parameter that belongs to no template, shown by a null owner and the index -1.
  if (!t || t->kind != tk_template_param || t->template_param.param_kind != 0) return 0;
  const il_template_param_type_supplement* s = t->template_param.param_supplement;
  return s && !s->owner && s->index == -1;
}
int is_template_param_not_generic_type(const il_type* t) {
  const il_type* s = skipped(t);
  return s && s->kind == tk_template_param && !(s->template_param.param_flags & 0x02);
}
int is_generic_param_type(const il_type* t) {
  const il_type* s = skipped(t);
  return s && s->kind == tk_template_param && (s->template_param.param_flags & 0x02);
}

// --- C++/CLI class tests -------------------------------------------------------------------------

int cli_class_kind(const il_type* t) {
  const il_class_type_supplement* s = class_supp(t);
  return s ? s->flag_bytes[0] & 0x07 : 0;
}
int is_managed_class_type(const il_type* t) { return is_class_type(t) && cli_class_kind(t) != 0; }
int is_native_class_type(const il_type* t) { return is_class_type(t) && cli_class_kind(t) == 0; }
int is_value_class_type(const il_type* t) {
  return type_modes.cli_mode && is_class_type(t) && cli_class_kind(t) == 1;
}
int is_ref_class_type(const il_type* t) {
  return type_modes.cli_mode && is_class_type(t) && cli_class_kind(t) == 2;
}
int is_interface_class_type(const il_type* t) { return is_class_type(t) && cli_class_kind(t) == 3; }
int is_ref_or_interface_class_type(const il_type* t) {
  int k = cli_class_kind(t);
  return is_class_type(t) && (k == 2 || k == 3);
}
int is_delegate_class_type(const il_type* t) {
  const il_type* c = skipped_class(t);
  return c && (c->class_part.class_flags[ccf_cli] & 0x04);
}
int is_generic_standin_class_type(const il_type* t) {
  const il_type* c = skipped_class(t);
  return c && (c->class_part.class_flags[ccf_cli] & 0x40);
}
int is_handle_to_class_type(const il_type* t) {
  return is_handle_type(t) && is_class_type(skipped_pointer(t)->pointer.pointee);
}
int is_class_or_handle_to_class_type(const il_type* t) {
  return is_class_type(t) || (type_modes.cli_mode && is_handle_to_class_type(t));
}

// --- Arrays ----------------------------------------------------------------------------------------

int is_unknown_bound_array_type(const il_type* t) {
  const il_type* a = skipped(t);
  return a && a->kind == tk_array && a->array.bound_flags < abf_constant_bound &&
         a->array.element_count == 0 && !(a->array.array_flags & af_written_as_zero);
}
int array_has_dependent_bound_level(const il_type* t) {
  for (const il_type* a = skipped(t); a && a->kind == tk_array; a = skipped(a->array.element_type))
    if (a->array.bound_flags >= abf_constant_bound) return 1;
  return 0;
}
int array_has_zero_bound_level(const il_type* t) {
  for (const il_type* a = skipped(t); a && a->kind == tk_array; a = skipped(a->array.element_type))
    if (a->array.array_flags & af_written_as_zero) return 1;
  return 0;
}
namespace {
// The array last found to have no variable-length level, with its element
// then. The translation of a deep subscript asks at each level, each the
// element of the last: its answer is kept while no chain has changed since,
// where walking the rest of the chain at each level was quadratic.
struct fixed_length_answer {
  const il_type* array = nullptr;
  const il_type* element = nullptr;
  uintptr_t generation = 0;
} last_fixed_length;
}  // namespace

// *where receives the outermost variable-length level, or, when there is none, the type at which
// the walk through the array levels ended.
int array_type_is_variable_length(const il_type* t, il_type** where) {
  const il_type* a = skipped(t);
  // A caller that passes where needs the position and not just the answer, so the kept answer
  // cannot serve it.
  const bool keep = typeref_chain_rewrites == 0 && !where;
  if (keep && a && a->kind == tk_array) {
    const fixed_length_answer& k = last_fixed_length;
    // Worked out before last_fixed_length is overwritten, since k refers to that same object. It
    // holds if a is the kept array's element, or if a is itself of fixed length and its element is
    // the kept array.
    const bool known = k.array && k.generation == typeref_chain_generation &&
                       k.array->array.element_type == k.element &&
                       (a == skipped(k.element) ||
                        (!(a->array.array_flags & af_variable_length) && skipped(a->array.element_type) == k.array));
    // Stored in advance as though no variable-length level will be found; the loop below clears it
    // again if one is. Code added between the two must not return early.
    last_fixed_length = {a, a->array.element_type, typeref_chain_generation};
    if (known) return 0;
  }
  for (; a && a->kind == tk_array; a = skipped(a->array.element_type)) {
    if (a->array.array_flags & af_variable_length) {
      if (keep) last_fixed_length = {};
      if (where) *where = mut(a);
      return 1;
    }
  }
  if (where) *where = mut(a);
  return 0;
}
int is_narrow_char_array_type(const il_type* t) {
  const il_type* e = array_element_skipped(t);
  return e && is_narrow_char_type(e);
}
int is_wchar_t_array_type(const il_type* t) {
  const il_type* e = array_element_skipped(t);
  return e && e->kind == tk_integer && !is_enum_integer(e) && is_wchar_t_integer(e);
}
int is_char16_t_array_type(const il_type* t) {
  const il_type* e = array_element_skipped(t);
  if (!e || e->kind != tk_integer || is_enum_integer(e)) return 0;
  if (type_modes.unicode_char_types_are_keywords) return e->integer.char_flags & icf_char16_t;
  return e->integer.int_kind == TARG_CHAR16_T_INT_KIND;
}
int is_char32_t_array_type(const il_type* t) {
  const il_type* e = array_element_skipped(t);
  if (!e || e->kind != tk_integer || is_enum_integer(e)) return 0;
  if (type_modes.unicode_char_types_are_keywords) return e->integer.char_flags & icf_char32_t;
  return e->integer.int_kind == TARG_CHAR32_T_INT_KIND;
}
int is_character_array_type(const il_type* t) {
  // char16_t and char32_t arrays are considered only where those types are keywords. Elsewhere
  // they are matched by integer kind alone, and arrays of ordinary integers of the same kind would
  // pass for character arrays.
  return is_narrow_char_array_type(t) || is_wchar_t_array_type(t) ||
         (type_modes.unicode_char_types_are_keywords &&
          (is_char16_t_array_type(t) || is_char32_t_array_type(t)));
}
int is_character_array_or_dependent_type(const il_type* t) {
  if (is_character_array_type(t)) return 1;
  const il_type* e = array_element_skipped(t);
  return e && e->kind == tk_template_param;
}

// --- Accessors -----------------------------------------------------------------------------------

il_type* pointed_to_type(const il_type* t) {
  const il_type* p = skipped_pointer(t);
  return p ? p->pointer.pointee : nullptr;
}
il_type* array_element_type(const il_type* t) {
  const il_type* a = skipped(t);
  return a && a->kind == tk_array ? a->array.element_type : nullptr;
}
namespace {
// The array whose innermost element was found last. Walks over a chain of
// many dimensions ask for each level in turn, each just above the last: the
// answer is the one kept while no chain has changed since.
struct innermost_answer {
  const il_type* array = nullptr;
  const il_type* element = nullptr;
  il_type* innermost = nullptr;
  uintptr_t generation = 0;
} last_innermost;
}  // namespace

il_type* array_innermost_element_type(const il_type* t) {
  const il_type* a = skipped(t);
  // A type that is no array comes back with its typerefs skipped and so without its qualifiers.
  // type_without_array_levels returns such a type untouched instead.
  if (!a || a->kind != tk_array) return mut(a);
  const il_type* top = a;
  const innermost_answer& k = last_innermost;
  const bool keep = typeref_chain_rewrites == 0;
  il_type* found = nullptr;
  if (keep && top == k.array && top->array.element_type == k.element && k.generation == typeref_chain_generation)
    found = k.innermost;
  while (!found) {
    const il_type* e = skipped(a->array.element_type);
    if (!e || e->kind != tk_array) {
      // The element is returned as written, typerefs included, so for an array of const int the
      // caller still sees the const.
      found = a->array.element_type;
    } else if (keep && e == k.array && e->array.element_type == k.element &&
               k.generation == typeref_chain_generation) {
      // With X[3] kept, asking about X[2][3] takes one step down, meets the kept array and has its
      // answer.
      found = k.innermost;
    } else {
      a = e;
    }
  }
  if (keep) last_innermost = {top, top->array.element_type, found, typeref_chain_generation};
  return found;
}
il_type* type_without_array_levels(il_type* t) {
  return is_array_type(t) ? array_innermost_element_type(t) : t;
}
uint64_t array_total_element_count(const il_type* t, int* overflow) {
  uint64_t product = 1;
  bool wrapped = false;
  for (const il_type* a = skipped(t); a && a->kind == tk_array; a = skipped(a->array.element_type)) {
    // Unknown and dependent bounds count as zero and so make the whole product 0, not an estimate.
    uint64_t count = a->array.bound_flags < abf_constant_bound ? a->array.element_count : 0;
    if (count == 0) {
      product = 0;
      // One zero level makes the total 0 however large the levels above it were, so an overflow
      // noted earlier is withdrawn.
      wrapped = false;
      break;
    }
    // Dividing tests for overflow without causing it, and count is known to be non-zero here.
    // int[3][4] gives 12. Two levels of 2^40 elements overflow: the limit is 2^24 - 1, the product
    // so far 2^40. The result then stays at UINT64_MAX.
    if (product > UINT64_MAX / count) wrapped = true;
    product = wrapped ? UINT64_MAX : product * count;
  }
  if (overflow) *overflow = wrapped ? 1 : 0;
  return product;
}
il_type* ptr_to_member_class_type(const il_type* t) {
  const il_type* s = skipped(t);
  return s && s->kind == tk_ptr_to_member ? s->ptr_to_member.member_class : nullptr;
}
il_type* ptr_to_member_member_type(const il_type* t) {
  const il_type* s = skipped(t);
  return s && s->kind == tk_ptr_to_member ? s->ptr_to_member.member_type : nullptr;
}
// Goes down one level and skips nothing, so a typeref counts as a level of its own. For a function
// the component is the return type and for a member pointer the member type. *has_component tells
// a kind without components from a component that is null.
il_type* derived_type_component(const il_type* t, int* has_component) {
  int has = 1;
  il_type* r = nullptr;
  switch (t ? t->kind : tk_error) {
    case tk_pointer: r = t->pointer.pointee; break;
    case tk_routine: r = t->routine.return_type; break;
    case tk_typeref: r = t->typeref.referenced_type; break;
    case tk_array: r = t->array.element_type; break;
    case tk_ptr_to_member: r = t->ptr_to_member.member_type; break;
    default: has = 0; break;
  }
  if (has_component) *has_component = has;
  return r;
}
il_type* innermost_nonderived_type(il_type* t) {
  for (il_type* c; (c = derived_type_component(t, nullptr));) t = c;
  return t;
}
// Unlike innermost_nonderived_type this does not look inside a named typedef: for an array of
// pointers to T, with T a typedef name, it ends at T and not at the type T stands for.
il_type* innermost_named_component_type(il_type* t) {
  for (;;) {
    t = skip_unnamed_typerefs(t);
    if (!t) return t;
    switch (t->kind) {
      case tk_pointer:
      case tk_routine:
      case tk_array:
      case tk_ptr_to_member:
        t = derived_type_component(t, nullptr);
        break;
      default:
        return t;
    }
  }
}
il_type* vecreg_to_vector_type(const il_type* t) {
  if (!t || t->kind != tk_vecreg) return nullptr;
  switch (t->vector.vkind) {
    case vregk_signed_char: return get_vector_type(vk_signed_char);
    case vregk_unsigned_char: return get_vector_type(vk_unsigned_char);
    case vregk_signed_short: return get_vector_type(vk_signed_short);
    case vregk_unsigned_short: return get_vector_type(vk_unsigned_short);
    case vregk_signed_long: return get_vector_type(vk_signed_long);
    case vregk_unsigned_long: return get_vector_type(vk_unsigned_long);
    case vregk_float: return get_vector_type(vk_float);
    default: return nullptr;
  }
}
il_type* vector_element_type(const il_type* t) {
  const il_type* v = skipped(t);
  // A vector register type numbers its element kinds separately, so it is converted before the
  // switch below may read vkind.
  if (v && v->kind == tk_vecreg) v = vecreg_to_vector_type(v);
  if (!v || v->kind != tk_vector) return get_error_type();
  switch (v->vector.vkind) {
    case vk_signed_char:
    case vk_boolean_char: return get_integer_type(ik_signed_char);
    case vk_unsigned_char: return get_integer_type(ik_unsigned_char);
    case vk_signed_short:
    case vk_boolean_short: return get_integer_type(ik_short);
    case vk_unsigned_short:
    case vk_pixel: return get_integer_type(ik_unsigned_short);
    // The long vector kinds have int elements, not long ones. Boolean kinds give the signed
    // element of their width, while vector_boolean_kind_representative maps them to unsigned
    // vectors; the two do not agree on sign.
    case vk_signed_long:
    case vk_boolean_long: return get_integer_type(ik_int);
    case vk_unsigned_long: return get_integer_type(ik_unsigned_int);
    case vk_float: return get_float_type(fk_float);
    default: return get_error_type();
  }
}
il_type* vector_boolean_kind_representative(il_type* t) {
  if (!t || t->kind != tk_vector) return t;
  switch (t->vector.vkind) {
    case vk_boolean_char: return get_vector_type(vk_unsigned_char);
    case vk_boolean_short:
    case vk_pixel: return get_vector_type(vk_unsigned_short);
    case vk_boolean_long: return get_vector_type(vk_unsigned_long);
    default: return t;
  }
}

// --- Qualifiers, alignment, memory model ------------------------------------------------------------

uint8_t get_type_qualifiers(const il_type* t, int stop_at_arrays) {
  uint8_t q = 0;
  while (t) {
    if (t->kind == tk_typeref) {
      q |= t->typeref.qualifiers & tq_all;
      t = typeref_component(t);
    } else if (t->kind == tk_array && !stop_at_arrays) {
      t = t->array.element_type;
    } else {
      break;
    }
  }
  return q;
}

uint8_t get_type_qualifiers_with_memory_model(const il_type* t) {
  uint8_t q = 0;
  while (t) {
    if (t->kind == tk_typeref) {
      q |= t->typeref.qualifiers & tq_all;
      // Such a typeref does not carry its memory model as a qualifier; it follows from the
      // referenced type, and near or far is worked out there and added.
      if (t->typeref.typeref_flags & trf_memory_model_from_referenced)
        q |= type_is_far(typeref_component(t)) ? tq_far : tq_near;
      t = typeref_component(t);
    } else if (t->kind == tk_array) {
      t = t->array.element_type;
    } else {
      break;
    }
  }
  return q;
}

int has_extra_qualifiers(const il_type* a, const il_type* b) {
  uint8_t qa = get_type_qualifiers(a, 0);
  uint8_t qb = 0;
  if (b && (b->kind == tk_typeref || b->kind == tk_array))
    qb = get_type_qualifiers(b, !type_modes.cplusplus);
  // __near counts inverted on both sides.
  qa ^= tq_near;
  // After the inversion, near is reported as extra when b has it and a does not, the reverse of
  // const: const int against int is extra, int against const int is not.
  qb ^= tq_near;
  return (qa & ~qb) != 0;
}

int type_is_far(const il_type* t) {
  uint8_t q = get_type_qualifiers(t, 0);
  // The order matters: an explicit near or far on the type wins over the memory model of its
  // class, which wins over the defaults.
  if (q & tq_near) return 0;
  if (q & tq_far) return 1;
  const il_class_type_supplement* s = class_supp(t);
  // Bit 5 of the six-bit field is the far bit, and the class decides only if the field is
  // non-zero: 0x20 gives far, 0x01 gives near, 0 leaves it to the defaults.
  if (s && (s->memory_model & 0x3F)) return (s->memory_model >> 5) & 1;
  bool code = type_modes.far_code_default, data = type_modes.far_data_default;
  if (is_routine_type(t) && code != data) return code;
  return data;
}

uint32_t type_alignment(const il_type* t) {
  // The outermost alignment given explicitly wins, even when it is smaller: a typedef aligned to 2
  // of a type aligned to 8 gives 2. max_alignment_along_typerefs gives 8 for the same type.
  for (const il_type* s = t; s; s = s->kind == tk_typeref ? typeref_component(s) : nullptr) {
    if (s->type_flags & tf_own_alignment) return s->alignment;
    if (s->kind != tk_typeref) return s->alignment;
  }
  return 1;
}

int type_has_own_alignment(const il_type* t) {
  for (const il_type* s = t; s; s = s->kind == tk_typeref ? typeref_component(s) : nullptr)
    if (s->type_flags & tf_own_alignment) return 1;
  return 0;
}

uint32_t max_alignment_along_typerefs(const il_type* t) {
  // A null type gives 0 here but 1 from type_alignment, so the two results need different handling
  // when a type may be missing.
  uint32_t best = 0;
  for (const il_type* s = t; s; s = s->kind == tk_typeref ? typeref_component(s) : nullptr) {
    uint32_t a = (s->type_flags & tf_own_alignment) ? s->alignment : type_alignment(s);
    if (a > best) best = a;
  }
  return best;
}

uint32_t array_max_alignment(const il_type* t) {
  uint32_t best = type_alignment(t);
  // Each element level is looked at, because an element type can carry a stricter alignment than
  // the one recorded for the array.
  for (const il_type* a = skipped(t); a && a->kind == tk_array; a = skipped(a->array.element_type)) {
    uint32_t e = type_alignment(a->array.element_type);
    if (e > best) best = e;
  }
  return best;
}

void set_type_alignment_attribute(const source_position* position, il_type* t,
                                  uint32_t alignment) {
  // A second alignment draws a warning and still replaces the first. The node is changed in place,
  // so each user of the same node sees the new alignment.
  if (t->type_flags & tf_own_alignment) warning_at(1276, position);
  t->type_flags |= tf_own_alignment;
  t->alignment = alignment;
}

int typeref_chain_has_name(const il_type* t) {
  for (; t && t->kind == tk_typeref; t = typeref_component(t))
    if (t->header.name) return 1;
  return 0;
}

// --- Base classes ---------------------------------------------------------------------------------

int classes_are_same(const il_type* a, const il_type* b) {
  a = skipped(a);
  b = skipped(b);
  if (a == b) return 1;
  // With several units, one class can have a node in each; nodes with the same non-null
  // correspondence stand for one class. With a single unit, identity is the whole test. Two null
  // types compare as the same.
  if (!a || !b || !type_modes.multi_unit) return 0;
  return a->header.correspondence && a->header.correspondence == b->header.correspondence;
}

// Gives a key that is equal where classes_are_same says yes, for use where types are compared by
// pointer.
const void* class_identity(const il_type* cls) {
  const il_type* c = skipped(cls);
  if (c && type_modes.multi_unit && c->header.correspondence) return c->header.correspondence;
  return c;
}

il_base_class* find_direct_base_class(const il_type* cls, const il_type* base) {
  const il_class_type_supplement* s = class_supp(cls);
  if (!s) return nullptr;
  // The list holds indirect bases as well, so the flag has to be tested along with the class.
  for (il_base_class* b = s->base_classes; b; b = b->next)
    if ((b->base_flags & bcf_direct) && classes_are_same(b->base, base)) return b;
  return nullptr;
}

il_base_class* find_base_class_ext(const il_type* derived, const il_type* base, bool) {
  // Instantiating an incomplete class template instance belongs to the
  // template machinery; without it an incomplete class has no bases yet.
  if (!type_modes.cplusplus) return nullptr;
  const il_type* d = skipped_class(derived);
  const il_type* b = skipped_class(base);
  // A class template instance (or a member class of one) only named so far
  // is made to read its bases: a pointer to it converts to a base pointer.
  if (d && b && d != b && (d->type_flags & tf_incomplete)) incomplete_after_asking(d, false);
  // Checked after the completer has had its chance, since asking for d may just have given it its
  // bases.
  if (!d || !b || !type_has_definition(d) || !type_has_definition(b)) return nullptr;
  il_base_class* found = nullptr;
  for (il_base_class* r = d->class_part.class_supplement->base_classes; r; r = r->next) {
    if (!classes_are_same(r->base, b)) continue;
    found = r;
    break;
  }
  // With this setting, an ambiguous indirect record gives way to a direct one of the same class
  // further down the list; if there is none, the first record is still returned.
  if (found && fe_settings.sw[opt_microsoft_bugs] && (found->base_flags & bcf_ambiguous) &&
      !(found->base_flags & bcf_direct)) {
    for (il_base_class* r = found->next; r; r = r->next)
      if (classes_are_same(r->base, b) && (r->base_flags & bcf_direct)) return r;
  }
  return found;
}

il_base_class* find_base_class(const il_type* derived, const il_type* base) {
  return find_base_class_ext(derived, base, type_modes.multi_unit);
}

int class_derives_from(const il_base_class* a, const il_base_class* b) {
  if (a == b) return 1;
  if (!a || !b) return 0;
  for (const base_derivation& d : derivations_of(a)) {
    for (const il_base_class* s : derivation_steps(d)) {
      if (s == b) return 1;
      // A virtual step can have derivations of its own beyond the path being followed, so these
      // are searched too. The test s != a keeps the function from calling itself on the same
      // record without end.
      if ((s->base_flags & bcf_virtual) && s != a && class_derives_from(s, b)) return 1;
    }
  }
  return 0;
}

// The order is base first, derived second, the opposite of find_base_class. The equality test is
// needed because a class is not in its own list of bases.
int is_same_or_base_class(const il_type* a, const il_type* b) {
  if (classes_are_same(a, b)) return 1;
  return find_base_class(b, a) != nullptr;
}

int classes_are_related(const il_type* a, const il_type* b) {
  if (!is_class_type(a) || !is_class_type(b)) return 0;
  return is_same_or_base_class(a, b) || is_same_or_base_class(b, a);
}

il_base_class* find_virtual_base_record(const il_type* cls, const il_type* base) {
  const il_class_type_supplement* s = class_supp(cls);
  if (!s) return nullptr;
  // The first record of the class decides: if it is not virtual, the answer is null.
  for (il_base_class* b = s->base_classes; b; b = b->next)
    if (classes_are_same(b->base, base)) return (b->base_flags & bcf_virtual) ? b : nullptr;
  return nullptr;
}

// Compares kinds with signedness folded away, not sizes: unsigned int matches int, but int and
// long differ even where both have the same size. integer_types_same_size compares the sizes
// instead.
int integer_kinds_same_width(const il_type* a, const il_type* b) {
  auto fold = [](integer_kind k) {
    switch (k) {
      case ik_signed_char:
      case ik_unsigned_char: return ik_char;
      case ik_unsigned_short: return ik_short;
      case ik_unsigned_int: return ik_int;
      case ik_unsigned_long: return ik_long;
      case ik_unsigned_long_long: return ik_long_long;
      default: return k;
    }
  };
  const il_type* sa = skipped(a);
  const il_type* sb = skipped(b);
  if (!sa || !sb || sa->kind != tk_integer || sb->kind != tk_integer) return 0;
  return fold(sa->integer.int_kind) == fold(sb->integer.int_kind);
}

int integer_types_same_size(const il_type* a, const il_type* b) {
  const il_type* sa = skipped(a);
  const il_type* sb = skipped(b);
  return sa && sb && sa->kind == tk_integer && sb->kind == tk_integer && sa->size == sb->size;
}

// --- Pointers to related classes, transparent unions, declared types ----------------------

il_type* array_to_pointer_type(const il_type* t) {
  il_type* e = array_element_type(t);
  return e ? make_pointer_type(e) : nullptr;
}

namespace {

// Shared part of the two class-relation tests.
int classes_related(const il_type* ca, const il_type* cb, il_base_class** base, int* direction) {
  if (!ca || !cb || !is_class_type(ca) || !is_class_type(cb)) return 0;
  // Direction 1 means that the second class is a base of the first, 0 the reverse. Equal classes
  // give 0 as the result, and then neither base nor direction is written, so callers must test the
  // result before reading them.
  if (il_base_class* r = find_base_class(ca, cb)) {
    if (base) *base = r;
    if (direction) *direction = 1;
    return 1;
  }
  if (il_base_class* r = find_base_class(cb, ca)) {
    if (base) *base = r;
    if (direction) *direction = 0;
    return 1;
  }
  return 0;
}

}  // namespace

int classes_related_by_pointers(const il_type* a, il_base_class** base, const il_type* b,
                                int* direction) {
  // A type that is no pointer yields null and so the answer 0. References and handles pass, as
  // pointed_to_type accepts them.
  return classes_related(skipped(pointed_to_type(a)), skipped(pointed_to_type(b)), base, direction);
}

int classes_related_by_member_pointers(const il_type* a, il_base_class** base, const il_type* b,
                                       int* direction) {
  return classes_related(skipped(ptr_to_member_class_type(a)), skipped(ptr_to_member_class_type(b)),
                         base, direction);
}

int pointer_types_related(const il_type* a, const il_type* b) {
  // Only native references are looked through; tracking references are compared as they are.
  if (is_native_reference_type(a)) a = pointed_to_type(a);
  if (is_native_reference_type(b)) b = pointed_to_type(b);
  a = skipped(a);
  b = skipped(b);
  if (!a || !b) return 0;
  if (a == b || types_are_equivalent(a, b, 0)) return 1;
  if (a->kind == tk_pointer && b->kind == tk_pointer && pointer_types_same_flavor(a, b)) {
    const il_type* ca = skipped(a->pointer.pointee);
    const il_type* cb = skipped(b->pointer.pointee);
    if (ca && cb && is_class_type(ca) && is_class_type(cb)) {
      il_base_class* r = find_base_class(ca, cb);
      // Pointer to derived against pointer to base is settled here, provided the base is
      // unambiguous. The other cases, the opposite direction among them, are left to the
      // conversion test from a to b.
      if (r && !(r->base_flags & bcf_ambiguous)) return 1;
    }
  }
  conversion_info info;
  clear_conversion_info(&info);
  if (is_pointer_type(a) && is_pointer_type(b))
    return pointer_conversion_possible(&info, mut(a), nullptr, nullptr, mut(b), 0, 0, 0);
  if (type_modes.cli_mode && is_handle_type(a) && is_handle_type(b))
    return handle_conversion_possible(mut(a), mut(b), 0, &info);
  return 0;
}

il_base_class* find_base_class_subobject(const il_type* cls, const il_base_class* base,
                                         const base_derivation* path) {
  const il_class_type_supplement* s = class_supp(cls);
  if (!s || !base) return nullptr;
  // A virtual base is looked up by class alone and the path is not consulted. For a non-virtual
  // base the path comes first, since the same class can appear more than once and the path says
  // which one is meant; then a direct base, then the first record found.
  if (base->base_flags & bcf_virtual) return find_virtual_base_record(cls, base->base);
  if (path) {
    for (il_base_class* step : derivation_steps(*path))
      if (classes_are_same(step->base, base->base)) return step;
  }
  il_base_class* direct = find_direct_base_class(cls, base->base);
  return direct ? direct : find_base_class(cls, base->base);
}

int shares_virtual_base_with(const il_type* cls, const il_base_class* base) {
  const il_class_type_supplement* s = class_supp(cls);
  // Looks for a virtual base that cls has through one of its bases; base itself being a virtual
  // base of cls is not what is tested.
  for (il_base_class* b = s ? s->base_classes : nullptr; b; b = b->next)
    if (find_virtual_base_record(b->base, base->base)) return 1;
  return 0;
}

int transparent_union_has_member_type(const il_type* t, const il_type* union_type) {
  const il_type* u = skipped(union_type);
  if (!u || u->kind != tk_union) return 0;
  for (const il_field* f = u->class_part.first_field; f; f = f->next)
    if (f->type == t || types_are_equivalent(f->type, t, 0)) return 1;
  return 0;
}

int is_transparent_union_match(const il_type* a, const il_type* b) {
  // If both types are transparent unions only the members of a are searched, so the order of the
  // arguments matters in that case.
  if (is_transparent_union_type(a)) return transparent_union_has_member_type(b, a);
  if (is_transparent_union_type(b)) return transparent_union_has_member_type(a, b);
  return 0;
}

il_type* expression_declared_type_ext(const il_expr_node* e, bool stop_at_value) {
  // Iterative: parentheses, casts and comma chains can be long.
  while (e) {
    switch (e->kind) {
      case enk_variable:
        return e->variable ? e->variable->type : nullptr;
      case enk_field:
        return e->field ? e->field->type : nullptr;
      case enk_constant: {
        il_type* t = address_constant_variable_type(e->constant);
        if (t || stop_at_value) return t;
        return nullptr;
      }
      case enk_operation: {
        const il_expr_node* first = e->operation.operands;
        switch (e->operation.op) {
          case eok_comma:
            // The value of a comma expression is its second operand, so the walk goes on there.
            e = first ? first->next : nullptr;
            continue;
          case eok_dot_field:
          case eok_points_to_field:
            if (type_modes.microsoft_mode) return nullptr;
            // The second operand names the field, so "s.f" ends at the field node and gives the
            // type f was declared with, not that of s.
            e = first ? first->next : nullptr;
            continue;
          case eok_cast:
          case eok_lvalue_cast:
          case eok_indirect:
          case eok_ref_indirect:
          case eok_address_of:
          case eok_array_to_pointer:
            // The node's own type is ignored and the search goes on below it: a cast of an int
            // variable x to long gives int, the type x was declared with.
            e = first;
            continue;
          default:
            return nullptr;
        }
      }
      default:
        return nullptr;
    }
  }
  return nullptr;
}

il_type* expression_declared_type(const il_expr_node* e) { return expression_declared_type_ext(e, true); }

il_type* address_constant_variable_type(const il_constant* c) {
  il_variable* v = nullptr;
  if (!c || !constant_is_variable_address(c, &v, 1) || !v) return nullptr;
  // Given "int a[2][3]", an address constant of type int* stands for an element and gives int,
  // while one of type int(*)[3] still points to an array and gives the declared type int[2][3].
  if (is_array_type(v->type) && !is_array_type(pointed_to_type(c->type)))
    return array_innermost_element_type(v->type);
  return v->type;
}

il_type* this_pointer_type_for_class(il_type* cls) {
  // A ref or interface class gets a handle and a value class an interior pointer. Native classes,
  // and value classes in cx_mode, get an ordinary pointer.
  if (type_modes.cli_mode && is_managed_class_type(cls) && !(type_modes.cx_mode && is_value_class_type(cls)))
    return is_value_class_type(cls) ? make_interior_ptr_type(cls) : make_handle_type(cls);
  return make_pointer_type(cls);
}

il_type* this_pointer_type(il_type* routine_type) {
  const il_type* r = skipped(routine_type);
  if (!r || r->kind != tk_routine || !r->routine.routine_supplement->this_class) return nullptr;
  const il_routine_type_supplement* s = r->routine.routine_supplement;
  // The qualifiers of the member function go on the class and not on the pointer: in a const
  // member of C, this is a pointer to const C.
  il_type* cls = make_qualified_type(s->this_class, s->member_qualifiers & tq_all);
  return this_pointer_type_for_class(cls);
}

int is_std_nothrow_t_type(const il_type* t) {
  const il_type* c = skipped_class(t);
  if (!c || !c->header.name || (c->class_part.class_flags[ccf_class] & ccf_class_template_instance)) return 0;
  // Only the scope directly around the class is examined, so a nothrow_t in a differently named
  // namespace inside std is not recognised.
  const il_scope* parent = c->header.parent_scope;
  if (!parent || parent->kind != sck_namespace || !parent->associated_entity) return 0;
  const auto* ns = static_cast<const il_namespace*>(parent->associated_entity);
  return ns->header.name && std::string(ns->header.name) == "std" && std::string(c->header.name) == "nothrow_t";
}

int check_ptr_to_member_of_vla(il_type* t, const source_position* position) {
  if (!type_modes.vla_enabled) return 0;
  // Follows the chain of components to the first pointer to member and judges that one alone. For
  // a function type the chain leads through the return type, so parameters are not examined.
  for (il_type* c = t; c;) {
    il_type* s = skip_typerefs(c);
    if (!s) return 0;
    if (s->kind == tk_ptr_to_member) {
      if (type_involves_vla(s->ptr_to_member.member_type)) {
        error_at_type(1419, position, s->ptr_to_member.member_type);
        // The outermost type t is turned into the error type in place, not the member pointer
        // inside it, so t must be a node the caller may change.
        set_type_kind_part(t, tk_error);
        return 1;
      }
      return 0;
    }
    c = derived_type_component(s, nullptr);
  }
  return 0;
}
