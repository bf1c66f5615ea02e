#include "cfe/class/implicit_exception_specs.h"

#include <cstdint>

#include "cfe/class/deferred_members.h"
#include "cfe/class/implicit_members.h"
#include "cfe/class/special_members.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_type_copies.h"
#include "cfe/il/il_types.h"
#include "cfe/names/symbols.h"
#include "cfe/operand/routine_operands.h"
#include "cfe/types/conversions.h"
#include "cfe/types/types.h"

namespace {

enum class special_call : std::uint8_t { default_ctor, copy_ctor, move_ctor, copy_assign, move_assign, destructor };

// What the member does, and the qualifiers of its source object (copies).
bool classify(const il_routine* r, const il_type* cls, special_call* call, std::uint8_t* source_qualifiers) {
  *source_qualifiers = 0;
  if (r->special_kind == sfk_destructor) {
    *call = special_call::destructor;
    return true;
  }
  const il_type* rt = skip_typerefs(r->type);
  if (!rt || rt->kind != tk_routine || !rt->routine.routine_supplement) return false;
  const il_param_type* p = rt->routine.routine_supplement->first_param;
  const bool assignment = r->special_kind != sfk_constructor;
  if (!p || (!assignment && (p->param_flags[0] & ptf_has_default_arg))) {
    if (assignment) return false;
    *call = special_call::default_ctor;
    return true;
  }
  const il_type* pt = skip_typerefs(p->type);
  if (!pt || !is_reference_type(pt)) return false;
  il_type* source = pointed_to_type(const_cast<il_type*>(pt));
  if (!classes_are_same(skip_typerefs(source), cls)) return false;
  *source_qualifiers = static_cast<std::uint8_t>(get_type_qualifiers(source, 0));
  const bool rvalue = is_rvalue_reference_type(pt);
  if (assignment)
    *call = rvalue ? special_call::move_assign : special_call::copy_assign;
  else
    *call = rvalue ? special_call::move_ctor : special_call::copy_ctor;
  return true;
}

// Whether the member of the subobject's class that the call selects is
// declared not to throw (nothing to call, or none at all: nothing added).
bool subobject_call_nothrow(il_type* sub, special_call call, std::uint8_t qualifiers) {
  special_selection s{};
  switch (call) {
    case special_call::default_ctor: s = probe_default_constructor(sub); break;
    case special_call::copy_ctor: s = probe_copy_constructor(sub, qualifiers, false); break;
    case special_call::move_ctor: s = probe_copy_constructor(sub, qualifiers, true); break;
    case special_call::copy_assign: s = probe_assignment_operator(sub, 0, qualifiers, false); break;
    case special_call::move_assign: s = probe_assignment_operator(sub, 0, qualifiers, true); break;
    case special_call::destructor: s = probe_destructor(sub); break;
  }
  if (s.kind == ssk_none) return true;
  // Access is judged where the member is defined, not here (whether it may
  // throw can be settled after the class's scopes were left): the member
  // called says whether it throws all the same.
  if (s.kind != ssk_ok && s.kind != ssk_inaccessible) return false;
  if (!s.chosen) return true;
  const il_routine* chosen = symbol_routine(s.chosen);
  return chosen && routine_type_is_nothrow(chosen->type);
}

il_type* class_or_null(il_type* t) {
  il_type* c = t ? skip_typerefs(t) : nullptr;
  while (c && is_array_type(c)) c = skip_typerefs(array_element_type(c));
  return c && is_class_type(c) ? c : nullptr;
}

bool calls_nothrow(il_type* cls, special_call call, std::uint8_t source_qualifiers) {
  const bool constructs = call != special_call::copy_assign && call != special_call::move_assign;
  il_class_type_supplement* s = cls->class_part.class_supplement;
  for (il_base_class* b = s ? s->base_classes : nullptr; b; b = b->next) {
    // Constructors and destructors also reach the virtual bases.
    if (!(b->base_flags & bcf_direct) && !(constructs && (b->base_flags & bcf_virtual))) continue;
    if (is_dependent_class_or_template_param(b->base)) return false;
    if (!subobject_call_nothrow(b->base, call, source_qualifiers)) return false;
  }
  for (il_field* f = cls->class_part.first_field; f; f = f->next) {
    // A default member initializer replaces the member's default
    // construction; it is read once the class is complete (until then the
    // constructor counts as able to throw).
    if (call == special_call::default_ctor && (f->field_flags[1] & ff1_has_initializer)) {
      if (!member_initializer_known_nothrow(f)) return false;
      continue;
    }
    if (is_reference_type(skip_typerefs(f->type))) continue;
    il_type* sub = class_or_null(f->type);
    if (!sub) continue;
    if (is_dependent_class_or_template_param(sub)) return false;
    const auto qualifiers = static_cast<std::uint8_t>(source_qualifiers | get_type_qualifiers(f->type, 0));
    if (!subobject_call_nothrow(sub, call, qualifiers)) return false;
  }
  return true;
}

}  // namespace

void compute_implicit_exception_spec(il_routine* r, il_type* cls) {
  // Computed with exceptions disabled too: the noexcept operator and the
  // traits answer for the source as written.
  if (!r || !cls || !cpp11_mode()) return;
  if (is_dependent_class_or_template_param(cls)) return;
  const il_type* rt = skip_typerefs(r->type);
  if (!rt || rt->kind != tk_routine || !rt->routine.routine_supplement ||
      rt->routine.routine_supplement->exception_specification)
    return;
  special_call call{};
  std::uint8_t source_qualifiers = 0;
  if (!classify(r, cls, &call, &source_qualifiers)) return;
  // What the members called declare, as written (with exceptions disabled
  // every routine counts as not throwing).
  auto& enabled = fe_settings.sw[opt_exceptions];
  const auto saved = enabled;
  enabled = 1;
  const bool nothrow = calls_nothrow(cls, call, source_qualifiers);
  enabled = saved;
  if (!nothrow) return;
  il_type* editable = make_routine_type_editable(&r->type);
  il_exception_specification* spec = make_exception_specification();
  spec->flags = 0x01 | 0x08;  // noexcept, computed
  editable->routine.routine_supplement->exception_specification = spec;
}
