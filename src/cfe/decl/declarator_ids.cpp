// Declarator-ids: the name of a declarator, scanned at the current token
// and checked against what the declaration context allows.
#include "cfe/decl/declarator_ids.h"
#include "cfe/lex/token_cache.h"

#include "cfe/decl/attributes.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/decl/member_definitions.h"
#include "cfe/il/il_types.h"
#include "cfe/names/symbols.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/lex/scanner.h"
#include "cfe/names/name_locator.h"
#include "cfe/names/qualified_names.h"
#include "cfe/names/template_ids.h"
#include "cfe/template/function_templates.h"
#include "cfe/decl/redeclarations.h"
#include "cfe/names/identifiers.h"
#include "cfe/operand/overload_candidates.h"
#include "cfe/names/class_lookup.h"
#include "cfe/names/lookup.h"
#include "cfe/names/lookup_options.h"
#include "cfe/names/namespace_lookup.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/using_directives.h"
#include "cfe/il/scope_lists.h"
#include "cfe/template/variable_templates.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

#include <vector>

namespace {

// The namespaces from the one the declaration is in (exclusive) down to the
// qualifying one, or empty when the declaration is not in a namespace that
// encloses it.
// The scope a declaration at namespace level is read in: the declaration
// scope past template headers ("template<class T> T N::f(T) {...}").
int namespace_level_depth() {
  int d = declaration_scope_depth;
  while (d > 0 && scope_stack[d].kind == sck_template_declaration) --d;
  return d;
}

// The namespace of a namespace-level scope entry (null: the file scope).
il_namespace* namespace_of_entry(const scope_stack_entry& e) {
  if (e.kind == sck_file) return nullptr;
  if (e.kind == sck_namespace_reactivation) return e.namespace_entity;
  return e.scope ? static_cast<il_namespace*>(e.scope->associated_entity) : nullptr;
}

std::vector<il_namespace*> namespaces_to_open(il_namespace* target) {
  int d = namespace_level_depth();
  std::vector<il_namespace*> chain;
  namespaces_below(d >= 0 ? namespace_of_entry(scope_stack[d]) : nullptr, target, &chain);
  return chain;
}

// "::name" as the declarator-id outside a friend declaration, the current
// token: at file scope the qualifier names the scope declared into (1387:
// a remark when the name is declared already, else a discretionary error,
// a warning in GNU C++) and is dropped; in a namespace it names a scope
// that does not enclose the declaration (553). False where it is not read
// yet (blocks, classes).
bool check_global_qualifier(decl_parse_state* state) {
  name_locator& l = current_token.locator;
  // Past template headers: "template<> int ::f<int>(int)" is read at file
  // scope.
  scope_kind where = declaration_scope_depth >= 0 ? scope_stack[namespace_level_depth()].kind : sck_file;
  bool in_block = where == sck_block || where == sck_function || where == sck_condition;
  // A local declaration is declared into the namespace of its function
  // when it names one of its entities: "::" names that one when it is the
  // global namespace.
  if (in_block && state && l.identifier && namespace_scope_depth >= 0 &&
      scope_stack[namespace_scope_depth].kind == sck_file) {
    name_locator probe = empty_name_locator;
    probe.identifier = l.identifier;
    probe.position = current_token.position;
    fe_symbol* existing = lookup_in_namespace_qualified(nullptr, &probe, lkf_redeclaration);
    bool declared = existing && existing->kind != sk_undefined;
    // A redeclaration of the global function or variable (extern): the
    // local declaration without the qualifier names it just the same.
    bool names_it = declared && (state->storage_class_written == sc_extern ||
                                 ((existing->kind == sk_routine || existing->kind == sk_overloaded_function) &&
                                  next_token_kind() == tok_lparen));
    if (declared && !names_it) {
      // A definition of the global object in a block.
      error_at_entity(553, &current_token.position, existing);
      mark_name_in_error(&l, current_token.position);
      return true;
    }
    int severity = declared ? (strict_mode() ? ds_discretionary : ds_remark)
                            : (gnu_cpp_mode() ? ds_warning : ds_discretionary);
    diag_at(severity, severity <= ds_warning ? 2570 : 758, &current_token.position);
    clear_locator_qualifier(&l);
    return true;
  }
  // In a class, or a block of a function of a namespace, "::" names a
  // scope the declaration is not in.
  if (where == sck_class_struct_union || in_block) where = sck_namespace;
  if (where == sck_file) {
    name_locator probe = empty_name_locator;
    probe.identifier = l.identifier;
    probe.position = current_token.position;
    fe_symbol* existing = lookup_in_namespace_qualified(nullptr, &probe, lkf_redeclaration);
    bool declared = existing && existing->kind != sk_undefined;
    // A variable template's specialization written "template<> int ::v<int>"
    // is refused (g++ refuses it; a function template's is accepted).
    if (declared && (l.name_flags & lnf_template_id) && pending_template_header() &&
        symbol_target(existing)->kind == sk_variable_template) {
      error_at(1387, &current_token.position);
      mark_name_in_error(&l, current_token.position);
      return true;
    }
    int severity = declared ? (strict_mode() ? ds_discretionary : ds_remark)
                            : (gnu_cpp_mode() ? ds_warning : ds_discretionary);
    diag_at(severity, 1387, &current_token.position);
    clear_locator_qualifier(&l);
    return true;
  }
  if ((where == sck_namespace || where == sck_namespace_extension) && state && l.identifier) {
    name_locator probe = empty_name_locator;
    probe.identifier = l.identifier;
    probe.position = current_token.position;
    fe_symbol* existing = lookup_in_namespace_qualified(nullptr, &probe, lkf_redeclaration);
    if (existing && existing->kind != sk_undefined)
      error_at_entity(553, &current_token.position, existing);
    else
      error_at_str(20, &current_token.position, l.identifier->name);
    mark_name_in_error(&l, current_token.position);
    return true;
  }
  return false;
}

}  // namespace

il_namespace* namespace_of_qualified_name(const name_locator* name) {
  if (!cpp_mode() || !name || !(name->qual_flags & lqf_qualified) || (name->name_flags & lnf_class_qualified) ||
      !name->qualifier)
    return nullptr;
  return static_cast<il_namespace*>(name->qualifier);
}

namespace {

// The inline namespace of ns (or of one of its inline namespaces) that
// declares the namespace member s; null for none.
il_namespace* inline_namespace_holding(il_namespace* ns, const fe_symbol* s, int depth) {
  const symbol_namespace_supplement* sup = depth < 64 ? namespace_supplement(ns) : nullptr;
  for (const using_directive_record* r = sup ? sup->using_directives : nullptr; r; r = r->next_in_namespace) {
    il_namespace* in = (r->flags & udf_inline) ? skip_namespace_aliases(r->nominated) : nullptr;
    if (!in || !in->namespace_scope) continue;
    if (!symbol_is_member(s) && (s->parent == in || s->scope_number == in->namespace_scope->number)) return in;
    if (il_namespace* deeper = inline_namespace_holding(in, s, depth + 1)) return deeper;
  }
  return nullptr;
}

}  // namespace

void open_qualifying_namespace(decl_parse_state* state, il_namespace* ns, name_locator* name) {
  if (!state || state->namespace_scopes_pushed) return;
  const int level = namespace_level_depth();
  const scope_kind where = level >= 0 ? scope_stack[level].kind : sck_file;
  bool namespace_level = level >= 0 && (where == sck_file || where == sck_namespace ||
                                        where == sck_namespace_extension || where == sck_namespace_reactivation);
  // A member of a namespace is declared in it first; a qualified name
  // then defines or redeclares it from the namespace or one enclosing it.
  name_locator probe = *name;
  probe.symbol = nullptr;
  fe_symbol* previous =
      (name->state_flags & nls_in_error) ? nullptr : lookup_in_namespace_qualified(ns, &probe, lkf_redeclaration);
  if (!previous && !(name->state_flags & nls_in_error)) {
    // A member of an inline namespace of ns ("void N::f() {}" for
    // N::M::f): defined in that namespace, opened in its place.
    probe = *name;
    probe.symbol = nullptr;
    previous = lookup_in_namespace_qualified(ns, &probe, lkf_redeclaration | lkf_past_namespace);
    il_namespace* home = previous ? inline_namespace_holding(ns, previous, 0) : nullptr;
    if (home) ns = home;
    else previous = nullptr;
  }
  if (!previous) {
    if (!(name->state_flags & nls_in_error) && name->identifier)
      error_at_str_entity(136, &name->position, name->identifier->name, ns->header.symbol);
    mark_name_in_error(name, name->position);
    return;
  }
  // A template's definition read for an instance, in its reopened
  // namespace: the scopes are open already.
  if (where == sck_namespace_reactivation && namespace_of_entry(scope_stack[level]) == skip_namespace_aliases(ns))
    return;
  std::vector<il_namespace*> chain = namespace_level ? namespaces_to_open(ns) : std::vector<il_namespace*>{};
  if (chain.empty()) {
    error_at_entity(553, &name->position, previous);
    mark_name_in_error(name, name->position);
    return;
  }
  for (il_namespace* n : chain) push_namespace_scope(n);
  state->namespace_scopes_pushed = static_cast<std::uint8_t>(chain.size());
}

void check_qualified_function_redeclaration(decl_parse_state* state, name_locator* name) {
  il_namespace* ns = state->namespace_scopes_pushed ? namespace_of_qualified_name(name) : nullptr;
  if (!ns || (name->state_flags & nls_in_error)) return;
  name_locator probe = *name;
  probe.symbol = nullptr;
  fe_symbol* found = lookup_in_namespace_qualified(ns, &probe, lkf_redeclaration);
  if (!found || (found->kind != sk_routine && found->kind != sk_overloaded_function)) return;
  if (fe_symbol* match = find_redeclared_overload(found, state->declared_type)) {
    // A function a class only befriends is not yet a member the namespace
    // declares: a qualified name cannot name it (754).
    if ((match->flags4 & sf4_hidden) && !microsoft_mode()) {
      error_at_entity(754, &name->position, match);
      mark_name_in_error(name, name->position);
    }
    return;
  }
  overload_set_iterator it;
  fe_symbol* first = overload_set_iter_begin(found, &it);
  error_at_entity(148, &name->position, first ? first : found);
  mark_name_in_error(name, name->position);
}

void close_qualifying_namespace(decl_parse_state* state) {
  for (; state->namespace_scopes_pushed > 0; --state->namespace_scopes_pushed) pop_scope();
}

namespace {

bool names_class_template() {
  name_locator probe = current_token.locator;
  fe_symbol* s = lookup_identifier(&probe, 0);
  // An instance's injected name followed by "<" names its template.
  return s && (s->kind == sk_class_template || (is_injected_class_name(s) && (s->flags2 & sf2_injected_instance)));
}

// The name at the current token finds a function template (one of its
// overloads is one).
bool names_function_template() {
  name_locator probe = current_token.locator;
  fe_symbol* s = lookup_identifier(&probe, 0);
  if (!s) return false;
  overload_set_iterator it;
  for (fe_symbol* f = overload_set_iter_begin(s, &it); f; f = overload_set_iter_next(&it))
    if (f->kind == sk_function_template) return true;
  return false;
}

}  // namespace

bool at_unscanned_qualifier() {
  if (!cpp_mode()) return false;
  if (current_token.kind == tok_colon_colon) return true;
  if (current_token.kind != tok_identifier || (current_token.locator.state_flags & nls_scanned)) return false;
  token_kind next = next_token_kind();
  return next == tok_colon_colon || (next == tok_less && names_class_template());
}

token_kind token_after_template_id() {
  if (!cpp_mode() || current_token.kind != tok_identifier || next_token_kind() != tok_less ||
      !names_class_template())
    return tok_error;
  // Read ahead to the closing ">" and put every token back.
  token_cache held;
  init_token_cache(&held, false);
  cache_current_token(&held);
  next_token();
  int angles = 0;
  int parens = 0;
  token_kind after = tok_error;
  for (;;) {
    token_kind k = current_token.kind;
    if (k == tok_end_of_source || k == tok_semicolon || k == tok_lbrace || k == tok_rbrace) break;
    if (k == tok_lparen || k == tok_lbracket) ++parens;
    if (k == tok_rparen || k == tok_rbracket) --parens;
    if (parens == 0 && k == tok_less) ++angles;
    if (parens == 0 && k == tok_greater) --angles;
    if (parens == 0 && k == tok_shift_right) angles -= 2;
    cache_current_token(&held);
    next_token();
    if (angles <= 0) {
      if (angles == 0) after = current_token.kind;
      break;
    }
  }
  cache_current_token(&held);
  rescan_token_cache_ext(true, &held);
  return after;
}

void scan_declarator_id(decl_parse_state* state, std::uint32_t options, name_locator* name,
                        declarator_id_result* result) {
  *result = declarator_id_result{};
  // C++: a qualified name is scanned into one token first.
  if (cpp_mode() && (current_token.kind == tok_colon_colon || current_token.kind == tok_operator ||
                     (current_token.kind == tok_identifier && next_token_kind() == tok_colon_colon)))
    scan_qualified_name(0, nullptr);
  // A template declaration's name may be a template-id (a specialization;
  // also a variable template's partial specialization read for an instance).
  if (cpp_mode() && current_token.kind == tok_identifier &&
      (template_header_pending() || variable_instance_being_read()) && next_token_kind() == tok_less)
    scan_qualified_name(0, nullptr);
  // A member of a class template instance: "X<int>::f".
  if (cpp_mode() && current_token.kind == tok_identifier && next_token_kind() == tok_less && names_class_template())
    scan_qualified_name(0, nullptr);
  // "friend long f<>(A*);": a friend naming a function template's
  // specialization.
  const bool friend_decl = state && (state->specifier_flags & dsf_friend);
  if (cpp_mode() && friend_decl && current_token.kind == tok_identifier && next_token_kind() == tok_less &&
      !(current_token.locator.qual_flags & lqf_operator) && names_function_template())
    scan_qualified_name(0, nullptr);
  // "template<> bool operator==<S>(...)": an operator function template's
  // specialization named with its arguments (a friend's too; a literal
  // operator template's: operator"" _n<'4', '2'>).
  if (cpp_mode() && current_token.kind == tok_identifier &&
      (current_token.locator.qual_flags & (lqf_operator | lqf_literal_operator)) &&
      (template_header_pending() || friend_decl) && next_token_kind() == tok_less) {
    // "S::operator==<int>", "N::operator==<Q>": looked up in the qualifier.
    name_locator probe = current_token.locator;
    probe.symbol = nullptr;
    il_type* cls = class_of_qualified_name(&probe);
    il_namespace* ns = cls ? nullptr : namespace_of_qualified_name(&probe);
    fe_symbol* s = cls  ? lookup_in_scope_of(&probe, cls, 0)
                   : ns ? lookup_in_namespace_qualified(ns, &probe, 0)
                        : lookup_identifier(&probe, 0);
    if (s && is_template_symbol(s)) {
      bool error = false;
      scan_template_args_for_name(s, tok_less, 0, &error);
    }
  }
  token_kind k = current_token.kind;
  // A name qualified by a class names a member defined outside its class
  // (a destructor too); other qualified names and conversion function
  // names are not read yet.
  std::uint8_t qual = cpp_mode() ? current_token.locator.qual_flags : 0;
  bool member_name = k == tok_identifier && class_of_qualified_name(&current_token.locator) != nullptr;
  il_namespace* qualifying_namespace = k == tok_identifier ? namespace_of_qualified_name(&current_token.locator) : nullptr;
  constexpr std::uint8_t other_forms = lqf_finalizer;
  // "::name": qualified by the global namespace alone. A friend keeps the
  // qualifier (it names the global function); elsewhere it is looked at
  // here (blocks and classes stop below).
  bool global_only = k == tok_identifier && (qual & lqf_global_only) && !(qual & (lqf_destructor | lqf_conversion | other_forms)) &&
                     !member_name && !qualifying_namespace;
  bool global_friend = global_only && state && (state->specifier_flags & dsf_friend);
  // A template parameter's name ("template<int ::N>", "template<int A::N>")
  // is never qualified: 284, read without its qualifier.
  if (k == tok_identifier && state && state->template_parameter && (qual & lqf_qualified)) {
    name_locator& l = current_token.locator;
    if (!(l.state_flags & nls_in_error)) error_at(284, &current_token.position);
    mark_name_in_error(&l, current_token.position);
    clear_locator_qualifier(&l);
    qual = l.qual_flags;
    member_name = false;
    global_only = false;
    qualifying_namespace = nullptr;
  }
  // A name qualified by a class in a block ("int A::x;", "void A::f();"):
  // a member is not declared there (553; 136 when the class has no such
  // member).
  if (member_name && state && declaration_scope_depth >= 0 &&
      (scope_stack[declaration_scope_depth].kind == sck_block ||
       scope_stack[declaration_scope_depth].kind == sck_function ||
       scope_stack[declaration_scope_depth].kind == sck_condition)) {
    name_locator probe = current_token.locator;
    probe.symbol = nullptr;
    il_type* other = class_of_qualified_name(&current_token.locator);
    fe_symbol* existing = lookup_in_scope_of(&probe, other, lkf_redeclaration);
    if (current_token.locator.state_flags & nls_in_error) {
    } else if (existing && existing->kind != sk_undefined) {
      error_at_entity(553, &current_token.position, existing);
    } else if (current_token.locator.identifier && other->header.symbol) {
      error_at_str_entity(136, &current_token.position, current_token.locator.identifier->name,
                          other->header.symbol);
    } else {
      error_at(284, &current_token.position);
    }
    mark_name_in_error(&current_token.locator, current_token.position);
    clear_locator_qualifier(&current_token.locator);
    qual = current_token.locator.qual_flags;
    member_name = false;
  }
  if (global_only && !global_friend && check_global_qualifier(state)) {
    qual = current_token.locator.qual_flags;
    global_only = false;
  }
  // A member declared with a name its own class qualifies: the qualifier is
  // reported (429) and dropped; qualified by another class, it cannot be
  // declared here.
  if (member_name && state && !(state->specifier_flags & dsf_friend) && declaration_scope_depth >= 0 &&
      scope_stack[declaration_scope_depth].kind == sck_class_struct_union && !(qual & lqf_destructor)) {
    il_type* own = skip_typerefs(entry_class_type(scope_stack[declaration_scope_depth]));
    if (own && skip_typerefs(class_of_qualified_name(&current_token.locator)) == own) {
      if (!cfront_mode() && !microsoft_bugs()) diag_at(strict_or(ds_warning), 429, &current_token.position);
      clear_locator_qualifier(&current_token.locator);
    } else {
      name_locator probe = current_token.locator;
      probe.symbol = nullptr;
      fe_symbol* existing = lookup_in_scope_of(&probe, class_of_qualified_name(&current_token.locator), lkf_redeclaration);
      if (existing && existing->kind != sk_undefined)
        error_at_entity(553, &current_token.position, existing);
      else if (il_type* other = class_of_qualified_name(&current_token.locator);
               current_token.locator.identifier && other->header.symbol)
        error_at_str_entity(136, &current_token.position, current_token.locator.identifier->name,
                            other->header.symbol);
      mark_name_in_error(&current_token.locator, current_token.position);
    }
    qual = current_token.locator.qual_flags;
    member_name = false;
  }
  // Qualified by neither a class nor a namespace ("void E::f()" for an
  // enumeration E, "int ::x" as a parameter): an error (none more after
  // the qualifier's own); the name is read without its qualifier.
  if (k == tok_identifier && (qual & lqf_qualified) && !(qual & (lqf_destructor | lqf_conversion | other_forms)) &&
      !member_name && !global_friend && !qualifying_namespace) {
    name_locator& l = current_token.locator;
    if (!(l.state_flags & nls_in_error)) {
      il_type* q = (l.name_flags & lnf_class_qualified) ? static_cast<il_type*>(l.qualifier) : nullptr;
      error_at(q && is_enum_type(skip_typerefs(q)) ? 277 : 284, &current_token.position);
    }
    mark_name_in_error(&l, current_token.position);
    clear_locator_qualifier(&l);
    qual = l.qual_flags;
  }
  if (k != tok_identifier || (qual & other_forms) ||
      ((qual & (lqf_qualified | lqf_destructor)) && !member_name && !global_friend &&
       !(qualifying_namespace && !(qual & lqf_destructor))))
    subsystem_not_available("qualified, conversion and destructor declarator names");
  // A friend names the namespace's function from the class.
  if (qualifying_namespace && !(state && (state->specifier_flags & dsf_friend)))
    open_qualifying_namespace(state, qualifying_namespace, &current_token.locator);
  if (qual & lqf_destructor) result->destructor = true;
  // "A::A" names the constructor.
  if (il_type* cls = member_name ? class_of_qualified_name(&current_token.locator) : nullptr;
      cls && !(qual & lqf_destructor) && cls->header.symbol &&
      cls->header.symbol->identifier == current_token.locator.identifier)
    result->constructor = true;

  if (name) {
    *name = current_token.locator;
    name->position = current_token.position;
    // The declaration looks the name up itself.
    name->symbol = nullptr;
  }
  next_token();
  // Attributes after the declarator-id.
  if (token_starts_attribute()) {
    il_attribute* list = scan_attributes(6);
    il_attribute** type_end = &state->id_type_attributes;
    il_attribute** declaration_end = &state->declaration_attributes;
    for (il_attribute* a = list; a;) {
      il_attribute* next = a->next;
      a->next = nullptr;
      if (gnu_mode() && a->byte == as_gnu && is_type_attribute(a) && state->storage_class_written != sc_typedef)
        type_end = append_after(type_end, a);
      else
        declaration_end = append_after(declaration_end, a);
      a = next;
    }
  }
  (void)options;
}
