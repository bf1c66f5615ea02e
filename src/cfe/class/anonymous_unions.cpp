// Anonymous unions and structs: the names of their members become names of
// the enclosing class (or scope), each reached through the anonymous
// member that holds it.
#include "cfe/class/anonymous_unions.h"

#include "cfe/class/class_specifier.h"
#include "cfe/class/data_members.h"
#include "cfe/class/implicit_members.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/decl/default_init.h"
#include "cfe/decl/object_decls.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/names/overload_sets.h"
#include "cfe/names/symbols.h"
#include "cfe/stmt/statements.h"
#include "cfe/operand/overload_candidates.h"
#include "cfe/operand/routine_operands.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"
#include "cfe/il/il_entries.h"
#include "cfe/names/identifiers.h"

bool detect_anonymous_member(decl_parse_state* state) {
  il_type* t = state->specifier_type;
  if (!t || is_error_type(t)) return false;
  il_type* s = t;
  if (t->kind == tk_typeref) {
    if (!(microsoft_mode() || gnu_mode())) return false;
    s = skip_typerefs(t);
  }
  if (!s || (s->kind != tk_class && s->kind != tk_struct && s->kind != tk_union)) return false;
  if (s->header.name || (s->header.symbol && s->header.symbol->identifier && s->header.symbol->identifier->name &&
                         s->header.name))
    return false;
  if (state->specifier_flags & dsf_friend) return false;
  bool anonymous;
  if (cpp_mode())
    anonymous = s->kind == tk_union || gnu_version() >= 30300 || fe_settings.sw[opt_nonstd_anonymous_unions];
  else
    anonymous = fe_settings.sw[opt_nonstd_anonymous_unions] || c11_mode() || (gnu_c_mode() && gnu_version() >= 30300);
  if (!anonymous) return false;
  bool standard = cpp_mode() ? s->kind == tk_union : c11_mode();
  if (!standard) {
    int message = c_mode() ? 621 : 622;
    if (strict_mode())
      diag_at(strict_severity(), message, &state->specifier_position);
    else if (gnu_mode() && report_gnu_extensions())
      warning_at(message, &state->specifier_position);
  }
  s->type_flags_3 |= ctf3_anonymous;
  return true;
}

namespace {

// Promotes the named members of an anonymous class (and of the anonymous
// classes inside it) into the current scope; each new symbol's supplement
// is the symbol of the anonymous field that holds the member.
void promote_members_of(il_type* anonymous, fe_symbol* holder, class_def_state* class_state, int depth) {
  if (depth > 10000) return;
  // The members of an anonymous object are reached from the object itself.
  auto* holder_field = holder && holder->kind == sk_field ? static_cast<il_field*>(holder->data) : nullptr;
  for (il_field* f = anonymous->class_part.first_field; f; f = f->next) {
    // A member access goes through the holder (the member's offset counts
    // from the anonymous class, not from the class that names it).
    f->words[0] = reinterpret_cast<uintptr_t>(holder_field);
    if (f->field_flags[1] & ff1_anonymous_holder) {
      il_type* inner = skip_typerefs(f->type);
      fe_symbol* inner_holder = f->header.symbol;
      if (inner_holder) inner_holder->supplement = holder;
      if (inner && (inner->kind == tk_struct || inner->kind == tk_union || inner->kind == tk_class))
        promote_members_of(inner, inner_holder ? inner_holder : holder, class_state, depth + 1);
      continue;
    }
    fe_symbol* member = f->header.symbol;
    if (!member || !member->identifier || (f->flag_byte & ffb_unnamed)) continue;
    fe_symbol* s = declare_symbol(member->identifier, member->position, sk_field, scope_stack_depth, gnu_c_mode());
    s->data = f;
    s->supplement = holder;
    if (class_state) set_member_parent_class(s, nullptr, class_state->cls);
  }
}

// Member functions the user declared (the implicit members the class
// gets on its own do not count).
bool declares_user_functions(fe_symbol* m) {
  overload_set_iterator it;
  for (fe_symbol* f = overload_set_iter_begin(m, &it); f; f = overload_set_iter_next(&it)) {
    il_routine* r = symbol_routine(f);
    if (!r || !(r->routine_flags[2] & rf2_compiler_generated)) return true;
  }
  return false;
}

// C++: what an anonymous union (or struct) may not hold: non-public
// members (364), member functions (365), and types (1069), each reported
// once.
void check_anonymous_class_members(il_type* anonymous) {
  bool nonpublic = false, function = false, type = false;
  for (il_field* f = anonymous->class_part.first_field; f; f = f->next)
    if (entity_access(&f->header) != as_public && !(f->flag_byte & ffb_unnamed)) nonpublic = true;
  const name_list_header* names = class_member_names(anonymous);
  for (fe_symbol* m = names ? names->first : nullptr; m; m = m->next_in_scope) {
    if ((m->kind == sk_member_function || m->kind == sk_overloaded_function) && declares_user_functions(m))
      function = true;
    if ((m->kind == sk_class_or_struct || m->kind == sk_union || m->kind == sk_enum || m->kind == sk_type) &&
        m->identifier && !(m->flags2 & sf2_injected_instance) && m->data != anonymous)
      type = true;
  }
  const source_position* position = &anonymous->header.position;
  // The members of an anonymous struct are checked as a union's are (its
  // own fields were declared before it was known to be anonymous).
  if (anonymous->kind != tk_union)
    for (il_field* f = anonymous->class_part.first_field; f; f = f->next)
      if (f->type && !is_error_type(f->type)) check_union_member_class(f->type, true, &f->header.position);
  if (nonpublic) error_at(364, position);
  if (function) error_at(365, position);
  if (type && !microsoft_mode()) diag_at(strict_mode() ? strict_severity() : ds_warning, 1069, position);
}

}  // namespace

void promote_anonymous_field_members(il_field* field, fe_symbol* field_symbol, class_def_state* class_state) {
  il_type* anonymous = skip_typerefs(field->type);
  if (!anonymous || (anonymous->kind != tk_class && anonymous->kind != tk_struct && anonymous->kind != tk_union))
    return;
  if (cpp_mode()) check_anonymous_class_members(anonymous);
  class_state->has_anonymous_members = true;
  promote_members_of(anonymous, field_symbol, class_state, 0);
}

void promote_anonymous_object(decl_parse_state* state) {
  il_type* anonymous = skip_typerefs(state->specifier_type);
  // An unnamed variable of the union type holds the members.
  state->declared_type = state->specifier_type;
  name_locator name = empty_name_locator;
  name.position = state->specifier_position;
  fe_symbol* symbol = declare_variable(&name, state, dvf_always | dvf_defines);
  auto* variable = static_cast<il_variable*>(symbol->data);
  if (!variable || !anonymous || is_error_type(anonymous)) return;
  variable->variable_flags[3] |= vf3_made_by_compiler;
  // Referenced through its members, or not at all.
  symbol->flags1 |= sf1_referenced;
  check_anonymous_class_members(anonymous);
  promote_members_of(anonymous, symbol, nullptr, 0);
  // A const anonymous union needs no initializer of its own (its members
  // are what the program names).
  source_position position = state->specifier_position;
  default_initialize_declaration(symbol, &position, &state->init_statement);
  // Its implicit members, declared by now (a constructor does something when a member has a
  // default initializer) belong to this unit alone: no other unit can name
  // the class.
  auto localize = [](fe_symbol* set) {
    overload_set_iterator it;
    for (fe_symbol* f = overload_set_iter_begin(set, &it); f; f = overload_set_iter_next(&it))
      if (il_routine* r = f->kind == sk_member_function ? static_cast<il_routine*>(f->data) : nullptr;
          r && (r->routine_flags[2] & rf2_compiler_generated))
        r->sclass = sc_static;
  };
  if (fe_symbol* constructors = class_constructors(anonymous)) localize(constructors);
  if (fe_symbol* destructor = class_destructor(anonymous)) localize(destructor);
  if (statement_parser_active()) note_block_declarator(state);
}

fe_symbol* anonymous_object_of_member(fe_symbol* member) {
  if (!member || member->kind != sk_field) return nullptr;
  auto* holder = static_cast<fe_symbol*>(member->supplement);
  for (int guard = 0; holder && holder->kind == sk_field && guard < 10000; ++guard) holder = static_cast<fe_symbol*>(holder->supplement);
  return holder && holder->kind == sk_variable ? holder : nullptr;
}
