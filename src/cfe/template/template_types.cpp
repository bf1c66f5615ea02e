#include "cfe/template/template_types.h"

#include <algorithm>

#include "cfe/expr/member_access.h"
#include "cfe/class/deferred_members.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/expr_queries.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_type_copies.h"
#include "cfe/il/il_types.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/decl/function_declarators.h"
#include "cfe/operand/operand.h"
#include "cfe/template/class_templates.h"
#include "cfe/template/deferred_expressions.h"
#include "cfe/template/dependent_names.h"
#include "cfe/template/function_templates.h"
#include "cfe/template/template_args.h"
#include "cfe/types/const_convert.h"
#include "cfe/types/target_desc.h"
#include "cfe/types/target_int.h"
#include "cfe/types/type_compare.h"
#include "cfe/types/type_walk.h"
#include "com/driver/not_built.h"
#include "cfe/types/type_sizes.h"
#include "cfe/types/types.h"

namespace {

// Deep enough for any type a declaration can write; deeper ones are not
// deduced or substituted.
constexpr int max_type_depth = 256;

il_type* strip_qualifiers(il_type* t, std::uint8_t drop) {
  std::uint8_t q = get_type_qualifiers(t, 0);
  if (!(q & drop)) return t;
  return make_qualified_type(skip_typerefs(t), static_cast<std::uint8_t>(q & ~drop));
}

// The position (0-based) of the non-type parameter an array bound names
// by itself, -2 for a bound computed from parameters, -1 for none.
int bound_param_position(const il_type* t) {
  if (t->kind != tk_array || !(t->array.bound_flags & abf_constant_bound)) return -1;
  const il_constant* c = t->array.bound_constant_ref;
  if (!c || c->kind != ck_template_param) return -1;
  if (c->template_param.form != 0) return -2;
  if (c->template_param.word16 != 1 || c->template_param.value16 == 0) return -1;
  return c->template_param.value16 - 1;
}

// The parameter position (0-based) of a non-type argument that is a
// parameter of the template, or -1.
int nontype_param_position(const il_template_arg* a) {
  if (a->arg_kind != tak_nontype) return -1;
  auto* c = static_cast<const il_constant*>(a->value);
  if (!c || c->kind != ck_template_param || c->template_param.form != 0 || c->template_param.word16 != 1 ||
      c->template_param.value16 == 0)
    return -1;
  return c->template_param.value16 - 1;
}

// While set, uses_param answers for the contexts deduction reads: a
// decltype, a computed bound or a dependent name deduces nothing.
bool deduced_uses_only = false;
// An alias template's type is being substituted: a default the type's
// class template instances computed from the alias's parameters is made
// again for the arguments (only there: elsewhere such an instance stays
// as it is, and its defaults are made when it is instantiated).
bool refill_defaults = false;
// Partial ordering: a non-deduced context takes no part at all (deduction
// from a call checks it once the parameters are put in).
bool ordering = false;

// Whether the type names the parameter at the position (any: -1).
bool uses_param(const il_type* t, int position, int depth) {
  if (!t || depth > max_type_depth) return false;
  switch (t->kind) {
    case tk_template_param: {
      if (is_deferred_decltype(t)) return !deduced_uses_only && deferred_decltype_names_param(t, position);
      if (deduced_uses_only && dependent_name_of(t)) return false;
      if (const dependent_name* n = dependent_name_of(t)) {
        if (uses_param(n->scope, position, depth + 1)) return true;
        for (const il_template_arg* a = n->args; a; a = a->next) {
          if (a->arg_kind == tak_type && uses_param(static_cast<const il_type*>(a->value), position, depth + 1))
            return true;
          int i = nontype_param_position(a);
          if (i >= 0 && (position < 0 || i == position)) return true;
        }
        return false;
      }
      int i = template_param_position(t);
      return i >= 0 && (position < 0 || i == position);
    }
    case tk_typeref: return uses_param(t->typeref.referenced_type, position, depth + 1);
    case tk_pointer: return uses_param(t->pointer.pointee, position, depth + 1);
    case tk_ptr_to_member:
      return uses_param(t->ptr_to_member.member_class, position, depth + 1) ||
             uses_param(t->ptr_to_member.member_type, position, depth + 1);
    case tk_array: {
      int bound = bound_param_position(t);
      if (bound == -2 && is_deferred_bound(t->array.bound_constant_ref)) {
        if (!deduced_uses_only && deferred_bound_names_param(t->array.bound_constant_ref, position)) return true;
      } else if (bound == -2 || (bound >= 0 && (position < 0 || bound == position))) {
        return true;
      }
      return uses_param(t->array.element_type, position, depth + 1);
    }
    case tk_routine: {
      if (uses_param(t->routine.return_type, position, depth + 1)) return true;
      for (il_param_type* p = t->routine.routine_supplement->first_param; p; p = p->next)
        if (uses_param(p->type, position, depth + 1)) return true;
      return false;
    }
    case tk_class:
    case tk_struct:
    case tk_union: {
      const class_instance* inst = class_instance_of(t);
      if (!inst || !inst->dependent) return false;
      // "C<int>" over a template template parameter C.
      int own = inst->tmpl->param_position - 1;
      if (own >= 0 && (position < 0 || own == position)) return true;
      for (const il_template_arg* a = inst->args; a; a = a->next) {
        if (a->arg_kind == tak_type && uses_param(static_cast<const il_type*>(a->value), position, depth + 1))
          return true;
        if (int i = a->arg_kind == tak_template ? template_param_of(a->value) : -1; i >= 0 && (position < 0 || i == position))
          return true;
        int i = nontype_param_position(a);
        if (i >= 0 && (position < 0 || i == position)) return true;
        if (a->arg_kind == tak_nontype && !deduced_uses_only &&
            deferred_bound_names_param(static_cast<const il_constant*>(a->value), position))
          return true;
      }
      return false;
    }
    default: return false;
  }
}

bool uses_params(const il_type* t, int depth) { return uses_param(t, -1, depth); }

bool names_pack(const il_type* t, int depth) {
  if (!t || depth > max_type_depth) return false;
  switch (t->kind) {
    case tk_template_param: {
      // "typename decay<A>::type" names the packs of its class.
      if (const dependent_name* n = dependent_name_of(t)) {
        if (names_pack(n->scope, depth + 1)) return true;
        for (const il_template_arg* a = n->args; a; a = a->next)
          if (a->arg_kind == tak_type && !(a->flags & taf_pack_expansion) &&
              names_pack(static_cast<const il_type*>(a->value), depth + 1))
            return true;
        return false;
      }
      return t->template_param.param_kind == 0 && t->template_param.param_supplement &&
             (t->template_param.param_supplement->word & tpw_pack);
    }
    case tk_typeref: return names_pack(t->typeref.referenced_type, depth + 1);
    case tk_pointer: return names_pack(t->pointer.pointee, depth + 1);
    case tk_array: return names_pack(t->array.element_type, depth + 1);
    case tk_routine: {
      if (names_pack(t->routine.return_type, depth + 1)) return true;
      for (il_param_type* p = t->routine.routine_supplement->first_param; p; p = p->next)
        if (names_pack(p->type, depth + 1)) return true;
      return false;
    }
    case tk_class:
    case tk_struct:
    case tk_union: {
      // An expansion inside the arguments expands its own packs.
      const class_instance* inst = class_instance_of(t);
      if (!inst || !inst->dependent) return false;
      if (inst->tmpl->param_pack) return true;  // "C<T>" over a pack of templates
      for (const il_template_arg* a = inst->args; a; a = a->next)
        if (a->arg_kind == tak_type && !(a->flags & taf_pack_expansion) &&
            names_pack(static_cast<const il_type*>(a->value), depth + 1))
          return true;
      return false;
    }
    default: return false;
  }
}

// The message for the last substitution that made no valid type (0: none
// known).
int failure_message;
// The dependent name whose class has no such member type, and the class.
const dependent_name* missing_member;
il_type* missing_member_scope;

il_type* fail(int message) {
  failure_message = message;
  return nullptr;
}

il_type* substitute(il_type* t, const template_bindings* b, int depth);

// Whether a parameter's default is read for each instance.
bool has_deferred_default_argument(const il_type* routine_type) {
  for (const il_param_type* p = routine_type->routine.routine_supplement->first_param; p; p = p->next)
    if ((p->param_flags[0] & ptf_has_default_arg) && is_deferred_default_argument(p->default_arg)) return true;
  return false;
}

// The integer constant a default argument is, through its conversion to
// the parameter's (dependent) type: null for any other default.
const il_constant* integer_default(const il_expr_node* d) {
  if (d && d->kind == enk_operation && d->operation.op == eok_cast) d = d->operation.operands;
  if (!d || d->kind != enk_constant || !d->constant || d->constant->kind != ck_integer) return nullptr;
  return d->constant;
}

// An integer default argument converted to an instance's arithmetic
// parameter type (a value the type changes is its value there, as for any
// implicit conversion); null when it does not convert.
il_expr_node* converted_default_constant(const il_constant* value, il_type* type) {
  il_constant* c = alloc_constant_in_file_scope(ck_error);
  copy_constant(c, value);
  int not_constant = 0;
  constant_message message;
  convert_constant(c, type, 1, 0, 0, &not_constant, &message, nullptr);
  if (not_constant || (message.number && message.severity > 4) || c->kind == ck_error) return nullptr;
  return make_constant_node(c);
}

// A member of a dependent class: the class made from the arguments, then
// its member type.
// A template argument's value with the bound parameters' arguments put
// in: a type substituted, a non-type parameter replaced by its value
// (null when the binding has none), anything else as it is.
void* substituted_arg_value(const il_template_arg* a, const template_bindings* b, int depth) {
  if (a->arg_kind == tak_type) return substitute(static_cast<il_type*>(a->value), b, depth + 1);
  if (int i = nontype_param_position(a); i >= 0) return i < b->header->count ? b->values[i] : nullptr;
  if (int i = a->arg_kind == tak_template ? template_param_of(a->value) : -1; i >= 0)
    return i < b->header->count && b->templates ? b->templates[i] : nullptr;
  if (a->arg_kind == tak_nontype && is_deferred_bound(static_cast<const il_constant*>(a->value)))
    return deferred_bound_for_bindings(static_cast<il_constant*>(a->value), b);  // null: invalid for them
  return a->value;
}

il_type* substitute_dependent_name(const dependent_name* n, const template_bindings* b, int depth) {
  il_type* scope = substitute(n->scope, b, depth + 1);
  if (!scope) return nullptr;
  il_template_arg* head = nullptr;
  il_template_arg** tail = &head;
  for (const il_template_arg* a = n->args; a; a = a->next) {
    il_template_arg* c = make_template_arg(a->arg_kind);
    c->flags = a->flags;
    c->value = substituted_arg_value(a, b, depth);
    if (!c->value) return nullptr;
    *tail = c;
    tail = &c->next;
  }
  // Arguments that are another template's parameters leave it dependent.
  bool still_dependent = uses_params(scope, 0) || dependent_name_of(scope);
  for (const il_template_arg* a = head; a && !still_dependent; a = a->next)
    still_dependent = (a->arg_kind == tak_type && uses_params(static_cast<il_type*>(a->value), 0)) ||
                      nontype_param_position(a) >= 0;
  if (still_dependent) return remake_dependent_name(n, scope, head);
  il_type* t = resolve_dependent_name(n, scope, head);
  if (!t) {
    missing_member = n;
    missing_member_scope = scope;
  }
  return t;
}

// The pattern substituted once per element of the packs it names, in
// order; false when they are unbound or differ in length.
bool substitute_per_element(il_type* pattern, const template_bindings* b, int depth, std::vector<il_type*>* out) {
  std::vector<int> used = packs_used_by(pattern, b->header);
  if (used.empty() || !b->packs) return false;
  std::size_t count = b->packs[used[0]].elements.size();
  for (int i : used)
    if (!b->packs[i].bound || b->packs[i].elements.size() != count) return false;
  const int n = b->header->count;
  std::vector<il_type*> types(b->types, b->types + n);
  std::vector<il_constant*> values(b->values, b->values + n);
  std::vector<il_template*> templates(static_cast<std::size_t>(n) + 1, nullptr);
  if (b->templates) std::copy(b->templates, b->templates + n, templates.begin());
  template_bindings element{b->header, types.data(), values.data(), b->packs, templates.data()};
  for (std::size_t e = 0; e < count; ++e) {
    for (int i : used) {
      void* v = b->packs[i].elements[e];
      if (b->header->params[i].kind == tpk_template) templates[i] = static_cast<il_template*>(v);
      else if (b->header->params[i].kind == tpk_type) types[i] = static_cast<il_type*>(v);
      else values[i] = static_cast<il_constant*>(v);
    }
    il_type* t = substitute(pattern, &element, depth + 1);
    if (!t) return false;
    out->push_back(t);
  }
  return true;
}

// Whether a "throw(...)" list names the parameters ("throw(T)",
// "throw(T...)"); deduction never looks at it.
bool throw_list_uses_params(const il_exception_specification* e) {
  if (!e || (e->flags & 0x11)) return false;
  for (auto* t = static_cast<const il_exception_specification_type*>(e->operand); t; t = t->next)
    if (uses_params(t->type, 0)) return true;
  return false;
}

// The instance's exception specification: "noexcept" as the template
// has it, a "throw" list with its types substituted.
bool copy_exception_specification(const il_routine_type_supplement* from, il_routine_type_supplement* to,
                                  const template_bindings* b, int depth) {
  const il_exception_specification* e = from->exception_specification;
  if (!e) return true;
  // A member template of a class template instance over the class's
  // parameters only: its condition is read for its first instance.
  read_kept_member_noexcept(e);
  il_exception_specification* c = make_exception_specification();
  c->flags = e->flags;
  c->operand = nullptr;
  token_cache* deferred = nullptr;
  // A member's condition may name "this".
  const il_routine_type_supplement* outside = swap_declarator_member(to);
  const bool read = noexcept_condition_for_instance(e, b, c, &deferred);
  swap_declarator_member(outside);
  if (read) {
    if (deferred) keep_deferred_noexcept_condition(c, deferred);
    to->exception_specification = c;
    return true;
  }
  if (!(e->flags & 0x11)) {
    auto** tail = reinterpret_cast<il_exception_specification_type**>(&c->operand);
    for (auto* t = static_cast<const il_exception_specification_type*>(e->operand); t; t = t->next) {
      std::vector<il_type*> types;
      if (t->flags & esf_pack_expansion) {
        if (!substitute_per_element(t->type, b, depth, &types)) return false;
      } else {
        il_type* st = substitute(t->type, b, depth + 1);
        if (!st) return false;
        types.push_back(st);
      }
      for (il_type* st : types) {
        il_exception_specification_type* n = make_exception_specification_type();
        n->type = (t->flags & esf_pack_expansion) ? adjust_parameter_type(st) : st;
        n->flags = t->flags & static_cast<uint16_t>(~esf_pack_expansion);
        *tail = n;
        tail = &n->next;
      }
    }
    // Expansions of empty packs only ("throw(T...)" with no T): g++ takes
    // the instance to allow anything, not as "throw()".
    if (e->operand && !c->operand) c->flags |= 0x10;
  } else {
    c->operand = e->operand;
  }
  to->exception_specification = c;
  return true;
}

// The parameters a function parameter pack stands for, appended to the
// routine type r.
bool expand_pack_parameter(il_type* r, const il_param_type* p, const template_bindings* b, int depth,
                           std::uint32_t* ordinal) {
  std::vector<il_type*> types;
  if (!substitute_per_element(p->type, b, depth, &types)) return false;
  for (il_type* pt : types) {
    il_param_type* np = make_param_type_at(pt, null_source_position);
    np->ordinal = ++*ordinal;
    append_param_type(r, np);
  }
  return true;
}

il_type* substitute(il_type* t, const template_bindings* b, int depth) {
  if (!t || depth > max_type_depth) return nullptr;
  switch (t->kind) {
    case tk_template_param: {
      if (const dependent_name* n = dependent_name_of(t)) return substitute_dependent_name(n, b, depth);
      if (is_deferred_decltype(t)) {
        il_type* r = deferred_decltype_for_bindings(t, b);
        return r ? r : fail(0);
      }
      int i = template_param_position(t);
      if (i < 0) return t;
      return i < b->header->count ? bound_type_param(b->types[i]) : nullptr;
    }
    case tk_typeref: {
      if (!uses_params(t, 0)) return t;
      il_type* inner = substitute(t->typeref.referenced_type, b, depth + 1);
      if (!inner) return nullptr;
      // A qualified use keeps its qualifiers; a named one becomes its value;
      // an alias template's use stays one.
      std::uint8_t q = t->header.name ? 0 : t->typeref.qualifiers;
      if (const char* alias = t->typeref.alias_template_name)
        return alias_use_layer(inner, alias, t->header.position, t->header.parent_scope);
      return q ? make_qualified_type(inner, static_cast<std::uint8_t>(q | get_type_qualifiers(inner, 0))) : inner;
    }
    case tk_pointer: {
      if (!uses_params(t, 0)) return t;
      il_type* inner = substitute(t->pointer.pointee, b, depth + 1);
      if (!inner) return nullptr;
      if (t->pointer.pointer_flags & pf_reference) {
        // A reference to a reference collapses to the inner kind (an rvalue
        // reference only when both are).
        il_type* inner_base = skip_typerefs(inner);
        if (is_reference_type(inner_base))
          return is_rvalue_reference_type(t) && is_rvalue_reference_type(inner_base) ? inner_base
                 : is_rvalue_reference_type(inner_base) ? make_reference_type(inner_base->pointer.pointee)
                                                        : inner_base;
        if (is_void_type(inner)) return fail(251);  // reference to void
        return is_rvalue_reference_type(t) ? make_rvalue_reference_type(inner) : make_reference_type(inner);
      }
      if (is_reference_type(skip_typerefs(inner))) return fail(249);  // pointer to reference
      return make_pointer_type(inner, t->pointer.pointer_size_flags);
    }
    case tk_ptr_to_member: {
      if (!uses_params(t, 0)) return t;
      il_type* cls = substitute(t->ptr_to_member.member_class, b, depth + 1);
      il_type* member = substitute(t->ptr_to_member.member_type, b, depth + 1);
      if (!cls || !member) return nullptr;
      // Between two partial specializations' patterns the class may be a
      // parameter of the other one ("R (C::*)(A...)" read as "R C::*").
      if (!is_class_type(skip_typerefs(cls)) && !is_template_param_type(skip_typerefs(cls)))
        return fail(1919);  // not a class
      return is_routine_type(member) ? make_ptr_to_member_function_type(skip_typerefs(cls), member)
                                     : make_ptr_to_member_type(member, skip_typerefs(cls));
    }
    case tk_routine: {
      // "noexcept(sizeof(T) == 1)" or "int n = sizeof(T)" over nothing
      // else: each instance reads it.
      if (!uses_params(t, 0) && !noexcept_condition_is_deferred(t->routine.routine_supplement->exception_specification) &&
          !throw_list_uses_params(t->routine.routine_supplement->exception_specification) &&
          !has_deferred_default_argument(t))
        return t;
      il_routine_type_supplement* from = t->routine.routine_supplement;
      // A member's result may name "this" (decltype(this->m * s)).
      const il_routine_type_supplement* outside = from->this_class ? swap_declarator_member(from) : nullptr;
      il_type* ret = substitute(t->routine.return_type, b, depth + 1);
      if (from->this_class) swap_declarator_member(outside);
      if (!ret) return nullptr;
      il_type* r = make_routine_type(ret);
      il_routine_type_supplement* to = r->routine.routine_supplement;
      std::uint32_t ordinal = 0;
      for (il_param_type* p = from->first_param; p; p = p->next) {
        if (p->param_flags[0] & ptf0_is_pack) {
          // One parameter per element of the packs the pattern names.
          if (!expand_pack_parameter(r, p, b, depth, &ordinal)) return nullptr;
          continue;
        }
        il_type* pt = substitute(p->type, b, depth + 1);
        if (!pt) return nullptr;
        // An array or function a parameter ("T", "typename T::A",
        // "decltype(o.a)") stands for is a pointer parameter, as written.
        if (is_template_param_type(skip_typerefs(p->type))) pt = adjust_parameter_type(pt);
        il_param_type* np = make_param_type_at(pt, null_source_position);
        np->name = p->name;
        np->ordinal = ++ordinal;
        if (p->param_flags[0] & ptf_has_default_arg) {
          il_expr_node* d = p->default_arg;
          if (is_deferred_default_argument(d)) {
            d = deferred_default_for_bindings(d, b);
          } else if (uses_params(p->type, 0) && d && d->kind == enk_constant && d->constant &&
              d->constant->kind == ck_integer && d->constant->integer_value.bits == 0 &&
              is_pointer_type(skip_typerefs(pt))) {
            // "X* = 0" (the usual form after a decltype): the null pointer of the instance's type.
            il_constant* c = alloc_constant_in_file_scope(ck_error);
            set_zero_value_constant(pt, c);
            d = make_constant_node(c);
          } else if (const il_constant* value = uses_params(p->type, 0) ? integer_default(d) : nullptr;
                     value && is_arithmetic_type(skip_typerefs(pt)) && (d = converted_default_constant(value, pt))) {
            // "difference_type n = 1" (std::next): the value in the instance's type.
          } else if (uses_params(p->type, 0) || (d && scan_expr_cpp_hooks(d))) {
            // A default that the arguments would change cannot be shared.
            subsystem_not_available("default arguments that depend on template parameters");
          }
          np->param_flags[0] = static_cast<std::uint8_t>(np->param_flags[0] | ptf_has_default_arg);
          np->default_arg = d;
        }
        append_param_type(r, np);
      }
      to->routine_type_flags = from->routine_type_flags;
      to->routine_type_flags_2 = from->routine_type_flags_2;
      to->convention_byte = from->convention_byte;
      to->calling_convention = from->calling_convention;
      to->byte = from->byte;
      // A member template's instance is a member of the same class.
      to->member_qualifiers = from->member_qualifiers;
      to->this_class = from->this_class;
      if (!copy_exception_specification(from, to, b, depth)) return nullptr;
      return r;
    }
    case tk_array: {
      if (!uses_params(t, 0)) return t;
      il_type* e = substitute(t->array.element_type, b, depth + 1);
      if (!e) return nullptr;
      if (is_reference_type(skip_typerefs(e))) return fail(252);
      if (is_void_type(e)) return fail(90);
      il_type* a = make_type(tk_array);
      a->array = t->array;
      a->array.element_type = e;
      int bound = bound_param_position(t);
      if (bound == -2 && is_deferred_bound(t->array.bound_constant_ref)) {
        il_constant* value = deferred_bound_for_bindings(t->array.bound_constant_ref, b);
        if (!value) return fail(0);
        if (value != t->array.bound_constant_ref) {
          // A bound of zero or less makes no array (the deduction fails).
          if (constant_is_signed(value) && value->integer_value.sign_bit()) return fail(95);
          if (value->integer_value.bits == 0) return fail(95);
          a->array.bound_flags = 0;
          a->array.bound_constant_ref = nullptr;
          a->array.element_count = value->integer_value.bits;
        }
      } else if (bound == -2) {
        return nullptr;  // other computed bounds are not substituted yet
      } else if (bound >= 0) {
        il_constant* value = bound < b->header->count ? b->values[bound] : nullptr;
        if (value && value->kind == ck_template_param && value->template_param.form == 0) {
          // Another pattern's parameter (partial ordering: "T[N]" read over
          // "char[M]"): the array keeps it as its bound.
          a->array.bound_constant_ref = value;
        } else {
          if (!value || value->kind != ck_integer) return nullptr;
          // A bound of zero or less makes no array (the deduction fails).
          if (constant_is_signed(value) && value->integer_value.sign_bit()) return fail(95);
          if (value->integer_value.bits == 0) return fail(95);
          a->array.bound_flags = 0;
          a->array.bound_constant_ref = nullptr;
          a->array.element_count = value->integer_value.bits;
        }
      }
      a->size = 0;
      a->type_flags = static_cast<std::uint8_t>((a->type_flags & ~tf_incomplete) | (t->type_flags & tf_incomplete));
      set_type_size_and_alignment(a);
      return a;
    }
    case tk_class:
    case tk_struct:
    case tk_union: {
      class_instance* inst = class_instance_of(t);
      if (!inst || !inst->dependent) return t;
      il_template_arg* head = nullptr;
      il_template_arg** tail = &head;
      // A value a default computes from the parameters was left for the
      // arguments to come ("Storage<K>" over "bool E = is_empty<T>::value"
      // in an alias): from there on the defaults are made again for them.
      const template_header* own = inst->tmpl->header;
      bool positional = refill_defaults && own != nullptr;
      for (int j = 0; positional && j < own->count; ++j) positional = !own->params[j].pack;
      int position = 0;
      for (const il_template_arg* a = inst->args; a; a = a->next, ++position) {
        if (positional && position < own->count && a->arg_kind == tak_nontype &&
            own->params[position].default_tokens && a->value == own->params[position].default_value)
          break;
        if (a->arg_kind == tak_skipped) continue;  // the instance's own list marks its packs again
        if ((a->flags & taf_pack_expansion) && (a->arg_kind == tak_nontype || a->arg_kind == tak_template)) {
          // "N..." or "C...": the pack's values or templates.
          int i = a->arg_kind == tak_nontype ? nontype_param_position(a) : template_param_of(a->value);
          if (i < 0 || i >= b->header->count || !b->packs || !b->packs[i].bound) return nullptr;
          for (void* e : b->packs[i].elements) {
            il_template_arg* n = make_template_arg(a->arg_kind);
            n->value = e;
            *tail = n;
            tail = &n->next;
          }
          continue;
        }
        if (a->flags & taf_pack_expansion) {
          std::vector<il_type*> elements;
          if (!substitute_per_element(static_cast<il_type*>(a->value), b, depth, &elements)) return nullptr;
          for (il_type* e : elements) {
            il_template_arg* n = make_template_arg(tak_type);
            n->value = e;
            // An element that is another template's pack ("Args..." passed
            // on through an alias) is expanded there.
            if (names_pack(e, depth + 1)) n->flags = taf_pack_expansion;
            *tail = n;
            tail = &n->next;
          }
          continue;
        }
        il_template_arg* n = make_template_arg(a->arg_kind);
        n->value = substituted_arg_value(a, b, depth);
        if (!n->value) return nullptr;
        *tail = n;
        tail = &n->next;
      }
      // Over a template template parameter: an instance of the template
      // given (an alias template names its type).
      class_template_record* r = inst->tmpl;
      if (int own = r->param_position - 1; own >= 0) {
        il_template* given = own < b->header->count && b->templates ? b->templates[own] : nullptr;
        r = given ? class_template_of(static_cast<const fe_symbol*>(given->header.symbol)) : nullptr;
        if (!r) return nullptr;
      }
      // Defaults are made for the instance alone.
      const bool refill = refill_defaults;
      refill_defaults = false;
      il_type* result = nullptr;
      if (r->alias_type) {
        result = alias_type_for_substitution(r, head);
      } else {
        class_instance* made = class_instance_for_args(r, head, nullptr, true);
        result = made ? made->cls : nullptr;
      }
      refill_defaults = refill;
      return result;
    }
    default: return t;
  }
}

// Binds a non-type parameter to an array bound, in the parameter's type.
bool bind_bound(int i, std::uint64_t count, template_bindings* b) {
  il_constant* c = alloc_constant_in_file_scope(ck_error);
  set_integer_constant(c, static_cast<std::uint32_t>(count), static_cast<std::uint32_t>(count >> 32),
                       ik_unsigned_long_long);
  int not_constant = 0;
  convert_constant_simple(c, b->header->params[i].type, 1, 0, &not_constant, nullptr);
  if (c->kind != ck_integer) return false;
  if (b->values[i]) return b->values[i]->kind == ck_integer && compare_integer_constants(b->values[i], c) == 0;
  b->values[i] = c;
  return true;
}


bool bind_template(int i, il_template* given, template_bindings* b) {
  if (i >= b->header->count || b->header->params[i].kind != tpk_template || !b->templates) return false;
  if (b->templates[i]) return b->templates[i] == given;
  b->templates[i] = given;
  return true;
}

bool bind_type(int i, il_type* deduced, template_bindings* b) {
  if (b->types[i]) return types_are_equivalent(b->types[i], deduced, 0) != 0;
  b->types[i] = deduced_type_without_exception_specification(deduced);
  return true;
}

// Matches P against A; the qualifiers of P's outer level are taken off
// A's for a parameter written with them (const T* against int*). Under
// strict matching (partial ordering) A must carry P's qualifiers.
// Whether deduction reads anything from the type.
bool deduces_from(const il_type* t) {
  deduced_uses_only = true;
  bool uses = uses_params(t, 0);
  deduced_uses_only = false;
  return uses;
}

bool match_pack_rest(il_type* pattern, const std::vector<il_type*>& rest, template_bindings* b, int depth);
template <class Same>
bool agree_with_pack(template_pack_binding* pack, const std::vector<void*>& deduced, Same same);

bool match(il_type* p, il_type* a, template_bindings* b, int depth, bool strict = false);

// Function types part by part: qualifiers, result and parameters.
bool match_routine(il_type* pb, il_type* ab, template_bindings* b, int depth, bool strict) {
  const il_routine_type_supplement* ps = pb->routine.routine_supplement;
  const il_routine_type_supplement* as = ab->routine.routine_supplement;
  // "R(T) const" matches only a function type qualified alike, "R(T, ...)"
  // only one with the ellipsis.
  if (ps->member_qualifiers != as->member_qualifiers) return false;
  if ((ps->routine_type_flags ^ as->routine_type_flags) & rtf_has_ellipsis) return false;
  if (!match(pb->routine.return_type, ab->routine.return_type, b, depth + 1, strict)) return false;
  il_param_type* pp = ps->first_param;
  il_param_type* ap = as->first_param;
  for (; pp && ap; pp = pp->next, ap = ap->next) {
    if ((pp->param_flags[0] & ptf0_is_pack) && !pp->next) break;
    // "R(A)" is more specialized than "R(A...)": one parameter does not
    // take the other's pack.
    if (ap->param_flags[0] & ptf0_is_pack) return false;
    if (!match(pp->type, ap->type, b, depth + 1, strict)) return false;
  }
  if (pp && (pp->param_flags[0] & ptf0_is_pack) && !pp->next) {
    // "R(A, Ts...)" takes the rest of the parameters (none too).
    std::vector<il_type*> rest;
    for (; ap; ap = ap->next) rest.push_back(ap->type);
    return match_pack_rest(pp->type, rest, b, depth);
  }
  return !pp && !ap;
}

bool match(il_type* p, il_type* a, template_bindings* b, int depth, bool strict) {
  if (!p || !a || depth > max_type_depth) return false;
  if (!deduces_from(p)) {
    // Inside a compound type a part over no parameter at all must be the
    // argument's own ("void (*)(T, int)" against "void (*)(T, U)" in
    // partial ordering); a whole parameter is checked by the conversion
    // once substituted, a non-deduced context ("id<T>::type") is not read.
    if (depth > 0 && !type_uses_template_params(p)) return types_are_equivalent(p, a, 0) != 0;
    return true;
  }
  il_type* pb = skip_typerefs(p);
  il_type* ab = skip_typerefs(a);
  std::uint8_t pq = get_type_qualifiers(p, 0);
  if (dependent_name_of(pb) || is_deferred_decltype(pb)) return true;  // not deduced from: checked once substituted
  // A kept alias use deduces from the type it stands for, qualified as the
  // use is ("const alias<T>" matches only a const type).
  if (il_type* expansion = alias_use_expansion(p); expansion != p) return match(expansion, a, b, depth + 1, strict);
  if (pb->kind == tk_template_param) {
    int i = template_param_position(pb);
    if (i < 0 || i >= b->header->count || b->header->params[i].kind != tpk_type) return false;
    if (strict && (get_type_qualifiers(a, 0) & pq) != pq) return false;
    // A const or volatile parameter inside a compound type ("const T*")
    // deduces no function type, as g++ reads it.
    if (depth > 0 && (pq & (tq_const | tq_volatile)) && ab->kind == tk_routine) return false;
    return bind_type(i, strip_qualifiers(a, pq), b);
  }
  // "C<T>" over a template template parameter matches any class key.
  if (pb->kind != ab->kind && !(is_class_type(pb) && is_class_type(ab))) return false;
  switch (pb->kind) {
    case tk_ptr_to_member: {
      if (!match(pb->ptr_to_member.member_class, ab->ptr_to_member.member_class, b, depth + 1, strict)) return false;
      // A member function's type names its class, matched just now: "void
      // (C::*)(int)" deduces C alone, its function type is read part by
      // part (compared whole, it differed by the class).
      il_type* pm = skip_typerefs(pb->ptr_to_member.member_type);
      il_type* am = skip_typerefs(ab->ptr_to_member.member_type);
      if (pm && am && pm->kind == tk_routine && am->kind == tk_routine)
        return match_routine(pm, am, b, depth + 1, strict);
      return match(pb->ptr_to_member.member_type, ab->ptr_to_member.member_type, b, depth + 1, strict);
    }
    case tk_pointer:
      if ((pb->pointer.pointer_flags ^ ab->pointer.pointer_flags) & pf_reference) return false;
      if (is_rvalue_reference_type(pb) != is_rvalue_reference_type(ab)) return false;
      return match(pb->pointer.pointee, ab->pointer.pointee, b, depth + 1, strict);
    case tk_routine:
      return match_routine(pb, ab, b, depth, strict);
    case tk_array: {
      // An array's qualifiers are its elements': the referent of a
      // reference parameter may be more qualified than the argument ("const
      // int (&)[N]" takes an int[2]), which the binding checks once
      // substituted.
      const int element_depth = depth == 0 && !strict ? 0 : depth + 1;
      int bound = bound_param_position(pb);
      if (bound == -2 && is_deferred_bound(pb->array.bound_constant_ref))
        return match(pb->array.element_type, ab->array.element_type, b, element_depth, strict);
      if (bound == -2) return false;
      if (bound >= 0) {
        // N deduces from the argument's bound.
        if (bound >= b->header->count || b->header->params[bound].kind != tpk_nontype) return false;
        if (bound_param_position(ab) >= 0) {
          // Another pattern's parameter as the bound ("T (&)[N]" against
          // "const U (&)[M]", partial ordering) stands for any value.
          il_constant* other = ab->array.bound_constant_ref;
          if (b->values[bound] && b->values[bound] != other) return false;
          b->values[bound] = other;
          return match(pb->array.element_type, ab->array.element_type, b, element_depth, strict);
        }
        if ((ab->array.bound_flags >= abf_constant_bound) || ab->array.element_count == 0) return false;
        if (!bind_bound(bound, ab->array.element_count, b)) return false;
      } else if (ab->array.bound_flags < abf_constant_bound && pb->array.bound_flags < abf_constant_bound &&
                 pb->array.element_count != ab->array.element_count) {
        return false;
      }
      return match(pb->array.element_type, ab->array.element_type, b, element_depth, strict);
    }
    case tk_class:
    case tk_struct:
    case tk_union: {
      // Instances of one template: their arguments match pairwise.
      const class_instance* pi = class_instance_of(pb);
      const class_instance* ai = class_instance_of(ab);
      if (!pi || !ai) return false;
      if (int own = pi->tmpl->param_position - 1; own >= 0) {
        // "C<T>" takes the template of the argument's class (another
        // template's parameter at the same position is the same stand-in).
        // A template whose parameters C's own list does not take is no
        // argument for it ("template<class> class C" and "template<class,
        // class = int> class V").
        if (ai->tmpl->param_position == 0 && !template_param_lists_match(pi->tmpl->header, ai->tmpl->header, true))
          return false;
        if (!bind_template(own, ai->tmpl->header->entry, b)) return false;
      } else if (pi->tmpl != ai->tmpl) {
        return false;
      }
      const il_template_arg* x = pi->args;
      const il_template_arg* y = ai->args;
      if (pi->tmpl != ai->tmpl || template_args_expand_over_params(x)) {
        // Two templates' lists mark their packs differently, a pack
        // expanded over parameters has no mark: read both flat.
        x = template_args_without_markers(x);
        y = template_args_without_markers(y);
      }
      for (; x && (y || (x->flags & taf_pack_expansion)); x = x->next, y = y ? y->next : nullptr) {
        if ((x->flags & taf_pack_expansion) && x->arg_kind == tak_nontype) {
          // "N..." takes the rest of the values.
          int i = nontype_param_position(x);
          if (i < 0 || i >= b->header->count || !b->packs || x->next) return false;
          std::vector<void*> deduced;
          for (; y; y = y->next) {
            auto* c = static_cast<il_constant*>(y->value);
            // Another pattern's "J..." (partial ordering) is one element.
            if (y->arg_kind == tak_nontype && c && c->kind == ck_template_param && (y->flags & taf_pack_expansion)) {
              deduced.push_back(c);
              continue;
            }
            if (y->arg_kind != tak_nontype || !c || !is_nontype_value(c)) return false;
            deduced.push_back(c);
          }
          return agree_with_pack(&b->packs[i], deduced, [](void* x, void* y) {
            return same_nontype_value(static_cast<il_constant*>(x), static_cast<il_constant*>(y));
          });
        }
        if ((x->flags & taf_pack_expansion) && x->arg_kind == tak_template) {
          // "C..." takes the rest of the templates.
          int i = template_param_of(x->value);
          if (i < 0 || i >= b->header->count || !b->header->params[i].pack || !b->packs || x->next) return false;
          std::vector<void*> deduced;
          for (; y; y = y->next) {
            if (y->arg_kind != tak_template) return false;
            deduced.push_back(y->value);
          }
          return agree_with_pack(&b->packs[i], deduced, [](void* x, void* y) { return x == y; });
        }
        if (x->flags & taf_pack_expansion) {
          // "T..." takes the rest of the pack's elements; another pattern's
          // "R..." (partial ordering) is one element.
          std::vector<il_type*> rest;
          for (; y; y = y->next) {
            if (y->arg_kind != tak_type) return false;
            rest.push_back(static_cast<il_type*>(y->value));
          }
          return !x->next && match_pack_rest(static_cast<il_type*>(x->value), rest, b, depth);
        }
        if (x->arg_kind != y->arg_kind) return false;
        if (x->arg_kind == tak_skipped) continue;
        if (x->arg_kind == tak_template) {
          int i = template_param_of(x->value);
          if (i >= 0 ? !bind_template(i, static_cast<il_template*>(y->value), b) : x->value != y->value) return false;
          continue;
        }
        if (x->arg_kind == tak_type) {
          if (!match(static_cast<il_type*>(x->value), static_cast<il_type*>(y->value), b, depth + 1, true))
            return false;
          il_type* back = ordering ? nullptr : substitute(static_cast<il_type*>(x->value), b, depth + 1);
          if (back && !types_are_equivalent(back, static_cast<il_type*>(y->value), 0)) return false;
        } else if (int i = nontype_param_position(x); i >= 0) {
          auto* c = static_cast<il_constant*>(y->value);
          // Another pattern's parameter ("S<A<T, M>>" against "S<A<T, N>>":
          // a partial specialization's member defined outside, or partial
          // ordering) stands for any value.
          const bool other_param = c && c->kind == ck_template_param && c->template_param.form == 0 &&
                                   !(y->flags & taf_pack_expansion);
          if (i >= b->header->count || !c || !(other_param || is_nontype_value(c))) return false;
          if (b->values[i]) {
            if (b->values[i] == c) continue;
            if (other_param || !same_nontype_value(b->values[i], c)) return false;
          } else {
            b->values[i] = c;
          }
        } else {
          auto* cx = static_cast<il_constant*>(x->value);
          auto* cy = static_cast<il_constant*>(y->value);
          if (!cx || !cy || !same_nontype_value(cx, cy)) return false;
        }
      }
      if (!x && y && pi->tmpl->param_position > 0 && !ordering) {
        // "S<T>" over "V<char, int>": the rest come from V's defaults
        // when "V<char>" names the same class. With no default for one
        // of them "V<char>" is no class: no match (not an error).
        const template_header* vh = ai->tmpl->header;
        int given = 0;
        for (const il_template_arg* p = pi->args; p; p = p->next) given += p->arg_kind != tak_skipped;
        for (int j = given; vh && j < vh->count; ++j)
          if (!vh->params[j].has_default && !vh->params[j].pack) return false;
        il_type* back = substitute(pb, b, depth + 1);
        return back && types_are_equivalent(back, ab, 0);
      }
      return !x && !y;
    }
    default: return false;
  }
}

// The elements deduced for a pack against those it holds: the same ones,
// or more after those given explicitly; the pack then holds the deduced.
template <class Same>
bool agree_with_pack(template_pack_binding* pack, const std::vector<void*>& deduced, Same same) {
  if (pack->bound) {
    const std::size_t held = pack->elements.size();
    if (pack->extendable ? deduced.size() < held : deduced.size() != held) return false;
    for (std::size_t e = 0; e < held; ++e)
      if (!same(pack->elements[e], deduced[e])) return false;
  }
  pack->elements = deduced;
  pack->bound = true;
  pack->extendable = false;
  return true;
}

// The pattern of "T..." matched against each of the rest of the types in
// turn, one binding of the packs it names each; a pack deduced before must
// come out the same.
bool match_pack_rest(il_type* pattern, const std::vector<il_type*>& rest, template_bindings* b, int depth) {
  std::vector<int> used = packs_used_by(pattern, b->header);
  if (used.empty() || !b->packs) return false;
  std::vector<std::vector<void*>> deduced(used.size());
  for (il_type* y : rest) {
    for (int i : used) b->types[i] = nullptr;
    if (!match(pattern, y, b, depth + 1, true)) return false;
    for (std::size_t k = 0; k < used.size(); ++k) {
      if (!b->types[used[k]]) return false;
      deduced[k].push_back(b->types[used[k]]);
      b->types[used[k]] = nullptr;
    }
  }
  for (std::size_t k = 0; k < used.size(); ++k) {
    auto same = [](void* x, void* y) {
      return types_are_equivalent(static_cast<il_type*>(x), static_cast<il_type*>(y), 0) != 0;
    };
    if (!agree_with_pack(&b->packs[used[k]], deduced[k], same)) return false;
  }
  return true;
}

// The deductions made so far, kept while a match that may fail halfway
// is tried.
struct bindings_snapshot {
  std::vector<il_type*> types;
  std::vector<il_constant*> values;
  std::vector<il_template*> templates;
  std::vector<template_pack_binding> packs;
};

bindings_snapshot take_snapshot(const template_bindings* b) {
  int n = b->header->count;
  bindings_snapshot s{{b->types, b->types + n}, {b->values, b->values + n}, {}, {}};
  if (b->templates) s.templates.assign(b->templates, b->templates + n);
  if (b->packs) s.packs.assign(b->packs, b->packs + n);
  return s;
}

void restore_snapshot(const bindings_snapshot& s, template_bindings* b) {
  std::copy(s.types.begin(), s.types.end(), b->types);
  std::copy(s.values.begin(), s.values.end(), b->values);
  if (b->templates) std::copy(s.templates.begin(), s.templates.end(), b->templates);
  if (b->packs) std::copy(s.packs.begin(), s.packs.end(), b->packs);
}

bool same_binding(std::uint8_t kind, void* x, void* y) {
  if (x == y) return true;
  if (!x || !y) return false;
  if (kind == tpk_type) return types_are_equivalent(static_cast<il_type*>(x), static_cast<il_type*>(y), 0) != 0;
  auto* cx = static_cast<il_constant*>(x);
  auto* cy = static_cast<il_constant*>(y);
  return kind == tpk_nontype && same_nontype_value(cx, cy);
}

bool same_deductions(const template_header* h, const bindings_snapshot& x, const bindings_snapshot& y) {
  if (x.templates != y.templates) return false;
  for (int i = 0; i < h->count; ++i) {
    std::uint8_t kind = h->params[i].kind;
    if (!same_binding(tpk_type, x.types[i], y.types[i]) || !same_binding(tpk_nontype, x.values[i], y.values[i]))
      return false;
    if (x.packs.empty()) continue;
    const template_pack_binding& px = x.packs[i];
    const template_pack_binding& py = y.packs[i];
    if (px.bound != py.bound || px.elements.size() != py.elements.size()) return false;
    for (std::size_t e = 0; e < px.elements.size(); ++e)
      if (!same_binding(kind, px.elements[e], py.elements[e])) return false;
  }
  return true;
}

// A parameter that names an instance of a class template (or points to
// one) deduces from an argument of a class derived from such an instance:
// from the one base of that template whose arguments match. Several bases
// that deduce differently deduce nothing.
bool match_through_bases(il_type* p, il_type* a, template_bindings* b, const bindings_snapshot& before) {
  il_type* pb = skip_typerefs(p);
  il_type* ab = skip_typerefs(a);
  if (pb && ab && pb->kind == tk_pointer && ab->kind == tk_pointer && !is_reference_type(pb) && !is_reference_type(ab)) {
    pb = skip_typerefs(pb->pointer.pointee);
    ab = skip_typerefs(ab->pointer.pointee);
  }
  if (!pb || !ab || !is_class_type(pb) || !is_class_type(ab) || !class_instance_of(pb)) return false;
  complete_class_for_use(ab);
  const il_class_type_supplement* cs = ab->class_part.class_supplement;
  bool found = false;
  bindings_snapshot deduced;
  for (const il_base_class* base = cs ? cs->base_classes : nullptr; base; base = base->next) {
    restore_snapshot(before, b);
    if (!class_instance_of(base->base) || !match(pb, base->base, b, 1)) continue;
    bindings_snapshot now = take_snapshot(b);
    if (found && !same_deductions(b->header, deduced, now)) {
      restore_snapshot(before, b);
      return false;
    }
    deduced = std::move(now);
    found = true;
  }
  restore_snapshot(found ? deduced : before, b);
  return found;
}

// A call argument against a parameter type (both adjusted): the argument's
// type itself, or one of its bases.
bool match_argument(il_type* p, il_type* a, template_bindings* b) {
  bindings_snapshot before = take_snapshot(b);
  if (match(p, a, b, 0)) return true;
  return match_through_bases(p, a, b, before);
}

}  // namespace

bool type_names_template_pack(const il_type* type) { return names_pack(type, 0); }

bool constant_is_template_pack(const il_constant* c) {
  return c && c->kind == ck_template_param && c->template_param.form == 0 && c->template_param.word == nontype_pack_mark;
}

bool type_has_pack_expansion(const il_type* type) {
  const il_type* t = skip_typerefs(const_cast<il_type*>(type));
  for (int depth = 0; t && t->kind == tk_pointer && depth < max_type_depth; ++depth)
    t = skip_typerefs(t->pointer.pointee);
  const class_instance* inst = t ? class_instance_of(t) : nullptr;
  if (!inst || !inst->dependent) return false;
  for (const il_template_arg* a = inst->args; a; a = a->next)
    if ((a->flags & taf_pack_expansion) ||
        (a->arg_kind == tak_type && type_has_pack_expansion(static_cast<const il_type*>(a->value))))
      return true;
  return false;
}

std::vector<int> packs_used_by(const il_type* type, const template_header* h) {
  std::vector<int> used;
  for (int i = 0; h && i < h->count; ++i)
    if (h->params[i].pack && uses_param(type, i, 0)) used.push_back(i);
  return used;
}

il_type* bound_type_param(il_type* t) {
  // (The instance is one whatever name the argument was written with.)
  if (!t || t->kind != tk_typeref || (t->typeref.extra_flag & tef_bound_type_param) ||
      (skip_typerefs(t)->type_flags & tf_incomplete))
    return t;
  il_type* layer = make_type(tk_typeref);
  layer->typeref.referenced_type = t;
  layer->typeref.extra_flag |= tef_bound_type_param;
  set_type_size_and_alignment(layer);
  return layer;
}

il_type* alias_use_layer(il_type* type, const char* name, const source_position& position, il_scope* scope) {
  if (!type || !name || is_error_type(type)) return type;
  il_type* layer = make_type(tk_typeref);
  layer->typeref.referenced_type = type;
  layer->typeref.alias_template_name = name;
  layer->header.position = position;
  layer->header.parent_scope = scope;
  set_type_size_and_alignment(layer);
  return layer;
}

int template_param_position(const il_type* type) {
  if (!type || type->kind != tk_template_param || type->template_param.param_kind != 0) return -1;
  const il_template_param_type_supplement* s = type->template_param.param_supplement;
  if (!s || s->index <= 0 || s->depth != 1) return -1;
  return s->index - 1;
}

bool type_uses_template_params(const il_type* type) { return uses_params(type, 0); }

bool type_uses_template_param(const il_type* type, int position) { return uses_param(type, position, 0); }

bool type_deduces_template_param(const il_type* type, int position) {
  deduced_uses_only = true;
  bool uses = uses_param(type, position, 0);
  deduced_uses_only = false;
  return uses;
}

il_type* substitute_alias_type(il_type* type, const template_bindings* b) {
  const bool outer = refill_defaults;
  refill_defaults = true;
  il_type* t = substitute_bound_params(type, b);
  refill_defaults = outer;
  return t;
}

il_type* substitute_bound_params(il_type* type, const template_bindings* b) {
  failure_message = 0;
  missing_member = nullptr;
  return substitute(type, b, 0);
}

int substitution_failure_message() { return failure_message; }

identifier_entry* substitution_missing_member(il_type** scope) {
  if (!missing_member) return nullptr;
  *scope = missing_member_scope;
  return missing_member->name;
}

bool substitute_pack_elements(il_type* pattern, const template_bindings* b, std::vector<il_type*>* out) {
  failure_message = 0;
  return substitute_per_element(pattern, b, 0, out);
}

bool deduce_from_argument(il_type* parameter_type, operand* argument, template_bindings* b) {
  if (!uses_params(parameter_type, 0)) return true;
  il_type* p = parameter_type;
  il_type* a = argument->type;
  if (!a || argument->kind == ok_error) return false;
  il_type* pb = skip_typerefs(p);
  if (is_reference_type(pb)) {
    il_type* referenced = pb->pointer.pointee;
    il_type* rb = skip_typerefs(referenced);
    // T&& with an lvalue argument deduces T as an lvalue reference.
    if (is_rvalue_reference_type(pb) && rb->kind == tk_template_param && !get_type_qualifiers(referenced, 0) &&
        operand_is_lvalue(argument)) {
      int i = template_param_position(rb);
      if (i < 0 || i >= b->header->count) return false;
      return bind_type(i, make_reference_type(a), b);
    }
    return match_argument(referenced, a, b);
  }
  // By value: arrays and functions decay, the argument's own qualifiers go
  // (restrict too: "double* __restrict__" member read in a const function).
  il_type* ab = skip_typerefs(a);
  if (ab->kind == tk_array)
    a = make_pointer_type(ab->array.element_type);
  else if (ab->kind == tk_routine)
    a = make_pointer_type(a);
  else
    a = strip_qualifiers(a, tq_const | tq_volatile | tq_restrict);
  return match_argument(strip_qualifiers(p, tq_const | tq_volatile | tq_restrict), a, b);
}

il_type* unqualified_referent(il_type* t) {
  il_type* base = skip_typerefs(t);
  if (base && is_reference_type(base)) t = base->pointer.pointee;
  return strip_qualifiers(t, tq_const | tq_volatile);
}

// A braced list's element count as the bound of an array parameter
// ("T (&)[N]" given {1, 2, 3}): N deduces from it. A fixed bound, or one
// computed from parameters, deduces nothing (the list converts later); an
// empty list makes no array.
bool deduce_array_bound_from_count(il_type* array_type, std::uint64_t count, template_bindings* b) {
  const il_type* t = skip_typerefs(array_type);
  const int bound = bound_param_position(t);
  if (bound < 0) return true;
  if (bound >= b->header->count || b->header->params[bound].kind != tpk_nontype) return false;
  return count > 0 && bind_bound(bound, count, b);
}

bool deduce_from_type(il_type* parameter_type, il_type* argument_type, template_bindings* b) {
  ordering = true;
  const bool matched = match(unqualified_referent(parameter_type), unqualified_referent(argument_type), b, 0, true);
  ordering = false;
  return matched;
}

bool deduce_from_type_exactly(il_type* parameter_type, il_type* argument_type, template_bindings* b) {
  return match(parameter_type, argument_type, b, 0, true);
}
