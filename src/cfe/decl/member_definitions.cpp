// Members defined outside their class: the member the class-qualified name
// denotes is found among the class's members and takes the definition.
#include "cfe/decl/member_definitions.h"
#include "cfe/names/xref_listing.h"
#include "cfe/template/function_templates.h"
#include "cfe/template/class_templates.h"

#include "cfe/class/class_specifier.h"
#include "cfe/class/decl_records.h"
#include "cfe/class/implicit_members.h"
#include "cfe/decl/implicit_member_defs.h"
#include "cfe/lex/scanner.h"
#include "cfe/class/member_functions.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/decl/decl_specifiers.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/decl/function_decls.h"
#include "cfe/decl/operator_functions.h"
#include "cfe/decl/redeclarations.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_types.h"
#include "cfe/names/class_lookup.h"
#include "cfe/names/name_locator.h"
#include "cfe/names/overload_sets.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/names/symbols.h"
#include "cfe/operand/overload_candidates.h"
#include "cfe/types/type_compare.h"
#include "cfe/types/types.h"

void mark_name_in_error(name_locator* name, const source_position& position) {
  *name = empty_name_locator;
  name->position = position;
  name->state_flags |= nls_in_error;
}

fe_symbol* find_class_member(il_type* cls, const name_locator* name) {
  symbol_class_supplement* cs = class_symbol_supplement(cls);
  if (!name->identifier) return nullptr;  // a name in error
  if (name->qual_flags & lqf_destructor) return cs ? cs->destructor : nullptr;
  if (cls->header.symbol && name->identifier == cls->header.symbol->identifier) return cs ? cs->constructor : nullptr;
  name_list_header* names = class_member_names(cls);
  for (fe_symbol* s = find_symbol_in_scope_table(names, name->identifier); s; s = s->next_same_name)
    if (s->identifier == name->identifier) return s;
  return nullptr;
}

namespace {

// Whether the member function has the declared type: the same parameters,
// qualifiers and result.
bool same_member_signature(il_routine* member, il_type* declared, il_type* cls) {
  il_type* d = skip_typerefs(declared);
  il_type* m = skip_typerefs(member->type);
  if (!d || !m || d->kind != tk_routine || m->kind != tk_routine) return false;
  il_routine_type_supplement* ds = d->routine.routine_supplement;
  ds->this_class = is_static_member_function(member) ? nullptr : cls;
  fe_symbol probe{};
  probe.kind = sk_member_function;
  probe.data = member;
  int message = 0;
  bool distinct = routine_overload_is_distinct(d, &probe, false, &message);
  ds->this_class = nullptr;
  if (distinct || message != 312) return false;
  return types_are_equivalent(d->routine.return_type, m->routine.return_type, 0) != 0;
}

// Default arguments the definition adds go to the member's type (308 for
// one the class already gave).
void merge_definition_defaults(il_routine* member, il_type* declared, const source_position* position) {
  check_default_arguments_redeclared(declared, member->type, position);
  il_type* d = skip_typerefs(declared);
  il_type* m = skip_typerefs(member->type);
  il_param_type* dp = d->routine.routine_supplement->first_param;
  il_param_type* mp = m->routine.routine_supplement->first_param;
  for (; dp && mp; dp = dp->next, mp = mp->next) {
    if (!(dp->param_flags[0] & ptf_has_default_arg) || (mp->param_flags[0] & ptf_has_default_arg)) continue;
    mp->default_arg = dp->default_arg;
    mp->param_flags[0] |= ptf_has_default_arg;
  }
}

}  // namespace

fe_symbol* matching_member_function(il_type* cls, const name_locator* name, il_type* declared, fe_symbol** members) {
  fe_symbol* all = cls ? find_class_member(cls, name) : nullptr;
  if (members) *members = all;
  if (!all || (all->kind != sk_member_function && all->kind != sk_overloaded_function)) return nullptr;
  overload_set_iterator it;
  for (fe_symbol* f = overload_set_iter_begin(all, &it); f; f = overload_set_iter_next(&it)) {
    il_routine* r = member_function_routine(f);
    if (r && same_member_signature(r, declared, cls)) return f;
  }
  return nullptr;
}

void set_constructor_return_type(decl_parse_state* state) {
  // Constructors and destructors return nothing.
  il_type* declared = skip_typerefs(state->declared_type);
  if ((state->declarator_flags & (drf_constructor | drf_destructor)) && declared && declared->kind == tk_routine) {
    if (state->specifier_flags & dsf_type_specifier)
      error_at((state->declarator_flags & drf_destructor) ? 966 : 965, &state->specifier_position);
    declared->routine.return_type = get_void_type();
  }
}

il_type* class_of_qualified_name(const name_locator* name) {
  if (!name || !(name->qual_flags & lqf_qualified) || !(name->name_flags & lnf_class_qualified)) return nullptr;
  il_type* cls = skip_typerefs(static_cast<il_type*>(name->qualifier));
  if (!cls || !is_class_type(cls)) return nullptr;
  // The declarator names a member: an instance named only so far is made
  // ("template <> const char* C<char>::zones[2];").
  const class_instance* inst = class_instance_of(cls);
  if (inst && !inst->dependent) is_incomplete_type(cls);
  return cls;
}

fe_symbol* declare_out_of_class_member_function(name_locator* name, decl_parse_state* state, decl_info* info,
                                                bool definition) {
  // An instance of a member function template, defined from the
  // template's definition outside the class.
  if (fe_symbol* instance = definition ? take_instance_being_defined() : nullptr) {
    state->entity = instance;
    return instance;
  }
  il_type* cls = class_of_qualified_name(name);
  source_position position = name->position;
  if (!definition) {
    fe_symbol* members = cls ? find_class_member(cls, name) : nullptr;
    if (members) error_at_entity(393, &position, members);
    else error_at_type(245, &position, cls);
    mark_name_in_error(name, position);
    return nullptr;
  }
  if (!cls || is_incomplete_type(cls)) {
    error_at_type(70, &position, cls);
    mark_name_in_error(name, position);
    return nullptr;
  }
  if (state->storage_class_written != sc_unspecified) {
    error_at(81, &state->storage_class_position);
  }
  fe_symbol* members = find_class_member(cls, name);
  set_constructor_return_type(state);
  if (!members || (members->kind != sk_member_function && members->kind != sk_overloaded_function)) {
    error_at_type(245, &position, cls);
    mark_name_in_error(name, position);
    return nullptr;
  }
  fe_symbol* found = nullptr;
  overload_set_iterator it;
  // A C++11 constexpr definition is of a const member when it names a
  // non-static one ("constexpr int A::f() {...}" for "constexpr int f();").
  il_type* declared = skip_typerefs(state->declared_type);
  const special_function_kind kind = (state->declarator_flags & drf_constructor)  ? sfk_constructor
                                     : (state->declarator_flags & drf_destructor) ? sfk_destructor
                                                                                   : sfk_none;
  for (fe_symbol* f = overload_set_iter_begin(members, &it); f && !found; f = overload_set_iter_next(&it)) {
    il_routine* r = member_function_routine(f);
    if (!r) continue;
    const bool implicit_const =
        declared && declared->kind == tk_routine &&
        implicitly_const_constexpr_member(state->specifier_flags & dsf_constexpr, is_static_member_function(r), kind) &&
        !(declared->routine.routine_supplement->member_qualifiers & tq_const);
    if (implicit_const) declared->routine.routine_supplement->member_qualifiers |= tq_const;
    if (same_member_signature(r, state->declared_type, cls)) found = f;
    else if (implicit_const) declared->routine.routine_supplement->member_qualifiers &= static_cast<uint8_t>(~tq_const);
  }
  if (!found) {
    error_at_entity(148, &position, members);
    mark_name_in_error(name, position);
    return nullptr;
  }
  il_routine* routine = member_function_routine(found);
  // The template's definition read for an instance (an explicit
  // instantiation makes every member) whose member was explicitly
  // specialized: the specialization stands (the caller skips the body).
  il_template_arg* instance_args = nullptr;
  if ((routine->routine_flags[6] & rf6_member_specialized) && member_definition_header(&instance_args))
    return found;
  merge_definition_defaults(routine, state->declared_type, &position);
  if (routine->routine_flags[2] & rf2_defined) {
    diag_at_pos_entity(ds_error, 248, &position, &found->position, found);
    mark_name_in_error(name, position);
    return nullptr;
  }
  if (!(info->flags2 & dif2_member_specialization) && old_member_specialization(cls, found, &position))
    routine->routine_flags[6] |= rf6_member_specialized;
  // The definition says constexpr as the member's declaration does.
  const bool was_constexpr = (routine->routine_flags[12] & rf12_constexpr) != 0;
  if (was_constexpr != ((state->specifier_flags & dsf_constexpr) != 0))
    error_at_entity(was_constexpr ? 2542 : 2543, &position, found);
  check_redeclared_exception_spec(routine, state->declared_type, &position, found);
  if (state->specifier_flags & dsf_inline) set_routine_inline(routine, found, &position);
  state->entity = found;
  xref_record(found, 0x3, &position);
  return found;
}

void define_out_of_class_defaulted_or_deleted(name_locator* name, decl_parse_state* state, decl_info* info) {
  source_position position = current_token.position;
  next_token();
  bool deleted = current_token.kind == tok_delete;
  next_token();
  fe_symbol* symbol = declare_out_of_class_member_function(name, state, info, true);
  il_routine* routine = member_function_routine(symbol);
  if (!routine) return;
  routine->routine_flags[2] |= rf2_defined;
  if (deleted) {
    error_at(1930, &position);
    return;
  }
  // Not defaulted on its first declaration: the member is user-provided,
  // and its definition here is the implicit body.
  if (mark_defaulted_member(routine, class_of_qualified_name(name), &name->position))
    define_implicit_member(routine, &name->position);
}

fe_symbol* declare_out_of_class_static_member(name_locator* name, decl_parse_state* state) {
  il_type* cls = class_of_qualified_name(name);
  source_position position = name->position;
  fe_symbol* member = cls ? find_class_member(cls, name) : nullptr;
  if (!member || member->kind != sk_static_data_member) {
    if (member) error_at_entity(148, &position, member);
    else error_at_type(245, &position, cls);
    mark_name_in_error(name, position);
    return nullptr;
  }
  auto* v = static_cast<il_variable*>(member->data);
  il_template_arg* instance_args = nullptr;
  const bool made_for_instance = member_definition_header(&instance_args) != nullptr;
  // The template's definition read for an instance whose member was
  // explicitly specialized: the specialization stands.
  if (made_for_instance && (v->variable_flags[2] & vf2_specialized)) {
    mark_name_in_error(name, position);
    return nullptr;
  }
  if (state->storage_class_written != sc_unspecified) error_at(81, &state->storage_class_position);
  if (v->variable_flags[6] & vf6_defined) {
    diag_at_pos_entity(ds_error, 248, &position, &member->position, member);
    mark_name_in_error(name, position);
    return nullptr;
  }
  il_type* declared = state->declared_type;
  // A constexpr object is const ("constexpr int A::n;" defines the member
  // "static constexpr int n = 1;" declared).
  if (declared && !is_error_type(declared) && (state->specifier_flags & dsf_constexpr))
    declared = make_qualified_type(declared, tq_const);
  if (declared && !is_error_type(declared) && !types_are_equivalent(declared, v->type, 0)) {
    // An array member declared without its bound gets it here; a definition
    // without the bound keeps the one the member has.
    bool same_elements = is_array_type(declared) && is_array_type(v->type) &&
                         types_are_equivalent(array_element_type(declared), array_element_type(v->type), 0);
    if (same_elements && is_unknown_bound_array_type(v->type)) {
      v->type = declared;
    } else if (same_elements && is_unknown_bound_array_type(declared)) {
    } else {
      error_at_entity(148, &position, member);
      mark_name_in_error(name, position);
      return nullptr;
    }
  }
  // The definition repeats the member's thread-locality.
  const bool was_thread_local = v->variable_flags[6] & vf6_thread_local;
  const bool is_thread_local = declaration_is_thread_local(state);
  if (was_thread_local != is_thread_local)
    diag_at_pos(ds_error, is_thread_local ? 2661 : 2662, &position, &member->position);
  state->declared_type = v->type;
  v->variable_flags[6] |= vf6_defined;
  // Every unit that uses an instance's member defines it: the copies are
  // weak, so that units sharing it link.
  if (made_for_instance) v->variable_flags[7] |= vf7_weak;
  state->entity = member;
  xref_record(member, 0x3, &position);
  return member;
}

namespace {

// Whether the qualified name may name a member function template of the
// class: a conversion name when the class has conversion templates, else
// when the members of that name include a template.
bool names_member_function_template(il_type* cls, const name_locator* name, fe_symbol* members) {
  if (name->qual_flags & lqf_conversion) {
    const symbol_class_supplement* cs = class_symbol_supplement(cls);
    return cs && cs->conversion_templates;
  }
  overload_set_iterator it;
  for (fe_symbol* m = overload_set_iter_begin(members, &it); m; m = overload_set_iter_next(&it))
    if (function_template_of(m)) return true;
  return false;
}

}  // namespace

bool take_member_function_specialization(decl_parse_state* state, name_locator* name) {
  il_type* cls = class_of_qualified_name(name);
  // "A<int>::In::f": a member of a class nested in the instance too.
  class_instance* inst = cls ? enclosing_class_instance(cls) : nullptr;
  // "A<int>::f<char>": an instance of a member function template, which
  // the declaration of a function template's specialization finds.
  if (!inst || inst->dependent || (name->name_flags & lnf_template_id)) return false;
  template_header* h = swap_pending_template_header(nullptr);
  if (!h || !h->explicit_specialization || h->instantiation_kind) {
    swap_pending_template_header(h);
    return false;
  }
  fe_symbol* members = nullptr;
  // A constructor's or destructor's type returns nothing ("template<>
  // A<char>::~A() {}").
  set_constructor_return_type(state);
  fe_symbol* f = matching_member_function(cls, name, state->declared_type, &members);
  // No member function of that type: a member function template's
  // specialization with its arguments deduced ("template<> template<> int
  // A<int>::g(int)", "template<> template<> A<int>::operator int()").
  if (!f && names_member_function_template(cls, name, members)) {
    swap_pending_template_header(h);
    return false;
  }
  // One "template<>" for each class template instance the member is in
  // ("template<> template<> int X<int>::M<char>::f()").
  const int lists = h->second_empty_list ? 2 : 1;
  const int needed = unspecialized_enclosing_instances(cls);
  if (needed <= 2 && lists > needed) error_at(789, &name->position);
  else if (f && needed <= 2 && lists < needed) error_at_entity(797, &name->position, f);
  // A name that matches no member is reported by the declaration itself.
  if (f) {
    il_routine* r = member_function_routine(f);
    // Too late once a call or an address used the template's member, or
    // an explicit instantiation of the class (extern too, as g++ has it)
    // named it.
    if (!(r->routine_flags[6] & rf6_member_specialized) &&
        (symbol_evaluated_use(f) || inst->explicitly_instantiated || inst->instantiated_elsewhere ||
         (r->routine_flags[6] & rf6_explicitly_instantiated)))
      error_at_entity(795, &name->position, f);
    // The specialization is a declaration of its own: inline only when its
    // first declaration says so (a member defined in the class template's
    // body is inline, its specialization is not).
    if (!(r->routine_flags[6] & rf6_member_specialized) && !(state->specifier_flags & (dsf_inline | dsf_constexpr)))
      r->routine_flags[1] &= static_cast<std::uint8_t>(~rf1_inline);
    r->routine_flags[6] |= rf6_member_specialized;
  }
  return true;
}

void check_old_specialization(fe_symbol* s, const source_position* pos) {
  if (!fe_switch(opt_old_specializations))
    diag_at_entity(ds_discretionary, 797, pos, s);
  else if (strict_mode() && !microsoft_mode())
    diag_at_entity(strict_discretionary_severity, 801, pos, s);
}

bool old_member_specialization(il_type* cls, fe_symbol* member, const source_position* pos) {
  const class_instance* inst = cls ? enclosing_class_instance(cls) : nullptr;
  il_template_arg* instance_args = nullptr;
  if (!inst || inst->dependent || !class_made_from_template(cls) ||
      member_definition_header(&instance_args) || instantiated_definition_pending())
    return false;
  check_old_specialization(member, pos);
  return true;
}

void mark_member_specialized(fe_symbol* member) {
  if (member && member->kind == sk_static_data_member)
    static_cast<il_variable*>(member->data)->variable_flags[2] |= vf2_specialized;
}

fe_symbol* declare_member_instantiation(name_locator* name, decl_parse_state* state, std::uint8_t kind) {
  source_position position = name->position;
  if (name->state_flags & nls_in_error) return nullptr;
  il_type* cls = class_of_qualified_name(name);
  // "template int A<int>::B::n;": a member of a member class of an instance.
  class_instance* inst = cls ? enclosing_class_instance(cls) : nullptr;
  il_type* declared = state->declared_type;
  // A member function template of a class that is no instance ("template
  // int S::g<int>(int);", "template S::operator int() const;").
  if (cls && !inst && declared && is_routine_type(declared)) {
    fe_symbol* previous = nullptr;
    if (function_instance* found = instance_named_by_declarator(state, name, &position, &previous)) {
      explicitly_instantiate_function(found, kind, &position);
      state->entity = found->symbol;
      return found->symbol;
    }
  }
  if (!inst || inst->dependent) {
    error_at(486, &position);
    return nullptr;
  }
  if (!declared || is_error_type(declared)) return nullptr;
  fe_symbol* member = nullptr;
  if (is_routine_type(declared)) {
    fe_symbol* members = nullptr;
    member = matching_member_function(cls, name, declared, &members);
    if (!member && (members || (name->qual_flags & lqf_conversion))) {
      // An instance of a member function template ("template ostream&
      // ostream::_M_insert(long);"): its arguments come from the type.
      fe_symbol* previous = nullptr;
      if (function_instance* found = instance_named_by_declarator(state, name, &position, &previous)) {
        explicitly_instantiate_function(found, kind, &position);
        state->entity = found->symbol;
        return found->symbol;
      }
      if (!members && previous) members = previous;
    }
    if (!member) {
      if (members) error_at_entity(148, &position, members);
      else error_at_type(245, &position, cls);
      return nullptr;
    }
  } else {
    member = find_class_member(cls, name);
    if (!member) {
      error_at_type(245, &position, cls);
      return nullptr;
    }
    if (member->kind != sk_static_data_member ||
        !types_are_equivalent(declared, static_cast<il_variable*>(member->data)->type, 0)) {
      error_at_entity(148, &position, member);
      return nullptr;
    }
  }
  if (state->storage_class_written != sc_unspecified) error_at(81, &state->storage_class_position);
  // A definition directive makes the member here (its out-of-class
  // definition is read for the instance as for a use); "extern template"
  // leaves that definition to another unit (a member defined in the class
  // is still made where used, as an inline function is).
  il_variable* v = member->kind == sk_static_data_member ? static_cast<il_variable*>(member->data) : nullptr;
  il_routine* r = v ? nullptr : member_function_routine(member);
  // Named before by a definition directive, its own or its class's (a
  // class directive marks its member functions only).
  bool already = v ? (v->variable_flags[2] & vf2_explicitly_instantiated) != 0 ||
                         (class_instance_of(cls) == inst && inst->explicitly_instantiated &&
                          !(v->variable_flags[2] & vf2_specialized))
                   : r && (r->routine_flags[6] & rf6_explicitly_instantiated) != 0;
  if (repeated_explicit_instantiation(already, kind, &position, member)) {
    state->entity = member;
    return member;
  }
  if (kind == 6) {
    mark_symbol_evaluated_use(member);
    if (v)
      v->variable_flags[2] =
          static_cast<std::uint8_t>((v->variable_flags[2] & ~vf2_instantiated_elsewhere) | vf2_explicitly_instantiated);
    if (r) {
      r->routine_flags[6] =
          static_cast<std::uint8_t>((r->routine_flags[6] & ~rf6_instantiated_elsewhere) | rf6_explicitly_instantiated);
      inst->members_explicitly_instantiated = true;
    }
  } else {
    if (v) v->variable_flags[2] |= vf2_instantiated_elsewhere;
    if (r) r->routine_flags[6] |= rf6_instantiated_elsewhere;
  }
  state->entity = member;
  return member;
}

