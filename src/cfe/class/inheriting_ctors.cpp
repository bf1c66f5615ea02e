// Inheriting constructors: recorded at the using-declaration, declared as
// implicit constructors of the derived class at its completion, and
// defined (like the other implicit members) when a use needs them: the
// base is constructed from the parameters, the rest as by the implicit
// default constructor.
#include "cfe/class/inheriting_ctors.h"

#include <unordered_map>
#include <vector>

#include "cfe/class/class_specifier.h"
#include "cfe/class/implicit_members.h"
#include "cfe/class/member_functions.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_entries.h"
#include "cfe/il/il_type_copies.h"
#include "cfe/il/il_types.h"
#include "cfe/names/name_locator.h"
#include "cfe/names/scope_contexts.h"
#include "cfe/operand/call_candidates.h"
#include "cfe/names/symbols.h"
#include "cfe/operand/overload_candidates.h"
#include "cfe/operand/routine_operands.h"
#include "cfe/types/type_compare.h"
#include "cfe/types/types.h"

namespace {

struct inheriting_use {
  il_type* base;
  source_position position;
};

// The uses of the classes being defined, by class.
std::unordered_map<il_type*, std::vector<inheriting_use>> uses;
// Each inherited constructor's base class.
std::unordered_map<const il_routine*, il_type*> inherited_from;
// The uses whose base has constructor templates, by class: their instances
// are inherited when a construction's arguments make them.
std::unordered_map<il_type*, std::vector<inheriting_use>> template_uses;
// The base constructor instances each class inherited already.
std::unordered_map<il_type*, std::vector<il_routine*>> inherited_instances;
// The constructors inherited from such instances, and the instance each
// inherits.
std::unordered_map<const il_routine*, il_routine*> from_template_instance;

il_param_type* params_of(const il_type* t) {
  t = skip_typerefs(t);
  return t && t->kind == tk_routine && t->routine.routine_supplement ? t->routine.routine_supplement->first_param
                                                                      : nullptr;
}

int count_parameters(const il_type* type) {
  int total = 0;
  for (il_param_type* p = params_of(type); p; p = p->next) ++total;
  return total;
}

// The base constructor's type, its parameters and their defaults, with no
// exception specification, for the derived class.
il_type* make_inherited_constructor_type(il_routine* base_ctor) {
  il_type* t = routine_type_without_this_class(copy_routine_type(base_ctor->type, true));
  skip_typerefs(t)->routine.routine_supplement->exception_specification = nullptr;
  return t;
}

// A constructor the class's user declared with these parameters (any
// constructor of the class, with `any`: an instance of a base's template
// gives way to the constructor it inherited from the base's
// non-template one, which overload resolution prefers anyway).
bool constructor_with_params(il_type* cls, il_type* type, bool any) {
  overload_set_iterator it;
  for (fe_symbol* f = overload_set_iter_begin(class_constructors(cls), &it); f; f = overload_set_iter_next(&it)) {
    il_routine* r = symbol_routine(f);
    if (!r || (!any && (r->routine_flags[12] & rf12_implicitly_declared))) continue;
    if (routine_parameters_equivalent(r->type, type, 0, nullptr)) return true;
  }
  return false;
}

// Whether the only parameter is a reference to the base itself (a copy or
// move constructor, which is not inherited).
bool copies_base(il_routine* base_ctor, il_type* base) {
  il_param_type* p = params_of(base_ctor->type);
  if (!p || !is_reference_type(p->type)) return false;
  il_type* referred = skip_typerefs(pointed_to_type(p->type));
  return referred && classes_are_same(referred, base);
}

// Whether the user declared a constructor of the class (it then has no
// implicit default constructor).
bool has_user_constructor(il_type* cls) {
  overload_set_iterator it;
  for (fe_symbol* f = overload_set_iter_begin(class_constructors(cls), &it); f; f = overload_set_iter_next(&it))
    if (il_routine* r = symbol_routine(f); r && !(r->routine_flags[12] & rf12_implicitly_declared)) return true;
  return false;
}

void inherit_constructor(class_def_state* cs, const inheriting_use& use, il_routine* base_ctor,
                         bool from_template = false) {
  const int total = count_parameters(base_ctor->type);
  // A constructor is inherited once, with all its parameters and their
  // defaults: a call that leaves some out gives the defaults itself, as
  // g++ makes them (one "CI1"/"CI2" pair named with the base's parameters,
  // or an instance of a base's constructor template named as that one).
  // The base's default constructor is inherited too where the class has
  // no implicit one to hide it (a class that declares only its move
  // constructor is still default-constructible through its base, as the
  // C++ library's unique_ptr storage needs; g++ reads C++11 so).
  if (total == 0 && !has_user_constructor(cs->cls)) return;
  // A copy or move constructor of the base is not inherited.
  if (total == 1 && copies_base(base_ctor, use.base)) return;
  il_type* type = make_inherited_constructor_type(base_ctor);
  if (constructor_with_params(cs->cls, type, from_template)) return;
  name_locator name = empty_name_locator;
  name.identifier = cs->cls->header.symbol->identifier;
  name.position = use.position;
  member_function_decl decl{};
  decl.cls = cs->cls;
  decl.name = &name;
  decl.type = type;
  decl.kind = sfk_constructor;
  decl.access = static_cast<std::uint8_t>(entity_access(&base_ctor->header));
  decl.flags = mfd_generated | mfd_inline;
  if (from_template) decl.flags |= mfd_reopened;
  if (base_ctor->routine_flags[16] & rf16_explicit) decl.flags |= mfd_explicit;
  decl.position = use.position;
  fe_symbol* s = declare_member_function(&decl);
  il_routine* r = s ? symbol_routine(s) : nullptr;
  if (!r) return;
  r->routine_flags[12] |= rf12_implicitly_declared;
  r->routine_flags[2] |= rf2_compiler_generated;
  if (base_ctor->routine_flags[12] & rf12_deleted) r->routine_flags[12] |= rf12_deleted;
  inherited_from[r] = use.base;
  if (from_template) from_template_instance[r] = base_ctor;
}

}  // namespace

void declare_inheriting_constructor_use(class_def_state* cs, il_type* base, const source_position* position) {
  il_class_type_supplement* supplement = cs->cls->class_part.class_supplement;
  bool direct = false;
  for (il_base_class* b = supplement ? supplement->base_classes : nullptr; b; b = b->next)
    if ((b->base_flags & bcf_direct) && classes_are_same(b->base, base)) direct = true;
  if (!direct) {
    error_at(2633, position);
    return;
  }
  std::vector<inheriting_use>& list = uses[cs->cls];
  for (const inheriting_use& u : list)
    if (classes_are_same(u.base, base)) {
      diag_at_pos(ds_error, 2700, position, &u.position);
      return;
    }
  if (gnu_cpp_mode() && !cpp11_mode()) warning_at(2670, position);
  list.push_back({skip_typerefs(base), *position});
}

void declare_inheriting_constructors(class_def_state* cs) {
  auto found = uses.find(cs->cls);
  if (found == uses.end()) return;
  std::vector<inheriting_use> list = std::move(found->second);
  uses.erase(found);
  std::uint8_t saved_access = cs->current_access;
  for (const inheriting_use& use : list) {
    // The base's constructors as they are now: the ones declared here are
    // the derived class's.
    std::vector<il_routine*> constructors;
    overload_set_iterator it;
    for (fe_symbol* f = overload_set_iter_begin(class_constructors(use.base), &it); f; f = overload_set_iter_next(&it))
      if (il_routine* r = symbol_routine(f)) constructors.push_back(r);
    for (il_routine* r : constructors) inherit_constructor(cs, use, r);
    for (fe_symbol* f = overload_set_iter_begin(class_constructors(use.base), &it); f; f = overload_set_iter_next(&it))
      if (f->kind == sk_function_template) {
        template_uses[cs->cls].push_back(use);
        break;
      }
  }
  cs->current_access = saved_access;
}

void inherit_constructor_template_instances(il_type* cls, expr_list_element* arguments) {
  auto found = template_uses.find(skip_typerefs(cls));
  if (found == template_uses.end()) return;
  cls = found->first;
  const std::vector<inheriting_use> list = found->second;
  for (const inheriting_use& use : list) {
    fe_symbol* set = class_constructors(use.base);
    overload_set_iterator it;
    for (fe_symbol* f = overload_set_iter_begin(set, &it); f; f = overload_set_iter_next(&it)) {
      if (f->kind != sk_function_template) continue;
      // The instance the base's template gives for these arguments, if any.
      overload_candidate* made = nullptr;
      if (!add_call_candidate(f, set, arguments, false, &made)) continue;
      il_routine* instance = symbol_routine(made->function);
      free_overload_candidates(made);
      if (!instance) continue;
      std::vector<il_routine*>& done = inherited_instances[cls];
      bool seen = false;
      for (il_routine* r : done) seen = seen || r == instance;
      if (seen) continue;
      done.push_back(instance);
      class_def_state cs{};
      cs.cls = cls;
      bool reopened = reactivate_class_scopes(cls);
      inherit_constructor(&cs, use, instance, true);
      if (reopened) end_class_scope_reactivation();
    }
  }
}

bool inherits_constructor_template(const il_routine* r) { return from_template_instance.count(r) != 0; }

const il_routine* inherited_constructor_instance(const il_routine* r) {
  auto found = from_template_instance.find(r);
  return found == from_template_instance.end() ? nullptr : found->second;
}

il_type* inherited_constructor_base(const il_routine* r) {
  auto found = inherited_from.find(r);
  return found == inherited_from.end() ? nullptr : found->second;
}

std::vector<std::pair<const il_routine*, il_type*>> inherited_constructors() {
  return {inherited_from.begin(), inherited_from.end()};
}

bool inheriting_uses_pending() { return !uses.empty(); }

void add_restored_inherited_constructor(const il_routine* r, il_type* base) { inherited_from[r] = base; }

std::vector<inherited_template_use> inherited_template_uses() {
  std::vector<inherited_template_use> all;
  for (const auto& [cls, list] : template_uses)
    for (const inheriting_use& u : list) all.push_back({cls, u.base, u.position});
  return all;
}

std::vector<std::pair<il_type*, il_routine*>> inherited_template_instances() {
  std::vector<std::pair<il_type*, il_routine*>> all;
  for (const auto& [cls, list] : inherited_instances)
    for (il_routine* r : list) all.push_back({cls, r});
  return all;
}

std::vector<std::pair<const il_routine*, il_routine*>> constructors_from_template_instances() {
  return {from_template_instance.begin(), from_template_instance.end()};
}

void add_restored_inherited_template_use(const inherited_template_use& use) {
  template_uses[use.cls].push_back({use.base, use.position});
}

void add_restored_inherited_template_instance(il_type* cls, il_routine* instance) {
  inherited_instances[cls].push_back(instance);
}

void add_restored_constructor_from_template_instance(const il_routine* r, il_routine* instance) {
  from_template_instance[r] = instance;
}

void init_inheriting_ctors_for_tu() {
  uses.clear();
  inherited_from.clear();
  template_uses.clear();
  inherited_instances.clear();
  from_template_instance.clear();
}
