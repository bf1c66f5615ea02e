/*
 * Decides whether two intermediate-language types are the same or may stand in for each other, and
 * builds the type that combines two declarations. The strict test, types_are_equivalent, and the
 * laxer types_are_compatible_ext take much the same path: compare qualifiers while typedef layers
 * are still present, strip the layers, move to canonical entries in multi-unit mode, then switch
 * on the kind and recurse into component types. Helpers for routines, arrays and template
 * parameters call back into those two functions. The composite functions compose components first
 * and hand back one of their inputs where it already equals the result. All of them consult global
 * mode settings, which are only read here.
 */
#include "cfe/types/type_compare.h"

#include <vector>

#include "cfe/driver/fe_settings.h"
#include "cfe/driver/nesting.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_types.h"
#include "cfe/names/symbols.h"
#include "cfe/types/conversions.h"
#include "cfe/types/type_sizes.h"
#include "cfe/types/type_walk.h"
#include "cfe/types/types.h"

// Every switch starts off, so by default calling convention classes are ignored, a ptr64 pointer
// differs from a plain one, and parameters are compared by their adjusted type.
type_compare_settings compare_settings = {false, false, false, false, false, false, false, false};

// Starts out null. While it is null, template_params_equivalent accepts two parameters whose kind
// is neither 0 nor 1 without looking further.
bool (*written_dependent_types_equivalent)(const il_type* a, const il_type* b);

namespace {

bool cplusplus() { return type_modes.cplusplus; }
bool gnu_mode() { return type_modes.gnu_c_mode || type_modes.gnu_cpp_mode; }

bool is_class_kind(type_kind k) { return k == tk_class || k == tk_struct || k == tk_union; }

// Class and struct are interchangeable, while a union matches only a union. Callers rely on this
// test before they switch on one side's kind and read the same part of both types.
bool kinds_match(const il_type* a, const il_type* b) {
  if (a->kind == b->kind) return true;
  return (a->kind == tk_class || a->kind == tk_struct) &&
         (b->kind == tk_class || b->kind == tk_struct);
}

// Only typeref layers and arrays report qualifiers; other kinds give 0. The comparison functions
// therefore have to read qualifiers before they strip typerefs.
uint8_t qualifiers_of(const il_type* t) {
  if (t->kind != tk_typeref && t->kind != tk_array) return 0;
  return get_type_qualifiers(t, !cplusplus());
}

bool is_enum(const il_type* t) { return t->kind == tk_integer && (t->integer.enum_flags & ief_is_enum); }

// The argument must already be stripped to a routine type, because the kind is not checked.
const il_routine_type_supplement* routine_supp(const il_type* t) {
  return t->routine.routine_supplement;
}

// The two bits are returned unshifted. Callers only compare them with each other or test them for
// zero, which means no ref-qualifier.
uint8_t ref_qualifier(const il_routine_type_supplement* s) { return s->byte & 0xC0; }
bool has_this(const il_routine_type_supplement* s) { return s->this_class != nullptr; }
bool noreturn_mark(const il_routine_type_supplement* s) { return s->routine_type_flags_2 & 0x01; }

// Same entry or, in multi-unit mode, entries with the same correspondence.
bool same_or_corresponding(const void* a, const void* b) {
  if (a == b) return true;
  if (!a || !b || !type_modes.multi_unit) return false;
  // Both pointers must refer to entries that begin with an il_entity_header.
  auto* ha = static_cast<const il_entity_header*>(a);
  auto* hb = static_cast<const il_entity_header*>(b);
  // The first operand keeps two entries without any correspondence record from matching through
  // equal null pointers.
  return ha->correspondence && ha->correspondence == hb->correspondence;
}

// Canonical (primary-unit) entries of classes, enumerations and named
// typedefs in multi-unit mode; answers whether a side changed.
bool canonicalize_for_comparison(const il_type** a, const il_type** b) {
  if (!type_modes.multi_unit) return false;
  bool changed = false;
  for (const il_type** side : {a, b}) {
    const il_type* t = *side;
    // Only kinds with an identity of their own are replaced. Pointers, arrays, routines and
    // unnamed typerefs stay as they are, since their parts are reached by recursion.
    bool named_kind = is_class_kind(t->kind) || is_enum(t) ||
                      (t->kind == tk_typeref && t->header.name);
    const correspondence_record* c = t->header.correspondence;
    // An entry that is its own canonical does not count as a change. This is what ends the
    // recursion when the comparison functions restart on the replaced pair.
    if (named_kind && c && c->canonical && c->canonical != t) {
      *side = static_cast<const il_type*>(c->canonical);
      changed = true;
    }
  }
  return changed;
}

// A typeref with one of these bits is not peeled by look_through_plain_typedefs, so it is still
// there when the caller tests for a deduced placeholder type.
bool marked_typedef(const il_type* t) {
  return (t->typeref.typedef_flags & 0xC2) || (t->typeref.last_typeref_flags & 0x80);
}

// Strips plain typedef layers from both sides; 1 when a reference on one
// side was replaced by what it refers to.
int look_through_plain_typedefs(const il_type** a, const il_type** b) {
  while ((*a)->kind == tk_typeref && !marked_typedef(*a)) *a = (*a)->typeref.referenced_type;
  while ((*b)->kind == tk_typeref && !marked_typedef(*b)) *b = (*b)->typeref.referenced_type;
  // The other side is a marked typeref that is not a reference, so the native reference is
  // replaced by its target. For a marked typeref to int against int&, the pair becomes that
  // typeref and int, and the caller repeats its qualifier and placeholder tests on the new pair.
  if ((*a)->kind == tk_typeref && !is_reference_type(*a) && is_native_reference_type(*b)) {
    *b = pointed_to_type(*b);
    return 1;
  }
  if ((*b)->kind == tk_typeref && !is_reference_type(*b) && is_native_reference_type(*a)) {
    *a = pointed_to_type(*a);
    return 1;
  }
  // Zero ends the caller's loop, but the layers peeled above stay peeled in the caller's two
  // pointers.
  return 0;
}

// In multi-unit C++ the named typedef layers of both types must correspond.
int typedef_chains_differ(const il_type* a, const il_type* b) {
  if (!type_modes.multi_unit || !cplusplus()) return 0;
  // Finds the next layer that counts, starting with t itself; layers without a plain named typedef
  // are passed over.
  auto next_named = [](const il_type* t) -> const il_type* {
    for (; t && t->kind == tk_typeref; t = t->typeref.referenced_type)
      if ((t->typeref.last_typeref_flags & tlf_named_typedef) && !(t->typeref.typedef_flags & 0x40) &&
          !(t->typeref.last_typeref_flags & 0x01))
        return t;
    return nullptr;
  };
  const il_type* x = next_named(a);
  const il_type* y = next_named(b);
  while (x) {
    // Both chains must have the same number of named layers. With two on one side and one on the
    // other, y is null on the second turn and the types differ.
    if (!y) return 1;
    if (x != y) {
      if ((x->typeref.typedef_flags ^ y->typeref.typedef_flags) & 0x92) return 1;
      // A layer without a symbol cannot be shown to correspond to another entry, so it counts as a
      // difference.
      if (!x->header.symbol || !y->header.symbol) return 1;
      if (!same_or_corresponding(x, y)) return 1;
    }
    // The search resumes below the current layer; starting from x itself would find the same layer
    // again.
    x = next_named(x->typeref.referenced_type);
    y = next_named(y->typeref.referenced_type);
  }
  return y ? 1 : 0;
}

// Expects two distinct entries of kind tk_template_param, since the caller has already accepted
// identical ones. That is why flag 0x40 can refuse every pair here without making a parameter
// differ from itself.
int template_params_equivalent(const il_type* a, const il_type* b, uint32_t flags) {
  const il_template_param_part& pa = a->template_param;
  const il_template_param_part& pb = b->template_param;
  if (pa.param_kind != pb.param_kind || ((pa.param_flags ^ pb.param_flags) & 0x02) || (flags & 0x40))
    return 0;
  const il_template_param_type_supplement* sa = pa.param_supplement;
  const il_template_param_type_supplement* sb = pb.param_supplement;
  if (pa.param_kind == 0) {
    if (!sa || !sb) return 0;
    // The test above has shown bit 0x02 to be equal on both sides, so looking at one side is
    // enough.
    if ((flags & teq_generic_identity) && (pa.param_flags & 0x02)) {
      if ((pa.param_flags ^ pb.param_flags) & 0x08) return 0;
      if (pa.param_flags & 0x08) return sa->depth == sb->depth;
      return sa->stands_for == sb->stands_for;
    }
    if (sa->depth != sb->depth) return 0;
    // A pack and a single parameter are never the same parameter, though
    // they may sit at the same position of two templates' lists.
    if ((sa->word ^ sb->word) & tpw_pack) return 0;
    if (flags & teq_params_exact_position) return sa->index == sb->index;
    // Index 0 matches any position. At equal depth, 0 against 3 matches, while 2 against 3 matches
    // only with teq_params_any_position.
    if (sa->index == sb->index || sa->index == 0 || sb->index == 0) return 1;
    return (flags & teq_params_any_position) ? 1 : 0;
  }
  if (pa.param_kind == 1) {
    if (a->header.symbol != b->header.symbol) {
      if (!type_modes.multi_unit || !a->header.name || !b->header.name) return 0;
    }
    // Parameters of this kind also need matching owners, taken from the entities of their parent
    // scopes. Two parameters without an owner agree, but one with an owner never matches one
    // without.
    const il_scope* ca = a->header.parent_scope;
    const il_scope* cb = b->header.parent_scope;
    const il_type* oa = ca ? static_cast<const il_type*>(ca->associated_entity) : nullptr;
    const il_type* ob = cb ? static_cast<const il_type*>(cb->associated_entity) : nullptr;
    if (oa == ob) return 1;
    return oa && ob && types_are_equivalent(oa, ob, 0);
  }
  if (written_dependent_types_equivalent) return written_dependent_types_equivalent(a, b) ? 1 : 0;
  return 1;
}

// Both types must already be stripped to routines. caller_flags are the flags as first passed in
// and cflags those meant for component types, so tests that apply to this routine alone, such as
// teq_lenient_member, have to read caller_flags.
int routines_equivalent(const il_type* a, const il_type* b, uint32_t caller_flags,
                        uint32_t cflags, bool skip_attributes) {
  const il_routine_type_supplement* sa = routine_supp(a);
  const il_routine_type_supplement* sb = routine_supp(b);
  if (has_this(sa) && has_this(sb)) {
    if ((sa->member_qualifiers ^ sb->member_qualifiers) & tq_all) return 0;
    if (sa->this_class != sb->this_class && !types_are_equivalent(sa->this_class, sb->this_class, 0))
      return 0;
  } else if (has_this(sa) || has_this(sb)) {
    // One side is a member function and the other is not. This passes only on request, and only if
    // neither side has member qualifiers, so a const member function never equals a free function.
    if (!(caller_flags & teq_lenient_member)) return 0;
    if ((sa->member_qualifiers | sb->member_qualifiers) & tq_all) return 0;
  } else if ((sa->member_qualifiers ^ sb->member_qualifiers) & tq_all) {
    return 0;
  }
  if (ref_qualifier(sa) != ref_qualifier(sb)) return 0;
  // The placeholder flag is added for the return type alone, so that a routine declared with a
  // placeholder can match one whose return type has been deduced, without relaxing the parameters.
  uint32_t rflags = cflags;
  if (compare_settings.deduced_return_types && (caller_flags & teq_through_typedefs))
    rflags |= teq_auto_placeholder;
  if (!types_are_equivalent(a->routine.return_type, b->routine.return_type, rflags)) return 0;
  if ((sa->routine_type_flags ^ sb->routine_type_flags) & (rtf_has_ellipsis | rtf_flag_b)) return 0;
  if (compare_settings.convention_class_matters &&
      !calling_conventions_match(convention_class(sa), convention_class(sb)))
    return 0;
  const il_param_type* pa = sa->first_param;
  const il_param_type* pb = sb->first_param;
  for (; pa && pb; pa = pa->next, pb = pb->next) {
    if (((pa->param_flags[0] ^ pb->param_flags[0]) & 0x80) ||
        ((pa->param_flags[1] ^ pb->param_flags[1]) & 0x80))
      return 0;
    const il_type* ta = pa->type;
    const il_type* tb = pb->type;
    // When both parameters were declared as arrays they are compared in that form, so that a
    // difference in bounds counts. If only one was, the ordinary parameter types are used for
    // both.
    if ((cflags & teq_typedef_chains) && is_array_type(declared_parameter_type(pa)) &&
        is_array_type(declared_parameter_type(pb)) && cplusplus()) {
      ta = declared_parameter_type(pa);
      tb = declared_parameter_type(pb);
    }
    if (!types_are_equivalent(ta, tb, cflags)) return 0;
  }
  // One list ran out before the other, so the parameter counts differ.
  if (pa || pb) return 0;
  if ((type_modes.microsoft_mode || gnu_mode()) && !skip_attributes &&
      !routine_calling_conventions_match(a, b))
    return 0;
  // A noreturn difference is ignored unless the caller asks for it.
  if ((caller_flags & teq_noreturn) && noreturn_mark(sa) != noreturn_mark(sb)) return 0;
  return 1;
}

bool is_dependent_class_or_param(const il_type* t) { return is_dependent_class_or_template_param(t); }

// The GNU rule: types that differ in alignment are different types.
bool gnu_alignments_differ(const il_type* oa, const il_type* ob, const il_type* a,
                           const il_type* b) {
  // oa and ob are the types with their typedef layers still on, so an alignment attached to a
  // layer counts, while a and b are the stripped types used to pick the exceptions. Arrays are
  // left to the comparison of their elements.
  if (!gnu_mode() || a->kind == tk_array) return false;
  // An incomplete or dependent type has no settled alignment yet, so it cannot prove a difference.
  if ((a->type_flags & tf_incomplete) || (b->type_flags & tf_incomplete)) return false;
  if (type_modes.gnu_cpp_mode && (is_dependent_class_or_param(a) || is_dependent_class_or_param(b)))
    return false;
  return type_alignment(oa) != type_alignment(ob);
}

}  // namespace

// --- Helpers ---------------------------------------------------------------------------

int integer_types_same_representation(const il_type* a, const il_type* b) {
  // Where int and long are both 4 bytes with equal alignment they match, int and unsigned int do
  // not, and bool matches only bool. Enumerations are not excluded, so callers to whom that
  // matters must test for them first.
  a = skip_typerefs(a);
  b = skip_typerefs(b);
  if (!a || !b || a->kind != tk_integer || b->kind != tk_integer) return 0;
  return a->size == b->size && a->alignment == b->alignment &&
         integer_kind_signed(a->integer.int_kind) == integer_kind_signed(b->integer.int_kind) &&
         ((a->integer.char_flags ^ b->integer.char_flags) & icf_bool) == 0;
}

// Answers for bounds that are provably equal; 0 may also mean that the bounds cannot be compared.
// types_are_compatible_ext therefore goes on to its own rules after a 0.
int array_bounds_equivalent(const il_type* a, const il_type* b) {
  a = skip_typerefs(a);
  b = skip_typerefs(b);
  if ((a->array.array_flags | b->array.array_flags) & af_variable_length) return 0;
  uint8_t fa = a->array.bound_flags, fb = b->array.bound_flags;
  if (!(fa & abf_expression_bound) && !(fb & abf_expression_bound)) {
    // A bound is stored as an expression, as a constant entry or as a plain element count. Only
    // bounds stored in the same form are compared, so a constant entry never matches a plain
    // count, even where the values might agree.
    if ((fa & abf_constant_bound) && (fb & abf_constant_bound)) {
      const il_constant* ca = a->array.bound_constant_ref;
      const il_constant* cb = b->array.bound_constant_ref;
      if (!ca || !cb) return ca == cb;
      return constants_equal(ca, cb);
    }
    if ((fa & abf_constant_bound) || (fb & abf_constant_bound)) return 0;
    // Two arrays without a known count both hold 0 and are equal; 0 against 5 is not.
    return a->array.element_count == b->array.element_count;
  }
  if ((fa & abf_expression_bound) && (fb & abf_expression_bound)) {
    const il_expr_node* ea = a->array.bound_expression;
    const il_expr_node* eb = b->array.bound_expression;
    // Expressions are not compared by structure, so both must be constants.
    if (!ea || !eb || ea->kind != enk_constant || eb->kind != enk_constant) return 0;
    return constants_equal(ea->constant, eb->constant);
  }
  return 0;
}

// t must still have its typeref layer, because the deduction mark is stored there, while p must
// already be stripped to the template parameter. An index of -1 is what sets a placeholder apart
// from an ordinary parameter.
int typeref_matches_auto_placeholder(const il_type* t, const il_type* p) {
  if (!t || !p || t->kind != tk_typeref || p->kind != tk_template_param) return 0;
  const il_template_param_type_supplement* s = p->template_param.param_supplement;
  if (p->template_param.param_kind != 0 || !s || s->index != -1) return 0;
  // Depth 1 denotes the decltype(auto) placeholder and any other depth plain auto, and t must have
  // been deduced from that same form.
  uint8_t mark = s->depth == 1 ? tdf_decltype_auto_deduced : tdf_auto_deduced;
  return (t->typeref.typedef_flags & mark) != 0;
}

// Gives the array type a parameter was written with when that is enabled and its bound is
// constant, otherwise the ordinary type. The result keeps its typedef layers.
il_type* declared_parameter_type(const il_param_type* p) {
  if (cplusplus() && compare_settings.declared_array_params && p->second_type) {
    const il_type* d = skip_typerefs(p->second_type);
    if (d && d->kind == tk_array && (d->array.bound_flags & abf_constant_bound)) return p->second_type;
  }
  return p->type;
}

// With ptr64_is_plain set, a side holding only psf_ptr64 matches a side holding 0, but a
// difference in any other bit still counts.
int pointer_size_flags_match(uint8_t a, uint8_t b) {
  if (compare_settings.ptr64_is_plain) {
    a &= static_cast<uint8_t>(~psf_ptr64);
    b &= static_cast<uint8_t>(~psf_ptr64);
  }
  return a == b;
}

// Takes convention classes, not the raw convention numbers that routine_calling_conventions_match
// compares.
int calling_conventions_match(int a, int b) {
  return a == b || !compare_settings.convention_class_matters;
}

// Leniency needs both the caller's consent and the global setting.
int calling_conventions_match_lenient(int a, int b, bool lenient) {
  return calling_conventions_match(a, b) || (lenient && compare_settings.lenient_calling_conventions);
}

// Compares raw conventions, where 0 stands for none given and is measured against the default for
// that routine. In Microsoft mode a routine with a this_class and convention 0 matches one with
// convention 4. Typedefs are allowed, but both must lead to routine types.
int routine_calling_conventions_match(const il_type* a, const il_type* b) {
  const il_routine_type_supplement* sa = skip_typerefs(a)->routine.routine_supplement;
  const il_routine_type_supplement* sb = skip_typerefs(b)->routine.routine_supplement;
  if (sa->calling_convention == sb->calling_convention) return 1;
  auto default_of = [](const il_routine_type_supplement* s) {
    if (type_modes.microsoft_mode && s->this_class) return 4;
    return fe_settings.default_calling_convention;
  };
  if (sa->calling_convention == 0) return sb->calling_convention == default_of(sa);
  if (sb->calling_convention == 0) return sa->calling_convention == default_of(sb);
  return 0;
}

int class_types_correspond(const il_type* a, const il_type* b, bool lenient, bool strict_generic,
                           bool argument_flag) {
  if (a == b) return 1;
  // Within a single unit a class has one entry, so two different entries are two different
  // classes.
  if (!type_modes.multi_unit) return 0;
  if (a->header.correspondence && a->header.correspondence == b->header.correspondence) return 1;
  (void)lenient;
  (void)strict_generic;
  (void)argument_flag;
  const correspondence_record* ca = a->header.correspondence;
  const correspondence_record* cb = b->header.correspondence;
  // The two sides may have separate correspondence records that still name the same canonical
  // entry.
  return ca && cb && ca->canonical && ca->canonical == cb->canonical;
}

// --- types_are_equivalent --------------------------------------------------------------

int types_are_equivalent(const il_type* a, const il_type* b, uint32_t flags) {
  // The function recurses once for each nested layer of a type, so the depth is checked on every
  // entry.
  check_nesting_depth("type");
  // Two null types are equal, and the next line makes a null differ from any real type.
  if (a == b) return 1;
  if (!a || !b) return 0;
  // The unstripped types are kept for the alignment tests, which must see alignments set on
  // typedef layers.
  const il_type* oa = a;
  const il_type* ob = b;
  if (a->kind == tk_typeref || b->kind == tk_typeref) {
    for (;;) {
      // Qualifiers sit on the typeref layers, so they must be compared before
      // look_through_plain_typedefs or skip_typerefs removes those layers.
      if (!(flags & teq_ignore_qualifiers) && qualifiers_of(a) != qualifiers_of(b)) return 0;
      // This is tried in both directions, since either side may be the placeholder. Each call
      // needs one side with its layers and the other without.
      if (flags & teq_auto_placeholder) {
        if (typeref_matches_auto_placeholder(a, skip_typerefs(b)) ||
            typeref_matches_auto_placeholder(b, skip_typerefs(a)))
          return 1;
      }
      // Without teq_through_typedefs one pass is enough. With it, the loop goes round again only
      // after a reference was replaced by its target, whose qualifiers have not been compared yet.
      if (!(flags & teq_through_typedefs)) break;
      if (!look_through_plain_typedefs(&a, &b)) break;
    }
  }
  if ((flags & teq_typedef_chains) && typedef_chains_differ(a, b)) return 0;
  a = skip_typerefs(a);
  b = skip_typerefs(b);
  // Both sides reach the same entry and their qualifiers are settled, so only an alignment on a
  // typedef layer can still separate them in GNU mode.
  if (a == b) return gnu_alignments_differ(oa, ob, a, b) ? 0 : 1;
  if (!kinds_match(a, b)) return 0;
  // The comparison starts again on the canonical pair, where corresponding classes and
  // enumerations usually meet at the a == b test.
  if (type_modes.multi_unit && canonicalize_for_comparison(&a, &b)) return types_are_equivalent(a, b, flags);
  // teq_lenient_member applies to the outermost type only and must not reach the component types.
  uint32_t cflags = flags & ~static_cast<uint32_t>(teq_lenient_member);
  // Ignoring qualifiers also stops at the outermost level: const int and int then match, but
  // pointers to them still differ. C++ arrays keep the flag because an array's qualifiers are
  // those of its elements.
  if (!(a->kind == tk_array && cplusplus())) cflags &= ~static_cast<uint32_t>(teq_ignore_qualifiers);
  // The flag is saved and then cleared, so it covers this routine but not routine types nested in
  // its parameters or return type.
  bool skip_attributes = (cflags & teq_no_routine_attributes) != 0;
  cflags &= ~static_cast<uint32_t>(teq_no_routine_attributes);
  int result = 0;
  switch (a->kind) {
    case tk_error:
    case tk_void:
    case tk_unknown:
      result = 1;
      break;
    case tk_integer:
      // The same enumeration has already matched by entry, so any pair with an enumeration that
      // gets here differs. Other integers must agree in spelling and character flags as well as in
      // int_kind, because distinct types can share a kind.
      if (is_enum(a) || is_enum(b)) {
        result = 0;
      } else if (a->integer.int_kind == b->integer.int_kind &&
                 !((a->integer.enum_flags ^ b->integer.enum_flags) & ief_sized_spelling) &&
                 !((a->integer.char_flags ^ b->integer.char_flags) & 0x0F)) {
        result = 1;
      } else {
        result = (flags & teq_lenient_c) && integer_types_same_representation(a, b);
      }
      break;
    case tk_float:
    case tk_imaginary:
    case tk_complex:
      result = a->floating.fkind == b->floating.fkind;
      break;
    case tk_vector:
    case tk_vecreg:
      result = a->vector.vkind == b->vector.vkind;
      break;
    case tk_pointer:
      if (type_modes.microsoft_mode &&
          (!pointer_size_flags_match(a->pointer.pointer_size_flags, b->pointer.pointer_size_flags) ||
           a->pointer.based_variable != b->pointer.based_variable))
        return 0;
      // teq_lenient_c skips the flag comparison for this pointer and, since it stays in cflags,
      // for the pointers below it too.
      if (!(flags & teq_lenient_c) && ((a->pointer.pointer_flags ^ b->pointer.pointer_flags) & 0x1F))
        return 0;
      result = types_are_equivalent(a->pointer.pointee, b->pointer.pointee, cflags);
      break;
    case tk_routine:
      result = routines_equivalent(a, b, flags, cflags, skip_attributes);
      break;
    case tk_array:
      result = types_are_equivalent(a->array.element_type, b->array.element_type, cflags) &&
               array_bounds_equivalent(a, b);
      break;
    case tk_class:
    case tk_struct:
    case tk_union:
      // In C, distinct class entries are never equal at this point; those sharing a canonical
      // entry were already handled by the restart above.
      result = cplusplus() ? class_types_correspond(a, b, false, cflags & teq_strict_params,
                                                    cflags & teq_generic_identity)
                           : 0;
      break;
    case tk_ptr_to_member:
      if (type_modes.microsoft_mode &&
          a->ptr_to_member.pointer_size_flags != b->ptr_to_member.pointer_size_flags)
        return 0;
      result = types_are_equivalent(a->ptr_to_member.member_class, b->ptr_to_member.member_class, cflags) &&
               types_are_equivalent(a->ptr_to_member.member_type, b->ptr_to_member.member_type, cflags);
      break;
    case tk_template_param:
      result = template_params_equivalent(a, b, cflags);
      break;
    case tk_nullptr:
      result = (a->type_flags & tf_incomplete) == (b->type_flags & tf_incomplete);
      break;
    default:
      result = 0;
      break;
  }
  // This comes last and uses the unstripped types, so structurally equal types still differ in GNU
  // mode when their alignments do.
  if (result && gnu_alignments_differ(oa, ob, a, b)) result = 0;
  return result;
}

// C additionally accepts integers of the same int_kind once typedefs are stripped. const int and
// int therefore count as the same operand type there, although const double and double do not.
int same_types_for_operands(const il_type* a, const il_type* b) {
  if (types_are_equivalent(a, b, 0)) return 1;
  if (cplusplus()) return 0;
  const il_type* sa = skip_typerefs(a);
  const il_type* sb = skip_typerefs(b);
  return sa && sb && sa->kind == tk_integer && sb->kind == tk_integer && !is_enum(sa) &&
         !is_enum(sb) && sa->integer.int_kind == sb->integer.int_kind;
}

// --- types_are_compatible ------------------------------------------------------------------

namespace {

// An element count of 0 means unknown, while an expression bound counts as known without its value
// being examined.
bool known_nonzero_count(const il_type* t) {
  return (t->array.bound_flags < abf_constant_bound && t->array.element_count != 0) ||
         (t->array.bound_flags & abf_expression_bound);
}

// w holds the flags for this routine and c those for component types. Returning 1 may have the
// side effect of adding a convention mismatch to the list.
int routines_compatible(const il_type* a, const il_type* b, uint32_t w, uint32_t c,
                        pair_node** list) {
  const il_routine_type_supplement* sa = routine_supp(a);
  const il_routine_type_supplement* sb = routine_supp(b);
  // Ignoring calling conventions covers this routine only; a function pointer it returns is still
  // compared in full.
  uint32_t rc = c & ~static_cast<uint32_t>(tcf_no_calling_conventions);
  // The request is turned into tcf_ignore_qualifiers for the return type, so const int and int
  // results agree. The flag itself is dropped so that it does not carry over to routines nested in
  // that type.
  if (w & tcf_return_unqualified) {
    rc &= ~static_cast<uint32_t>(tcf_return_unqualified);
    rc |= tcf_ignore_qualifiers;
  }
  // A function declared again with the placeholder its body replaced.
  if (compare_settings.deduced_return_types) rc |= tcf_auto_placeholder;
  if (!types_are_compatible_ext(a->routine.return_type, b->routine.return_type, rc, list)) return 0;
  uint32_t pc = c & ~static_cast<uint32_t>(tcf_no_calling_conventions | tcf_return_unqualified);
  // The routines are passed in swapped order, so a mismatch recorded from inside a parameter lists
  // b's type first.
  if (!routine_parameters_equivalent(b, a, pc, list)) return 0;
  if (ref_qualifier(sa) != ref_qualifier(sb)) return 0;
  // With tcf_no_this neither the class nor the member qualifiers are compared, which the
  // types-only comparison of pointers to members depends on.
  if (!(w & tcf_no_this)) {
    if ((sa->member_qualifiers ^ sb->member_qualifiers) & tq_all) return 0;
    if (has_this(sa)) {
      if (!has_this(sb)) return 0;
      if (sa->this_class != sb->this_class &&
          !types_are_compatible_ext(sa->this_class, sb->this_class, c, list)) {
        if (!((w & tcf_this_may_be_base) && compare_settings.this_may_be_base &&
              find_base_class(sa->this_class, sb->this_class)))
          return 0;
      }
    } else if (has_this(sb)) {
      return 0;
    }
  }
  uint8_t qa = sa->byte & 0x3F, qb = sb->byte & 0x3F;
  // Bits 0-1 are the language linkage: "C" and "C++" function types convert
  // into each other where the implicit conversion is allowed (the default).
  if (cplusplus() && fe_settings.sw[opt_implicit_extern_c_type_conversion]) {
    // Clears bits 0 and 1 on both sides, so a linkage difference alone cannot make the types
    // incompatible.
    qa &= 0x3C;
    qb &= 0x3C;
  }
  if (qa != qb) {
    // The tq_restrict bit may be present on one side only, and the flag selects which: a in GNU
    // mode with tcf_gnu_restrict_first, otherwise b. A difference in any other bit fails.
    if (gnu_mode() && (w & tcf_gnu_restrict_first)) {
      if ((qa & ~tq_restrict) != qb) return 0;
    } else if (qa != (qb & ~tq_restrict)) {
      return 0;
    }
  }
  if (!(w & tcf_no_calling_conventions) &&
      !calling_conventions_match_lenient(convention_class(sa), convention_class(sb),
                                         w & tcf_lenient_conventions))
    return 0;
  // When recording, a mismatch of raw conventions is handed to the caller through the list and the
  // types stay compatible. It is checked even if tcf_no_calling_conventions is set, because the
  // caller wants to hear of it.
  bool record = (w & tcf_record_mismatches) && list;
  if (!(w & tcf_no_calling_conventions) || record) {
    if (!routine_calling_conventions_match(a, b)) {
      if (!record) return 0;
      // b's node is made first and linked to the old list, so that a's node can point to it. The
      // list then reads a, b, followed by earlier pairs.
      pair_node* second = alloc_pair_node();
      second->value = const_cast<il_type*>(b);
      second->next = *list;
      pair_node* first = alloc_pair_node();
      first->value = const_cast<il_type*>(a);
      first->next = second;
      *list = first;
    }
  }
  return 1;
}

}  // namespace

// Without a list nothing can be recorded, so a convention mismatch makes the types incompatible
// unless conventions are ignored.
int types_are_compatible(const il_type* a, const il_type* b, uint32_t flags) {
  return types_are_compatible_ext(a, b, flags, nullptr);
}

int types_are_compatible_ext(const il_type* a, const il_type* b, uint32_t flags,
                             pair_node** list) {
  check_nesting_depth("type");
  if (a == b) return 1;
  if (!a || !b) return 0;
  uint32_t w = flags & ~static_cast<uint32_t>(tcf_this_may_be_base);
  // tcf_unknown_bounds is cleared again before component types are compared, but the typedef chain
  // test it turns on here is passed down to them.
  if (flags & tcf_unknown_bounds) w |= tcf_typedef_chains;
  bool qualifier_difference = false;
  if (a->kind == tk_typeref || b->kind == tk_typeref) {
    const il_type* first = a->kind == tk_typeref ? a : b;
    // A convention mismatch beneath a named or marked typedef is not recorded. Unless conventions
    // are being ignored, it counts as an ordinary incompatibility.
    if (first->header.name || marked_typedef(first)) w &= ~static_cast<uint32_t>(tcf_record_mismatches);
    for (;;) {
      if (!(flags & tcf_ignore_qualifiers) && qualifiers_of(a) != qualifiers_of(b))
        qualifier_difference = true;
      if (flags & tcf_auto_placeholder) {
        if (typeref_matches_auto_placeholder(a, skip_typerefs(b)) ||
            typeref_matches_auto_placeholder(b, skip_typerefs(a)))
          return 1;
      }
      if (!(flags & tcf_through_typedefs)) break;
      if (!look_through_plain_typedefs(&a, &b)) break;
    }
    if ((w & tcf_typedef_chains) && typedef_chains_differ(a, b)) return 0;
    const il_type* oa = a;
    const il_type* ob = b;
    a = skip_typerefs(a);
    b = skip_typerefs(b);
    // When both sides lead to the same entry, an alignment on a typedef layer is the one thing
    // left that can differ. For different entries the later alignment test looks at the stripped
    // types only.
    if (a == b && !qualifier_difference && gnu_alignments_differ(oa, ob, a, b) &&
        !((flags & tcf_error_matches) && type_contains_error(a)))
      return 0;
  }
  // Has to precede the qualifier test, since an error type is accepted even when the qualifiers
  // differ.
  if ((flags & tcf_error_matches) && (a->kind == tk_error || b->kind == tk_error)) return 1;
  if (qualifier_difference) return 0;
  if (a == b) return 1;
  if (!kinds_match(a, b)) return 0;
  if (type_modes.multi_unit && canonicalize_for_comparison(&a, &b))
    return types_are_compatible_ext(a, b, w, list);
  // As in the equivalence test, ignoring qualifiers ends at this level: const int matches int, but
  // a pointer to const int does not match a pointer to int. The array case puts the flag back
  // where it is needed.
  uint32_t c = w;
  if (flags & tcf_ignore_qualifiers) c &= ~static_cast<uint32_t>(tcf_ignore_qualifiers);
  c &= ~static_cast<uint32_t>(tcf_unknown_bounds);
  int result = 0;
  switch (a->kind) {
    case tk_integer: {
      // In C++, or on request, an enumeration matches nothing but itself, and that match was
      // already made by entry. In other cases it can match a plain integer of the same int_kind.
      bool enums_matter = cplusplus() || (flags & tcf_enums_distinct);
      if (enums_matter && (is_enum(a) || is_enum(b))) {
        result = 0;
        break;
      }
      // Two different enumerations in C go on to the int_kind comparison only in Microsoft mode or
      // in GNU C mode with a gnu_version below 30400.
      if (is_enum(a) && is_enum(b) &&
          !(type_modes.microsoft_mode || (type_modes.gnu_c_mode && fe_settings.gnu_version < 30400) ||
            cplusplus())) {
        result = 0;
        break;
      }
      // If the kinds differ, the K&R dialect and c_compatibility still accept integers of equal
      // size, alignment and signedness, such as int and long where both have 4 bytes.
      if (a->integer.int_kind == b->integer.int_kind &&
          !((a->integer.enum_flags ^ b->integer.enum_flags) & ief_sized_spelling) &&
          !((a->integer.char_flags ^ b->integer.char_flags) & 0x0F))
        result = 1;
      else if (fe_settings.language_dialect == dialect_knr_c || compare_settings.c_compatibility)
        result = integer_types_same_representation(a, b);
      else
        result = 0;
      break;
    }
    case tk_float:
    case tk_imaginary:
    case tk_complex:
      result = a->floating.fkind == b->floating.fkind;
      break;
    case tk_vector:
    case tk_vecreg:
      result = a->vector.vkind == b->vector.vkind;
      break;
    case tk_pointer:
      if (type_modes.microsoft_mode &&
          (!pointer_size_flags_match(a->pointer.pointer_size_flags, b->pointer.pointer_size_flags) ||
           a->pointer.based_variable != b->pointer.based_variable))
        return 0;
      if ((a->pointer.pointer_flags ^ b->pointer.pointer_flags) & 0x1F) return 0;
      result = types_are_compatible_ext(a->pointer.pointee, b->pointer.pointee, c, list);
      break;
    case tk_routine:
      result = routines_compatible(a, b, w, c, list);
      break;
    case tk_array: {
      uint32_t ec = c;
      // In C++ an array's qualifiers belong to its elements, so ignoring them has to extend one
      // level further down.
      if ((flags & tcf_ignore_qualifiers) && cplusplus()) ec |= tcf_ignore_qualifiers;
      if (!types_are_compatible_ext(a->array.element_type, b->array.element_type, ec, list)) {
        result = 0;
        break;
      }
      if (array_bounds_equivalent(a, b)) {
        result = 1;
        break;
      }
      bool vla = (a->array.array_flags | b->array.array_flags) & af_variable_length;
      // Unequal bounds are rejected only where this is true. In C, int[] against int[5] has one
      // unknown count and passes, while int[4] against int[5] fails. In C++ even the first pair
      // fails unless the caller allows unknown bounds.
      bool strict = (cplusplus() && !(flags & tcf_unknown_bounds)) ||
                    (known_nonzero_count(a) && known_nonzero_count(b));
      // With vla_compatible on, a variable-length array on either side is accepted whatever the
      // other bound is.
      result = !((!compare_settings.vla_compatible || !vla) && strict);
      break;
    }
    case tk_void:
    case tk_nullptr:
    case tk_unknown:
      result = 1;
      break;
    case tk_class:
    case tk_struct:
    case tk_union:
      result = cplusplus() ? class_types_correspond(a, b, flags & tcf_error_matches, false,
                                                    c & tcf_generic_identity)
                           : 0;
      break;
    case tk_ptr_to_member: {
      // When only member types matter, the classes are not compared, and tcf_no_this keeps a
      // member function's own class from bringing the difference back in.
      uint32_t mc = c;
      if (mc & tcf_member_types_only) mc |= tcf_no_this;
      if (type_modes.microsoft_mode &&
          a->ptr_to_member.pointer_size_flags != b->ptr_to_member.pointer_size_flags)
        return 0;
      result = types_are_compatible_ext(a->ptr_to_member.member_type, b->ptr_to_member.member_type,
                                        mc, list);
      if (result && !(mc & tcf_member_types_only))
        result = types_are_compatible_ext(a->ptr_to_member.member_class,
                                          b->ptr_to_member.member_class, mc, list);
      break;
    }
    case tk_template_param:
      {
      // Template parameters have no laxer form of comparison, so this goes to the strict test. The
      // two relevant options are translated because the two functions use separate sets of flags.
      uint32_t f = 0;
      if (c & tcf_generic_identity) f |= teq_generic_identity;
      if (c & tcf_any_position) f |= teq_params_any_position;
      result = types_are_equivalent(a, b, f);
    }
      break;
    default:
      result = 0;
      break;
  }
  // Both arguments are already stripped, so this compares the alignment of the types themselves.
  // Routines are exempt, and a type containing an error is forgiven when errors are meant to
  // match.
  if (result && a->kind != tk_routine && gnu_alignments_differ(a, b, a, b)) {
    bool forgiven = (flags & tcf_error_matches) && (type_contains_error(a) || type_contains_error(b));
    if (!forgiven) result = 0;
  }
  return result;
}

int routine_parameters_equivalent(const il_type* a, const il_type* b, uint32_t flags,
                                  pair_node** list) {
  const il_type* ra = skip_typerefs(a);
  const il_type* rb = skip_typerefs(b);
  const il_routine_type_supplement* sa = ra->routine.routine_supplement;
  const il_routine_type_supplement* sb = rb->routine.routine_supplement;
  bool proto_a = sa->routine_type_flags & rtf_flag_b;
  bool proto_b = sb->routine_type_flags & rtf_flag_b;
  // GNU C tolerates an ellipsis on one side if the side without it is unprototyped. A full
  // prototype without an ellipsis never matches one that has it.
  if ((sa->routine_type_flags ^ sb->routine_type_flags) & rtf_has_ellipsis) {
    bool gnu_ok = type_modes.gnu_c_mode &&
                  ((sa->routine_type_flags & rtf_has_ellipsis) || !proto_a) &&
                  ((sb->routine_type_flags & rtf_has_ellipsis) || !proto_b);
    if (!gnu_ok) return 0;
  }
  const il_param_type* pa = sa->first_param;
  const il_param_type* pb = sb->first_param;
  bool promote_a = false, promote_b = false;
  if (!cplusplus() && proto_a != proto_b) {
    // A prototype is compatible with an unprototyped declaration only when
    // its parameters survive the default argument promotions.
    const il_routine_type_supplement* unproto = proto_a ? sb : sa;
    // An unprototyped side with this bit has a parameter list worth comparing, so its own list is
    // walked with its types promoted.
    if (unproto->routine_type_flags & 0x04) {
      if (proto_a) promote_b = true; else promote_a = true;
    } else {
      // Otherwise the prototype is checked against its own promoted types. A char parameter
      // becomes int and fails, while an int parameter stays int and passes.
      if (proto_a) {
        pb = pa;
        promote_b = true;
      } else {
        pa = pb;
        promote_a = true;
      }
    }
  } else if (!cplusplus() && !proto_a && !proto_b) {
    // Neither side says anything about its parameters, so there is nothing to contradict.
    return 1;
  }
  // Without promotion, a prototype set against its own list always agrees with itself.
  if (flags & tcf_no_promotion) promote_a = promote_b = false;
  for (; pa && pb; pa = pa->next, pb = pb->next) {
    if (((pa->param_flags[0] ^ pb->param_flags[0]) & 0x80) ||
        ((pa->param_flags[1] ^ pb->param_flags[1]) & 0x80))
      return 0;
    if ((flags & 0x20) && ((pa->param_flags[1] ^ pb->param_flags[1]) & 0x7E)) return 0;
    il_type* ta = pa->type;
    il_type* tb = pb->type;
    if ((flags & tcf_typedef_chains) && cplusplus() && is_array_type(declared_parameter_type(pa)) &&
        is_array_type(declared_parameter_type(pb))) {
      ta = declared_parameter_type(pa);
      tb = declared_parameter_type(pb);
    }
    // Top-level qualifiers of a parameter are not part of a C function type, so f(const int) and
    // f(int) agree. Stripping also comes before promotion, which then works on the bare types.
    if (!cplusplus()) {
      ta = skip_typerefs(ta);
      tb = skip_typerefs(tb);
      if (promote_a) ta = default_argument_promoted_type(ta);
      if (promote_b) tb = default_argument_promoted_type(tb);
    }
    if (!types_are_compatible_ext(ta, tb, flags, list)) {
      if (!(type_modes.gnu_c_mode && is_transparent_union_match(ta, tb))) return 0;
    }
  }
  // Both lists must end together, or the parameter counts differ.
  return !pa && !pb;
}

// --- Layout compatibility ------------------------------------------------------------

int types_are_layout_compatible(const il_type* a, const il_type* b) {
  // Looser than compatibility: the question is whether values of the two types share a
  // representation. Beyond compatible types, only integers and non-reference pointers can qualify.
  a = skip_typerefs(a);
  b = skip_typerefs(b);
  if (a == b || types_are_compatible(a, b, tcf_error_matches)) return 1;
  if (!kinds_match(a, b) || a->alignment != b->alignment) return 0;
  bool strict = fe_settings.strict_mode != 0;
  // Strict mode compares integer kinds, while otherwise equal size is enough, the alignments
  // having been compared already. Signedness is not examined in the second case.
  if (a->kind == tk_integer)
    return strict ? integer_kinds_same_width(a, b) : a->size == b->size;
  if (a->kind != tk_pointer || is_reference_type(a) || is_reference_type(b)) return 0;
  const il_type* pa = skip_typerefs(a->pointer.pointee);
  const il_type* pb = skip_typerefs(b->pointer.pointee);
  if (same_or_corresponding(pa, pb)) return 1;
  // Strict mode wants compatible pointees. Otherwise layout compatibility is applied again, so
  // pointers to int and to unsigned int match when the two have the same size and alignment.
  if (strict ? types_are_compatible(pa, pb, tcf_error_matches) : types_are_layout_compatible(pa, pb))
    return 1;
  auto plain_narrow_char = [](const il_type* t) {
    return t->kind == tk_integer && !t->integer.char_flags && !is_enum(t) &&
           (t->integer.int_kind == ik_char || t->integer.int_kind == ik_signed_char ||
            t->integer.int_kind == ik_unsigned_char);
  };
  // C and C++ give pointers to void and to the narrow character types the same representation.
  // Enumerations and types with character flags do not count as such.
  if ((pa->kind == tk_void && plain_narrow_char(pb)) || (pb->kind == tk_void && plain_narrow_char(pa)))
    return 1;
  if (!type_modes.microsoft_mode || cplusplus() || is_plain_pointer_type(pa)) return 0;
  return !is_pointer_type(pb) || !(pb->pointer.pointer_flags & (pf_reference | pf_handle));
}

// --- Overloading -------------------------------------------------------------------------

namespace {

// Returns 1 if the two routines cannot be overloads of each other, and sets the message only then.
// Return types are not looked at, so routines that differ in nothing else conflict.
int overload_pair_conflicts(const il_type* t, const il_type* e, int* message) {
  const il_routine_type_supplement* st = skip_typerefs(t)->routine.routine_supplement;
  const il_routine_type_supplement* se = skip_typerefs(e)->routine.routine_supplement;
  bool same_ref = ref_qualifier(st) == ref_qualifier(se);
  if (same_ref) {
    bool cpp11 = fe_settings.std_version >= 201103;
    // From C++11 on, qualifiers on just one of the two make them distinct, as with f() and f()
    // const.
    if (cpp11 && (((st->member_qualifiers & tq_all) != 0) != ((se->member_qualifiers & tq_all) != 0)))
      return 0;
    if (has_this(st) && has_this(se) &&
        (((st->member_qualifiers ^ se->member_qualifiers) & tq_all) ||
         !types_are_equivalent(st->this_class, se->this_class, 0)))
      return 0;
  } else if (ref_qualifier(st) && ref_qualifier(se)) {
    // Both have a ref-qualifier and the two differ, so they can be overloaded. If only one has it,
    // the checks continue, and equal parameters then make a conflict.
    return 0;
  }
  if ((st->routine_type_flags ^ se->routine_type_flags) & rtf_has_ellipsis) return 0;
  const il_param_type* pt = st->first_param;
  const il_param_type* pe = se->first_param;
  for (; pt && pe; pt = pt->next, pe = pe->next) {
    if ((pt->param_flags[0] ^ pe->param_flags[0]) & 0xE0) return 0;
    if (!types_are_compatible(pt->type, pe->type, tcf_typedef_chains)) return 0;
  }
  if (pt || pe) return 0;
  // The message depends on what sets the pair apart: 312 if nothing does, 2608 if only one has a
  // ref-qualifier, and 753 if only one has a this_class.
  if (has_this(st) == has_this(se))
    *message = same_ref ? 312 : 2608;
  else
    *message = 753;
  return 1;
}

}  // namespace

int routine_overload_is_distinct(const il_type* t, const fe_symbol* existing, bool skip,
                                 int* message) {
  *message = 0;
  // With nothing to compare against, or on request, the routine counts as distinct and the message
  // stays 0.
  if (!existing || skip) return 1;
  // True means a conflict. A symbol that is not a routine, or has no type yet, never conflicts
  // here.
  auto examine = [&](const fe_symbol* s) {
    if (s->kind != sk_routine && s->kind != sk_member_function) return false;
    const auto* r = static_cast<const il_routine*>(s->data);
    return r && r->type && overload_pair_conflicts(t, r->type, message);
  };
  if (existing->kind == sk_overloaded_function) {
    // The members of an overload set are chained through next_binding. The first conflict ends the
    // walk, and the message describes that member.
    for (const fe_symbol* m = static_cast<const fe_symbol*>(existing->data); m; m = m->next_binding)
      if (examine(m)) return 0;
    return 1;
  }
  return examine(existing) ? 0 : 1;
}

// --- Composition ---------------------------------------------------------------------------

namespace {

bool same_type_entry(const il_type* a, const il_type* b) { return same_or_corresponding(a, b); }

// An input returned as the result already has its own qualifiers. A newly built type was made from
// stripped parts, so it has to be requalified from a.
il_type* requalified_like(const il_type* a, il_type* result, il_type* a_orig, il_type* b_orig) {
  if (result == a_orig || result == b_orig) return result;
  return requalify_type(a, result);
}

}  // namespace

il_type* composite_type(il_type* a, il_type* b) {
  check_nesting_depth("type");
  // Returning an input rather than a copy matters: callers compare entries by address to tell
  // whether composition changed anything.
  if (same_type_entry(a, b)) return a;
  if (compare_settings.deduced_return_types) {
    // The side returned is the typeref marked as deduced, so the actual type wins over the
    // placeholder.
    if (typeref_matches_auto_placeholder(a, skip_typerefs(b))) return a;
    if (typeref_matches_auto_placeholder(b, skip_typerefs(a))) return b;
  }
  il_type* sa = skip_typerefs(a);
  il_type* sb = skip_typerefs(b);
  if (same_type_entry(sa, sb)) return a;
  // Types of different kinds have no composite. The answer is the error type, not null, so the
  // result can be used without a null check.
  if (!kinds_match(sa, sb) || sa->kind >= tk_ostrel_type) return get_error_type();
  il_type* result = a;
  switch (sa->kind) {
    case tk_pointer: {
      // The pointee is composed first. If the outcome is the pointee of one side, that whole side
      // is kept, and a new pointer is built only when neither fits.
      il_type* p = composite_type(sa->pointer.pointee, sb->pointer.pointee);
      if (p == sa->pointer.pointee) {
        result = a;
      } else if (p == sb->pointer.pointee) {
        result = b;
      } else if (sa->pointer.pointer_flags & pf_reference) {
        result = make_reference_like_type(p, sa);
      } else {
        result = make_pointer_type(p, sa->pointer.pointer_size_flags);
      }
      break;
    }
    case tk_routine:
      result = composite_routine_type(a, b);
      break;
    case tk_array:
      result = composite_array_type(a, b);
      break;
    case tk_ptr_to_member: {
      il_type* m = composite_type(sa->ptr_to_member.member_type, sb->ptr_to_member.member_type);
      if (m == sa->ptr_to_member.member_type)
        result = a;
      else if (m == sb->ptr_to_member.member_type)
        result = b;
      else
        result = make_ptr_to_member_type(m, sa->ptr_to_member.member_class,
                                         sa->ptr_to_member.pointer_size_flags);
      break;
    }
    case tk_class:
    case tk_struct:
    case tk_union:
      // Prefers the side that has fields: if a has none and b does, b is the more complete
      // declaration.
      result = (!sa->class_part.first_field && sb->class_part.first_field) ? b : a;
      break;
    default:
      result = a;
      break;
  }
  return requalified_like(a, result, a, b);
}

il_type* composite_type_for_c(il_type* a, il_type* b) {
  il_type* sa = skip_typerefs(a);
  il_type* sb = skip_typerefs(b);
  if (type_modes.gnu_c_mode && sa && sb && sa->kind != sb->kind) {
    if ((is_transparent_union_type(sa) && !is_error_type(sb) && is_transparent_union_match(sa, sb)) ||
        (is_transparent_union_type(sb) && !is_error_type(sa) && is_transparent_union_match(sb, sa)))
      return a;
  }
  // Parameters that differ only in top-level qualifiers, such as const int and int, are composed
  // from their unqualified types.
  if (!cplusplus() && get_type_qualifiers(a, 1) != get_type_qualifiers(b, 1)) {
    a = skip_typerefs(a);
    b = skip_typerefs(b);
  }
  return composite_type(a, b);
}

il_type* composite_array_type(il_type* a, il_type* b) {
  il_type* sa = skip_typerefs(a);
  il_type* sb = skip_typerefs(b);
  // True when the count is known and is not held as a constant entry.
  auto usable = [](const il_type* t) {
    return t->array.bound_flags < abf_constant_bound && t->array.element_count != 0;
  };
  uint64_t count = 0;
  il_type* element = nullptr;
  if (usable(sa)) {
    count = sa->array.element_count;
    element = composite_type(sa->array.element_type, sb->array.element_type);
  } else if (usable(sb)) {
    // For int[] and int[5], a is not usable, so the count 5 comes from b. The new element and
    // count then equal b's, and b itself is returned below.
    count = sb->array.element_count;
    element = composite_type(sb->array.element_type, sa->array.element_type);
  } else {
    auto vla_with_bound = [](const il_type* t) { return (t->array.array_flags & af_has_vla_dimension) != 0; };
    auto vla = [](const il_type* t) { return (t->array.array_flags & af_variable_length) != 0; };
    auto constant_bound = [](const il_type* t) { return (t->array.bound_flags & abf_constant_bound) != 0; };
    // With no usable count, the more informative bound decides: a variable-length array with a
    // dimension, then any variable-length array, then a constant bound, with a before b at each
    // step. That side is returned whole.
    if (vla_with_bound(sa)) return a;
    if (vla_with_bound(sb)) return b;
    if (vla(sa)) return a;
    if (vla(sb)) return b;
    if (constant_bound(sa)) return a;
    if (constant_bound(sb)) return b;
    element = composite_type(sa->array.element_type, sb->array.element_type);
  }
  // A side is reused if it already has both the composed element and the chosen count, which
  // avoids building a duplicate type.
  if (same_type_entry(element, sa->array.element_type) && !(sa->array.bound_flags & abf_expression_bound) &&
      sa->array.bound_flags < abf_constant_bound && sa->array.element_count == count)
    return a;
  if (same_type_entry(element, sb->array.element_type) && !(sb->array.bound_flags & abf_expression_bound) &&
      sb->array.bound_flags < abf_constant_bound && sb->array.element_count == count)
    return b;
  il_type* t = make_type(tk_array);
  t->array.element_type = element;
  t->array.element_count = count;
  // The size follows from element type and count, so both must be set first.
  set_type_size_and_alignment(t);
  return t;
}

il_type* composite_routine_type(il_type* a, il_type* b) {
  il_type* sa = skip_typerefs(a);
  il_type* sb = skip_typerefs(b);
  il_routine_type_supplement* xa = sa->routine.routine_supplement;
  il_routine_type_supplement* xb = sb->routine.routine_supplement;
  // Composed before anything else, because equals() needs the result to decide whether a side can
  // be reused.
  il_type* ret = composite_type(sa->routine.return_type, sb->routine.return_type);
  bool proto_a = xa->routine_type_flags & rtf_flag_b;
  bool proto_b = xb->routine_type_flags & rtf_flag_b;
  // The parameters of the result: composed pairwise when both are prototyped.
  std::vector<il_type*> types;
  const il_param_type* list = nullptr;
  if (proto_a && proto_b) {
    const il_param_type* pa = xa->first_param;
    const il_param_type* pb = xb->first_param;
    for (; pa && pb; pa = pa->next, pb = pb->next) types.push_back(composite_type_for_c(pa->type, pb->type));
  } else if (proto_a || proto_b) {
    // Only one side is prototyped, so its parameters are the only ones known: int f() with int
    // f(int) gives int f(int).
    list = proto_a ? xa->first_param : xb->first_param;
  } else if ((xa->routine_type_flags & 0x04) != (xb->routine_type_flags & 0x04)) {
    list = (xa->routine_type_flags & 0x04) ? xa->first_param : xb->first_param;
  }
  uint8_t flags = static_cast<uint8_t>((xa->routine_type_flags & rtf_has_ellipsis) |
                                       ((proto_a || proto_b) ? rtf_flag_b : 0) |
                                       ((xa->routine_type_flags | xb->routine_type_flags) & 0x08));
  bool noreturn = noreturn_mark(xa) || noreturn_mark(xb);
  // In Microsoft mode a side with no convention of its own takes the other's.
  uint8_t cc = type_modes.microsoft_mode && xa->calling_convention == 0 ? xb->calling_convention
                                                                         : xa->calling_convention;
  // The whole result equals one side: that side is the answer.
  auto equals = [&](const il_type* side, const il_routine_type_supplement* x) {
    // The comparison is by address, which works because composite_type returns the input entry
    // when nothing changed.
    if (ret != side->routine.return_type) return false;
    if ((x->routine_type_flags & (rtf_has_ellipsis | rtf_flag_b | 0x08)) !=
        (flags & (rtf_has_ellipsis | rtf_flag_b | 0x08)))
      return false;
    if (noreturn_mark(x) != noreturn) return false;
    if (type_modes.microsoft_mode && x->calling_convention != cc) return false;
    if (proto_a && proto_b) {
      // A side that lacks a default argument the other side has is not
      // the composite.
      const il_param_type* p = x->first_param;
      // The other side's list is walked in step so that default arguments can be compared position
      // by position.
      const il_param_type* other = (x == xa ? xb : xa)->first_param;
      for (il_type* t : types) {
        if (!p || p->type != t) return false;
        if (cplusplus() && other && (other->param_flags[0] & ptf_has_default_arg) &&
            !(p->param_flags[0] & ptf_has_default_arg))
          return false;
        p = p->next;
        other = other ? other->next : nullptr;
      }
      // The side must also have no parameters left over after the composed ones.
      return p == nullptr;
    }
    // Here the parameters were taken from one list unchanged, so the side that supplied it matches
    // by address.
    return x->first_param == list;
  };
  // For f(int, int) and f(int, int = 3) in C++, a fails because it lacks the default argument, and
  // b is returned.
  if (equals(sa, xa)) return a;
  if (equals(sb, xb)) return b;
  il_type* t = make_type(tk_routine);
  t->routine.return_type = ret;
  il_routine_type_supplement* x = t->routine.routine_supplement;
  x->routine_type_flags = flags;
  if (noreturn) x->routine_type_flags_2 |= 0x01;
  x->calling_convention = cc;
  if (proto_a && proto_b) {
    const il_param_type* pa = xa->first_param;
    const il_param_type* pb = xb->first_param;
    // There is one entry in types for each pair of parameters, so pa and pb cannot run out during
    // this loop.
    for (il_type* pt : types) {
      il_param_type* p = make_param_type(pt);
      // If both sides have a default argument, a's is used.
      const il_param_type* from = (pa->param_flags[0] & ptf_has_default_arg) ? pa
                                  : (pb->param_flags[0] & ptf_has_default_arg) ? pb
                                                                                 : nullptr;
      if (cplusplus()) {
        if (from) {
          p->param_flags[0] |= from->param_flags[0] & (ptf_has_default_arg | 0x04 | 0x08);
          p->default_arg = from->default_arg;
        }
        p->param_flags[0] |= pa->param_flags[0] & 0x61;
      }
      p->name = pa->name;
      append_param_type(t, p);
      pa = pa->next;
      pb = pb->next;
    }
  } else {
    // Only the types are copied here, so names and default arguments of the source list are not
    // carried over.
    for (const il_param_type* p = list; p; p = p->next) append_param_type(t, make_param_type(p->type));
  }
  // Member information follows a; b supplies only an exception specification that a lacks.
  if (cplusplus()) {
    x->this_class = xa->this_class;
    x->member_qualifiers = xa->member_qualifiers;
    x->byte = xa->byte;
    x->exception_specification = xa->exception_specification ? xa->exception_specification
                                                              : xb->exception_specification;
    // Bits 0x40, 0x10 and 0x08 are taken together from the first side that has 0x40 set, so values
    // from the two sides are never mixed.
    const il_routine_type_supplement* conv = (xa->convention_byte & 0x40) ? xa
                                             : (xb->convention_byte & 0x40) ? xb
                                                                             : nullptr;
    if (conv)
      x->convention_byte = static_cast<uint8_t>((x->convention_byte & ~0x58) | (conv->convention_byte & 0x58));
  }
  return t;
}

// Finds a pointer type that covers both arguments and returns null if there is none, unlike
// composite_type, which reports failure with the error type. Callers must test the result.
il_type* composite_pointer_type(il_type* a, il_type* b) {
  check_nesting_depth("type");
  if (same_type_entry(a, b) || types_are_equivalent(a, b, 0)) return a;
  il_type* sa = skip_typerefs(a);
  il_type* sb = skip_typerefs(b);
  if (!is_pointer_type(sa) || !is_pointer_type(sb)) return nullptr;
  const uint8_t special = pf_interior_ptr | pf_pin_ptr;
  // Interior and pinning pointers combine only with pointers of the same sort.
  if ((sa->pointer.pointer_flags & special) != (sb->pointer.pointer_flags & special)) return nullptr;
  il_type* pa = sa->pointer.pointee;
  il_type* pb = sb->pointer.pointee;
  // The result points to a type with the qualifiers of both sides: const int* and volatile int*
  // give const volatile int*.
  uint8_t q = static_cast<uint8_t>(get_type_qualifiers(pa, 0) | get_type_qualifiers(pb, 0));
  il_type* inner = nullptr;
  if (types_are_equivalent(pa, pb, teq_ignore_qualifiers)) {
    // Takes the existing qualifiers off the pointee, since the combined set is applied again when
    // the result is built.
    inner = skip_unqualified_typerefs(pa);
    while (inner->kind == tk_typeref && (inner->typeref.qualifiers & tq_all)) inner = inner->typeref.referenced_type;
  } else if (is_pointer_type(pa) && is_pointer_type(pb)) {
    // For pointers to pointers the inner level is combined in the same way. The typerefs can be
    // stripped because q already holds this level's qualifiers, and a failure inside makes the
    // whole fail.
    inner = composite_pointer_type(skip_typerefs(pa), skip_typerefs(pb));
    if (!inner) return nullptr;
  } else {
    return nullptr;
  }
  il_type* result = make_pointer_type(make_qualified_type(inner, q), sa->pointer.pointer_size_flags);
  return requalify_type(a, result);
}
