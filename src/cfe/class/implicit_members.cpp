// Which special members a class has implicitly, and what its construction,
// copying and destruction involve.
#include "cfe/class/implicit_members.h"
#include "cfe/class/implicit_exception_specs.h"
#include "cfe/class/virtual_functions.h"
#include "cfe/decl/implicit_member_defs.h"

#include <deque>
#include <unordered_map>
#include <unordered_set>

#include "cfe/class/member_functions.h"
#include "cfe/class/special_members.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/decl/decl_services.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/driver/pointer_map.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_types.h"
#include "cfe/names/name_locator.h"
#include "cfe/names/class_lookup.h"
#include "cfe/names/symbols.h"
#include "cfe/operand/overload_candidates.h"
#include "cfe/operand/routine_operands.h"
#include "cfe/template/function_templates.h"
#include "cfe/types/class_properties.h"
#include "cfe/types/conversions.h"
#include "cfe/types/types.h"
#include "cfe/il/il_type_copies.h"

namespace {

// Asked once per base subobject at every level of a deep hierarchy: the
// index is one array, and the records stay where they are made.
std::deque<class_special_info> info_records;
pointer_map<class_special_info*> infos;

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
    // A constructor template is a user-declared constructor too: the class
    // gets no implicit default constructor ("point p;" calls point<>()).
    if (fe_symbol* t = symbol_target(f); t && t->kind == sk_function_template) {
      info->user_constructors = true;
      continue;
    }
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
    if (is_move_constructor_routine(r, cls)) {
      info->user_move_ctor = true;
      if (defaulted) info->defaulted_move_ctor = r;
    }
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

// C++11 declares the members the analysis rejects as deleted; a Microsoft
// mode without deleted functions does not declare them (and, before
// version 1400, says why in remarks).
bool suppressing_mode() { return microsoft_mode() && !cpp11_mode(); }
bool report_why() { return suppressing_mode() && microsoft_version() < 1400; }
bool deletion_analysis_applies() { return cpp11_mode() || microsoft_mode(); }

// One implicit member: a routine of the class declared through the class
// code as generated, public and inline. An assignment operator is
// "operator=" returning a reference to the class.
fe_symbol* declare_implicit_member(il_type* cls, special_function_kind kind, il_type* parameter, bool deleted) {
  fe_symbol* class_symbol = cls->header.symbol;
  if (!class_symbol) return nullptr;
  name_locator name = empty_name_locator;
  member_function_decl decl{};
  il_type* result = get_void_type();
  if (kind == sfk_operator) {
    make_operator_name_locator(cls->header.position, &name, 15);
    decl.operator_kind = 15;
    result = make_reference_type(cls);
  } else {
    name.identifier = class_symbol->identifier;
    name.position = cls->header.position;
  }
  if (kind == sfk_destructor) name.qual_flags |= lqf_destructor;
  decl.cls = cls;
  decl.name = &name;
  decl.type = make_routine_type(result, parameter);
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
  // The destructor of a class with a virtual destructor in a base is
  // virtual: it overrides the base's.
  // Its class's virtual table holds it, so it is defined like a used one.
  if (kind == sfk_destructor) {
    check_virtual_override(r, cls, false, 0, false, &cls->header.position);
    if (r->routine_flags[0] & rf0_virtual) define_implicit_member(r);
  }
  return s;
}

il_type* class_reference(il_type* cls, bool const_source, bool rvalue) {
  il_type* source = make_qualified_type(cls, const_source ? tq_const : 0);
  return rvalue ? make_rvalue_reference_type(source) : make_reference_type(source);
}

// The implicit members that call something: a default constructor, copy
// and move constructors and a destructor that are not trivial and were not
// declared; the copy assignment whenever none was declared, and the move
// assignment when it does more than a bitwise copy.
void declare_implicit_special_members(il_type* cls, class_special_info* info) {
  if (!info->user_constructors && !info->trivial_default_ctor)
    info->implicit_default_ctor = declare_implicit_member(cls, sfk_constructor, nullptr, info->default_ctor_deleted);
  if (!info->user_copy_ctor && !info->trivial_copy_ctor) {
    if (info->copy_ctor_deleted && suppressing_mode())
      info->copy_ctor_suppressed = true;
    else
      info->implicit_copy_ctor = declare_implicit_member(
          cls, sfk_constructor, class_reference(cls, info->copy_ctor_const_param, false), info->copy_ctor_deleted);
  }
  // The move members exist while the user declared no copy, move or
  // destruction of his own; one that would be deleted is not declared (the
  // copy is used instead).
  bool user_declared_copying = info->user_copy_ctor || info->user_move_ctor || info->user_copy_assignment ||
                               info->user_move_assignment || info->user_destructor || info->defaulted_destructor;
  if (cpp11_mode() && !user_declared_copying) {
    if (!info->trivial_copy_ctor && !info->move_ctor_deleted) {
      info->implicit_move_ctor = declare_implicit_member(cls, sfk_constructor, class_reference(cls, false, true), false);
      // Only a deleted copy makes a trivial move declared (a reference
      // member "int&&"): it is a bitwise copy too.
      il_routine* r = symbol_routine(info->implicit_move_ctor);
      if (r && info->trivial_move_ctor) r->routine_flags[17] |= rf17_trivial;
    }
    if (!info->trivial_copy_assignment && !info->move_assignment_deleted) {
      info->implicit_move_assignment =
          declare_implicit_member(cls, sfk_operator, class_reference(cls, false, true), false);
      il_routine* r = symbol_routine(info->implicit_move_assignment);
      if (r && info->trivial_move_assignment) r->routine_flags[17] |= rf17_trivial;
    }
  }
  if (!class_destructor(cls) && (!info->trivial_destructor || info->destructor_deleted)) {
    if (info->destructor_deleted && suppressing_mode())
      info->destructor_suppressed = true;
    else
      info->implicit_destructor = declare_implicit_member(cls, sfk_destructor, nullptr, info->destructor_deleted);
  }
  if (!info->user_copy_assignment) {
    if (info->copy_assignment_deleted && suppressing_mode()) {
      info->copy_assignment_suppressed = true;
    } else {
      info->implicit_copy_assignment =
          declare_implicit_member(cls, sfk_operator, class_reference(cls, info->copy_assignment_const_param, false),
                                  info->copy_assignment_deleted);
      il_routine* r = symbol_routine(info->implicit_copy_assignment);
      if (r && info->trivial_copy_assignment) r->routine_flags[17] |= rf17_trivial;
    }
  }
}

// An operator= of the class that copies (its parameter the class by value
// or by lvalue reference) or moves (an rvalue reference to the class).
bool is_copy_assignment_routine(const il_routine* r, const il_type* cls, bool* const_param) {
  if (!r || r->special_kind != sfk_operator || r->special_value.operator_kind != 15) return false;
  bool rest = false;
  il_param_type* p = first_parameter(r, &rest);
  if (!p || p->next) return false;
  il_type* t = skip_typerefs(p->type);
  if (t && is_lvalue_reference_type(t)) {
    il_type* referenced = pointed_to_type(t);
    if (skip_typerefs(referenced) != cls) return false;
    if (const_param) *const_param = (get_type_qualifiers(referenced, 0) & tq_const) != 0;
    return true;
  }
  if (t == cls) {
    if (const_param) *const_param = true;
    return true;
  }
  return false;
}

bool is_move_assignment_routine(const il_routine* r, const il_type* cls) {
  if (!r || r->special_kind != sfk_operator || r->special_value.operator_kind != 15) return false;
  bool rest = false;
  il_param_type* p = first_parameter(r, &rest);
  if (!p || p->next || !is_rvalue_reference_type(p->type)) return false;
  return skip_typerefs(pointed_to_type(p->type)) == cls;
}

// What the user declared among the class's operator= functions.
void note_user_assignments(il_type* cls, class_special_info* info, il_routine** defaulted_copy_assignment) {
  symbol_class_supplement* cs = class_symbol_supplement(cls);
  overload_set_iterator it;
  for (fe_symbol* f = overload_set_iter_begin(cs ? cs->assignment_operator : nullptr, &it); f;
       f = overload_set_iter_next(&it)) {
    il_routine* r = symbol_routine(f);
    if (!user_declared(r)) continue;
    bool defaulted = (r->routine_flags[12] & (rf12_defaulted | rf12_deleted)) != 0;
    bool const_param = false;
    if (is_copy_assignment_routine(r, cls, &const_param)) {
      info->user_copy_assignment = true;
      if (!defaulted) info->user_provided_copy_assignment = true;
      if (r->routine_flags[12] & rf12_defaulted) *defaulted_copy_assignment = r;
    }
    if (is_move_assignment_routine(r, cls)) {
      info->user_move_assignment = true;
      if (r->routine_flags[12] & rf12_defaulted) info->defaulted_move_assignment = r;
    }
  }
}

// Whether the class's copy assignment takes a const source: no copy
// assignment of the user's, or one of them takes a const source.
bool assignment_accepts_const(il_type* cls, const class_special_info* info) {
  if (!info || !info->user_copy_assignment) return !info || info->copy_assignment_const_param;
  symbol_class_supplement* cs = class_symbol_supplement(cls);
  overload_set_iterator it;
  for (fe_symbol* f = overload_set_iter_begin(cs ? cs->assignment_operator : nullptr, &it); f;
       f = overload_set_iter_next(&it)) {
    bool const_param = false;
    if (is_copy_assignment_routine(symbol_routine(f), cls, &const_param) && const_param) return true;
  }
  return false;
}

// The remark or warning that names why a member of the class was
// suppressed: the subobject's own member was suppressed, is ambiguous, or
// cannot be used.
void report_suppression(int suppressed, int ambiguous, int inaccessible, special_selection_kind kind, il_type* cls,
                        il_type* sub) {
  int message = kind == ssk_suppressed ? suppressed : kind == ssk_ambiguous ? ambiguous : inaccessible;
  diag_at_type_type(ds_remark, message, &cls->header.position, cls, sub);
}

// The deletion analysis of one base or member subobject of a class type;
// const_target: a const member, whose assignment cannot change it;
// default_constructed: the implicit default constructor would construct it
// with its class's default constructor (no member initializer).
void analyse_subobject_deletion(il_type* cls, class_special_info* info, il_type* sub, bool const_target,
                                bool default_constructed) {
  bool why = report_why();
  if (default_constructed && cpp11_mode()) {
    const class_special_info* s = class_special_members(sub);
    // A const member needs a constructor of the user's to give it a value.
    bool const_without_value = const_target && s && !s->user_default_ctor;
    if (const_without_value || probe_default_constructor(sub).kind != ssk_ok) {
      info->default_ctor_deleted = true;
      info->default_ctor_deleted_by_subobject = true;
    }
  }
  std::uint8_t copy_source = info->copy_ctor_const_param ? tq_const : 0;
  special_selection s = probe_copy_constructor(sub, copy_source, false);
  if (s.kind != ssk_ok) {
    if (why && !info->copy_ctor_deleted) report_suppression(1739, 1740, 1741, s.kind, cls, sub);
    info->copy_ctor_deleted = true;
  }
  std::uint8_t target = const_target ? tq_const : 0;
  std::uint8_t assignment_source = info->copy_assignment_const_param ? tq_const : 0;
  s = probe_assignment_operator(sub, target, assignment_source, false);
  if (s.kind != ssk_ok) {
    if (why && !info->copy_assignment_deleted) report_suppression(1736, 1737, 1738, s.kind, cls, sub);
    info->copy_assignment_deleted = true;
  }
  if (cpp11_mode()) {
    if (probe_copy_constructor(sub, 0, true).kind != ssk_ok) info->move_ctor_deleted = true;
    if (probe_assignment_operator(sub, target, 0, true).kind != ssk_ok) info->move_assignment_deleted = true;
  }
  s = probe_destructor(sub);
  if (s.kind != ssk_ok) {
    if (why && !info->destructor_deleted) diag_at_type_type(ds_warning, 1722, &cls->header.position, cls, sub);
    info->destructor_deleted = true;
    info->copy_ctor_deleted = true;
    info->move_ctor_deleted = true;
    info->default_ctor_deleted = true;
    info->default_ctor_deleted_by_subobject = true;
  }
}

// A member of a union whose copy or destruction does something: the union
// cannot know which member to copy or destroy.
// initialized_variant: a member of the union has a default member
// initializer, which its default constructor uses (not deleted then).
void analyse_variant_member(class_special_info* info, il_type* sub, bool initialized_variant) {
  const class_special_info* s = class_special_members(sub);
  if (!s) return;
  if (!s->trivial_copy_ctor) info->copy_ctor_deleted = info->move_ctor_deleted = true;
  if (!s->trivial_copy_assignment) info->copy_assignment_deleted = info->move_assignment_deleted = true;
  if (!s->trivial_destructor) info->destructor_deleted = true;
  if (!s->trivial_default_ctor && !initialized_variant) info->default_ctor_deleted = true;
}

// Const and reference members: the implicit copy assignment cannot copy
// them (deleted in C++11, suppressed in Microsoft modes, an error where
// it is defined otherwise).
void analyse_member_assignment(il_type* cls, class_special_info* info, il_field* f) {
  il_type* ft = skip_typerefs(f->type);
  if (!ft) return;
  bool reference = is_reference_type(ft);
  il_type* element = ft->kind == tk_array ? array_innermost_element_type(ft) : ft;
  bool constant = !reference && (get_type_qualifiers(f->type, 0) & tq_const);
  il_type* element_class = skip_typerefs(element);
  bool class_member = element_class && is_class_type(element_class);
  if (!reference && !(constant && !class_member)) return;
  if (!deletion_analysis_applies()) {
    info->assignment_blocked_by_member = true;
    return;
  }
  if (report_why() && !info->copy_assignment_deleted && f->header.symbol)
    diag_at_inserts(ds_remark, reference ? 1735 : 1734, &cls->header.position, "tn", cls, f->header.symbol);
  info->copy_assignment_deleted = true;
  info->move_assignment_deleted = true;
}

// Defaulted members that the analysis rejects are deleted.
void mark_defaulted_members_deleted(class_special_info* info, il_routine* defaulted_copy_assignment) {
  if (!cpp11_mode()) return;
  auto mark = [](il_routine* r, bool deleted) {
    if (r && deleted) r->routine_flags[12] |= rf12_deleted;
  };
  mark(info->defaulted_default_ctor, info->default_ctor_deleted);
  mark(info->defaulted_copy_ctor, info->copy_ctor_deleted);
  mark(info->defaulted_destructor, info->destructor_deleted);
  mark(defaulted_copy_assignment, info->copy_assignment_deleted);
  mark(info->defaulted_move_ctor, info->move_ctor_deleted);
  mark(info->defaulted_move_assignment, info->move_assignment_deleted);
}

}  // namespace

class_special_info* class_special_members(const il_type* cls) {
  // A class that has a record is its own class_of: found without reading
  // the type (asked for every base subobject at every level of a deep
  // hierarchy).
  if (class_special_info* const* known = cls ? infos.find(cls) : nullptr) return *known;
  il_type* t = class_of(cls);
  if (!t) return nullptr;
  class_special_info* const* found = infos.find(t);
  return found ? *found : nullptr;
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

namespace {

// Standard layout: no virtual functions or bases, one access for all data
// members, standard-layout bases and members, data members in one class of
// the hierarchy only, and a first member of no base's type.
bool is_standard_layout(il_type* t, const class_special_info& info) {
  if (info.virtual_functions) return false;
  il_class_type_supplement* supplement = t->class_part.class_supplement;
  auto layout_ok = [](il_type* type) {
    il_type* c = skip_typerefs(type);
    while (c && is_array_type(c)) c = skip_typerefs(array_element_type(c));
    return !c || !is_class_type(c) || (class_properties(c) & cp_standard_layout);
  };
  int classes_with_fields = t->class_part.first_field ? 1 : 0;
  for (il_base_class* b = supplement ? supplement->base_classes : nullptr; b; b = b->next) {
    il_type* base = skip_typerefs(b->base);
    if (!layout_ok(base)) return false;
    // The same base reached twice is one class with fields.
    if (base->class_part.first_field && (b->base_flags & bcf_direct)) ++classes_with_fields;
  }
  if (classes_with_fields > 1) return false;
  const il_field* first = t->class_part.first_field;
  for (const il_field* f = first; f; f = f->next) {
    if ((f->header.flags1 & ehf1_access_mask) != (first->header.flags1 & ehf1_access_mask)) return false;
    if (!layout_ok(f->type) || is_reference_type(skip_typerefs(f->type))) return false;
  }
  if (first) {
    il_type* ft = skip_typerefs(first->type);
    while (ft && is_array_type(ft)) ft = skip_typerefs(array_element_type(ft));
    for (il_base_class* b = supplement ? supplement->base_classes : nullptr; b; b = b->next)
      if (ft && skip_typerefs(b->base) == ft) return false;
  }
  return true;
}

// Whether every member of the given kind (default constructors, or move
// assignments) is declared not to throw.
bool special_members_nothrow(il_type* t, bool move_assignments) {
  il_class_type_supplement* supplement = t->class_part.class_supplement;
  if (!move_assignments) {
    // A class with no default constructor has none that is nothrow.
    bool found = false;
    overload_set_iterator it;
    for (fe_symbol* f = overload_set_iter_begin(class_constructors(t), &it); f; f = overload_set_iter_next(&it)) {
      il_routine* r = symbol_routine(f);
      if (!r || !is_default_constructor_routine(r)) continue;
      if (!routine_type_is_nothrow(r->type)) return false;
      found = true;
    }
    return found;
  }
  for (il_routine* r = supplement && supplement->member_scope ? supplement->member_scope->routines : nullptr; r;
       r = r->next) {
    uint8_t q = 0;
    bool rvalue = false;
    if (is_copy_or_move_assignment_operator(&q, r, &rvalue) && rvalue && !routine_type_is_nothrow(r->type))
      return false;
  }
  return true;
}

}  // namespace

void record_trait_properties(il_type* t, const class_special_info& info, const subobject_triviality& members) {
  // A special member is trivial when not user-provided (declared neither
  // defaulted nor deleted), with no virtual functions or bases and trivial
  // for every base and member; a deleted one counts as trivial, as g++
  // answers.
  bool provided_default = false, provided_copy = false, provided_move = false, declared_default = false;
  bool constexpr_template = false;
  overload_set_iterator it;
  for (fe_symbol* f = overload_set_iter_begin(class_constructors(t), &it); f; f = overload_set_iter_next(&it)) {
    if (f->kind == sk_function_template) {
      // A template is never a copy or move constructor.
      const function_template_record* ft = function_template_of(f);
      if (ft && ft->is_constexpr) constexpr_template = true;
      continue;
    }
    il_routine* r = symbol_routine(f);
    if (user_declared(r) && is_default_constructor_routine(r)) declared_default = true;
    if (!user_declared(r) || (r->routine_flags[12] & (rf12_defaulted | rf12_deleted))) continue;
    bool const_param = false;
    if (is_default_constructor_routine(r)) provided_default = true;
    if (is_copy_constructor_routine(r, t, &const_param)) provided_copy = true;
    if (is_move_constructor_routine(r, t)) provided_move = true;
  }
  bool provided_assign = false, provided_move_assign = false;
  symbol_class_supplement* cs = class_symbol_supplement(t);
  for (fe_symbol* f = overload_set_iter_begin(cs ? cs->assignment_operator : nullptr, &it); f;
       f = overload_set_iter_next(&it)) {
    il_routine* r = symbol_routine(f);
    if (!user_declared(r) || (r->routine_flags[12] & (rf12_defaulted | rf12_deleted))) continue;
    bool const_param = false;
    if (is_copy_assignment_routine(r, t, &const_param)) provided_assign = true;
    if (is_move_assignment_routine(r, t)) provided_move_assign = true;
  }
  const bool plain = !info.virtual_functions;
  // Other constructors of the user's leave the class no default one.
  const bool default_trivial = plain && !provided_default && members.default_ctor &&
                               (!info.user_constructors || declared_default);
  const bool copy_trivial = plain && !provided_copy && members.copy_ctor;
  const bool assign_trivial = plain && !provided_assign && members.copy_assignment;
  // Without a move member of its own a class moves by copying.
  const bool move_trivial = info.user_move_ctor ? plain && !provided_move && members.copy_ctor : copy_trivial;
  const bool move_assign_trivial =
      info.user_move_assignment ? plain && !provided_move_assign && members.copy_assignment : assign_trivial;
  const bool destructor_trivial = !info.user_destructor && !destructor_is_virtual(dr_of(t)) && members.destructor;
  uint32_t p = 0;
  auto set = [&](uint32_t bit, bool on) { p |= on ? bit : 0u; };
  set(cp_has_assignment, !info.copy_assignment_deleted && !info.copy_assignment_suppressed);
  set(cp_has_copy, !info.copy_ctor_deleted && !info.copy_ctor_suppressed);
  set(cp_trivial_copy_assign, assign_trivial);
  set(cp_trivial_default_ctor, default_trivial);
  set(cp_has_constructors, info.user_constructors);
  set(cp_constexpr_constructor_template, constexpr_template);
  set(cp_trivial_copy_ctor, copy_trivial);
  set(cp_trivial_destructor, destructor_trivial);
  set(cp_user_destructor, info.user_destructor);
  set(cp_virtual_destructor, destructor_is_virtual(dr_of(t)));
  set(cp_trivial_move_ctor, move_trivial);
  set(cp_trivial_move_assign, move_assign_trivial);
  const bool trivially_copyable = copy_trivial && assign_trivial && move_trivial && move_assign_trivial &&
                                  destructor_trivial;
  set(cp_trivially_copyable, trivially_copyable);
  const bool standard_layout = is_standard_layout(t, info);
  set(cp_standard_layout, standard_layout);
  set(cp_pod, trivially_copyable && default_trivial && standard_layout);
  set(cp_nothrow_default_ctor, default_trivial || special_members_nothrow(t, false));
  set(cp_nothrow_move_assign, move_assign_trivial || special_members_nothrow(t, true));
  // "final" is known from the class head on.
  set(cp_sealed, class_is_final(t));
  set_class_properties(t, p);
}

// A copy or move constructor of the class that is not bitwise: one the
// user provided, or a defaulted or implicit one of a class with virtual
// functions or bases or with a base or member whose own is not. A deleted
// one counts as bitwise, as a defaulted one that would be.
bool copy_or_move_calls_something(il_type* t, const class_special_info& info) {
  if (info.virtual_functions) return true;
  overload_set_iterator it;
  for (fe_symbol* f = overload_set_iter_begin(class_constructors(t), &it); f; f = overload_set_iter_next(&it)) {
    il_routine* r = symbol_routine(f);
    bool const_param = false;
    if (!user_declared(r) || (r->routine_flags[12] & (rf12_defaulted | rf12_deleted))) continue;
    if (is_copy_constructor_routine(r, t, &const_param) || is_move_constructor_routine(r, t)) return true;
  }
  auto subobject = [](const il_type* type) {
    const class_special_info* sub = class_special_members(type);
    return sub && sub->copy_or_move_not_bitwise;
  };
  const il_class_type_supplement* supplement = t->class_part.class_supplement;
  for (const il_base_class* b = supplement ? supplement->base_classes : nullptr; b; b = b->next)
    if (subobject(b->base)) return true;
  for (const il_field* f = t->class_part.first_field; f; f = f->next)
    if (!is_reference_type(skip_typerefs(f->type)) && subobject(f->type)) return true;
  return false;
}

// Every copy and move constructor of the class is deleted (explicitly, or
// defaulted or implicit and deleted), or there is none at all.
bool copies_all_deleted(il_type* t, const class_special_info& info) {
  bool declared_copy = false;
  overload_set_iterator it;
  for (fe_symbol* f = overload_set_iter_begin(class_constructors(t), &it); f; f = overload_set_iter_next(&it)) {
    il_routine* r = symbol_routine(f);
    bool const_param = false;
    const bool copy = is_copy_constructor_routine(r, t, &const_param);
    const bool move = !copy && is_move_constructor_routine(r, t);
    if (!copy && !move) continue;
    if (!(r->routine_flags[12] & rf12_deleted) && !(copy ? info.copy_ctor_deleted : info.move_ctor_deleted)) return false;
    declared_copy = declared_copy || copy;
  }
  // An implicit copy constructor that the analysis did not delete.
  return declared_copy || info.copy_ctor_deleted || info.copy_ctor_suppressed;
}

std::vector<const il_type*> classes_with_special_records() {
  std::vector<const il_type*> out;
  out.reserve(infos.size());
  infos.for_each([&](const void* cls, class_special_info*) { out.push_back(static_cast<const il_type*>(cls)); });
  return out;
}

void class_special_info_words(class_special_info* i, std::vector<bool*>* marks,
                              il_routine** routines[class_special_routine_count],
                              fe_symbol** symbols[class_special_symbol_count]) {
  *marks = {&i->settled,
            &i->user_constructors,
            &i->user_default_ctor,
            &i->user_copy_ctor,
            &i->user_move_ctor,
            &i->user_destructor,
            &i->user_copy_assignment,
            &i->user_move_assignment,
            &i->virtual_functions,
            &i->trivial_default_ctor,
            &i->trivial_copy_ctor,
            &i->trivial_destructor,
            &i->trivial_copy_assignment,
            &i->trivial_move_ctor,
            &i->trivial_move_assignment,
            &i->copy_or_move_not_bitwise,
            &i->not_trivial_for_calls,
            &i->default_ctor_deleted,
            &i->default_ctor_deleted_by_subobject,
            &i->copy_ctor_deleted,
            &i->copy_ctor_const_param,
            &i->copy_assignment_const_param,
            &i->copy_assignment_deleted,
            &i->move_ctor_deleted,
            &i->move_assignment_deleted,
            &i->destructor_deleted,
            &i->assignment_blocked_by_member,
            &i->copy_ctor_suppressed,
            &i->copy_assignment_suppressed,
            &i->destructor_suppressed,
            &i->user_provided_copy_assignment};
  il_routine** r[class_special_routine_count] = {&i->defaulted_default_ctor, &i->defaulted_copy_ctor,
                                                 &i->defaulted_destructor, &i->defaulted_move_ctor,
                                                 &i->defaulted_move_assignment};
  fe_symbol** s[class_special_symbol_count] = {&i->implicit_default_ctor, &i->implicit_copy_ctor,
                                               &i->implicit_move_ctor,    &i->implicit_destructor,
                                               &i->implicit_copy_assignment, &i->implicit_move_assignment};
  for (int k = 0; k < class_special_routine_count; ++k) routines[k] = r[k];
  for (int k = 0; k < class_special_symbol_count; ++k) symbols[k] = s[k];
}

class_special_info* restored_class_special_members(const il_type* cls) {
  class_special_info*& place = infos[cls];
  if (!place) place = &info_records.emplace_back();
  *place = class_special_info{};
  return place;
}

// A class whose objects are made only by its own means (a closure, made
// with its captures): its default constructor is declared deleted even
// where it would have been trivial, so that "T x;" and "T()" are refused.
// The default constructors declared only to be deleted (where a trivial
// one was not declared): they never get a routine entry.
std::unordered_set<const il_routine*> deleted_only_constructors;

il_routine* delete_implicit_default_constructor(il_type* cls, bool* was_trivial) {
  class_special_info* info = class_special_members(cls);
  *was_trivial = false;
  if (!info || info->user_constructors) return nullptr;
  *was_trivial = info->trivial_default_ctor;
  info->trivial_default_ctor = false;
  info->default_ctor_deleted = true;
  if (!info->implicit_default_ctor) {
    info->implicit_default_ctor = declare_implicit_member(class_of(cls), sfk_constructor, nullptr, true);
    if (info->implicit_default_ctor) deleted_only_constructors.insert(symbol_routine(info->implicit_default_ctor));
  }
  il_routine* r = info->implicit_default_ctor ? symbol_routine(info->implicit_default_ctor) : nullptr;
  if (r) r->routine_flags[12] |= rf12_deleted;
  return r;
}

void set_default_constructor_deleted(il_type* cls, il_routine* ctor, bool trivial, bool deleted) {
  class_special_info* info = class_special_members(cls);
  if (!info || !ctor) return;
  info->default_ctor_deleted = deleted;
  info->trivial_default_ctor = !deleted && trivial;
  if (deleted) {
    ctor->routine_flags[12] |= rf12_deleted;
    ctor->routine_flags[17] &= static_cast<std::uint8_t>(~rf17_trivial);
  } else {
    ctor->routine_flags[12] &= static_cast<std::uint8_t>(~rf12_deleted);
    if (trivial) ctor->routine_flags[17] |= rf17_trivial;
  }
}

void declare_implicit_members(il_type* cls) {
  il_type* t = class_of(cls);
  if (!t) return;
  class_special_info*& place = infos[t];
  if (!place) place = &info_records.emplace_back();
  class_special_info& info = *place;
  info = class_special_info{};
  note_user_constructors(t, &info);
  il_routine* defaulted_copy_assignment = nullptr;
  note_user_assignments(t, &info, &defaulted_copy_assignment);
  il_class_type_supplement* supplement = t->class_part.class_supplement;
  for (il_routine* r = supplement && supplement->member_scope ? supplement->member_scope->routines : nullptr; r;
       r = r->next)
    if (routine_is_virtual(r)) info.virtual_functions = true;
  bool members_default_trivial = true, members_copy_trivial = true, members_destroy_trivial = true;
  bool members_assign_trivial = true, members_move_trivial = true, members_move_assign_trivial = true;
  bool members_copy_const = true, members_assign_const = true;
  // The class and its record found once: a deep hierarchy has many base
  // subobjects, each asked at every level.
  auto subobject_of = [&](il_type* c, const class_special_info* sub) {
    if (!sub) return;
    if (!sub->trivial_default_ctor) members_default_trivial = false;
    if (!sub->trivial_copy_ctor) members_copy_trivial = false;
    if (!sub->trivial_move_ctor) members_move_trivial = false;
    if (!sub->trivial_move_assignment) members_move_assign_trivial = false;
    if (!sub->trivial_destructor) members_destroy_trivial = false;
    if (!sub->trivial_copy_assignment) members_assign_trivial = false;
    if (sub->user_copy_ctor && !sub->copy_ctor_const_param) members_copy_const = false;
    if (!assignment_accepts_const(c, sub)) members_assign_const = false;
  };
  auto subobject = [&](il_type* type) {
    il_type* c = class_of(type);
    if (c) subobject_of(c, class_special_members(c));
  };
  for (il_base_class* b = supplement ? supplement->base_classes : nullptr; b; b = b->next) {
    if (b->base_flags & bcf_virtual) info.virtual_functions = true;
    // With a record the base is its own class (see class_special_members).
    const class_special_info* sub = class_special_members(b->base);
    if (sub && sub->virtual_functions) info.virtual_functions = true;
    if (sub) subobject_of(infos.find(b->base) ? b->base : class_of(b->base), sub);
  }
  for (il_field* f = t->class_part.first_field; f; f = f->next) {
    subobject(f->type);
    if (f->field_flags[1] & ff1_has_initializer) members_default_trivial = false;
    il_type* ft = skip_typerefs(f->type);
    if (!ft) continue;
    if (is_reference_type(ft)) info.default_ctor_deleted = !(f->field_flags[1] & ff1_has_initializer) || info.default_ctor_deleted;
    if (is_rvalue_reference_type(ft)) info.copy_ctor_deleted = true;
    // A const member of a non-class type gets no value from a default
    // constructor (a class-type one is judged with the subobjects).
    if (cpp11_mode() && !is_reference_type(ft) && !class_of(ft) && (get_type_qualifiers(f->type, 0) & tq_const) &&
        !(f->field_flags[1] & ff1_has_initializer))
      info.default_ctor_deleted = true;
    analyse_member_assignment(t, &info, f);
  }
  bool copy_const = false;
  overload_set_iterator it;
  for (fe_symbol* f = overload_set_iter_begin(class_constructors(t), &it); f; f = overload_set_iter_next(&it))
    if (is_copy_constructor_routine(symbol_routine(f), t, &copy_const) && copy_const) info.copy_ctor_const_param = true;
  if (!info.user_copy_ctor) info.copy_ctor_const_param = members_copy_const;
  info.copy_assignment_const_param = members_assign_const;
  // A move constructor or move assignment of the user's deletes the
  // implicit copies.
  if (cpp11_mode() && (info.user_move_ctor || info.user_move_assignment)) {
    if (!info.user_copy_ctor) info.copy_ctor_deleted = true;
    if (!info.user_copy_assignment) info.copy_assignment_deleted = true;
  } else if (info.user_move_ctor && !info.user_copy_ctor) {
    info.copy_ctor_deleted = true;
  }
  // The bases and the members of class type, each judged from this class.
  if (deletion_analysis_applies()) {
    for (il_base_class* b = supplement ? supplement->base_classes : nullptr; b; b = b->next)
      if ((b->base_flags & bcf_direct) || (b->base_flags & bcf_virtual))
        analyse_subobject_deletion(t, &info, skip_typerefs(b->base), false, true);
    const bool initialized_variant = t->kind == tk_union && class_has_member_initializer(t);
    for (il_field* f = t->class_part.first_field; f; f = f->next) {
      il_type* c = class_of(f->type);
      if (!c || is_reference_type(skip_typerefs(f->type))) continue;
      if (t->kind == tk_union) {
        analyse_variant_member(&info, c, initialized_variant);
        continue;
      }
      bool const_member = (get_type_qualifiers(f->type, 0) & tq_const) && !(f->field_flags[0] & ff0_is_mutable);
      analyse_subobject_deletion(t, &info, c, const_member, !(f->field_flags[1] & ff1_has_initializer));
    }
  }
  bool user_copy_provided = info.user_copy_ctor && !info.defaulted_copy_ctor;
  info.trivial_default_ctor = !info.user_default_ctor && !info.virtual_functions && members_default_trivial &&
                              (!info.user_constructors || info.defaulted_default_ctor) &&
                              !info.default_ctor_deleted_by_subobject;
  // A move constructor of the user's makes the copy not trivial, unless it
  // is defaulted too.
  const bool user_move_provided = info.user_move_ctor && !info.defaulted_move_ctor;
  info.trivial_copy_ctor = !user_copy_provided && !user_move_provided && !info.virtual_functions &&
                           members_copy_trivial && !info.copy_ctor_deleted;
  // A class that declares copying of its own but no move constructor moves
  // by its copy constructor.
  const bool moves_by_copy = !info.user_move_ctor && (info.user_copy_ctor || info.user_copy_assignment ||
                                                      info.user_move_assignment || info.user_destructor ||
                                                      info.defaulted_destructor);
  info.trivial_move_ctor = moves_by_copy ? info.trivial_copy_ctor
                                         : !user_move_provided && !info.virtual_functions && members_move_trivial &&
                                               !info.move_ctor_deleted;
  info.trivial_destructor = !info.user_destructor && !destructor_is_virtual(dr_of(t)) && members_destroy_trivial &&
                            !info.destructor_deleted;
  const bool user_move_assignment_provided = info.user_move_assignment && !info.defaulted_move_assignment;
  info.trivial_copy_assignment = !info.user_provided_copy_assignment && !user_move_assignment_provided &&
                                 !info.virtual_functions && members_assign_trivial &&
                                 !info.copy_assignment_deleted && !info.assignment_blocked_by_member;
  const bool assigns_by_copy = !info.user_move_assignment && (info.user_copy_ctor || info.user_move_ctor ||
                                                              info.user_copy_assignment || info.user_destructor ||
                                                              info.defaulted_destructor);
  info.trivial_move_assignment =
      assigns_by_copy ? info.trivial_copy_assignment
                      : !user_move_assignment_provided && !info.virtual_functions && members_move_assign_trivial &&
                            !info.move_assignment_deleted && !info.assignment_blocked_by_member;
  mark_defaulted_members_deleted(&info, defaulted_copy_assignment);
  // Defaulted members with nothing to do are not called.
  if (info.defaulted_default_ctor && info.trivial_default_ctor)
    info.defaulted_default_ctor->routine_flags[17] |= rf17_trivial;
  if (info.defaulted_copy_ctor && info.trivial_copy_ctor) info.defaulted_copy_ctor->routine_flags[17] |= rf17_trivial;
  if (info.defaulted_move_ctor && info.trivial_move_ctor) info.defaulted_move_ctor->routine_flags[17] |= rf17_trivial;
  if (info.defaulted_destructor && info.trivial_destructor)
    info.defaulted_destructor->routine_flags[17] |= rf17_trivial;
  if (defaulted_copy_assignment && info.trivial_copy_assignment)
    defaulted_copy_assignment->routine_flags[17] |= rf17_trivial;
  if (info.defaulted_move_assignment && info.trivial_move_assignment)
    info.defaulted_move_assignment->routine_flags[17] |= rf17_trivial;
  // An aggregate: no user-provided constructors, no private or protected
  // data members, no bases, no virtual functions; before C++14 also no
  // default member initializers (since C++14 the elements not given take
  // them).
  bool aggregate = !info.virtual_functions && !(supplement && supplement->base_classes);
  overload_set_iterator ctors;
  for (fe_symbol* f = overload_set_iter_begin(class_constructors(t), &ctors); f; f = overload_set_iter_next(&ctors)) {
    // A constructor template is user-provided: the class converts through
    // it, never by members.
    if (fe_symbol* target = symbol_target(f); target && target->kind == sk_function_template) aggregate = false;
    il_routine* r = symbol_routine(f);
    if (user_declared(r) && !(r->routine_flags[12] & (rf12_defaulted | rf12_deleted))) aggregate = false;
  }
  for (il_field* f = t->class_part.first_field; f; f = f->next) {
    if (f->header.flags1 & ehf1_access_mask) aggregate = false;
    if ((f->field_flags[1] & ff1_has_initializer) && !cpp14_mode()) aggregate = false;
  }
  if (supplement) supplement->aggregate_flag = aggregate ? 1 : 0;
  declare_implicit_special_members(t, &info);
  // Their exception specifications, and those of the members defaulted on
  // their first declaration, follow from what they call.
  for (fe_symbol* m : {info.implicit_default_ctor, info.implicit_copy_ctor, info.implicit_move_ctor,
                       info.implicit_destructor, info.implicit_copy_assignment, info.implicit_move_assignment})
    if (m) compute_implicit_exception_spec(symbol_routine(m), t);
  for (il_routine* r : {info.defaulted_default_ctor, info.defaulted_copy_ctor, info.defaulted_move_ctor,
                        info.defaulted_destructor, info.defaulted_move_assignment, defaulted_copy_assignment})
    if (r && !(r->routine_flags[12] & rf12_deleted)) compute_implicit_exception_spec(r, t);
  // A destructor declared without one has the implicit one too.
  if (fe_settings.sw[opt_implicit_noexcept] && class_destructor(t))
    if (il_routine* d = symbol_routine(class_destructor(t)); d && !(d->routine_flags[12] & rf12_deleted))
      compute_implicit_exception_spec(d, t);
  // Judged once the class is complete: the lowering later rewrites the
  // constructors' types (references become pointers).
  info.copy_or_move_not_bitwise = copy_or_move_calls_something(t, info);
  info.not_trivial_for_calls = !info.trivial_destructor || info.copy_or_move_not_bitwise || copies_all_deleted(t, info);
  info.settled = true;
  record_trait_properties(t, info, subobject_triviality{members_default_trivial, members_copy_trivial,
                                                        members_assign_trivial, members_destroy_trivial});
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

bool class_passed_in_memory(const il_type* type) {
  const il_type* s = skip_typerefs(type);
  if (!s || s->kind == tk_array) return false;
  const class_special_info* info = class_special_members(s);
  return info && info->not_trivial_for_calls;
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

// Whether a member of the class, or of an anonymous class in it, has a
// default member initializer.
bool class_has_member_initializer(const il_type* cls) {
  for (il_field* f = cls->class_part.first_field; f; f = f->next) {
    if (f->field_flags[1] & ff1_has_initializer) return true;
    const il_type* ft = skip_typerefs(f->type);
    if (ft && is_class_type(ft) && (ft->type_flags_3 & ctf3_anonymous) && class_has_member_initializer(ft)) return true;
  }
  return false;
}

bool declared_only_to_be_deleted(const il_routine* r) {
  return (r->routine_flags[12] & rf12_deleted) && deleted_only_constructors.count(r) != 0;
}

void add_restored_deleted_only_constructor(const il_routine* r) { deleted_only_constructors.insert(r); }

bool implicit_member_never_called(const il_routine* r) {
  return (r->routine_flags[2] & rf2_compiler_generated) && !r->region &&
         ((r->routine_flags[17] & rf17_trivial) || (r->routine_flags[12] & rf12_deleted));
}
