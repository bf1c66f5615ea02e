#include "cfe/template/template_types.h"

#include "cfe/il/il_constants.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_types.h"
#include "cfe/operand/operand.h"
#include "cfe/template/function_templates.h"
#include "cfe/types/type_compare.h"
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

// Whether the type names the parameter at the position (any: -1).
bool uses_param(const il_type* t, int position, int depth) {
  if (!t || depth > max_type_depth) return false;
  switch (t->kind) {
    case tk_template_param: {
      int i = template_param_position(t);
      return i >= 0 && (position < 0 || i == position);
    }
    case tk_typeref: return uses_param(t->typeref.referenced_type, position, depth + 1);
    case tk_pointer: return uses_param(t->pointer.pointee, position, depth + 1);
    case tk_array: return uses_param(t->array.element_type, position, depth + 1);
    case tk_routine: {
      if (uses_param(t->routine.return_type, position, depth + 1)) return true;
      for (il_param_type* p = t->routine.routine_supplement->first_param; p; p = p->next)
        if (uses_param(p->type, position, depth + 1)) return true;
      return false;
    }
    default: return false;
  }
}

bool uses_params(const il_type* t, int depth) { return uses_param(t, -1, depth); }

il_type* substitute(il_type* t, const template_bindings* b, int depth) {
  if (!t || depth > max_type_depth) return nullptr;
  switch (t->kind) {
    case tk_template_param: {
      int i = template_param_position(t);
      if (i < 0) return t;
      return i < b->header->count ? b->types[i] : nullptr;
    }
    case tk_typeref: {
      if (!uses_params(t, 0)) return t;
      il_type* inner = substitute(t->typeref.referenced_type, b, depth + 1);
      if (!inner) return nullptr;
      // A qualified use keeps its qualifiers; a named one becomes its value.
      std::uint8_t q = t->header.name ? 0 : t->typeref.qualifiers;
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
        return is_rvalue_reference_type(t) ? make_rvalue_reference_type(inner) : make_reference_type(inner);
      }
      if (is_reference_type(skip_typerefs(inner))) return nullptr;  // pointer to reference
      return make_pointer_type(inner, t->pointer.pointer_size_flags);
    }
    case tk_routine: {
      if (!uses_params(t, 0)) return t;
      il_type* ret = substitute(t->routine.return_type, b, depth + 1);
      if (!ret) return nullptr;
      il_type* r = make_routine_type(ret);
      il_routine_type_supplement* from = t->routine.routine_supplement;
      il_routine_type_supplement* to = r->routine.routine_supplement;
      for (il_param_type* p = from->first_param; p; p = p->next) {
        il_type* pt = substitute(p->type, b, depth + 1);
        if (!pt) return nullptr;
        il_param_type* np = make_param_type_at(pt, null_source_position);
        np->name = p->name;
        np->ordinal = p->ordinal;
        append_param_type(r, np);
      }
      to->routine_type_flags = from->routine_type_flags;
      to->routine_type_flags_2 = from->routine_type_flags_2;
      to->convention_byte = from->convention_byte;
      to->calling_convention = from->calling_convention;
      to->byte = from->byte;
      return r;
    }
    case tk_array: {
      if (!uses_params(t, 0)) return t;
      il_type* e = substitute(t->array.element_type, b, depth + 1);
      if (!e || is_reference_type(skip_typerefs(e)) || is_void_type(e)) return nullptr;
      il_type* a = make_type(tk_array);
      a->array = t->array;
      a->array.element_type = e;
      a->size = 0;
      a->type_flags = static_cast<std::uint8_t>((a->type_flags & ~tf_incomplete) | (t->type_flags & tf_incomplete));
      set_type_size_and_alignment(a);
      return a;
    }
    default: return t;
  }
}

bool bind_type(int i, il_type* deduced, template_bindings* b) {
  if (b->types[i]) return types_are_equivalent(b->types[i], deduced, 0) != 0;
  b->types[i] = deduced;
  return true;
}

// Matches P against A; the qualifiers of P's outer level are taken off
// A's for a parameter written with them (const T* against int*). Under
// strict matching (partial ordering) A must carry P's qualifiers.
bool match(il_type* p, il_type* a, template_bindings* b, int depth, bool strict = false) {
  if (!p || !a || depth > max_type_depth) return false;
  if (!uses_params(p, 0)) return true;  // checked by the conversion
  il_type* pb = skip_typerefs(p);
  il_type* ab = skip_typerefs(a);
  std::uint8_t pq = get_type_qualifiers(p, 0);
  if (pb->kind == tk_template_param) {
    int i = template_param_position(pb);
    if (i < 0 || i >= b->header->count || b->header->params[i].kind != tpk_type) return false;
    if (strict && (get_type_qualifiers(a, 0) & pq) != pq) return false;
    return bind_type(i, strip_qualifiers(a, pq), b);
  }
  if (pb->kind != ab->kind) return false;
  switch (pb->kind) {
    case tk_pointer:
      if ((pb->pointer.pointer_flags ^ ab->pointer.pointer_flags) & pf_reference) return false;
      if (is_rvalue_reference_type(pb) != is_rvalue_reference_type(ab)) return false;
      return match(pb->pointer.pointee, ab->pointer.pointee, b, depth + 1, strict);
    case tk_routine: {
      if (!match(pb->routine.return_type, ab->routine.return_type, b, depth + 1, strict)) return false;
      il_param_type* pp = pb->routine.routine_supplement->first_param;
      il_param_type* ap = ab->routine.routine_supplement->first_param;
      for (; pp && ap; pp = pp->next, ap = ap->next)
        if (!match(pp->type, ap->type, b, depth + 1, strict)) return false;
      return !pp && !ap;
    }
    case tk_array:
      return match(pb->array.element_type, ab->array.element_type, b, depth + 1, strict);
    default: return false;
  }
}

}  // namespace

int template_param_position(const il_type* type) {
  if (!type || type->kind != tk_template_param || type->template_param.param_kind != 0) return -1;
  const il_template_param_type_supplement* s = type->template_param.param_supplement;
  if (!s || s->index <= 0 || s->depth != 1) return -1;
  return s->index - 1;
}

bool type_uses_template_params(const il_type* type) { return uses_params(type, 0); }

bool type_uses_template_param(const il_type* type, int position) { return uses_param(type, position, 0); }

il_type* substitute_bound_params(il_type* type, const template_bindings* b) { return substitute(type, b, 0); }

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
    return match(referenced, a, b, 0);
  }
  // By value: arrays and functions decay, the argument's own qualifiers go.
  il_type* ab = skip_typerefs(a);
  if (ab->kind == tk_array)
    a = make_pointer_type(ab->array.element_type);
  else if (ab->kind == tk_routine)
    a = make_pointer_type(a);
  else
    a = strip_qualifiers(a, tq_const | tq_volatile);
  return match(strip_qualifiers(p, tq_const | tq_volatile), a, b, 0);
}

bool deduce_from_type(il_type* parameter_type, il_type* argument_type, template_bindings* b) {
  auto adjust = [](il_type* t) {
    il_type* base = skip_typerefs(t);
    if (base && is_reference_type(base)) t = base->pointer.pointee;
    return strip_qualifiers(t, tq_const | tq_volatile);
  };
  return match(adjust(parameter_type), adjust(argument_type), b, 0, true);
}

bool deduce_from_type_exactly(il_type* parameter_type, il_type* argument_type, template_bindings* b) {
  return match(parameter_type, argument_type, b, 0, true);
}
