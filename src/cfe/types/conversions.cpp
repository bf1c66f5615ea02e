/*
 * Answers whether a value of one type may convert to another, implicitly or by a cast, and how.
 * The implicit test picks a branch by the target's kind, hands pointers, member pointers and
 * handles to their own tests, and records the base class, flags and a message number in a
 * conversion_info. Cast tests run it first, then its inverse, then the pointer and integer
 * reinterpretations. Diagnostics go back to the caller as numbers and operand constants are left
 * unchanged. The language mode settings steer nearly every branch, so the same pair of types can
 * get different answers in C, C++, GNU and Microsoft modes.
 */
#include "cfe/types/conversions.h"

#include <cmath>
#include <cstring>

#include "cfe/class/deferred_members.h"
#include "cfe/diag/diag_control.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/driver/nesting.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_types.h"
#include "cfe/names/scope_stack.h"
#include "cfe/types/const_convert.h"
#include "cfe/types/host_float.h"
#include "cfe/types/target_desc.h"
#include "cfe/types/type_compare.h"
#include "cfe/types/type_walk.h"
#include "cfe/types/types.h"

// The initialisers are positional and follow the order of the struct's fields, so reordering the
// fields silently changes these defaults.
conversion_settings conversion_config = {false, true, false, false};

namespace {

bool cplusplus() { return type_modes.cplusplus; }
bool cpp11() { return cplusplus() && fe_settings.std_version >= 201103; }
bool old_c() { return fe_settings.language_dialect == dialect_knr_c; }
// The modes in which integers and pointers mix with a warning.
bool lenient_c_modes() {
  return old_c() || fe_settings.svr4_mode || conversion_config.driver_c_language ||
         type_modes.gnu_c_mode || (!cplusplus() && type_modes.microsoft_mode);
}
// The conversion tests use this to let a mismatch through when one of the types is dependent,
// since it can't be settled until the template is instantiated.
bool in_template_definition() { return template_scope_depth >= 0 && scope_stack; }

// An enumeration is a tk_integer with a flag set, so a bare test for tk_integer in this code lets
// enumerations in too unless it excludes them.
bool is_enum(const il_type* t) {
  const il_type* s = skip_typerefs(t);
  return s && s->kind == tk_integer && (s->integer.enum_flags & ief_is_enum);
}

uint8_t qualifiers_for_language(const il_type* t) {
  return get_type_qualifiers(t, !cplusplus());
}

// Value bits of an arithmetic type: integers by size, floating types by
// their mantissa digits.
int value_bits(const il_type* t) {
  // The type must be non-null and arithmetic: whatever is not an integer is read through its
  // floating member. The results feed the lossy conversion test, where a 4-byte int with 8-bit
  // bytes has 32 bits against the 24 mantissa digits of an IEEE float, so int to float counts as
  // losing bits.
  const il_type* s = skip_typerefs(t);
  if (s->kind == tk_integer) return static_cast<int>(s->size * TARG_CHAR_BIT);
  switch (s->floating.fkind) {
    case fk_float: return TARG_FLT_MANT_DIG;
    case fk_double: return TARG_DBL_MANT_DIG;
    default: return TARG_LDBL_MANT_DIG;
  }
}

bool is_integer_zero_constant(const il_constant* c) {
  return c && c->kind == ck_integer && c->integer_value.bits == 0;
}

// Microsoft: __unaligned and __restrict dropped by a conversion are moved
// to the target (and noted) instead of counting as dropped.
bool check_dropped_qualifiers(uint8_t* target, int* message, uint8_t source, const il_type* target_type) {
  // The target byte is changed in place, so a later drops_qualifiers on the same byte no longer
  // sees these two qualifiers. Callers must therefore run this first.
  bool moved = false;
  if ((source & tq_unaligned) && !(*target & tq_unaligned)) {
    *target |= tq_unaligned;
    // A type of alignment 1 can't be misaligned, so nothing is noted for it. The first message
    // found is kept, which puts this one ahead of the __restrict one below.
    if (type_alignment(target_type) != 1 && message && !*message) *message = 1434;
    moved = true;
  }
  if ((source & tq_restrict) && !(*target & tq_restrict)) {
    *target |= tq_restrict;
    if (message && !*message) *message = 1869;
    moved = true;
  }
  return moved;
}

// The source has a qualifier the target lacks (__near counted inverted).
bool drops_qualifiers(uint8_t target, uint8_t source) {
  // A bit counts when the source has it and the target lacks it: const int to int gives a non-zero
  // result, int to const int gives zero. Flipping the __near bit on both sides makes that one
  // count when the target has it and the source does not.
  return ((source ^ tq_near) & ~(target ^ tq_near) & tq_all) != 0;
}

// A string literal used as a pointer is an address constant whose base is the string constant. A
// bare ck_string does not match, because callers ask this about pointer operands.
bool is_string_operand(const il_constant* constant) {
  return constant && constant->kind == ck_address && constant->address.base_kind == abk_constant &&
         constant->address.base &&
         static_cast<const il_constant*>(constant->address.base)->kind == ck_string;
}

}  // namespace

void clear_conversion_info(conversion_info* info) { *info = conversion_info{}; }

// --- Promotions ------------------------------------------------------------------------------

il_type* integral_promotion_type(il_type* t) {
  // When nothing applies the caller gets back t itself, typedefs and all. That covers null,
  // non-integers and scoped enumerations, which have no implicit promotion.
  const il_type* s = skip_typerefs(t);
  if (!s || s->kind != tk_integer || (s->integer.enum_flags & ief_scoped_enum)) return t;
  // Tested before the kind switch because bool carries an ordinary integer kind underneath, and
  // that kind would otherwise pick the result.
  if (s->integer.char_flags & icf_bool) return get_integer_type(ik_int);
  integer_kind k = s->integer.int_kind;
  // An enumeration with a fixed underlying type promotes as that type does
  // ("enum E : long" to long); one without goes to the first of int,
  // unsigned int, ... that holds its values, as a wide character type does.
  const bool fixed_enum = (s->integer.enum_flags & ief_is_enum) && (s->integer.enum_flags & ief_0x20) &&
                          !(s->integer.extra_flags & ief2_char_base);
  const bool enum_or_char = ((s->integer.enum_flags & ief_is_enum) && !fixed_enum) ||
                            (s->integer.char_flags & (icf_wchar_t | icf_char16_t | icf_char32_t));
  // With int and long of equal size, int already holds every long value and comes earlier in the
  // list of candidates. A wchar_t held as long therefore promotes to int here, and an enumeration
  // held as unsigned long to unsigned int. An enumeration with a fixed type is left out and keeps
  // long.
  if (cplusplus() && enum_or_char && TARG_SIZEOF_INT == TARG_SIZEOF_LONG) {
    if (k == ik_long) return get_integer_type(ik_int);
    if (k == ik_unsigned_long) return get_integer_type(ik_unsigned_int);
  }
  il_type* result = t;
  switch (k) {
    case ik_char:
      // A signed plain char always fits in int. An unsigned one falls through and is treated as
      // unsigned char.
      if (targ_has_signed_chars()) {
        result = get_integer_type(ik_int);
        break;
      }
      [[fallthrough]];
    case ik_unsigned_char:
      // Int holds every unsigned char value unless it is itself one byte wide. K&R C preserves
      // unsignedness instead of value, so there the result is unsigned int whatever the sizes.
      result = get_integer_type(old_c() || TARG_SIZEOF_INT == 1 ? ik_unsigned_int : ik_int);
      break;
    case ik_signed_char:
    case ik_short:
      result = get_integer_type(ik_int);
      break;
    case ik_unsigned_short:
      // With a 2-byte short and a 4-byte int, 65535 fits in int and int is chosen. With both at 2
      // bytes it does not fit, so the result is unsigned int.
      result = get_integer_type(old_c() || TARG_SIZEOF_INT <= TARG_SIZEOF_SHORT ? ik_unsigned_int : ik_int);
      break;
    case ik_int:
      if (s->integer.enum_flags & ief_sized_spelling) result = get_integer_type(ik_int);
      break;
    default:
      break;
  }
  // Kinds the switch leaves alone may still be an enumeration or a distinct character type. In C++
  // the promoted type must be the plain integer type of that kind: an enumeration held as unsigned
  // int passes the switch unchanged and becomes unsigned int here. In C it stays as it is.
  if (cplusplus()) {
    const il_type* r = skip_typerefs(result);
    if ((r->integer.enum_flags & ief_is_enum) || (r->integer.char_flags & 0x0F))
      result = get_integer_type(r->integer.int_kind);
  }
  return result;
}

il_type* default_argument_promoted_type(il_type* t) {
  // Also decides what counts as a promotion in standard_conversion_possible, so a change here
  // affects overload ranking as well as variadic arguments. Float goes to double, imaginary float
  // likewise, and complex types come back unchanged.
  const il_type* s = skip_typerefs(t);
  if (!s) return t;
  if (s->kind == tk_integer) return integral_promotion_type(t);
  if (s->kind == tk_float && s->floating.fkind == fk_float) return get_float_type(fk_double);
  if (s->kind == tk_imaginary && s->floating.fkind == fk_float) return get_imaginary_type(fk_double);
  return t;
}

// --- Qualification conversions -----------------------------------------------------------------

int qualification_levels_compatible(il_type* target, il_type* source, int* added, bool report,
                                    int* message) {
  check_nesting_depth("type");
  int result = 1;
  bool all_const = true;
  if (added) *added = 0;
  int ms_message = 0;
  il_type* t = target;
  il_type* s = source;
  // Each round compares one level of both types and then steps through a pointer or member
  // pointer. Level 0 is the type as passed, so a caller that passes whole pointer types has the
  // pointee at level 1.
  for (int level = 0;; ++level) {
    uint8_t qt = get_type_qualifiers(t, !cplusplus());
    uint8_t qs = get_type_qualifiers(s, !cplusplus());
    bool ms_adjusted = false;
    if (type_modes.microsoft_mode) ms_adjusted = check_dropped_qualifiers(&qt, &ms_message, qs, t);
    const il_type* st = skip_typerefs(t);
    const il_type* ss = skip_typerefs(s);
    if (!st || !ss) return 0;
    // A template parameter on either side can't be compared yet, so the walk ends with success,
    // before the qualifiers of this level are looked at.
    if (st->kind == tk_template_param || ss->kind == tk_template_param ||
        (st->kind == tk_array && is_template_param_type(array_innermost_element_type(st))) ||
        (ss->kind == tk_array && is_template_param_type(array_innermost_element_type(ss))))
      break;
    if (drops_qualifiers(qt, qs)) return 0;
    // A qualifier may be added below the top only if the target is const at each level in between.
    // For int** to const int**, level 1 has no const and clears all_const, so the const added at
    // level 2 is refused. For int** to const int* const*, level 1 is const and both additions
    // pass.
    if (level > 0 && (qt & ~qs & tq_all)) {
      if (added) *added = 1;
      if (!ms_adjusted) {
        if (!all_const) return 0;
      }
    }
    if (st->kind == tk_pointer && ss->kind == tk_pointer && pointer_types_same_flavor(st, ss)) {
      // Pointers of unequal size need a change of representation, which a pure change of
      // qualifiers can't provide.
      if (st->size != ss->size) return 0;
      t = st->pointer.pointee;
      s = ss->pointer.pointee;
    } else if (st->kind == tk_ptr_to_member && ss->kind == tk_ptr_to_member) {
      t = st->ptr_to_member.member_type;
      s = ss->ptr_to_member.member_type;
    } else {
      if (!report && st != ss && !types_are_compatible(st, ss, tcf_error_matches | tcf_ignore_qualifiers))
        return 0;
      break;
    }
    if (level > 0 && !(qt & tq_const)) all_const = false;
    if (level == 0 && !(qt & tq_const)) all_const = all_const && true;
  }
  // Reached only on success. A refusal leaves *message untouched and may leave *added set, so
  // callers should initialise the message themselves and read either one only after an answer of
  // 1.
  if (message && result) *message = ms_message;
  return result;
}

int is_qualification_conversion(il_type* target, il_type* source, int lenient, int* added) {
  check_nesting_depth("type");
  if (added) *added = 0;
  il_type* t = target;
  il_type* s = source;
  for (;;) {
    // Unlike qualification_levels_compatible, this walk does not ask for const at the levels in
    // between: int** to const int** is accepted with *added set. It also compares the classes of
    // member pointers and steps into arrays. With lenient set, dropped qualifiers are ignored.
    uint8_t qt = qualifiers_for_language(t);
    uint8_t qs = qualifiers_for_language(s);
    if (!lenient && drops_qualifiers(qt, qs)) return 0;
    if ((qt & ~qs & tq_all) && added) *added = 1;
    const il_type* st = skip_typerefs(t);
    const il_type* ss = skip_typerefs(s);
    if (!st || !ss) return 0;
    if (st->kind == tk_pointer && ss->kind == tk_pointer && pointer_types_same_flavor(st, ss) &&
        st->size == ss->size) {
      t = st->pointer.pointee;
      s = ss->pointer.pointee;
    } else if (st->kind == tk_ptr_to_member && ss->kind == tk_ptr_to_member &&
               types_are_compatible(st->ptr_to_member.member_class, ss->ptr_to_member.member_class, 1)) {
      t = st->ptr_to_member.member_type;
      s = ss->ptr_to_member.member_type;
    } else if (st->kind == tk_array && ss->kind == tk_array &&
               ((st->array.bound_flags < abf_constant_bound && ss->array.bound_flags < abf_constant_bound &&
                 st->array.element_count == ss->array.element_count && st->array.element_count) ||
                (compare_settings.vla_compatible && (st->array.array_flags & af_variable_length) &&
                 (ss->array.array_flags & af_variable_length)))) {
      // Arrays are entered when both have the same non-zero constant bound, or when both are
      // variable length and the comparison settings allow that. Other pairs of arrays go to the
      // plain compatibility test below.
      t = st->array.element_type;
      s = ss->array.element_type;
    } else {
      return st == ss || types_are_compatible(st, ss, tcf_error_matches | tcf_ignore_qualifiers);
    }
  }
}

// --- Exception specifications ---------------------------------------------------------------------

int routine_type_is_nothrow(const il_type* t) {
  // With exceptions switched off nothing can throw, so the answer is 1 without looking at the
  // type.
  if (!fe_settings.sw[opt_exceptions]) return 1;
  return routine_type_declared_nothrow(t);
}

int routine_type_declared_nothrow(const il_type* t) {
  const il_type* r = skip_typerefs(t);
  if (!r || r->kind != tk_routine) return 0;
  const il_exception_specification* e = r->routine.routine_supplement->exception_specification;
  // Must come before the flags and operand are read, because a member's noexcept may be kept
  // unread until it is needed.
  read_kept_member_noexcept(e);
  // What is left after the flag tests is a list of types, where an empty list means nothing is
  // thrown: throw() answers 1 and throw(X) answers 0.
  if (!e || (e->flags & (0x02 | 0x04 | 0x10))) return 0;
  if (e->flags & 0x01) return 1;
  return e->operand == nullptr;
}

namespace {

bool handler_type_covers(const il_type* listed, const il_type* thrown) {
  if (listed == thrown || types_are_equivalent(listed, thrown, 0)) return true;
  const il_type* lp = pointed_to_type(listed);
  const il_type* tp = pointed_to_type(thrown);
  if (lp && tp && is_class_type(lp) && is_class_type(tp)) {
    // The derived class is the first argument and the base the second, here and in the other
    // calls. An ambiguous base can't catch the thrown pointer, so it does not cover it.
    const il_base_class* b = find_base_class(tp, lp);
    return b && !(b->base_flags & bcf_ambiguous);
  }
  return false;
}

bool allows_everything(const il_exception_specification* e) { return !e || (e->flags & 0x10); }

bool throws_nothing(const il_exception_specification* e) {
  return e && ((e->flags & 0x01) || (!(e->flags & 0x10) && !e->operand));
}

bool exception_spec_covers(const il_exception_specification* a, const il_exception_specification* b) {
  // The order of these four tests matters. An unrestricted b accepts anything, so an unrestricted
  // a passes only there; an empty a fits whatever b is, and an empty b then refuses any a that is
  // left. Only two non-empty lists reach the loop.
  if (allows_everything(b)) return true;
  if (allows_everything(a)) return false;
  if (throws_nothing(a)) return true;
  if (throws_nothing(b)) return false;
  // Each type that a may throw needs a match in b. With a as throw(int) and b as throw(int, char)
  // int is found and the answer is true; swapped, char has no match and it is false.
  for (auto* x = static_cast<const il_exception_specification_type*>(a->operand); x; x = x->next) {
    bool covered = false;
    for (auto* y = static_cast<const il_exception_specification_type*>(b->operand); y && !covered; y = y->next)
      covered = handler_type_covers(y->type, x->type);
    if (!covered) return false;
  }
  return true;
}

}  // namespace

int exception_specs_allow(il_type* target, il_type* source) {
  if (!fe_settings.sw[opt_exceptions]) return 1;
  const il_type* t = skip_typerefs(target);
  const il_type* s = skip_typerefs(source);
  if (!t || !s || t->kind == tk_error || s->kind == tk_error) return 1;
  // One level of pointer or member pointer is peeled off, so callers may pass either function
  // types or pointers to them. Functions behind deeper pointers are not compared, and anything
  // that is not a pair of routines is allowed.
  if ((is_plain_pointer_type(t) && is_plain_pointer_type(s)) ||
      (t->kind == tk_ptr_to_member && s->kind == tk_ptr_to_member)) {
    t = skip_typerefs(t->kind == tk_pointer ? t->pointer.pointee : t->ptr_to_member.member_type);
    s = skip_typerefs(s->kind == tk_pointer ? s->pointer.pointee : s->ptr_to_member.member_type);
  }
  if (!t || !s || t->kind != tk_routine || s->kind != tk_routine) return 1;
  read_kept_member_noexcept(s->routine.routine_supplement->exception_specification);
  read_kept_member_noexcept(t->routine.routine_supplement->exception_specification);
  // The source goes first because it must not throw more than the target admits. A throw()
  // function pointer converts to an unrestricted one; the other way round gives 0, which the
  // callers here record as exception_spec_dropped instead of refusing.
  if (!exception_spec_covers(s->routine.routine_supplement->exception_specification,
                             t->routine.routine_supplement->exception_specification))
    return 0;
  return 1;
}

// --- Routine types ------------------------------------------------------------------------

namespace {

// A pointer to a const member function converts to none of another
// qualification, either way (g++ refuses "int (L::*)(int) = &L::get_const").
int routine_this_qualifiers_match(const il_type* a, const il_type* b) {
  const il_routine_type_supplement* sa = a->routine.routine_supplement;
  const il_routine_type_supplement* sb = b->routine.routine_supplement;
  // A member function type never matches a non-member one, even when the parameters and result
  // agree.
  if ((sa->this_class != nullptr) != (sb->this_class != nullptr)) return 0;
  if ((sa->byte & 0xC0) != (sb->byte & 0xC0)) return 0;
  return (sa->member_qualifiers & tq_all) == (sb->member_qualifiers & tq_all);
}

}  // namespace

int routine_types_match(bool reversed, il_type* a, il_type* b, bool cli) {
  const il_type* ra = skip_typerefs(a);
  const il_type* rb = skip_typerefs(b);
  if (!ra || !rb || ra->kind != tk_routine || rb->kind != tk_routine) return 0;
  if (!routine_this_qualifiers_match(ra, rb)) return 0;
  uint32_t flags = 0x81;
  if (cli && !reversed) flags |= tcf_no_calling_conventions;
  if (!types_are_compatible(ra, rb, flags)) return 0;
  return routine_calling_conventions_match(ra, rb);
}

namespace {

// Function types must match as they stand, since qualification conversions don't reach inside
// them, and *added is then left alone, so callers must zero it first. Data types go through the
// level walk, whose Microsoft message is discarded here.
int routine_or_pointer_types_match(il_type* a, il_type* b, int* added, bool reversed) {
  if (is_routine_type(a) && is_routine_type(b)) return routine_types_match(reversed, a, b, false);
  int message = 0;
  return qualification_levels_compatible(a, b, added, false, &message);
}

}  // namespace

// --- Member pointers and handles --------------------------------------------------------------

int member_pointer_conversion_possible(il_type* source, const il_expr_node*, const il_constant* constant,
                                       il_type* target, int reversed, conversion_info* info) {
  const il_type* s = skip_typerefs(source);
  const il_type* t = skip_typerefs(target);
  if (!s || !t) return 0;
  if (s->kind != tk_ptr_to_member) {
    // Any std::nullptr_t value is a null pointer constant.
    if (s->kind == tk_template_param || s->kind == tk_error || s->kind == tk_nullptr) return 1;
    if (constant && may_be_null_pointer_constant(constant)) {
      if (s->kind != tk_nullptr) info->pointer_to_void_or_null = 1;
      return 1;
    }
    return 0;
  }
  const il_type* cs = s->ptr_to_member.member_class;
  const il_type* ct = t->ptr_to_member.member_class;
  if (!classes_are_same(cs, ct) && !types_are_equivalent(cs, ct, 0)) {
    // Member pointers convert the opposite way to object pointers: int B::* goes to int D::* when
    // D derives from B, so the source's class is looked up as a base of the target's. With
    // reversed set, the cast from derived back to base is being tested and the roles swap.
    il_base_class* b = reversed ? find_base_class(cs, ct) : find_base_class(ct, cs);
    if (b) {
      info->base = b;
      info->member_pointer_direction = 1;
    } else if (!is_dependent_class_or_template_param(cs) && !is_dependent_class_or_template_param(ct)) {
      return 0;
    }
  }
  int added = 0;
  if (!routine_or_pointer_types_match(t->ptr_to_member.member_type, s->ptr_to_member.member_type, &added,
                                      reversed)) {
    // Inside a template definition a mismatch that involves a dependent type is let through,
    // because instantiation may still make the types agree.
    if (!(in_template_definition() && (is_dependent_type(s) || is_dependent_type(t)))) return 0;
  }
  if (added) info->qualification_added = 1;
  // A looser exception specification does not refuse the conversion; it is flagged so that the
  // caller can decide.
  if (is_routine_type(t->ptr_to_member.member_type) &&
      !exception_specs_allow(t->ptr_to_member.member_type, s->ptr_to_member.member_type))
    info->exception_spec_dropped = 1;
  return 1;
}

int handle_conversion_possible(il_type* source, il_type* target, int top_only, conversion_info* info) {
  clear_conversion_info(info);
  info->not_identity = 1;
  const il_type* s = skip_typerefs(source);
  const il_type* t = skip_typerefs(target);
  if (!s || !t) return 0;
  if (s->kind == tk_template_param) return 1;
  if (s->kind == tk_nullptr) {
    info->pointer_to_void_or_null = 1;
    return 1;
  }
  if (!is_handle_type(s) || !is_handle_type(t)) return 0;
  const il_type* cs = pointed_to_type(s);
  const il_type* ct = pointed_to_type(t);
  bool ok = false;
  // The same class on both sides is an identity unless the qualifiers of the two pointees differ.
  if (classes_are_same(cs, ct) || types_are_compatible(cs, ct, tcf_error_matches | tcf_ignore_qualifiers)) {
    ok = true;
    info->not_identity = qualifiers_for_language(cs) != qualifiers_for_language(ct);
  } else if (il_base_class* b = find_base_class(cs, ct)) {
    // An ambiguous base refuses the handle conversion outright, whereas
    // pointer_conversion_possible accepts the base and leaves the complaint to the conversion
    // itself.
    if (!(b->base_flags & bcf_ambiguous)) {
      info->base = b;
      ok = true;
    }
  } else if (in_template_definition() && (is_dependent_type(cs) || is_dependent_type(ct))) {
    ok = true;
  }
  if (!ok) return 0;
  // With top_only set the pointee's qualifiers are ignored, so neither a dropped const nor an
  // added one affects the answer.
  if (!top_only) {
    uint8_t qs = qualifiers_for_language(cs), qt = qualifiers_for_language(ct);
    if (drops_qualifiers(qt, qs)) return 0;
    if (qt & ~qs & tq_all) info->qualification_added = 1;
  }
  return 1;
}

int boxing_conversion_possible(il_type* source, il_type* target, conversion_info* info) {
  // Boxing needs the predeclared C++/CLI classes of the value types.
  (void)source;
  (void)target;
  (void)info;
  return 0;
}

// --- Pointer conversions -------------------------------------------------------------------

int pointer_conversion_possible(conversion_info* info, il_type* source, const il_expr_node* operand,
                                const il_constant* constant, il_type* target, int no_qualifier_check,
                                int strict, int m) {
  (void)operand;
  // The target must be a pointer, as its pointer members are read without a test, and info must
  // have been cleared by the caller. The number m is stored as the message wherever a mode lets
  // through something the strict rules would refuse.
  const il_type* s = skip_typerefs(source);
  const il_type* t = skip_typerefs(target);
  if (!s || !t) return 0;
  if (s->kind == tk_template_param) return 1;
  // Tested before the source's kind, so that a literal 0 converts without the message that other
  // integers get in the lenient modes.
  if (constant && may_be_null_pointer_constant(constant)) {
    // In C a null pointer constant that already has the target's pointer type is an ordinary
    // same-type conversion, so it is not flagged as coming from null.
    if (!cplusplus() && is_plain_pointer_type(s) &&
        (s == t || types_are_compatible(s, t, tcf_error_matches)))
      return 1;
    if (s->kind != tk_nullptr && (t->pointer.pointer_flags & (pf_interior_ptr | pf_pin_ptr))) return 0;
    info->pointer_to_void_or_null = 1;
    return 1;
  }
  if (s->kind == tk_nullptr) return 1;
  if (!is_plain_pointer_type(s) && !(s->kind == tk_pointer && is_pointer_type(s))) {
    // The lenient modes let an integer become a pointer with message m, but not when strict is
    // set. After this, an error type is the one non-pointer source still accepted, which avoids a
    // second message for the same mistake.
    if (lenient_c_modes() && s->kind == tk_integer && !strict) {
      info->message = m;
      return 1;
    }
    return s->kind == tk_error;
  }
  il_type* p = t->pointer.pointee;
  il_type* q = s->pointer.pointee;
  const il_type* sp = skip_typerefs(p);
  const il_type* sq = skip_typerefs(q);
  if (!sp || !sq) return 0;
  bool accepted = false;
  if (sp == sq || types_are_compatible(sp, sq, 0x13)) {
    accepted = true;
    if (sp->kind == tk_routine && !exception_specs_allow(const_cast<il_type*>(sp), const_cast<il_type*>(sq)))
      info->exception_spec_dropped = 1;
  } else {
    if (sp->kind == tk_void) {
      // C++ converts only pointers to objects to void*, while C takes any pointee but a function.
      // Function pointers get through in the lenient modes alone.
      bool object = cplusplus() ? is_object_type(sq) : sq->kind != tk_routine;
      if (object || (sq->kind == tk_routine && lenient_c_modes())) {
        info->pointer_to_void_or_null = 1;
        accepted = true;
      }
    } else if (!cplusplus() && sq->kind == tk_void && sp->kind != tk_routine) {
      // C: a pointer to void converts to any object pointer.
      accepted = true;
    } else if (is_narrow_char_type(sp) && is_narrow_char_type(sq)) {
      // Character pointers that differ only in signedness, such as char* and unsigned char*, are
      // accepted with message m, and in the lenient modes without one. Under strict they fall to
      // the tests below.
      if (!strict) {
        accepted = true;
        if (integer_kind_signed(sp->integer.int_kind) != integer_kind_signed(sq->integer.int_kind) &&
            !lenient_c_modes())
          info->message = m;
      }
    } else if (cplusplus() && is_class_type(sp) && is_class_type(sq)) {
      // An ambiguous or inaccessible base is reported by the conversion
      // itself.
      il_base_class* b = find_base_class(sq, sp);
      if (b) {
        info->base = b;
        accepted = true;
      }
    }
    if (!accepted) {
      // Last attempts for pointees that did not match. C++ gets the const-at-each-level walk over
      // the whole pointer types. C tries a change of qualifiers first, which needs no message,
      // then layout-compatible pointees and functions of the same calling convention, both with
      // message m.
      int added = 0, message = 0;
      if (cplusplus() && qualification_levels_compatible(target, source, &added, false, &message)) {
        accepted = true;
        if (added) info->qualification_added = 1;
        if (message && !info->message) info->message = message;
      } else if (!cplusplus() && !strict && is_qualification_conversion(target, source, 0, &added)) {
        accepted = true;
        if (added) info->qualification_added = 1;
      } else if (!cplusplus() && !strict && types_are_layout_compatible(sp, sq)) {
        accepted = true;
        info->message = m;
      } else if (!cplusplus() && sp->kind == tk_routine && sq->kind == tk_routine &&
                 routine_calling_conventions_match(sp, sq)) {
        accepted = true;
        info->message = m;
      }
    }
  }
  if (!accepted) return 0;
  // Up to here only the pointee types were judged; this second part judges the qualifiers directly
  // on the pointee. An accepted conversion can still be refused here for dropping one.
  if (!no_qualifier_check) {
    uint8_t qp = qualifiers_for_language(p);
    uint8_t qq = qualifiers_for_language(q);
    int ms_message = 0;
    // Must run before the comparison below: it moves __unaligned and __restrict to the target's
    // side, so they no longer look dropped. What it reports is only informative.
    if (type_modes.microsoft_mode) check_dropped_qualifiers(&qp, &ms_message, qq, p);
    if (ms_message && !info->message) {
      info->message = ms_message;
      info->message_is_informative = 1;
    }
    if (qp == qq || (cplusplus() && in_template_definition() && is_template_param_type(sp))) {
      // Equal qualifiers.
    } else if (drops_qualifiers(qp, qq)) {
      // True when const is the one qualifier lost, as for "abc" to char*. Losing volatile as well
      // does not qualify for the string literal exception.
      bool only_const = ((qq & ~qp) & tq_all) == tq_const;
      if (fe_settings.sw[opt_deprecated_string_conv] && is_string_operand(constant) && only_const) {
        // The flag is set in every mode that has the deprecated conversion on, but the message
        // needs C++11 or GNU C++ from gnu_version 40200. It is 2623 for narrow characters and 2624
        // for wide ones.
        info->deprecated_string = 1;
        if ((cplusplus() && fe_settings.std_version >= 201103) ||
            (type_modes.gnu_cpp_mode && fe_settings.gnu_version >= 40200))
          info->message = is_narrow_char_type(sp) ? 2623 : 2624;
      } else if (type_modes.microsoft_mode && cplusplus() && is_string_operand(constant) &&
                 sp->kind == tk_void) {
        info->pointer_to_void_or_null = 1;
        info->deprecated_string = 1;
      } else if (cpp11() && sp->kind == tk_void && sq->kind == tk_void) {
        // Two void pointers.
      } else if (!cplusplus() && (type_modes.microsoft_mode || type_modes.gnu_c_mode)) {
        // Microsoft C and GNU C let the qualifier go with message m. Other modes that get this far
        // refuse the conversion.
        info->message = m;
      } else {
        return 0;
      }
    } else {
      info->qualification_added = 1;
    }
  }
  // Applies when the target pointer is wider than the source, for instance 8 bytes against 4, and
  // no other message has been chosen.
  if (type_modes.microsoft_mode && !info->message && t->size > s->size &&
      !(s->pointer.pointer_size_flags & 0x0C) && !(t->pointer.pointer_size_flags & 0x08))
    info->message = 1732;
  return 1;
}

// --- The standard conversion -------------------------------------------------------------------

int constant_not_an_enumerator(const il_type* enumeration, const il_constant* constant) {
  // The enumeration must really be an enumeration type, as its enum members are read without a
  // test; the caller checks is_enum first. A null constant, a non-integer or a constant that
  // already has an enumeration type answers 0.
  const il_type* e = skip_typerefs(enumeration);
  if (!constant || constant->kind != ck_integer || is_enum(constant->type) || !e) return 0;
  // The link means different things for the two sorts of enumeration: a scope holding the
  // enumerators for a scoped one, the first enumerator itself for an unscoped one. Reading it
  // under the wrong flag would cast to the wrong structure.
  if (e->integer.enum_flags & ief_scoped_enum) {
    const auto* scope = static_cast<const il_scope*>(e->integer.enum_link);
    for (const il_constant* c = scope ? scope->constants : nullptr; c; c = c->next)
      if (c->kind == ck_integer && compare_integer_constants(c, constant) == 0) return 0;
    return scope != nullptr;
  }
  const auto* first = static_cast<const il_constant*>(e->integer.enum_link);
  for (const il_constant* c = first; c; c = c->next)
    if (c->kind == ck_integer && compare_integer_constants(c, constant) == 0) return 0;
  return 1;
}

int standard_conversion_possible(il_type* source, const il_expr_node* operand, const il_constant* constant,
                                 il_type* target, int m, int strict, conversion_info* info) {
  // Anything the caller had stored in info is lost here. The answer starts as 0 with not_identity
  // set, and the branches clear that flag when the two types turn out to be the same.
  clear_conversion_info(info);
  info->not_identity = 1;
  if (fe_settings.strict_mode && strict_error_severity >= ds_error) strict = 1;
  const il_type* s = skip_typerefs(source);
  const il_type* t = skip_typerefs(target);
  int answer = 0;
  if (!s || !t) return 0;
  if (t->type_flags & tf_incomplete) {
    answer = 0;
  } else if (is_bool_type(t)) {
    // The target is tested for bool before the arithmetic branch because bool is an integer type
    // as well, and pointers may convert to bool but not to other integers in C++. Scoped
    // enumerations have no implicit conversion to it.
    if (is_bool_type(s)) {
      info->not_identity = 0;
      answer = 1;
    } else if ((s->kind == tk_integer && !(s->integer.enum_flags & ief_scoped_enum)) ||
               is_floating_point_type(s)) {
      answer = 1;
    } else if (is_plain_pointer_type(s) || s->kind == tk_ptr_to_member || s->kind == tk_nullptr) {
      info->boolean = 1;
      answer = 1;
    }
  } else if (t->kind == tk_vector) {
    if (s == t || types_are_compatible(s, t, tcf_error_matches)) {
      info->not_identity = 0;
      answer = 1;
    } else if (s->kind == tk_vector) {
      answer = 0;
    } else if (is_arithmetic_type(s)) {
      answer = conversion_config.scalar_to_vector;
    } else if (s->kind == tk_vecreg) {
      il_type* dominant = nullptr;
      answer = vector_types_compatible(const_cast<il_type*>(s), const_cast<il_type*>(t), false, &dominant);
    }
  } else if (t->kind == tk_vecreg) {
    if (s == t) {
      info->not_identity = 0;
      answer = 1;
    } else if (s->kind == tk_vecreg || is_arithmetic_type(s)) {
      // A vecreg target takes any other vecreg or arithmetic source, while a vector target refuses
      // a different vector and takes scalars only if scalar_to_vector is on.
      answer = 1;
    } else if (s->kind == tk_vector) {
      il_type* dominant = nullptr;
      answer = vector_types_compatible(const_cast<il_type*>(s), const_cast<il_type*>(t), false, &dominant);
    }
  } else if (is_arithmetic_type(t)) {
    if (types_are_equivalent(s, t, 0)) {
      info->not_identity = 0;
      answer = 1;
    } else if (cplusplus() && is_enum(t)) {
      // In C++11 an integer to an unscoped enumeration is answered 1 with message 189, which is
      // not marked informative. An implicit conversion is therefore reported, and
      // cast_conversion_possible does not accept it on this answer but goes on to the inverse
      // test.
      if (cpp11() && s->kind == tk_integer && !(t->integer.enum_flags & ief_scoped_enum)) {
        info->message = 189;
        answer = 1;
      }
    } else if (!(s->kind == tk_integer && !(s->integer.enum_flags & ief_scoped_enum)) &&
               !is_floating_point_type(s)) {
      if (lenient_c_modes() && is_plain_pointer_type(s)) {
        info->message = m;
        answer = 1;
      } else if (s->kind == tk_vecreg) {
        answer = 1;
      }
    } else {
      answer = 1;
      // A loss is assumed from the types alone: fewer value bits in the target, or a floating
      // source going to a non-floating target. Int to float qualifies, since 24 mantissa digits
      // can't hold 32 bits.
      if (conversion_config.lossy_conversion_warnings && !operand &&
          (value_bits(t) < value_bits(s) || (is_floating_point_type(s) && !is_floating_point_type(t))))
        info->message = 2622;
      if (cplusplus()) {
        // A conversion is a promotion when the source's promoted type is exactly the target: short
        // to int is one, short to long is not.
        il_type* promoted = default_argument_promoted_type(const_cast<il_type*>(s));
        if (skip_typerefs(promoted) == t || types_are_equivalent(promoted, t, 0)) info->promotion = 1;
        // An unscoped enumeration with a fixed underlying type promotes to
        // that type too, and that promotion is the better one (as g++
        // ranks them; one over bool converts to bool).
        constexpr uint8_t wide_char = icf_wchar_t | icf_char16_t | icf_char32_t;
        if (s->kind == tk_integer && t->kind == tk_integer && (s->integer.enum_flags & ief_is_enum) &&
            (s->integer.enum_flags & ief_0x20) && !(s->integer.extra_flags & ief2_bool_base) &&
            !(t->integer.enum_flags & ief_is_enum) && !(t->integer.char_flags & icf_bool) &&
            ((t->integer.char_flags & wide_char) != 0) == ((s->integer.extra_flags & ief2_char_base) != 0) &&
            t->integer.int_kind == s->integer.int_kind) {
          info->promotion = 1;
          info->enum_to_underlying = 1;
        }
        if (fe_settings.sw[opt_microsoft_bugs] && s->kind == tk_integer && t->kind == tk_integer &&
            s->integer.int_kind == ik_long && t->integer.int_kind == ik_int)
          info->promotion = 1;
        bool s_complex = s->kind == tk_complex, t_complex = t->kind == tk_complex;
        if (type_modes.gnu_cpp_mode && s_complex != t_complex) {
          // GNU C++ refuses complex to real at any gnu_version, and real to complex before 40300.
          // From 40300 on, real to complex is accepted and flagged.
          if (fe_settings.gnu_version < 40300 || s_complex) {
            answer = 0;
          } else {
            info->real_to_complex = 1;
          }
        } else if (!info->message) {
          bool s_int = s->kind == tk_integer, t_int = t->kind == tk_integer;
          bool s_float = s->kind == tk_float && s->floating.fkind == fk_float;
          bool t_float = t->kind == tk_float && t->floating.fkind == fk_float;
          bool mixed = (s_int && t_float) || (s_float && t_int);
          // An integer constant zero converts to float without a message, as in float f = 0. An
          // enumeration operand keeps the message even when its value is zero.
          if (mixed && s_int && !(is_enum(s) || (!operand && !constant) || !is_integer_zero_constant(constant))) mixed = false;
          if (mixed) {
            // The caller's message number tells the context and picks the matching int/float
            // message; other contexts get none. From int to float it is only informative, from
            // float to int it is not.
            info->message = m == 168 ? 1771 : m == 1029 ? 1777 : m == 515 ? 1773 : 0;
            if (info->message && s_int) info->message_is_informative = 1;
          }
        }
      } else if (is_enum(t) && !types_are_equivalent(s, t, 0) && !is_enum(s)) {
        // C allows integers and enumerations to mix, so 189 is marked informative and the
        // conversion stands.
        info->message = 189;
        info->message_is_informative = 1;
      } else if (is_enum(t) && is_enum(s) && !types_are_equivalent(s, t, 0)) {
        info->message = 189;
        info->message_is_informative = 1;
      }
      if (answer && !cplusplus() && fe_settings.std_version >= 199901 && !info->message) {
        // In C99, mixing a real type with an imaginary one loses the whole value, hence message
        // 1062. A complex type on the other side is exempt, and so is a constant zero going to an
        // imaginary type, where nothing is lost.
        bool s_imag = s->kind == tk_imaginary, t_imag = t->kind == tk_imaginary;
        if ((s_imag && t->kind != tk_complex && !t_imag) ||
            (!s_imag && s->kind != tk_complex && t_imag && !is_integer_zero_constant(constant) &&
             !(constant && constant->kind == ck_float && constant->float_value.value == 0))) {
          info->message = 1062;
          info->message_is_informative = 1;
        }
      }
      // The value check is only recorded here. The constant and the enumeration are left in info
      // for the caller to report on.
      if (answer && is_enum(t) && constant && constant_not_an_enumerator(t, constant)) {
        info->enumerator_check_constant = constant;
        info->enumerator_check_type = t;
      }
    }
  } else if (is_plain_pointer_type(t) || (t->kind == tk_pointer && is_pointer_type(t))) {
    answer = pointer_conversion_possible(info, source, operand, constant, target, 0, strict, m);
    if (answer && types_are_equivalent(s, t, 0)) info->not_identity = 0;
  } else if (is_handle_type(t)) {
    if (type_modes.cli_mode) answer = handle_conversion_possible(source, target, 0, info);
  } else if (t->kind == tk_ptr_to_member) {
    answer = member_pointer_conversion_possible(source, operand, constant, target, 0, info);
    if (answer && types_are_equivalent(s, t, 0)) info->not_identity = 0;
  } else if (t->kind == tk_nullptr) {
    if (s->kind == tk_nullptr) {
      info->not_identity = 0;
      answer = 1;
    } else if (constant && may_be_null_pointer_constant(constant)) {
      answer = 1;
      if (is_integral_type(s)) info->pointer_to_void_or_null = 1;
    }
  } else if (t->kind == tk_template_param || t->kind == tk_error) {
    answer = 1;
  } else if (types_are_equivalent(s, t, 0)) {
    info->not_identity = 0;
    answer = 1;
  }
  // An erroneous or dependent source is accepted whatever the target, incomplete ones included:
  // the first has had its message already, and the second is settled at instantiation.
  if (!answer && (s->kind == tk_error || s->kind == tk_template_param)) answer = 1;
  // Microsoft modes note a 64-bit integer cut to a smaller one, such as an 8-byte to a 4-byte
  // integer, but only if no other message was chosen.
  if (answer && !info->message && type_modes.microsoft_mode && !operand && s->kind == tk_integer &&
      t->kind == tk_integer && s->size * TARG_CHAR_BIT == 64 && t->size < s->size) {
    info->message = 1388;
    info->message_is_informative = 1;
  }
  return answer;
}

// --- Narrowing ------------------------------------------------------------------------------

int check_narrowing_conversion(const il_constant* constant, il_type* source, il_type* target,
                               int* message) {
  *message = 0;
  const il_type* s = skip_typerefs(source);
  const il_type* t = skip_typerefs(target);
  if (!s || !t) return 0;
  // A constant that is still a template parameter has no value to test, so it is handled like a
  // non-constant operand. The messages follow that split: 2520 for a narrowing without a usable
  // value, 2521 for a value out of range, 2523 for one that does not survive the conversion
  // exactly.
  if (constant && constant->kind == ck_template_param) constant = nullptr;
  const bool s_float = is_floating_point_type(s);
  const bool t_float = is_floating_point_type(t);
  const bool s_integral = s->kind == tk_integer && !(s->integer.enum_flags & ief_scoped_enum);
  if (s_float && t->kind == tk_integer) {
    *message = 2520;
  } else if (s_float && t_float && s->kind == t->kind && t->floating.fkind < s->floating.fkind &&
             skip_typerefs(get_float_type(t->floating.fkind))->size < s->size) {
    // A constant may lose precision but must stay in range: 0.1 from double to float passes, while
    // 1e300 overflows and gets 2521. The result goes to a local, so the constant itself is not
    // changed.
    if (constant && constant->kind == ck_float) {
      int overflow = 0;
      floating_storage out{0};
      convert_floating_kind(&constant->float_value, s->floating.fkind, t->floating.fkind, &overflow, &out, nullptr);
      // GNU modes turn an overflow into infinity without reporting it; a
      // finite value that becomes infinite is out of range all the same.
      bool became_infinite = std::isfinite(load_floating_value(&constant->float_value, s->floating.fkind)) &&
                             std::isinf(load_floating_value(&out, t->floating.fkind));
      if (overflow || became_infinite) *message = 2521;
    } else {
      *message = 2520;
    }
  } else if (s_integral && t_float) {
    if (constant && constant->kind == ck_integer && t->kind != tk_imaginary) {
      il_constant c;
      init_constant(&c, ck_error);
      // Conversion works in place, so it runs on a copy and the caller's constant stays as it was.
      copy_constant(&c, constant);
      int not_constant = 0;
      constant_message msg;
      convert_constant(&c, target, 1, ccf_reporting_allowed, 0, &not_constant, &msg, nullptr);
      if (not_constant || msg.number || c.kind == ck_error) {
        *message = 2521;
      } else {
        // Converting back shows whether the value was held exactly. With an IEEE float 16777217
        // becomes 16777216, which differs from the original and gives 2523, while 16777216 comes
        // back unchanged.
        convert_constant(&c, source, 1, ccf_reporting_allowed, 0, &not_constant, &msg, nullptr);
        if (not_constant || c.kind != ck_integer || compare_integer_constants(&c, constant) != 0)
          *message = 2523;
      }
    } else {
      *message = 2520;
    }
  } else if (s->kind == tk_integer && t->kind == tk_integer && !is_bool_type(t)) {
    // A change of signedness at equal size counts too, because int to unsigned int can't keep -1.
    bool narrower = t->size < s->size ||
                    (t->size == s->size && integer_kind_signed(t->integer.int_kind) !=
                                               integer_kind_signed(s->integer.int_kind));
    if (narrower) {
      if (constant && constant->kind == ck_integer) {
        // A constant that fits is no narrowing: 100 to an 8-bit unsigned char passes, 300 gets
        // 2521.
        if (!constants_within_kind_range(constant, constant, t->integer.int_kind)) *message = 2521;
      } else {
        *message = 2520;
      }
    }
  }
  return *message != 0;
}

// --- Casts ----------------------------------------------------------------------------------

int inverse_standard_conversion_possible(il_type* target, il_type* source, conversion_info* info) {
  // The target comes first here, opposite to standard_conversion_possible. Both are il_type
  // pointers, so the compiler will not catch a swapped call.
  const il_type* t = skip_typerefs(target);
  const il_type* s = skip_typerefs(source);
  clear_conversion_info(info);
  info->not_identity = 1;
  if (!t || !s) return 0;
  if (cplusplus() && is_pointer_type(t) && is_pointer_type(s)) {
    const il_type* ct = skip_typerefs(t->pointer.pointee);
    const il_type* cs = skip_typerefs(s->pointer.pointee);
    if (is_class_type(ct) && is_class_type(cs)) {
      il_base_class* b = find_base_class(ct, cs);
      // Going from base to derived needs one fixed offset. A virtual base has none and an
      // ambiguous one has several candidates, so neither can be cast back.
      if (b && !(b->base_flags & (bcf_virtual | bcf_ambiguous))) {
        if (drops_qualifiers(qualifiers_for_language(t->pointer.pointee),
                             qualifiers_for_language(s->pointer.pointee)))
          return 0;
        info->base = b;
        return 1;
      }
    }
  }
  if (cplusplus() && t->kind == tk_ptr_to_member && s->kind == tk_ptr_to_member) {
    // For member pointers the inverse goes from int D::* to int B::*, so the target's class must
    // be a base of the source's.
    il_base_class* b = find_base_class(s->ptr_to_member.member_class, t->ptr_to_member.member_class);
    if (b && !base_is_virtual_or_inside_one(b)) {
      int added = 0;
      if (!routine_or_pointer_types_match(t->ptr_to_member.member_type, s->ptr_to_member.member_type,
                                          &added, true))
        return 0;
      info->base = b;
      return 1;
    }
  }
  // Source and target are swapped on purpose: the cast is allowed if the target would convert
  // implicitly to the source. This is how an int reaches an unscoped enumeration.
  if (is_arithmetic_type(t) || is_enum(t) || is_bool_type(t) || t->kind == tk_nullptr)
    return standard_conversion_possible(target, nullptr, nullptr, source, 0, 0, info);
  if (type_modes.cli_mode && is_handle_type(t) && is_handle_type(s))
    return handle_conversion_possible(target, source, 0, info);
  return 0;
}

int cast_conversion_possible(il_type* source, const il_expr_node* operand, il_type* target,
                             int context_message, int* message, int* informative) {
  *message = 0;
  *informative = 0;
  const il_type* s = skip_typerefs(source);
  const il_type* t = skip_typerefs(target);
  if (!s || !t) return 0;
  // Vectors of equal size are reinterpreted bit for bit, whatever their elements.
  if ((s->kind == tk_vector || s->kind == tk_vecreg) && (t->kind == tk_vector || t->kind == tk_vecreg) &&
      s->size == t->size)
    return 1;
  if (t->kind == tk_void) return 1;
  if (!(t->type_flags & tf_incomplete)) {
    conversion_info info;
    // A null pointer constant converts to pointers to members too.
    const il_constant* constant = operand && operand->kind == enk_constant ? operand->constant : nullptr;
    if (standard_conversion_possible(source, operand, constant, target, context_message ? context_message : 172,
                                     0, &info)) {
      // A message that is neither informative nor one of the two moved-qualifier notes means the
      // implicit conversion would be an error, so it does not settle the cast. For int to an
      // unscoped enumeration in C++11, 189 is passed over here and the inverse test below accepts
      // the cast with *message still 0.
      if (!info.message || info.message_is_informative || info.message == 1434 || info.message == 1869) {
        *message = info.message;
        *informative = info.message_is_informative;
        return 1;
      }
    }
  }
  if ((t->kind == tk_vector || t->kind == tk_vecreg) && is_arithmetic_type(s))
    return conversion_config.scalar_to_vector;
  if (cplusplus()) {
    conversion_info info;
    if (inverse_standard_conversion_possible(target, source, &info)) return 1;
  }
  return 0;
}

int pointer_integer_cast_check(il_type* target, il_type* source, int* message, int* is_warning) {
  *message = 0;
  *is_warning = 0;
  const il_type* t = skip_typerefs(target);
  const il_type* s = skip_typerefs(source);
  if (!t || !s) return 0;
  // Decides the cases no rule accepts: valid only if one side is an error or a template parameter
  // and the other is of a kind that could take part in such a cast. Two ordinary types get 0.
  auto fallback = [&]() {
    auto loose = [](const il_type* x) {
      return x->kind == tk_error || x->kind == tk_template_param;
    };
    auto other = [](const il_type* x) {
      return x->kind == tk_error || x->kind == tk_template_param || x->kind == tk_integer ||
             (x->kind == tk_pointer && !(x->pointer.pointer_flags & pf_reference)) ||
             x->kind == tk_ptr_to_member;
    };
    return (loose(t) && other(s)) || (loose(s) && other(t)) ? 1 : 0;
  };
  auto plain = [](const il_type* x) {
    return x->kind == tk_pointer && !(x->pointer.pointer_flags & (pf_reference | pf_handle));
  };
  int valid = 0;
  // An enumeration counts as an integer target here only in modes where enumerations count as
  // integral.
  bool integer_target = t->kind == tk_integer && (!is_enum(t) || type_modes.enums_count_as_integral);
  if (t->type_flags & tf_incomplete) {
    valid = fallback();
  } else if (((plain(s) && !(s->pointer.pointer_flags & pf_interior_ptr)) || s->kind == tk_nullptr) &&
             integer_target &&
             !(cplusplus() && !type_modes.microsoft_mode && !type_modes.gnu_cpp_mode && t->size < s->size)) {
    valid = 1;
    // An 8-byte pointer cast to a 4-byte integer gets warning 769, and to an 8-byte integer
    // warning 1390. A wider integer gets none. Strict C++ does not come here with a narrower
    // integer, as the condition above refuses it.
    if (t->size < s->size) {
      *message = 769;
      *is_warning = 1;
    } else if (t->size == s->size) {
      *message = 1390;
      *is_warning = 1;
    }
  } else if (s->kind == tk_integer &&
             ((plain(t) && !(t->pointer.pointer_flags & (pf_interior_ptr | pf_pin_ptr))) ||
              (cplusplus() && fe_settings.std_version >= 201103 && types_are_equivalent(s, t, 0)))) {
    valid = 1;
    if (plain(t) && t->size < s->size) *message = 1067;
  } else if (!(is_vector_or_vecreg_type(t) && is_vector_or_vecreg_type(s))) {
    if (plain(t) && plain(s)) {
      uint8_t special_t = t->pointer.pointer_flags & (pf_interior_ptr | pf_pin_ptr);
      uint8_t special_s = s->pointer.pointer_flags & (pf_interior_ptr | pf_pin_ptr);
      if (special_t || special_s) {
        // A tracked pointer may be cast only between two interior pointers or from a pinned one;
        // losing the tracking any other way is refused.
        valid = ((t->pointer.pointer_flags & pf_interior_ptr) && (s->pointer.pointer_flags & pf_interior_ptr)) ||
                (s->pointer.pointer_flags & pf_pin_ptr);
      } else {
        const il_type* pt = skip_typerefs(t->pointer.pointee);
        const il_type* ps = skip_typerefs(s->pointer.pointee);
        // True when exactly one side points to a function. Template parameters are left out
        // because they may still turn out to be either.
        bool func_data = pt && ps && pt->kind != tk_template_param && ps->kind != tk_template_param &&
                         ((pt->kind == tk_routine) != (ps->kind == tk_routine));
        // A function/data cast is refused in strict C when its severity is an error, or when the
        // target pointer is too small. Otherwise it is valid, and strict C with a lower severity
        // adds warning 1249.
        if (func_data && ((!cplusplus() && fe_settings.strict_mode && strict_error_severity >= ds_error) ||
                          t->size < s->size)) {
          valid = fallback();
        } else {
          valid = 1;
          if (func_data && !cplusplus() && fe_settings.strict_mode) {
            *message = 1249;
            *is_warning = strict_error_severity < ds_error;
          }
        }
      }
    } else if (is_handle_type(t)) {
      if (is_handle_type(s)) {
        valid = 1;
        if (s != t && !types_are_equivalent(s, t, 0)) *message = 2398;
      } else if ((plain(s) && type_modes.cx_mode) || s->kind == tk_nullptr) {
        valid = 1;
      } else {
        valid = fallback();
      }
    } else if (is_handle_type(s)) {
      valid = (t->kind == tk_pointer && (t->pointer.pointer_flags & pf_interior_ptr)) ||
              (type_modes.cx_mode && plain(t));
      if (!valid) valid = fallback();
    } else if (t->kind == tk_ptr_to_member && s->kind == tk_ptr_to_member &&
               is_routine_type(t->ptr_to_member.member_type) == is_routine_type(s->ptr_to_member.member_type)) {
      // Member pointers may be reinterpreted among themselves as long as both point to functions
      // or both to data.
      valid = 1;
    } else {
      valid = fallback();
    }
  } else {
    valid = t->size == s->size ? 1 : fallback();
  }
  // The aliasing warning has the lowest priority and never replaces a message set above. It waits
  // for instantiation in templates, where the pointees may be unknown.
  if (valid && !*message && plain(t) && plain(s) && !in_template_definition() &&
      cast_violates_strict_aliasing(t->pointer.pointee, s->pointer.pointee)) {
    *message = 1785;
    *is_warning = 1;
  }
  return valid;
}

int explicit_conversion_possible(il_type* source, const il_expr_node* operand, il_type* target,
                                 int* message, int* is_warning, bool address) {
  int informative = 0;
  *message = 0;
  *is_warning = 0;
  int valid = cast_conversion_possible(source, operand, target, 172, message, &informative);
  if (valid) {
    // The 64-bit truncation has its own number for an explicit cast.
    if (*message == 1388) *message = 1389;
    *is_warning = *message != 0;
  } else if (cplusplus()) {
    // These results are required by the two calls but not passed on; only whether one of them
    // succeeds matters here.
    int added = 0, ms = 0;
    il_base_class* base = nullptr;
    int direction = 0;
    valid = qualification_levels_compatible(target, source, &added, false, &ms) ||
            classes_related_by_pointers(source, &base, target, &direction);
  }
  // The check resets both outputs and makes its own aliasing test, so its answer is returned
  // directly and the test below is not repeated.
  if (!valid) return pointer_integer_cast_check(target, source, message, is_warning);
  const il_type* t = skip_typerefs(target);
  const il_type* s = skip_typerefs(source);
  if (!*message && is_plain_pointer_type(t) && is_plain_pointer_type(s) && !in_template_definition() &&
      cast_violates_strict_aliasing(t->pointer.pointee, s->pointer.pointee)) {
    *message = address ? 1786 : 1785;
    *is_warning = 1;
  }
  return valid;
}

// --- Strict aliasing ----------------------------------------------------------------------------

namespace {

// A class whose fields are all of one scalar type stands for that type.
const il_type* single_member_type(const il_type* t, int depth = 0) {
  t = skip_typerefs(t);
  // The depth limit stops the recursion on deeply nested or malformed classes; the type reached is
  // then returned as it is.
  if (!t || depth > 64) return t;
  // An array stands for its element type, so a class holding just float v[4] is treated as float.
  if (t->kind == tk_array) return single_member_type(array_innermost_element_type(t), depth + 1);
  if (!is_class_type(t)) return t;
  const il_type* common = nullptr;
  uint64_t expected = 0;
  for (const il_field* f = t->class_part.first_field; f; f = f->next) {
    const il_type* ft = single_member_type(f->type, depth + 1);
    if (!ft || is_class_type(ft)) return t;
    if (common && ft != common && !types_are_equivalent(ft, common, 0)) return t;
    // Struct fields must follow each other without a gap, starting at offset 0. For two 4-byte
    // ints at offsets 0 and 4, expected runs 0, 4, 8 and the class stands for int; any padding
    // makes the class stand for itself. Union fields overlap, so they are not checked.
    if (t->kind != tk_union) {
      if (f->byte_offset != expected) return t;
      expected = f->byte_offset + skip_typerefs(f->type)->size;
    }
    common = ft;
  }
  // A class with no fields has no common type and stands for itself.
  return common ? common : t;
}

// One pair of types that may alias, each given by its kind and sub-kind. Only the second sub-kind
// may be kAny; the first is compared exactly.
struct alias_row {
  type_kind k1;
  int s1;
  type_kind k2;
  int s2;
};
constexpr int kAny = -1;
// The caller tries each row in both directions, so a pair needs to be entered once. Equal kind and
// sub-kind are accepted before the table is searched and need no row.
const alias_row alias_table[] = {
    {tk_integer, ik_unsigned_short, tk_integer, ik_short},
    {tk_integer, ik_unsigned_int, tk_integer, ik_int},
    {tk_integer, ik_unsigned_long, tk_integer, ik_long},
    {tk_integer, ik_unsigned_long_long, tk_integer, ik_long_long},
    {tk_vector, vk_signed_char, tk_integer, kAny},
    {tk_vector, vk_signed_char, tk_float, kAny},
    {tk_vector, vk_signed_char, tk_vector, kAny},
    {tk_vector, vk_signed_char, tk_vecreg, kAny},
    {tk_vector, vk_unsigned_char, tk_integer, kAny},
    {tk_vector, vk_unsigned_char, tk_float, kAny},
    {tk_vector, vk_unsigned_char, tk_vector, kAny},
    {tk_vector, vk_unsigned_char, tk_vecreg, kAny},
    {tk_vecreg, vregk_signed_char, tk_integer, kAny},
    {tk_vecreg, vregk_signed_char, tk_float, kAny},
    {tk_vecreg, vregk_unsigned_char, tk_integer, kAny},
    {tk_vecreg, vregk_unsigned_char, tk_float, kAny},
    {tk_vector, vk_signed_short, tk_integer, ik_short},
    {tk_vector, vk_unsigned_short, tk_integer, ik_unsigned_short},
    {tk_vector, vk_signed_long, tk_integer, ik_int},
    {tk_vector, vk_unsigned_long, tk_integer, ik_unsigned_int},
    {tk_vector, vk_float, tk_float, fk_float},
    {tk_vector, vk_float, tk_float, fk_double},
    {tk_vecreg, vregk_signed_short, tk_integer, ik_short},
    {tk_vecreg, vregk_unsigned_short, tk_integer, ik_unsigned_short},
    {tk_vecreg, vregk_signed_long, tk_integer, ik_int},
    {tk_vecreg, vregk_unsigned_long, tk_integer, ik_unsigned_int},
    {tk_vecreg, vregk_float, tk_float, fk_float},
    {tk_vecreg, vregk_float, tk_float, fk_double},
};

// Meaningful only together with the type's kind, since each kind numbers its sub-kinds separately.
// Kinds without one give 0.
int sub_kind(const il_type* t) {
  switch (t->kind) {
    case tk_integer: return t->integer.int_kind;
    case tk_float:
    case tk_imaginary:
    case tk_complex: return t->floating.fkind;
    case tk_vector:
    case tk_vecreg: return t->vector.vkind;
    default: return 0;
  }
}

bool row_matches(const alias_row& r, const il_type* a, const il_type* b) {
  return r.k1 == a->kind && r.s1 == sub_kind(a) && r.k2 == b->kind && (r.s2 == kAny || r.s2 == sub_kind(b));
}

}  // namespace

int cast_violates_strict_aliasing(il_type* a_in, il_type* b_in) {
  const il_type* a = skip_typerefs(a_in);
  const il_type* b = skip_typerefs(b_in);
  if (!a || !b || a == b || types_are_equivalent(a, b, 0)) return 0;
  // An object may be accessed through a character type, and void says nothing about the access to
  // come, so neither breaks the aliasing rule.
  if (is_narrow_char_type(a) || is_narrow_char_type(b) || a->kind == tk_void || b->kind == tk_void) return 0;
  if (a->kind == tk_routine || b->kind == tk_routine) return 0;
  if (a->kind == tk_template_param || b->kind == tk_template_param) return 0;
  if (cplusplus() && is_class_type(a) && is_class_type(b) && classes_are_related(a, b)) return 0;
  // Done after the test for related classes, which needs the real class types. It lets a pointer
  // to struct { int a; int b; } be cast to int* without a warning, as both sides reduce to int.
  a = single_member_type(a);
  b = single_member_type(b);
  auto scalar = [](const il_type* t) {
    return t->kind == tk_integer || is_floating_point_type(t) || t->kind == tk_vector || t->kind == tk_vecreg;
  };
  // Whatever is not scalar by now, such as a class with mixed fields or a pointer, has already
  // failed the equivalence test, so it counts as a violation.
  if (!scalar(a) || !scalar(b)) return 1;
  if (a->kind == b->kind && sub_kind(a) == sub_kind(b)) return 0;
  for (const alias_row& r : alias_table)
    if (row_matches(r, a, b) || row_matches(r, b, a)) return 0;
  if (a->kind == tk_vector && b->kind == tk_vecreg && sub_kind(a) == sub_kind(b)) return 0;
  if (b->kind == tk_vector && a->kind == tk_vecreg && sub_kind(a) == sub_kind(b)) return 0;
  return 1;
}

// --- Vectors ------------------------------------------------------------------------------------

int vector_types_compatible(il_type* a, il_type* b, bool lenient, il_type** dominant) {
  // Both types must be vectors or vecregs, as neither is tested for null or kind. The operands'
  // own types stay in va and vb for the dominant result, while ra and rb are the plain vector
  // forms used for comparing.
  il_type* va = skip_typerefs(a);
  il_type* vb = skip_typerefs(b);
  il_type* ra = va->kind == tk_vecreg ? vecreg_to_vector_type(va) : va;
  il_type* rb = vb->kind == tk_vecreg ? vecreg_to_vector_type(vb) : vb;
  if (!ra || !rb) return 0;
  ra = vector_boolean_kind_representative(ra);
  rb = vector_boolean_kind_representative(rb);
  auto element_size = [](const il_type* v) {
    switch (v->vector.vkind) {
      case vk_signed_char: case vk_unsigned_char: case vk_boolean_char: return 1;
      case vk_signed_short: case vk_unsigned_short: case vk_boolean_short: case vk_pixel: return 2;
      default: return 4;
    }
  };
  // Without lenient the element kinds must be the same once boolean kinds are replaced by their
  // representative. With it, equal element size is enough, so signed and unsigned short match, but
  // float matches only float.
  int ok = ra->vector.vkind == rb->vector.vkind ||
           (lenient && ra->vector.vkind != vk_float && rb->vector.vkind != vk_float &&
            element_size(ra) == element_size(rb));
  if (dominant) {
    // The first difference decides: a vector wins over a vecreg, then float over integer, the
    // larger element over the smaller, unsigned over signed, and a on a tie. For signed short
    // against signed long elements, 2 bytes against 4, the long one wins. It is set even when the
    // answer is 0.
    il_type* d = va;
    if (va->kind != vb->kind) {
      d = va->kind == tk_vector ? va : vb;
    } else if ((ra->vector.vkind == vk_float) != (rb->vector.vkind == vk_float)) {
      d = ra->vector.vkind == vk_float ? va : vb;
    } else if (element_size(ra) != element_size(rb)) {
      d = element_size(ra) > element_size(rb) ? va : vb;
    } else {
      auto is_unsigned = [](const il_type* v) {
        return v->vector.vkind == vk_unsigned_char || v->vector.vkind == vk_unsigned_short ||
               v->vector.vkind == vk_unsigned_long;
      };
      d = is_unsigned(rb) && !is_unsigned(ra) ? vb : va;
    }
    *dominant = d;
  }
  return ok;
}
