// Redeclaration compatibility and composite types of objects and
// functions.
#include "cfe/decl/redeclarations.h"

#include "cfe/types/type_compare.h"
#include "cfe/class/deferred_members.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/types/types.h"
#include "cfe/stmt/return_deduction.h"
#include "cfe/names/symbols.h"

// Compares a new declaration's type with the one an earlier declaration left and, when the two are
// compatible, merges them into a composite type for later uses. The overload finders pick the
// routine or using-declaration with the same parameters, and the function check then judges that
// routine's return type, exception specification and prototype. Default arguments are checked
// apart from the types, and a block-scope function keeps its own defaults through a type stored on
// its symbol. Error types are let through or answered with null, without a further message.
bool check_variable_redeclaration_type(decl_parse_state* state, il_variable* variable,
                                       const source_position* position) {
  il_type* previous = variable->type;
  il_type* now = state->declared_type;
  if (!previous || !now || is_error_type(previous) || is_error_type(now)) return true;
  std::uint32_t options = gnu_mode() ? 13 : 5;
  if (types_are_compatible(previous, now, options)) {
    il_type* composite = composite_type(previous, now);
    // State and variable both take the composite, so the rest of the declaration and later uses
    // see one type.
    state->declared_type = composite;
    variable->type = composite;
    return true;
  }
  il_type* p = skip_typerefs(previous);
  il_type* n = skip_typerefs(now);
  // Microsoft C accepts two integer types of the same size and alignment, such as int and long
  // where both have 4 bytes. It warns, and the variable keeps its earlier type.
  if (c_mode() && microsoft_mode() && p && n && p->kind == tk_integer && n->kind == tk_integer &&
      p->size == n->size && p->alignment == n->alignment) {
    warning_at_entity(variable->header.symbol, 148, position);
    state->declared_type = previous;
    return true;
  }
  error_at_entity(148, position, variable->header.symbol);
  // A variable already defined imposes its type on the rest of this declaration. Otherwise the
  // state keeps the new type, and in both cases the variable's own type stays as it was.
  if (variable->variable_flags[6] & vf6_defined) state->declared_type = previous;
  return false;
}

namespace {

// Null means either that the type is no routine or that the routine has no specification; the
// callers read both as "none written".
const il_exception_specification* exception_spec_of(il_type* t) {
  il_type* r = skip_typerefs(t);
  return r && r->kind == tk_routine ? r->routine.routine_supplement->exception_specification : nullptr;
}

// An absent specification allows anything, just as one with flag 0x10 does.
bool allows_anything(const il_exception_specification* e) { return !e || (e->flags & 0x10); }
bool allows_nothing(const il_exception_specification* e) {
  // Without flag 0x10, an empty operand list allows nothing. A null specification fails this test,
  // as it allows anything.
  return e && ((e->flags & 0x01) || (!(e->flags & 0x10) && !e->operand));
}

// Whether every type of one list has an equivalent in the other.
bool lists_cover(const il_exception_specification* a, const il_exception_specification* b) {
  // This covers one direction only, so the caller asks both ways. Order and repetition then do not
  // matter: (int, int, char) matches (char, int).
  for (auto* x = static_cast<const il_exception_specification_type*>(a->operand); x; x = x->next) {
    bool found = false;
    for (auto* y = static_cast<const il_exception_specification_type*>(b->operand); y && !found; y = y->next)
      found = types_are_equivalent(x->type, y->type, 0);
    if (!found) return false;
  }
  return true;
}

}  // namespace

// A redeclared function keeps the exception specification it was first
// declared with (an implicitly declared member's is computed, not written;
// the allocation functions the unit predeclares take the library's).
void check_redeclared_exception_spec(il_routine* routine, il_type* new_type, const source_position* position,
                                     fe_symbol* previous) {
  if (!cpp_mode() || (routine->routine_flags[12] & (rf12_implicitly_declared | rf12_predeclared))) return;
  const il_exception_specification* old_spec = exception_spec_of(routine->type);
  const il_exception_specification* new_spec = exception_spec_of(new_type);
  // A class template instance's member declared in the class is compared
  // with its condition read.
  read_kept_member_noexcept(old_spec);
  // A written specification that allows anything agrees with an omitted one.
  if (allows_anything(old_spec) && allows_anything(new_spec)) return;
  // A specification the first declaration took implicitly (a destructor's)
  // is the redeclaration's too.
  if (!new_spec && old_spec && (old_spec->flags & 0x08)) return;
  // The earlier specification must be a restricting one here, since two that allow anything have
  // already returned. Leaving it out is therefore message 543 and not 538.
  if (!new_spec) {
    error_at_entity(543, position, previous);
    return;
  }
  bool same = false;
  if (!old_spec) {
    same = false;
  } else if (allows_anything(old_spec) || allows_anything(new_spec)) {
    // After the early return at most one side allows anything, so reaching this branch means a
    // mismatch.
    same = allows_anything(old_spec) && allows_anything(new_spec);
  } else if (allows_nothing(old_spec) || allows_nothing(new_spec)) {
    // Two forms of "nothing" match: flag 0x01 on one side agrees with an empty list on the other.
    same = allows_nothing(old_spec) && allows_nothing(new_spec);
  } else {
    same = lists_cover(old_spec, new_spec) && lists_cover(new_spec, old_spec);
  }
  // The mismatch is only reported; nothing is returned, so the caller goes on with the
  // redeclaration.
  if (!same) diag_at_str_entity(ds_error, 538, position, "", previous);
}

bool check_function_redeclaration(il_routine* routine, il_type* new_type, bool is_definition,
                                  const source_position* position, fe_symbol* previous) {
  il_type* old_type = routine->type;
  if (!old_type || !new_type || is_error_type(old_type) || is_error_type(new_type)) return true;
  std::uint32_t options = c_mode() ? 9 : 0x1008;
  // "auto f();" and "int f();" declare different functions though the
  // body may deduce int: they cannot overload either.
  if (cpp_mode() && declared_with_placeholder_return(old_type) != declared_with_placeholder_return(new_type)) {
    error_at(312, position);
    return false;
  }
  if (types_are_compatible(old_type, new_type, options)) {
    // The check reads the earlier specification from the routine's type, so it has to run before
    // the composite replaces that type.
    check_redeclared_exception_spec(routine, new_type, position, previous);
    il_type* composite = composite_type(is_definition ? new_type : old_type, is_definition ? old_type : new_type);
    routine->type = composite;
    return true;
  }
  il_type* o = skip_typerefs(old_type);
  il_type* n = skip_typerefs(new_type);
  // GNU C gives an unprototyped declaration after a prototype, such as an old-style definition, a
  // second chance under looser options. On success the routine keeps its prototyped type, and only
  // a declaration that is no definition is warned about.
  if (c_mode() && gnu_c_mode() && o && n && o->kind == tk_routine && n->kind == tk_routine &&
      (o->routine.routine_supplement->routine_type_flags & rtf_prototyped) &&
      !(n->routine.routine_supplement->routine_type_flags & rtf_prototyped)) {
    std::uint32_t gnu_options = 9 | (gnu_version() <= 39999 ? 0x400 : 0);
    if (types_are_compatible(old_type, new_type, gnu_options) ||
        types_are_compatible(old_type, new_type, gnu_options | 0x200)) {
      if (!is_definition) warning_at_entity(previous, 1211, position);
      return true;
    }
  }
  // In C++ the earlier declaration has the same parameters (a different
  // one would have been overloaded): when the return types differ, say
  // why the two cannot coexist.
  int overload_message = 0;
  // A message number left at 0 means there is no special reason to give, and the general message
  // 148 follows.
  if (cpp_mode() && o && n && o->kind == tk_routine && n->kind == tk_routine &&
      !types_are_compatible(o->routine.return_type, n->routine.return_type, 0) &&
      !routine_overload_is_distinct(new_type, previous, false, &overload_message) && overload_message) {
    error_at(overload_message, position);
    return false;
  }
  error_at_entity(148, position, previous);
  // Even after the error a static routine lets the declaration go on; with other storage classes
  // the caller is told to stop.
  return routine->sclass == sc_static;
}

fe_symbol* find_redeclared_overload(fe_symbol* existing, il_type* new_type) {
  il_type* n = skip_typerefs(new_type);
  if (!existing || !n || n->kind != tk_routine) return nullptr;
  fe_symbol* first = existing->kind == sk_overloaded_function ? static_cast<fe_symbol*>(existing->data) : existing;
  // The members of a set are chained by next_binding. For a lone symbol the step yields null, so
  // the loop runs once.
  for (fe_symbol* m = first; m; m = existing->kind == sk_overloaded_function ? m->next_binding : nullptr) {
    // Using-declarations in the set are passed over here; find_using_declared_overload looks at
    // those.
    if (m->kind != sk_routine) continue;
    auto* r = static_cast<il_routine*>(m->data);
    il_type* o = r ? skip_typerefs(r->type) : nullptr;
    // A member without a usable routine type is taken as the one redeclared, so nothing is
    // overloaded against a broken declaration.
    if (!o || o->kind != tk_routine || is_error_type(o)) return m;
    int message = 0;
    if (!routine_overload_is_distinct(new_type, m, false, &message)) return m;
  }
  return nullptr;
}

fe_symbol* find_using_declared_overload(fe_symbol* existing, il_type* new_type) {
  if (!existing) return nullptr;
  bool set = existing->kind == sk_overloaded_function;
  for (fe_symbol* m = set ? static_cast<fe_symbol*>(existing->data) : existing; m;
       m = set ? m->next_binding : nullptr) {
    fe_symbol* target = m->kind == sk_namespace_projection ? symbol_target(m) : nullptr;
    if (!target || target->kind != sk_routine) continue;
    int message = 0;
    // The parameters are compared with the target's, but the answer is the using-declaration's own
    // symbol.
    if (!routine_overload_is_distinct(new_type, target, false, &message)) return m;
  }
  return nullptr;
}

il_type* check_previous_use_type(il_type* recorded, il_type* new_type, const source_position* position,
                                 bool is_function, fe_symbol* named) {
  // With nothing recorded yet, or the very same type, there is nothing to merge.
  if (!recorded || recorded == new_type) return new_type;
  // Null comes without message 160 here, so a caller cannot take null as proof that this call
  // reported something.
  if (!new_type || is_error_type(recorded) || is_error_type(new_type)) return nullptr;
  std::uint32_t options = is_function ? (c_mode() ? 1 : 0) : 5;
  if (types_are_compatible(recorded, new_type, options)) return composite_type(recorded, new_type);
  if (named)
    error_at_entity(160, position, named);
  else
    error_at(160, position);
  return nullptr;
}

namespace {

il_param_type* first_parameter_of(il_type* type) {
  il_type* t = type ? skip_typerefs(type) : nullptr;
  if (!t || t->kind != tk_routine || !t->routine.routine_supplement) return nullptr;
  return t->routine.routine_supplement->first_param;
}

// A null parameter counts as having no default, which lets the caller run past the end of the
// shorter list.
bool has_default(const il_param_type* p) { return p && (p->param_flags[0] & ptf_has_default_arg); }

}  // namespace

void check_default_arguments_redeclared(il_type* new_type, il_type* previous_type,
                                        const source_position* position) {
  bool redefined = false;
  bool misplaced = false;
  bool seen = false;
  il_param_type* old_param = first_parameter_of(previous_type);
  // Both lists are walked in step. After f(int, int = 1), a new f(int = 0, int) passes because the
  // second default counts from before, while f(int, int = 2) gives 308. Without an earlier
  // declaration, f(int = 0, int) gives 307.
  for (il_param_type* p = first_parameter_of(new_type); p; p = p->next) {
    bool now = has_default(p);
    bool before = has_default(old_param);
    redefined = redefined || (now && before);
    // A parameter pack or an element of one may follow a defaulted parameter without a default of
    // its own.
    const bool element = (p->param_flags[0] & (ptf0_pack_element | ptf0_is_pack)) != 0;
    if (now || before)
      seen = true;
    else if (seen && !element)
      misplaced = true;
    if (old_param) old_param = old_param->next;
  }
  // The findings are gathered first, so each message appears at most once per declaration, however
  // many parameters are at fault.
  if (redefined) error_at(308, position);
  if (misplaced) error_at(307, position);
}

void check_default_arguments_at_end(il_type* type, const source_position* position) {
  // With no earlier type no parameter has a previous default, so only 307 can result.
  check_default_arguments_redeclared(type, nullptr, position);
}

// A routine symbol has no other use for its supplement word.
il_type* block_declaration_type(const fe_symbol* symbol) {
  if (!symbol || symbol->kind != sk_routine) return nullptr;
  return static_cast<il_type*>(symbol->supplement);
}

void set_block_declaration_type(fe_symbol* symbol, il_type* type) {
  if (symbol && symbol->kind == sk_routine) symbol->supplement = type;
}

il_type* merge_block_default_arguments(const fe_symbol* symbol, il_type* new_type) {
  il_type* own = block_declaration_type(symbol);
  // The merged type is only returned; it must go through set_block_declaration_type to be kept on
  // the symbol.
  return own ? composite_type(new_type, own) : new_type;
}
