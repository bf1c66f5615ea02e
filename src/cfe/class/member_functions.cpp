// Member function declarations: the routine of a member function, its
// symbol in the class (overloading the class's other functions of the name,
// or, for constructors and destructors, in the class symbol's supplement),
// its "this" class and qualifiers, and its redeclaration checks.
#include "cfe/class/member_functions.h"

#include "cfe/decl/decl_modes.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/decl/function_decls.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_type_copies.h"
#include "cfe/il/il_types.h"
#include "cfe/names/class_lookup.h"
#include "cfe/names/name_locator.h"
#include "cfe/names/overload_sets.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/names/symbols.h"
#include "cfe/types/type_compare.h"
#include "cfe/types/types.h"

namespace {

// The depth of the class's open scope, -1 when it is not open; with
// `reopened`, the scope reopened after the class's completion counts too.
int class_scope_depth(const il_type* cls, bool reopened) {
  for (int d = scope_stack_depth; d >= 0; --d)
    if ((scope_stack[d].kind == sck_class_struct_union ||
         (reopened && scope_stack[d].kind == sck_class_reactivation)) &&
        scope_stack[d].assoc_entity == cls)
      return d;
  return -1;
}

bool is_function_symbol(const fe_symbol* s) {
  return s && (s->kind == sk_member_function || s->kind == sk_overloaded_function || s->kind == sk_function_template);
}

// The class's functions of the name (a member function or an overload set).
fe_symbol* existing_functions(il_type* cls, const identifier_entry* id) {
  name_list_header* names = class_member_names(cls);
  for (fe_symbol* s = find_symbol_in_scope_table(names, id); s; s = s->next_same_name) {
    if (s->identifier != id) continue;
    if (is_function_symbol(s)) return s;
    // Functions of a base named by a using-declaration: the new function
    // joins them in one set.
    if (s->kind == sk_projection && is_function_symbol(symbol_target(s))) return s;
  }
  return nullptr;
}

namespace {

bool static_against_nonstatic(const il_type* type, const fe_symbol* m) {
  if (m->kind != sk_member_function) return false;
  const auto* r = static_cast<const il_routine*>(m->data);
  const il_type* a = skip_typerefs(type);
  const il_type* b = r && r->type ? skip_typerefs(r->type) : nullptr;
  if (!b || a->kind != tk_routine || b->kind != tk_routine) return false;
  bool this_a = a->routine.routine_supplement->this_class != nullptr;
  bool this_b = b->routine.routine_supplement->this_class != nullptr;
  return this_a != this_b && routine_parameters_equivalent(a, b, 0, nullptr);
}

}  // namespace

// A member of the set that the new type cannot overload: 405 for a
// redeclaration, or the rule's own message (753, 2608); false then.
bool check_member_overload(fe_symbol* existing, il_type* type, const source_position* position) {
  if (!existing) return true;
  bool set = existing->kind == sk_overloaded_function;
  for (fe_symbol* m = set ? static_cast<fe_symbol*>(existing->data) : existing; m; m = set ? m->next_binding : nullptr) {
    int message = 0;
    // A using-declared base function with the same parameters is hidden by
    // the new one, not in conflict with it.
    if (m->kind == sk_projection) continue;
    // A function template overloads any function of the name.
    if (m->kind == sk_function_template) continue;
    // A static and a non-static function of the same parameters never
    // overload, whatever the other's const or ref-qualifier.
    if (static_against_nonstatic(type, m)) {
      error_at(753, position);
      return false;
    }
    if (routine_overload_is_distinct(type, m, false, &message)) continue;
    if (message == 312 || message == 0)
      error_at_entity(405, position, m);
    else
      error_at(message, position);
    return false;
  }
  return true;
}

std::uint8_t object_qualifiers(const il_type* t) {
  t = skip_typerefs(t);
  const il_routine_type_supplement* rs = t && t->kind == tk_routine ? t->routine.routine_supplement : nullptr;
  return rs ? static_cast<std::uint8_t>((rs->member_qualifiers & tq_all) | (rs->byte & 0xC0)) : 0;
}

// A base function a using-declaration brought in is hidden by the class's
// own function with its parameters and qualifiers: it leaves the set (else
// both would compete with the same object parameter).
void hide_using_declared_functions(fe_symbol* set, const il_type* type) {
  if (!set || set->kind != sk_overloaded_function) return;
  for (fe_symbol* m = static_cast<fe_symbol*>(set->data); m;) {
    fe_symbol* next = m->next_binding;
    const fe_symbol* t = m->kind == sk_projection && (m->flags5 & sf5_using_declaration) ? symbol_target(m) : nullptr;
    const il_routine* r = t && t->kind == sk_member_function ? static_cast<const il_routine*>(t->data) : nullptr;
    if (r && object_qualifiers(r->type) == object_qualifiers(type) &&
        routine_parameters_equivalent(r->type, type, 0, nullptr))
      unlink_symbol_from_list(set, m);
    m = next;
  }
}

// Constructors and destructors are found through the class symbol's
// supplement; several constructors form an overload set there.
void record_special_symbol(il_type* cls, fe_symbol* s, special_function_kind kind) {
  symbol_class_supplement* cs = class_symbol_supplement(cls);
  if (!cs) return;
  if (kind == sfk_destructor) {
    cs->destructor = s;
    return;
  }
  if (!cs->constructor) {
    cs->constructor = s;
    return;
  }
  fe_symbol* set = cs->constructor;
  if (set->kind != sk_overloaded_function) {
    fe_symbol* first = set;
    set = alloc_symbol(sk_overloaded_function, first->identifier, first->position);
    set->flags1 |= sf1_is_member | sf1_not_bound;
    set->parent = first->parent;
    set->scope_number = first->scope_number;
    set->data = first;
    first->next_binding = nullptr;
    first->flags3 |= sf3_folded;
    cs->constructor = set;
  }
  fe_symbol* last = static_cast<fe_symbol*>(set->data);
  while (last->next_binding) last = last->next_binding;
  last->next_binding = s;
  s->next_binding = nullptr;
  s->flags3 |= sf3_folded;
}

// A declared constructor or destructor symbol that redeclares an earlier
// one with the same parameters.
bool check_special_redeclaration(il_type* cls, special_function_kind kind, il_type* type,
                                 const source_position* position) {
  symbol_class_supplement* cs = class_symbol_supplement(cls);
  if (!cs) return true;
  fe_symbol* existing = kind == sfk_destructor ? cs->destructor : cs->constructor;
  if (kind == sfk_destructor && existing) {
    error_at_entity(405, position, existing);
    return false;
  }
  return check_member_overload(existing, type, position);
}

}  // namespace

bool implicitly_const_constexpr_member(bool is_constexpr, bool is_static, special_function_kind kind) {
  return is_constexpr && !is_static && cpp11_mode() && !cpp14_mode() && kind != sfk_constructor &&
         kind != sfk_destructor;
}

fe_symbol* declare_member_function(member_function_decl* d) {
  il_type* cls = skip_typerefs(d->cls);
  name_locator* name = d->name;
  source_position position = d->position;
  bool is_static = (d->flags & mfd_static) != 0;
  il_type* type = d->type;
  il_type* rt = skip_typerefs(type);
  if (!rt || rt->kind != tk_routine) return nullptr;
  // A type from a typedef is shared: the member gets its own copy.
  bool from_typedef = type->kind == tk_typeref;
  if (from_typedef) {
    type = copy_routine_type(rt, true);
    rt = type;
  }
  il_routine_type_supplement* rs = rt->routine.routine_supplement;
  if (is_static) {
    if ((rs->member_qualifiers & tq_all) || (rs->byte & 0xC0)) {
      error_at(from_typedef ? 1002 : 1766, &position);
      rs->member_qualifiers = 0;
      rs->byte &= static_cast<std::uint8_t>(~0xC0);
    }
    rs->this_class = nullptr;
  } else {
    rs->this_class = cls;
  }
  if ((d->kind == sfk_constructor || d->kind == sfk_destructor) && ((rs->member_qualifiers & tq_all) || (rs->byte & 0xC0))) {
    error_at(1767, &position);
    rs->member_qualifiers = 0;
    rs->byte &= static_cast<std::uint8_t>(~0xC0);
  }
  // C++11: a constexpr member function that is not static, a constructor
  // or a destructor is a const member (C++14 dropped the rule).
  if (implicitly_const_constexpr_member(d->flags & mfd_constexpr, is_static, d->kind)) rs->member_qualifiers |= tq_const;
  int depth = class_scope_depth(cls, (d->flags & mfd_reopened) != 0);
  bool special = d->kind == sfk_constructor || d->kind == sfk_destructor;
  fe_symbol* symbol = nullptr;
  bool erroneous = !name || !name->identifier || (name->state_flags & nls_in_error);
  if (!erroneous && special) {
    if (!check_special_redeclaration(cls, d->kind, type, &position)) erroneous = true;
  } else if (!erroneous) {
    fe_symbol* existing = existing_functions(cls, name->identifier);
    if (!check_member_overload(existing, type, &position)) {
      erroneous = true;
    } else if (existing) {
      fe_symbol* set = nullptr;
      symbol = declare_member_symbol(existing, sk_member_function, name, false, &set);
      if (!set) erroneous = true;
      hide_using_declared_functions(set, type);
    }
  }
  if (erroneous) {
    symbol = make_unnamed_symbol(sk_member_function, position);
  } else if (special) {
    symbol = alloc_symbol(sk_member_function, name->identifier, position);
    symbol->flags1 |= sf1_not_bound;
    if (depth >= 0) symbol->scope_number = scope_stack[depth].number;
  } else if (!symbol) {
    symbol = declare_symbol(name->identifier, position, sk_member_function, depth >= 0 ? depth : scope_stack_depth,
                            false);
  }
  il_routine* routine = make_routine_with_type(depth, type, sc_extern);
  routine->header.position = position;
  symbol->data = routine;
  routine->header.symbol = symbol;
  if (symbol->identifier) set_il_entity_name_from_symbol(&routine->header, symbol);
  set_member_parent_class(symbol, &routine->header, cls);
  routine->header.flags1 = static_cast<std::uint8_t>((routine->header.flags1 & ~ehf1_access_mask) |
                                                     (d->access & ehf1_access_mask));
  routine->special_kind = d->kind;
  if (d->kind == sfk_operator && !(d->flags & mfd_generated) && (d->operator_kind < 1 || d->operator_kind > 4))
    ++operator_functions_declared;
  if (d->kind == sfk_operator) routine->special_value.operator_kind = d->operator_kind;
  routine->routine_flags[16] |= rf16_member_function;
  // A class member has C++ linkage inside 'extern "C"' too (pthread.h's
  // cleanup class): its name is mangled.
  routine->routine_flags[10] &= static_cast<std::uint8_t>(~rf10_extern_c);
  if (is_static) routine->routine_flags[16] |= rf16_static_member;
  if (d->flags & mfd_explicit) routine->routine_flags[16] |= rf16_explicit;
  if (d->flags & mfd_definition) {
    // A body in the class makes the function inline.
    routine->routine_flags[16] |= rf16_defined_in_class;
    routine->routine_flags[1] |= rf1_inline;
  }
  if (d->flags & mfd_inline) routine->routine_flags[1] |= rf1_inline;
  if (d->flags & mfd_constexpr) routine->routine_flags[12] |= rf12_constexpr;
  if (d->flags & mfd_virtual) routine->routine_flags[0] |= rf0_virtual;
  if (d->flags & mfd_generated) {
    routine->routine_flags[2] |= rf2_compiler_generated;
    routine->routine_flags[12] |= rf12_implicitly_declared;
  }
  if (!erroneous && special) record_special_symbol(cls, symbol, d->kind);
  if (!erroneous && d->kind == sfk_operator && d->operator_kind == 15) {
    if (symbol_class_supplement* cs = class_symbol_supplement(cls)) {
      fe_symbol* table = existing_functions(cls, name->identifier);
      cs->assignment_operator = table ? table : symbol;
    }
  }
  return erroneous ? nullptr : symbol;
}

void record_constructor_symbol(il_type* cls, fe_symbol* s) { record_special_symbol(skip_typerefs(cls), s, sfk_constructor); }

il_routine* member_function_routine(const fe_symbol* s) {
  if (!s || s->kind != sk_member_function) return nullptr;
  return static_cast<il_routine*>(s->data);
}

bool is_static_member_function(const il_routine* r) {
  return r && (r->routine_flags[16] & rf16_static_member);
}

il_type* member_function_class(const il_routine* r) {
  if (!r || !(r->routine_flags[16] & rf16_member_function)) return nullptr;
  il_scope* scope = r->header.parent_scope;
  return scope && scope->associated_entity ? static_cast<il_type*>(scope->associated_entity) : nullptr;
}
