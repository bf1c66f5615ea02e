// Which special members a class has implicitly, and what its construction,
// copying and destruction involve.
#include "cfe/class/implicit_members.h"

#include <unordered_map>

#include "cfe/class/member_functions.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_types.h"
#include "cfe/names/name_locator.h"
#include "cfe/names/class_lookup.h"
#include "cfe/names/symbols.h"
#include "cfe/operand/overload_candidates.h"
#include "cfe/operand/routine_operands.h"
#include "cfe/types/types.h"

namespace {

std::unordered_map<const il_type*, class_special_info> infos;

il_type* class_of(const il_type* type) {
  if (!type) return nullptr;
  il_type* t = skip_typerefs(type);
  if (t && t->kind == tk_array) t = skip_typerefs(array_innermost_element_type(t));
  return t && is_class_type(t) ? t : nullptr;
}

// The first parameter of a routine, and whether every later one has a
// default argument.
il_param_type* first_parameter(const il_routine* r, bool* rest_defaulted) {
  il_type* t = r ? skip_typerefs(r->type) : nullptr;
  *rest_defaulted = false;
  if (!t || t->kind != tk_routine || !t->routine.routine_supplement) return nullptr;
  il_param_type* p = t->routine.routine_supplement->first_param;
  if (!p) return nullptr;
  *rest_defaulted = true;
  for (il_param_type* q = p->next; q; q = q->next)
    if (!(q->param_flags[0] & ptf_has_default_arg)) *rest_defaulted = false;
  return p;
}

il_type* member_class(const il_routine* r) {
  fe_symbol* s = r ? r->header.symbol : nullptr;
  return s && symbol_is_member(s) ? static_cast<il_type*>(s->parent) : nullptr;
}

bool user_declared(const il_routine* r) { return r && !(r->routine_flags[12] & rf12_implicitly_declared); }

// Walks the constructors of the class, noting what the user declared.
void note_user_constructors(il_type* cls, class_special_info* info) {
  overload_set_iterator it;
  for (fe_symbol* f = overload_set_iter_begin(class_constructors(cls), &it); f; f = overload_set_iter_next(&it)) {
    il_routine* r = symbol_routine(f);
    if (!user_declared(r)) continue;
    info->user_constructors = true;
    bool const_param = false;
    // A member defaulted on its first declaration is not user-provided.
    bool defaulted = (r->routine_flags[12] & rf12_defaulted) != 0;
    if (is_default_constructor_routine(r)) {
      if (defaulted)
        info->defaulted_default_ctor = r;
      else
        info->user_default_ctor = true;
    }
    if (is_copy_constructor_routine(r, cls, &const_param)) {
      info->user_copy_ctor = true;
      if (defaulted) info->defaulted_copy_ctor = r;
    }
    if (is_move_constructor_routine(r, cls)) info->user_move_ctor = true;
  }
  fe_symbol* d = class_destructor(cls);
  il_routine* dr = d ? symbol_routine(d) : nullptr;
  if (user_declared(dr)) {
    if (dr->routine_flags[12] & rf12_defaulted)
      info->defaulted_destructor = dr;
    else
      info->user_destructor = true;
  }
}

bool routine_is_virtual(const il_routine* r) { return r && (r->routine_flags[0] & rf0_virtual); }
bool destructor_is_virtual(const il_routine* r) { return routine_is_virtual(r); }
il_routine* dr_of(il_type* cls) {
  fe_symbol* d = class_destructor(cls);
  return d ? symbol_routine(d) : nullptr;
}

// One implicit member: a routine of the class declared through the class
// code as generated, public and inline.
fe_symbol* declare_implicit_member(il_type* cls, special_function_kind kind, il_type* parameter, bool deleted) {
  fe_symbol* class_symbol = cls->header.symbol;
  if (!class_symbol) return nullptr;
  name_locator name = empty_name_locator;
  name.identifier = class_symbol->identifier;
  name.position = cls->header.position;
  if (kind == sfk_destructor) name.qual_flags |= lqf_destructor;
  member_function_decl decl{};
  decl.cls = cls;
  decl.name = &name;
  decl.type = make_routine_type(get_void_type(), parameter);
  decl.kind = kind;
  decl.access = 0;
  decl.flags = mfd_generated | mfd_inline;
  decl.position = cls->header.position;
  fe_symbol* s = declare_member_function(&decl);
  il_routine* r = s ? symbol_routine(s) : nullptr;
  if (!r) return nullptr;
  r->routine_flags[12] |= rf12_implicitly_declared;
  r->routine_flags[2] |= rf2_compiler_generated;
  if (deleted) r->routine_flags[12] |= rf12_deleted;
  return s;
}

// The implicit members that call something: a default constructor, a copy
// constructor and a destructor that are not trivial and were not declared.
void declare_nontrivial_implicit_members(il_type* cls, class_special_info* info) {
  if (!info->user_constructors && !info->trivial_default_ctor)
    info->implicit_default_ctor = declare_implicit_member(cls, sfk_constructor, nullptr, info->default_ctor_deleted);
  if (!info->user_copy_ctor && !info->trivial_copy_ctor) {
    il_type* source = make_qualified_type(cls, info->copy_ctor_const_param ? tq_const : 0);
    info->implicit_copy_ctor =
        declare_implicit_member(cls, sfk_constructor, make_reference_type(source), info->copy_ctor_deleted);
  }
  if (!class_destructor(cls) && !info->trivial_destructor)
    info->implicit_destructor = declare_implicit_member(cls, sfk_destructor, nullptr, false);
}

}  // namespace

class_special_info* class_special_members(const il_type* cls) {
  il_type* t = class_of(cls);
  if (!t) return nullptr;
  auto found = infos.find(t);
  return found == infos.end() ? nullptr : &found->second;
}

fe_symbol* class_constructors(const il_type* type) {
  il_type* t = class_of(type);
  symbol_class_supplement* s = t ? class_symbol_supplement(t) : nullptr;
  return s ? s->constructor : nullptr;
}

fe_symbol* class_destructor(const il_type* type) {
  il_type* t = class_of(type);
  symbol_class_supplement* s = t ? class_symbol_supplement(t) : nullptr;
  return s ? s->destructor : nullptr;
}

bool is_default_constructor_routine(const il_routine* r) {
  if (!r || r->special_kind != sfk_constructor) return false;
  il_type* t = skip_typerefs(r->type);
  if (!t || t->kind != tk_routine || !t->routine.routine_supplement) return true;
  for (il_param_type* p = t->routine.routine_supplement->first_param; p; p = p->next)
    if (!(p->param_flags[0] & ptf_has_default_arg)) return false;
  return true;
}

bool is_copy_constructor_routine(const il_routine* r, const il_type* cls, bool* const_param) {
  if (!r || r->special_kind != sfk_constructor) return false;
  bool rest = false;
  il_param_type* p = first_parameter(r, &rest);
  if (!p || !rest || !is_lvalue_reference_type(p->type)) return false;
  il_type* referenced = pointed_to_type(p->type);
  if (skip_typerefs(referenced) != class_of(cls ? cls : member_class(r))) return false;
  if (const_param) *const_param = (get_type_qualifiers(referenced, 0) & tq_const) != 0;
  return true;
}

bool is_move_constructor_routine(const il_routine* r, const il_type* cls) {
  if (!r || r->special_kind != sfk_constructor) return false;
  bool rest = false;
  il_param_type* p = first_parameter(r, &rest);
  if (!p || !rest || !is_rvalue_reference_type(p->type)) return false;
  return skip_typerefs(pointed_to_type(p->type)) == class_of(cls ? cls : member_class(r));
}

void declare_implicit_members(il_type* cls) {
  il_type* t = class_of(cls);
  if (!t) return;
  class_special_info& info = infos[t];
  info = class_special_info{};
  note_user_constructors(t, &info);
  il_class_type_supplement* supplement = t->class_part.class_supplement;
  for (il_routine* r = supplement && supplement->member_scope ? supplement->member_scope->routines : nullptr; r;
       r = r->next)
    if (routine_is_virtual(r)) info.virtual_functions = true;
  bool members_default_trivial = true, members_copy_trivial = true, members_destroy_trivial = true;
  bool members_copy_const = true;
  auto subobject = [&](il_type* type) {
    il_type* c = class_of(type);
    if (!c) return;
    const class_special_info* sub = class_special_members(c);
    if (!sub) return;
    if (!sub->trivial_default_ctor) members_default_trivial = false;
    if (!sub->trivial_copy_ctor) members_copy_trivial = false;
    if (!sub->trivial_destructor) members_destroy_trivial = false;
    if (sub->user_copy_ctor && !sub->copy_ctor_const_param) members_copy_const = false;
    if (sub->virtual_functions) {
      // Only a base's virtual functions make this class's copies non-trivial.
    }
  };
  for (il_base_class* b = supplement ? supplement->base_classes : nullptr; b; b = b->next) {
    if (b->base_flags & bcf_virtual) info.virtual_functions = true;
    if (const class_special_info* sub = class_special_members(b->base))
      if (sub->virtual_functions) info.virtual_functions = true;
    subobject(b->base);
  }
  for (il_field* f = t->class_part.first_field; f; f = f->next) {
    subobject(f->type);
    if (f->field_flags[1] & ff1_has_initializer) members_default_trivial = false;
    il_type* ft = skip_typerefs(f->type);
    if (!ft) continue;
    if (is_reference_type(ft)) info.default_ctor_deleted = !(f->field_flags[1] & ff1_has_initializer) || info.default_ctor_deleted;
    if (is_rvalue_reference_type(ft)) info.copy_ctor_deleted = true;
  }
  bool copy_const = false;
  overload_set_iterator it;
  for (fe_symbol* f = overload_set_iter_begin(class_constructors(t), &it); f; f = overload_set_iter_next(&it))
    if (is_copy_constructor_routine(symbol_routine(f), t, &copy_const) && copy_const) info.copy_ctor_const_param = true;
  if (!info.user_copy_ctor) info.copy_ctor_const_param = members_copy_const;
  if (info.user_move_ctor && !info.user_copy_ctor) info.copy_ctor_deleted = true;
  bool user_copy_provided = info.user_copy_ctor && !info.defaulted_copy_ctor;
  info.trivial_default_ctor = !info.user_default_ctor && !info.virtual_functions && members_default_trivial &&
                              (!info.user_constructors || info.defaulted_default_ctor);
  info.trivial_copy_ctor = !user_copy_provided && !info.user_move_ctor && !info.virtual_functions &&
                           members_copy_trivial && !info.copy_ctor_deleted;
  info.trivial_destructor = !info.user_destructor && !destructor_is_virtual(dr_of(t)) && members_destroy_trivial;
  info.trivial_copy_assignment = info.trivial_copy_ctor;
  // Defaulted members with nothing to do are not called.
  if (info.defaulted_default_ctor && info.trivial_default_ctor)
    info.defaulted_default_ctor->routine_flags[17] |= rf17_trivial;
  if (info.defaulted_copy_ctor && info.trivial_copy_ctor) info.defaulted_copy_ctor->routine_flags[17] |= rf17_trivial;
  if (info.defaulted_destructor && info.trivial_destructor)
    info.defaulted_destructor->routine_flags[17] |= rf17_trivial;
  // An aggregate: no user-provided constructors, no private or protected
  // data members, no bases, no virtual functions, no member initializers.
  bool aggregate = !info.virtual_functions && !(supplement && supplement->base_classes);
  overload_set_iterator ctors;
  for (fe_symbol* f = overload_set_iter_begin(class_constructors(t), &ctors); f; f = overload_set_iter_next(&ctors)) {
    il_routine* r = symbol_routine(f);
    if (user_declared(r) && !(r->routine_flags[12] & (rf12_defaulted | rf12_deleted))) aggregate = false;
  }
  for (il_field* f = t->class_part.first_field; f; f = f->next) {
    if (f->header.flags1 & ehf1_access_mask) aggregate = false;
    if (f->field_flags[1] & ff1_has_initializer) aggregate = false;
  }
  if (supplement) supplement->aggregate_flag = aggregate ? 1 : 0;
  declare_nontrivial_implicit_members(t, &info);
  info.settled = true;
}

bool class_needs_construction(const il_type* type) {
  const class_special_info* info = class_special_members(type);
  return info && !info->trivial_default_ctor;
}

bool class_needs_destruction(const il_type* type) {
  const class_special_info* info = class_special_members(type);
  return info && !info->trivial_destructor;
}

bool class_copy_is_trivial(const il_type* type) {
  const class_special_info* info = class_special_members(type);
  return !info || info->trivial_copy_ctor;
}

bool class_has_constructors(const il_type* type) { return class_constructors(type) != nullptr; }

bool mark_defaulted_member(il_routine* r, const il_type* cls, const source_position* pos) {
  if (!r) return false;
  il_type* c = class_of(cls);
  int message = 0;
  bool rest = false;
  il_param_type* p = first_parameter(r, &rest);
  bool one_parameter = p && !p->next;
  // A reference to the class, to the const class, or an rvalue reference.
  auto copy_form = [&](il_param_type* q) {
    if (!q || !is_reference_type(q->type)) return false;
    il_type* referenced = pointed_to_type(q->type);
    if (skip_typerefs(referenced) != c) return false;
    return (get_type_qualifiers(referenced, 0) & ~tq_const & (tq_const | tq_volatile)) == 0;
  };
  if (r->special_kind == sfk_constructor) {
    if (!p) {
      // A default constructor.
    } else if (copy_form(p) && (p->param_flags[0] & ptf_has_default_arg)) {
      message = 1966;
    } else if (!one_parameter || !copy_form(p)) {
      message = 1963;
    }
  } else if (r->special_kind == sfk_destructor) {
    // Always accepted.
  } else if (r->special_kind == sfk_operator && r->special_value.operator_kind == 15) {
    il_type* t = skip_typerefs(r->type);
    il_type* result = t && t->kind == tk_routine ? t->routine.return_type : nullptr;
    bool returns_reference = result && is_lvalue_reference_type(result) && skip_typerefs(pointed_to_type(result)) == c;
    bool qualified = t && t->routine.routine_supplement && (t->routine.routine_supplement->member_qualifiers & tq_all);
    if (!returns_reference || qualified || !one_parameter || !copy_form(p)) message = 1961;
  } else {
    message = 1929;
  }
  if (message) {
    error_at(message, pos);
    r->routine_flags[12] &= static_cast<std::uint8_t>(~(rf12_defaulted | rf12_deleted));
    return false;
  }
  r->routine_flags[12] |= rf12_defaulted;
  return true;
}
