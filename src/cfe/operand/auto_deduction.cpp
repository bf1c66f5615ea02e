#include "cfe/operand/auto_deduction.h"

#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_type_copies.h"
#include "cfe/il/il_types.h"
#include "cfe/operand/operand.h"
#include "cfe/types/types.h"

namespace {

constexpr std::uint8_t cv_mask = tq_const | tq_volatile;

std::uint8_t cv_of(const il_type* t) { return get_type_qualifiers(t, 0) & cv_mask; }

il_type* unqualified(il_type* t) { return skip_typerefs(t); }

// P against A, both below any top-level reference: the placeholder (with
// the qualifiers written on it) takes A less those qualifiers; a pointer
// matches a pointer, level by level.
bool match(il_type* p, il_type* a, il_type** value) {
  il_type* pu = unqualified(p);
  if (is_auto_placeholder_type(pu)) {
    std::uint8_t written = cv_of(p);
    std::uint8_t given = cv_of(a);
    // Qualifiers written beyond the argument's are added (const auto from
    // int); the placeholder keeps the argument's others.
    *value = make_qualified_type(unqualified(a), given & static_cast<std::uint8_t>(~written));
    return true;
  }
  il_type* au = unqualified(a);
  if (pu->kind == tk_pointer && !is_reference_type(pu)) {
    if (au->kind != tk_pointer || is_reference_type(au)) return false;
    // The pointee may gain qualifiers, never lose them.
    if (cv_of(au->pointer.pointee) & ~cv_of(pu->pointer.pointee)) {
      if (!is_auto_placeholder_type(unqualified(pu->pointer.pointee))) return false;
    }
    return match(pu->pointer.pointee, au->pointer.pointee, value);
  }
  return false;
}

// The declared type rebuilt with the placeholder replaced.
il_type* substitute(il_type* d, il_type* value) {
  il_type* du = unqualified(d);
  std::uint8_t q = cv_of(d);
  il_type* result = nullptr;
  if (is_auto_placeholder_type(du)) {
    result = value;
  } else if (du->kind == tk_pointer) {
    il_type* pointee = substitute(du->pointer.pointee, value);
    if (is_rvalue_reference_type(du))
      result = is_reference_type(pointee) ? pointee : make_rvalue_reference_type(pointee);
    else if (is_reference_type(du))
      result = make_reference_type(is_reference_type(pointee) ? pointed_to_type(pointee) : pointee);
    else
      result = make_pointer_type(pointee);
  } else {
    return d;
  }
  return q ? make_qualified_type(result, q) : result;
}

}  // namespace

bool deduce_auto_type(const operand* o, il_type* declared, il_type** placeholder_value, il_type** deduced) {
  il_type* a = o->type;
  if (!a || is_error_type(a)) return false;
  il_type* d = unqualified(declared);
  il_type* value = nullptr;
  if (is_reference_type(d)) {
    il_type* referent = d->pointer.pointee;
    if (is_rvalue_reference_type(d) && is_auto_placeholder_type(referent) && !cv_of(referent)) {
      // auto &&: an lvalue makes the placeholder an lvalue reference.
      bool lvalue = o->category == vc_function || operand_is_lvalue(o);
      value = lvalue ? make_reference_type(a) : unqualified(a);
      if (!lvalue) value = make_qualified_type(value, cv_of(a));
    } else if (!match(referent, a, &value)) {
      return false;
    }
  } else {
    // A value: arrays and functions decay, top-level qualifiers go.
    il_type* au = unqualified(a);
    if (au->kind == tk_array)
      a = make_pointer_type(au->array.element_type);
    else if (au->kind == tk_routine)
      a = make_pointer_type(a);
    else
      a = au;
    if (!match(declared, a, &value)) return false;
  }
  if (is_void_type(value) && !is_pointer_type(d)) return false;
  value = deduced_type_without_exception_specification(value);
  *placeholder_value = value;
  *deduced = substitute(declared, value);
  return true;
}
