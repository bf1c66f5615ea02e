#include "cfe/class/nested_instance_classes.h"
#include "cfe/template/template_args.h"

#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_types.h"
#include "cfe/lex/scanner.h"
#include "cfe/template/class_templates.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/types/const_convert.h"
#include "cfe/types/target_int.h"
#include "cfe/types/type_compare.h"
#include "cfe/types/types.h"

namespace {

il_template_arg* nth_argument(il_template_arg* args, int position) {
  il_template_arg* cursor = nullptr;
  int n = 0;
  for (il_template_arg* a = template_arg_iter_begin(&cursor, args); a; a = template_arg_iter_next(&cursor))
    if (n++ == position) return a;
  return nullptr;
}

// An address or member pointer argument takes no conversion but adding
// qualifiers to what it points to (no derived-to-base, no void*).
bool address_fits(const il_type* from, const il_type* to) {
  const il_type* a = nullptr;
  const il_type* b = nullptr;
  if ((is_pointer_type(from) && is_pointer_type(to)) || (is_lvalue_reference_type(from) && is_lvalue_reference_type(to))) {
    a = pointed_to_type(from);
    b = pointed_to_type(to);
  } else if (is_ptr_to_member_type(from) && is_ptr_to_member_type(to)) {
    if (!classes_are_same(ptr_to_member_class_type(from), ptr_to_member_class_type(to))) return false;
    a = ptr_to_member_member_type(from);
    b = ptr_to_member_member_type(to);
  } else {
    return false;
  }
  if (get_type_qualifiers(a, 0) & ~get_type_qualifiers(b, 0)) return false;
  return types_are_equivalent(skip_typerefs(a), skip_typerefs(b), 0) != 0;
}

}  // namespace

il_constant* convert_nontype_arg(const il_constant* c, il_type* target, const source_position* pos, bool report) {
  // The constant's own conversion lets enumerations and integers mix; a
  // template argument takes no such conversion from or to an enumeration.
  il_type* from = c->type ? skip_typerefs(c->type) : nullptr;
  il_type* to = skip_typerefs(target);
  // A pointer parameter (a parameter of type T with T a pointer) takes an
  // address or a null pointer, never an integer, not even 0.
  bool integer_for_pointer = from && to && (is_pointer_type(to) || is_ptr_to_member_type(to)) &&
                             (is_integral_type(from) || is_enum_type(from) || is_scoped_enum_type(from));
  // A std::nullptr_t parameter takes nullptr alone, not 0 nor a null pointer.
  bool not_nullptr = from && to && to->kind == tk_nullptr && from->kind != tk_nullptr && !is_template_param_type(from);
  bool bad_address = (c->kind == ck_address || c->kind == ck_ptr_to_member) && from && to &&
                     !is_template_param_type(to) && !address_fits(from, to);
  if (integer_for_pointer || not_nullptr || bad_address ||
      (from && to && (is_enum_type(to) || is_scoped_enum_type(from)) && !types_are_equivalent(from, to, 0))) {
    if (report) error_at_type_type(460, pos, c->type, target);
    return nullptr;
  }
  il_constant* converted = alloc_constant_in_file_scope(ck_error);
  copy_constant(converted, c);
  if (c->kind == ck_address && to && is_lvalue_reference_type(to)) {
    // The entity a reference parameter binds to: only its type changes.
    converted->type = target;
    return converted;
  }
  int not_constant = 0;
  convert_constant_simple(converted, target, 1, 0, &not_constant, pos);
  return converted->kind == ck_error ? nullptr : converted;
}

bool is_nontype_value(const il_constant* c) {
  return c->kind == ck_integer || c->kind == ck_address || c->kind == ck_ptr_to_member;
}

bool same_nontype_value(const il_constant* x, const il_constant* y) {
  if (x->kind != y->kind) return false;
  if (x->kind == ck_integer) return compare_integer_constants(x, y) == 0;
  if (x->kind == ck_address)
    return x->address.base_kind == y->address.base_kind && x->address.base == y->address.base &&
           x->address.offset == y->address.offset;
  if (x->kind == ck_ptr_to_member)
    return (x->ptr_to_member_flags & 2) == (y->ptr_to_member_flags & 2) && x->ptr_to_member.member == y->ptr_to_member.member;
  return false;
}

il_constant* template_arg_for_param(const il_constant* c, il_template_arg* args) {
  il_template_arg* a = nth_argument(args, c->template_param.value16);
  return a && a->arg_kind == tak_nontype ? static_cast<il_constant*>(a->value) : nullptr;
}

il_type* substitute_template_type(il_type* type, il_template_arg* args) {
  if (!type) return type;
  if (type->kind == tk_template_param) {
    il_template_param_type_supplement* s = type->template_param.param_supplement;
    il_template_arg* a = s && s->index >= 0 ? nth_argument(args, s->index) : nullptr;
    return a && a->arg_kind == tak_type ? static_cast<il_type*>(a->value) : type;
  }
  if (type->kind == tk_typeref && !type->header.name) {
    il_type* inner = substitute_template_type(type->typeref.referenced_type, args);
    if (inner == type->typeref.referenced_type) return type;
    return make_qualified_type(inner, type->typeref.qualifiers);
  }
  if (type->kind == tk_pointer && !(type->pointer.pointer_flags & pf_reference)) {
    il_type* inner = substitute_template_type(type->pointer.pointee, args);
    return inner == type->pointer.pointee ? type : make_pointer_type(inner);
  }
  return type;
}

void complete_asked_class(il_type* type, bool needed) {
  if (needed) {
    complete_class_for_use(type);
    return;
  }
  if (!type || !(type->type_flags & tf_incomplete)) return;
  class_instance* inst = class_instance_of(type);
  // An instance being read (a name in its body asks for its bases) has
  // read its bases already; its arguments are not made for it ("rebind<
  // Leaf<C>>::other" read while Leaf<C>'s own bases are).
  if (inst && inst->instantiating) return;
  // Made at the use that asks: its messages and its first use name it.
  if (inst && !instance_waits_for_arguments(inst)) instantiate_class_instance(inst, &current_token.position);
  // A member class of an instance kept until used, as the instance.
  if (!inst) make_nested_instance_class(type);
}

void complete_class_for_use(il_type* type) {
  if (!type || !(type->type_flags & tf_incomplete)) return;
  if (class_instance* inst = class_instance_of(type)) instantiate_class_instance(inst, &current_token.position);
  else make_nested_instance_class(type);
}
