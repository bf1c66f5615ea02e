#include "cfe/template/definition_checks.h"

#include <algorithm>
#include <cstring>
#include <vector>
#include "cfe/class/access_control.h"
#include "cfe/class/class_specifier.h"
#include "cfe/decl/function_decls.h"
#include "cfe/diag/diag_control.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/il/il_scope_lists.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_types.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_cache.h"
#include "cfe/lex/token_routines.h"
#include "cfe/names/class_lookup.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/lookup.h"
#include "cfe/names/lookup_options.h"
#include "cfe/names/qualified_names.h"
#include "cfe/names/name_locator.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbols.h"
#include "cfe/names/using_directives.h"
#include "cfe/stmt/function_definitions.h"
#include "cfe/stmt/return_deduction.h"
#include "cfe/template/class_templates.h"
#include "cfe/template/function_templates.h"
#include "cfe/template/member_templates.h"
#include "cfe/types/type_walk.h"
#include "cfe/types/types.h"

bool definition_filter::names_left_out(const cached_token* t) const {
  return t->kind == tok_identifier && t->payload_kind == cp_locator && left_out.count(t->payload.locator.identifier);
}

void definition_filter::leave_out_names(const cached_token* first, const cached_token* end) {
  for (const cached_token* t = first; t != end; t = t->next)
    if (t->kind == tok_identifier && t->payload_kind == cp_locator) left_out.insert(t->payload.locator.identifier);
}

namespace {

using token_range = std::pair<const cached_token*, const cached_token*>;

bool opens(token_kind k) { return k == tok_lparen || k == tok_lbracket || k == tok_lbrace; }
bool closes(token_kind k) { return k == tok_rparen || k == tok_rbracket || k == tok_rbrace; }
// Brackets and, outside them, the angles of template arguments (">>" closes
// two), counted over a walk of cached tokens.
void step_brackets(token_kind k, int* nesting, int* angles) {
  if (opens(k)) ++*nesting;
  else if (closes(k)) --*nesting;
  else if (*nesting == 0 && k == tok_less) ++*angles;
  else if (*nesting == 0 && k == tok_greater) --*angles;
  else if (*nesting == 0 && k == tok_shift_right) *angles -= 2;
}

// A token no checked statement may hold: what makes entities of their own
// (lambdas, classes, static variables, asm), template and typename forms,
// pack expansions.
bool left_out_token(const cached_token* t, token_kind before, const definition_filter* filter) {
  switch (t->kind) {
    case tok_class: case tok_struct: case tok_union: case tok_enum: case tok_enum_class: case tok_enum_struct:
    case tok_enum_first_word: case tok_static: case tok_thread_local: case tok_gnu_thread: case tok_extern:
    case tok_asm: case tok_ms_asm: case tok_typeid: case tok_template: case tok_typename: case tok_ellipsis:
    case tok_declspec:
      return true;
    case tok_return:
      return filter->returns_left_out;
    case tok_this: case tok_operator:
      return filter->members_left_out;
    case tok_lbracket:
      // A lambda (or an attribute), not a subscript.
      return before != tok_identifier && before != tok_rparen && before != tok_rbracket;
    default:
      return false;
  }
}

bool is_name(const cached_token* t) { return t && t->kind == tok_identifier && t->payload_kind == cp_locator; }

// What ordinary lookup finds for the name where the check is made.
fe_symbol* looked_up(const cached_token* t) {
  name_locator locator = t->payload.locator;
  locator.symbol = nullptr;
  fe_symbol* s = lookup_identifier(&locator, 0);
  return s && s->kind != sk_undefined ? s : nullptr;
}

bool names_type(const cached_token* t) {
  switch (t->kind) {
    case tok_int: case tok_char: case tok_short: case tok_long: case tok_signed: case tok_unsigned: case tok_float:
    case tok_double: case tok_bool: case tok_void: case tok_wchar_t: case tok_char16_t: case tok_char32_t:
    case tok_auto:
      return true;
    case tok_identifier: {
      if (!is_name(t)) return false;
      const fe_symbol* s = looked_up(t);
      return s && (s->kind == sk_type || s->kind == sk_class_or_struct || s->kind == sk_union || s->kind == sk_enum);
    }
    default:
      return false;
  }
}

// The name after `prev` (after `prev2`) is declared there: it follows a
// type the check's lookup knows ("int n", "S s", "S *p", "unsigned &r").
bool declares_local(const cached_token* prev, const cached_token* prev2) {
  if (!prev) return false;
  const bool unqualified_prev = !prev2 || (prev2->kind != tok_colon_colon && prev2->kind != tok_dot &&
                                           prev2->kind != tok_arrow);
  if (prev->kind == tok_star || prev->kind == tok_amp || prev->kind == tok_amp_amp)
    return prev2 && names_type(prev2);
  return unqualified_prev && names_type(prev);
}

// The unqualified name `t` may be a member of a class the check looks
// into (a base, a class around a member template), or of one it cannot.
bool member_of_bases(const cached_token* t, const definition_filter* filter) {
  // Unqualified lookup passes over a base that depends on a parameter, at
  // the definition and in the instances alike: a name not found here is no
  // member of it (only the old GNU dialect looks into such bases).
  if (filter->opaque_bases || (filter->dependent_bases && lookup_modes.dependent_base_lookup && !looked_up(t)))
    return true;
  for (il_type* b : filter->bases) {
    name_locator locator = t->payload.locator;
    locator.symbol = nullptr;
    if (lookup_in_scope_of(&locator, b, 0)) return true;
  }
  return false;
}

// In a class with base classes: the unqualified name `t` may be a base's
// member, for all the check can tell.
bool maybe_base_member(const cached_token* t, const cached_token* prev, const cached_token* prev2,
                       definition_filter* filter) {
  if (!filter->unknown_names_left_out || !is_name(t)) return false;
  if (prev && (prev->kind == tok_colon_colon || prev->kind == tok_dot || prev->kind == tok_arrow ||
               prev->kind == tok_tilde))
    return false;
  const identifier_entry* id = t->payload.locator.identifier;
  if (filter->locals.count(id)) return false;
  if (declares_local(prev, prev2)) {
    filter->locals.insert(id);
    return false;
  }
  return member_of_bases(t, filter);
}

// One declarator of a declaration the check declares: its "*" and "&"
// (from `ops`) and its name.
struct known_declarator {
  const cached_token* ops;
  const cached_token* name;
  bool reference;
};

// A declaration "T a = ..., *b = ..., c;" (from `first` to `end`, the
// token after its ";") of a type T that names no left-out name, written
// with type words the check's lookup knows (no "auto", "const" or
// "constexpr": a name may be a constant of its initializer's value), each
// declarator a name after "*" and "&" with or without "= ...": its
// declarators (in *declarators, empty when the declaration is not of that
// form), whose types depend on no parameter whatever the initializers do.
// The type's tokens end at *type_end.
void declared_with_known_type(const cached_token* first, const cached_token* end, const definition_filter* filter,
                              const cached_token** type_end, std::vector<known_declarator>* declarators) {
  declarators->clear();
  const cached_token* t = first;
  bool type = false;
  for (; t && t != end && t->kind != tok_star && t->kind != tok_amp && !(type && is_name(t)); t = t->next) {
    if (filter->names_left_out(t) || t->kind == tok_auto || !names_type(t) || (type && t->kind == tok_identifier))
      return;
    type = true;
  }
  if (!type || !t || t == end) return;
  *type_end = t;
  while (t && t != end) {
    known_declarator d{t, nullptr, false};
    for (; t != end && (t->kind == tok_star || t->kind == tok_amp); t = t->next)
      d.reference = d.reference || t->kind == tok_amp;
    if (t == end || !is_name(t) || filter->names_left_out(t)) break;
    d.name = t;
    t = t->next;
    int nesting = 0;
    if (t != end && t->kind == tok_equal) {
      for (t = t->next; t && t != end; t = t->next) {
        if (opens(t->kind)) ++nesting;
        if (closes(t->kind)) --nesting;
        if (nesting == 0 && (t->kind == tok_comma || t->kind == tok_semicolon)) break;
      }
    }
    if (!t || t == end || (t->kind != tok_comma && t->kind != tok_semicolon)) break;
    declarators->push_back(d);
    if (t->kind == tok_semicolon) {
      if (t->next != end) break;
      return;
    }
    t = t->next;
  }
  declarators->clear();
}

// The parameters of the list from `lparen` to its ")" `rparen` whose
// types are written with type words the check's lookup knows (only
// keywords with `keywords_only`: a member's parameter may name a member
// type), "const", "volatile", "*" and "&", naming none of the template's
// parameters `params`: declared in `filter` for the body. The list is read
// to the first default argument holding "<" or ">" (a template's "," may
// be taken for the list's).
void declare_parameters(const cached_token* lparen, const cached_token* rparen,
                        const std::unordered_set<const identifier_entry*>& params, bool keywords_only,
                        definition_filter* filter) {
  const cached_token* p = lparen->next;
  while (p && p != rparen) {
    bool type = false;
    bool declarator = false;
    bool reference = false;
    const cached_token* name = nullptr;
    const cached_token* t = p;
    for (; t && t != rparen && t->kind != tok_comma && t->kind != tok_equal; t = t->next) {
      const token_kind k = t->kind;
      if (k == tok_const || k == tok_volatile) continue;
      if (type && !name && !reference && (k == tok_star || k == tok_amp)) {
        declarator = true;
        reference = k == tok_amp;
        continue;
      }
      const bool last = t->next && (t->next == rparen || t->next->kind == tok_comma || t->next->kind == tok_equal);
      if (type && !name && is_name(t) && last) {
        name = t;
        continue;
      }
      if (name || declarator || k == tok_auto) break;
      if (is_name(t) && (type || keywords_only || params.count(t->payload.locator.identifier))) break;
      if (!names_type(t)) break;
      type = true;
    }
    const bool declared = name && t && (t == rparen || t->kind == tok_comma || t->kind == tok_equal);
    if (declared) filter->parameters.push_back(definition_filter::parameter{p, name, reference});
    // On to the next parameter's first token.
    int nesting = 0;
    bool default_argument = false;
    for (; t && t != rparen; t = t->next) {
      if (t->kind == tok_equal && nesting == 0) default_argument = true;
      if (default_argument && (t->kind == tok_less || t->kind == tok_greater || t->kind == tok_shift_right)) return;
      if (opens(t->kind)) ++nesting;
      if (closes(t->kind)) --nesting;
      if (nesting == 0 && t->kind == tok_comma) break;
    }
    p = t && t != rparen ? t->next : t;
  }
}

// Appends "T &name = name;" to `kept` (the type's tokens from `type` to
// `type_end`, the declarator's "*" and "&" from `ops` to its name; no "&"
// added to a reference), declaring `name` for the statements after it.
// `unresolved`: the tokens are the declaration's, not the body's copies.
void declare_self_reference(token_cache* kept, const cached_token* type, const cached_token* type_end,
                            const cached_token* ops, const cached_token* name, bool reference,
                            definition_filter* filter, bool unresolved) {
  auto copy = [&](const cached_token* u) {
    append_cached_token(kept, unresolved ? copy_token_unresolved(u) : copy_cached_token(u));
  };
  const identifier_entry* id = name->payload.locator.identifier;
  filter->locals.insert(id);
  if (!reference) filter->self_references.insert(id);
  for (const cached_token* u = type; u != type_end; u = u->next) copy(u);
  for (const cached_token* u = ops; u != name; u = u->next) copy(u);
  if (!reference) append_cached_token(kept, alloc_cached_token(name->position, name->serial, tok_amp));
  copy(name);
  append_cached_token(kept, alloc_cached_token(name->position, name->serial, tok_equal));
  copy(name);
  append_cached_token(kept, alloc_cached_token(name->position, name->serial, tok_semicolon));
}

// A keyword that starts a statement which cannot go on another one.
bool starts_statement(token_kind k) {
  return k == tok_return || k == tok_if || k == tok_for || k == tok_for_first_word || k == tok_while ||
         k == tok_switch || k == tok_break || k == tok_continue || k == tok_try;
}

// The body's "}": the last token before the end token.
const cached_token* closing_brace_of(const token_cache* tokens) {
  const cached_token* last = nullptr;
  for (const cached_token* t = tokens->first; t && t->kind != tok_end_of_source; t = t->next) last = t;
  return last;
}

// Template arguments from their "<" `open` that name nothing `filter`
// leaves out but (with `members`) the class template's fixed members, nor
// a template parameter ("<int>", "<S *, 3>", "<I>"): their ">" (null for
// arguments of another form).
const cached_token* fixed_arguments_end(const cached_token* open, const definition_filter* filter, bool members) {
  if (!open || open->kind != tok_less) return nullptr;
  int nesting = 0;
  int angles = 0;
  token_kind before = tok_less;
  for (const cached_token* t = open; t && t->kind != tok_end_of_source; before = t->kind, t = t->next) {
    const token_kind k = t->kind;
    const bool fixed = members && is_name(t) && filter->fixed_members.count(t->payload.locator.identifier);
    // A member of a class around or a base ("B<K>" in a member template).
    const bool member = is_name(t) && !fixed && filter->unknown_names_left_out && before != tok_colon_colon &&
                        before != tok_dot && before != tok_arrow &&
                        !filter->locals.count(t->payload.locator.identifier) && member_of_bases(t, filter);
    if (k == tok_semicolon || (is_name(t) && filter->names_left_out(t) && !fixed) || member ||
        left_out_token(t, tok_less, filter) || k == tok_lbracket || k == tok_lbrace)
      return nullptr;
    step_brackets(k, &nesting, &angles);
    if (nesting < 0 || angles < 0) return nullptr;
    if (nesting == 0 && angles == 0) return t;
  }
  return nullptr;
}

// The same followed by "::" ("A<int>::", "A<I>::").
const cached_token* fixed_arguments_qualify(const cached_token* open, const definition_filter* filter) {
  const cached_token* end = fixed_arguments_end(open, filter, true);
  return end && end->next && end->next->kind == tok_colon_colon ? end : nullptr;
}

// At `t` (after `prev`, `prev2`), the name of a class template found where
// the check is made, with arguments that name nothing left out, qualifying
// a name ("B<int>::g(x)") or the operand of "sizeof" ("sizeof(B<int>)"):
// its ">", else null. Such an instance is made where the template is
// defined, however the rest of the statement depends on a parameter.
const cached_token* instance_named(const cached_token* t, const cached_token* prev, const cached_token* prev2,
                                   const definition_filter* filter) {
  if (!is_name(t) || !t->next || t->next->kind != tok_less) return nullptr;
  if (prev && (prev->kind == tok_colon_colon || prev->kind == tok_dot || prev->kind == tok_arrow ||
               prev->kind == tok_template || prev->kind == tok_tilde))
    return nullptr;
  if (filter->names_left_out(t) && t->payload.locator.identifier != filter->own_template) return nullptr;
  const cached_token* end = fixed_arguments_end(t->next, filter, false);
  if (!end || !end->next) return nullptr;
  const bool qualifies = end->next->kind == tok_colon_colon;
  const bool operand = prev && prev->kind == tok_lparen && prev2 && prev2->kind == tok_sizeof &&
                       end->next->kind == tok_rparen;
  if (!qualifies && !operand) return nullptr;
  // A member of a base the check looks into may hide the template.
  if (member_of_bases(t, filter)) return nullptr;
  const class_template_record* r = class_template_of(looked_up(t));
  return r && !r->alias_type && r->param_position == 0 ? end : nullptr;
}

// Whether the token is "." or "->".
bool member_access(const cached_token* t) { return t && (t->kind == tok_dot || t->kind == tok_arrow); }

// At `t` (after `prev`), an unqualified name followed by "<" that nothing
// declares where the check is made ("B<int>::g(u);", "g<int>(u);" with no
// template g in sight): no template-id, and no call argument-dependent
// lookup may resolve later, so the name is as undefined in every instance.
// The same for the object of "." or "->" ("x.template g<T>();"): no lookup
// in an instance finds what none finds here. Only a name the body from
// `open` to `close` writes nowhere else (not declared in it) and holding
// no using-declaration or -directive, nor a parameter's, a member's or a
// base's name.
bool undeclared_name_used(const cached_token* t, const cached_token* prev, const cached_token* open,
                          const cached_token* close, const definition_filter* filter) {
  if (!is_name(t) || !t->next || filter->names_left_out(t)) return false;
  const bool object = member_access(t->next);
  if (t->next->kind != tok_less && !object) return false;
  if (prev && (prev->kind == tok_colon_colon || prev->kind == tok_dot || prev->kind == tok_arrow ||
               prev->kind == tok_template || prev->kind == tok_tilde))
    return false;
  const identifier_entry* id = t->payload.locator.identifier;
  if (filter->locals.count(id) || filter->self_references.count(id) || filter->fixed_members.count(id)) return false;
  for (const definition_filter::parameter& p : filter->parameters)
    if (p.name->payload.locator.identifier == id) return false;
  for (const cached_token* u = open; u && u != close; u = u->next) {
    if (u->kind == tok_using || u->kind == tok_namespace) return false;
    const bool same_use = object ? member_access(u->next) : u->next && u->next->kind == tok_less;
    if (is_name(u) && u->payload.locator.identifier == id && !same_use) return false;
  }
  if (looked_up(t)) return false;
  return !filter->unknown_names_left_out || !member_of_bases(t, filter);
}

// Appends the declaration of the fixed member `id` to `kept` as a local
// one, after those of the fixed members it names, each once.
void declare_fixed_member(token_cache* kept, const identifier_entry* id, definition_filter* filter) {
  auto found = filter->fixed_members.find(id);
  if (found == filter->fixed_members.end() || !filter->fixed_declared.insert(id).second) return;
  const definition_filter::fixed_member& m = found->second;
  for (const identifier_entry* u : m.uses) declare_fixed_member(kept, u, filter);
  for (const cached_token* t = m.first; t != m.end->next; t = t->next)
    if (t != m.omit) append_cached_token(kept, copy_token_unresolved(t));
}

}  // namespace

// Each statement of the body's outermost block that names none of the
// left-out names (nor a name a left-out statement names) is kept. A
// statement not ended before the next one is kept to the keyword, for its
// missing ";", and ends the check. "goto" anywhere, or a "do" statement at
// the outermost level, leaves the whole check out.
bool append_checked_body(token_cache* kept, const token_cache* tokens, const cached_token* body,
                         definition_filter* filter) {
  for (const cached_token* u = body->next; u && u->kind != tok_end_of_source; u = u->next) {
    if (u->kind == tok_goto) return false;
  }
  append_cached_token(kept, copy_cached_token(body));
  for (const definition_filter::parameter& p : filter->parameters) {
    filter->left_out.erase(p.name->payload.locator.identifier);
    declare_self_reference(kept, p.first, p.name, p.name, p.name, p.reference, filter, true);
  }
  std::vector<known_declarator> declarators;
  const cached_token* body_close = closing_brace_of(tokens);
  bool any = false;
  const cached_token* t = body->next;
  while (t && t->kind != tok_rbrace && t->kind != tok_end_of_source) {
    // One statement: to its ";" or, for a compound one, the "}" of its
    // block, but on through an "else" or a "catch".
    const cached_token* first = t;
    const token_kind start = t->kind;
    const bool compound = start == tok_lbrace || start == tok_if || start == tok_for || start == tok_for_first_word ||
                          start == tok_while || start == tok_switch || start == tok_try;
    int nesting = 0;
    std::vector<bool> blocks;  // per "{" open at the statement's level: a block
    // A labeled statement is left out ("L: return x;").
    const bool labeled = start == tok_identifier && t->next && t->next->kind == tok_colon;
    bool dependent = labeled;
    token_kind before = tok_semicolon;
    const cached_token* prev = nullptr;
    const cached_token* prev2 = nullptr;
    const cached_token* end = nullptr;
    bool asks_type = false;
    bool names_self_reference = false;
    // The qualified name being read ("N::A::t" from N) and, once the
    // template's own name is met in one, where it starts and that name.
    const cached_token* chain = nullptr;
    const cached_token* template_chain = nullptr;
    const cached_token* template_name = nullptr;
    // Another instance's arguments being read, to their ">", and the fixed
    // members they name.
    const cached_token* arguments_end = nullptr;
    std::vector<const identifier_entry*> fixed_used;
    // The class template instances the statement names as qualifiers or
    // sizeof operands: made by "sizeof(B<int>);" when it is left out.
    std::vector<token_range> instances;
    // The undeclared names before "<", "." or "->" it holds: read alone
    // ("B;") when it is left out.
    std::vector<const cached_token*> undeclared;
    for (; t && t->kind != tok_end_of_source; before = t->kind, prev2 = prev, prev = t, t = t->next) {
      if (is_name(t) && before != tok_colon_colon) chain = t;
      if (t->kind == tok_colon_colon && before != tok_identifier && before != tok_greater) chain = t;
      asks_type = asks_type || t->kind == tok_decltype || t->kind == tok_typeof;
      names_self_reference =
          names_self_reference || (is_name(t) && filter->self_references.count(t->payload.locator.identifier));
      dependent = dependent || (asks_type && names_self_reference);
      const token_kind k = t->kind;
      if (nesting == 0 && k == tok_do) return false;
      if (nesting == 0 && k == tok_rbrace) {
        // The body's own "}": the last statement is not ended ("return }").
        end = t;
        break;
      }
      if (nesting == 0 && t != first && !compound && !labeled && starts_statement(k)) {
        // A statement not ended before the next one ("int j = 1 return
        // x;"): what comes before it is one of its own, whose message is
        // the missing ";" at the keyword; the check ends there.
        if (dependent) {
          end = t;
          break;
        }
        for (const identifier_entry* id : fixed_used) declare_fixed_member(kept, id, filter);
        for (const cached_token* u = first; u != t->next; u = u->next) append_cached_token(kept, copy_cached_token(u));
        append_cached_token(kept, copy_cached_token(closing_brace_of(tokens)));
        append_end_token_to_cache(kept);
        return true;
      }
      const bool own_name = filter->own_template && is_name(t) && t->payload.locator.identifier == filter->own_template;
      const bool qualified_template = own_name && before == tok_colon_colon && t->next &&
                                      t->next->kind == tok_colon_colon;
      // "A<int>::t": another instance of the template, as complete here as
      // anywhere (its members are found in it, not left to the instances).
      const cached_token* instance_arguments =
          own_name && before != tok_dot && before != tok_arrow ? fixed_arguments_qualify(t->next, filter) : nullptr;
      const bool other_instance = instance_arguments != nullptr;
      if (other_instance) arguments_end = instance_arguments;
      // A fixed member in those arguments names what it names in any instance.
      const bool fixed_argument = arguments_end && is_name(t) && filter->fixed_members.count(t->payload.locator.identifier);
      if (fixed_argument) fixed_used.push_back(t->payload.locator.identifier);
      if (t == arguments_end) arguments_end = nullptr;
      if (const cached_token* named = instance_named(t, prev, prev2, filter)) instances.push_back({t, named});
      if (undeclared_name_used(t, prev, body, body_close, filter)) undeclared.push_back(t);
      if (qualified_template && !template_name && chain && is_name(t->next->next)) {
        // Only a qualifier of plain names none of which is left out
        // ("N::", "::", not "T::" nor "B<T>::").
        bool plain = true;
        for (const cached_token* u = chain; u != t && plain; u = u->next)
          plain = u->kind == tok_colon_colon || (is_name(u) && !filter->names_left_out(u));
        if (plain) {
          template_chain = chain;
          template_name = t;
        }
      }
      dependent = dependent || (filter->names_left_out(t) && !qualified_template && !other_instance && !fixed_argument) ||
                  left_out_token(t, before, filter) || maybe_base_member(t, prev, prev2, filter);
      bool ends = false;
      if (k == tok_lbrace)
        blocks.push_back(t == first || before == tok_rparen || before == tok_else || before == tok_try);
      if (opens(k)) ++nesting;
      if (closes(k)) {
        --nesting;
        if (k == tok_rbrace) {
          const bool block = !blocks.empty() && blocks.back();
          if (!blocks.empty()) blocks.pop_back();
          ends = nesting == 0 && compound && block;
        }
      }
      if (nesting < 0) break;
      ends = ends || (nesting == 0 && k == tok_semicolon);
      if (ends) {
        const cached_token* next = t->next;
        if (compound && next && (next->kind == tok_else || next->kind == tok_catch)) continue;
        end = next;
        break;
      }
    }
    // Unbalanced or unended: the instances report it.
    if (!end) return false;
    if (dependent && !labeled)
      for (const cached_token* u : undeclared) {
        append_cached_token(kept, copy_cached_token(u));
        append_cached_token(kept, alloc_cached_token(u->position, u->serial, tok_semicolon));
        any = true;
      }
    if (dependent && !labeled)
      for (const token_range& r : instances) {
        append_cached_token(kept, alloc_cached_token(r.first->position, r.first->serial, tok_sizeof));
        append_cached_token(kept, alloc_cached_token(r.first->position, r.first->serial, tok_lparen));
        for (const cached_token* u = r.first; u != r.second->next; u = u->next)
          append_cached_token(kept, copy_cached_token(u));
        append_cached_token(kept, alloc_cached_token(r.second->position, r.second->serial, tok_rparen));
        append_cached_token(kept, alloc_cached_token(r.second->position, r.second->serial, tok_semicolon));
        any = true;
      }
    const cached_token* type_end = nullptr;
    if (dependent && !labeled && !compound) declared_with_known_type(first, end, filter, &type_end, &declarators);
    else declarators.clear();
    if (!declarators.empty()) {
      // "int i = x, j = i;": i and j are no less checked for it ("k(i,
      // i)"); the reading declares each a reference to itself ("int &i =
      // i;"), which asks nothing of its type.
      filter->leave_out_names(first, end);
      for (const known_declarator& d : declarators) {
        filter->left_out.erase(d.name->payload.locator.identifier);
        declare_self_reference(kept, first, type_end, d.ops, d.name, d.reference, filter, false);
      }
    } else if (dependent) {
      filter->leave_out_names(first, end);
      if (template_name) {
        // "N::A::t" names the template with no arguments, whatever the
        // rest of the statement depends on: read alone ("N::A::t;").
        for (const cached_token* u = template_chain; u != template_name->next->next->next; u = u->next)
          append_cached_token(kept, copy_cached_token(u));
        append_cached_token(kept, alloc_cached_token(template_name->position, template_name->serial, tok_semicolon));
        any = true;
      }
    } else {
      for (const identifier_entry* id : fixed_used) declare_fixed_member(kept, id, filter);
      for (const cached_token* u = first; u != end; u = u->next) append_cached_token(kept, copy_cached_token(u));
      any = true;
    }
    t = end;
  }
  if (!any || !t || t->kind != tok_rbrace) return false;
  for (; t && t->kind != tok_end_of_source; t = t->next) append_cached_token(kept, copy_cached_token(t));
  append_end_token_to_cache(kept);
  return true;
}

namespace {
int check_depth = 0;
int check_regions = 0;
}  // namespace

int definition_check_regions() { return check_regions; }

void begin_definition_check(definition_check_state* s, const il_routine* unrestricted) {
  s->regions = region_count;
  ++check_depth;
  s->threshold = reporting_threshold;
  // Errors only: a variable that only left-out statements read is no
  // warning.
  reporting_threshold = std::max(reporting_threshold, static_cast<int>(ds_discretionary));
  ++diag_repeat_reads;
  s->sets_unrestricted = unrestricted != nullptr;
  s->unrestricted = unrestricted ? set_unrestricted_access_routine(unrestricted) : nullptr;
  s->requests = instance_request_mark();
  s->outer_uses = evaluated_use_log;
  s->uses.clear();
  evaluated_use_log = &s->uses;
}

void end_definition_check(definition_check_state* s) {
  evaluated_use_log = s->outer_uses;
  for (fe_symbol* u : s->uses) u->flags2 &= static_cast<std::uint8_t>(~sf2_evaluated_use);
  s->uses.clear();
  forget_instance_requests_since(s->requests);
  if (s->sets_unrestricted) set_unrestricted_access_routine(s->unrestricted);
  --diag_repeat_reads;
  reporting_threshold = s->threshold;
  if (--check_depth == 0) check_regions += region_count - s->regions;
}

namespace {

// In the body from `open` to its "}" `close`, a class template's name
// found where the check is made (not one `filter` leaves out, but the
// class template's own) with an argument "sizeof ..." or "alignof ..." for
// a type parameter ("A<sizeof(T)>"): whatever the operand depends on, an
// expression is no type, 80 at it as an instance reports it.
void report_expressions_for_types(const cached_token* open, const cached_token* close,
                                  const definition_filter* filter) {
  token_kind before = tok_lbrace;
  for (const cached_token* t = open->next; t && t != close; before = t->kind, t = t->next) {
    if (!is_name(t) || !t->next || t->next->kind != tok_less || before == tok_colon_colon || before == tok_dot ||
        before == tok_arrow || before == tok_template)
      continue;
    const identifier_entry* id = t->payload.locator.identifier;
    if (filter->names_left_out(t) && id != filter->own_template) continue;
    // Written elsewhere in the body but before "<" or "::", the name may be
    // a local's ("int B = 1; c = B < sizeof(T);").
    bool other_use = false;
    for (const cached_token* u = open->next; u && u != close && !other_use; u = u->next)
      other_use = is_name(u) && u->payload.locator.identifier == id &&
                  !(u->next && (u->next->kind == tok_less || u->next->kind == tok_colon_colon));
    if (other_use) continue;
    const class_template_record* r = class_template_of(looked_up(t));
    if (!r || !r->header || r->alias_type || r->param_position != 0 || r->header->count == 0) continue;
    const template_header* h = r->header;
    int nesting = 0;
    int angles = 0;
    int position = 0;
    bool starts = true;  // the token starts an argument
    for (const cached_token* u = t->next; u && u != close; u = u->next) {
      const token_kind k = u->kind;
      if (starts && u != t->next && (k == tok_sizeof || k == tok_alignof)) {
        const int i = position < h->count ? position : h->params[h->count - 1].pack ? h->count - 1 : -1;
        if (i >= 0 && h->params[i].kind == tpk_type) error_at(80, &u->position);
      }
      step_brackets(k, &nesting, &angles);
      if (nesting < 0 || angles <= 0 || k == tok_semicolon || k == tok_lbrace) break;
      starts = u == t->next || (nesting == 0 && angles == 1 && k == tok_comma);
      if (nesting == 0 && angles == 1 && k == tok_comma) ++position;
    }
  }
}

// The body from `open` (its "{") to its "}", the statements `filter` lets
// through read in a routine of their own for their errors: the routine
// takes nothing and returns `result` (void when null). The routine is then
// dropped (no scope lists it), and what its calls asked to be instantiated
// is taken back.
// `leading`: parenthesized lists (each its "(" and ")") read first, each
// as a statement of its own ("(x, y);": a constructor's initializers).
// The namespaces from the one the check is made in down to `home` (the
// definition's namespace: "template<class T> void N::g(T) {...}" read at
// file scope), opened so that the check's lookup goes through them as the
// body's own does: how many were opened, -1 (none) when `home` is not
// inside the current namespace.
il_namespace* current_namespace() {
  return namespace_scope_depth >= 0 ? scope_stack[namespace_scope_depth].namespace_entity : nullptr;
}

int open_home_namespaces(il_namespace* home) {
  std::vector<il_namespace*> chain;
  if (!namespaces_below(current_namespace(), home, &chain)) return -1;
  for (il_namespace* n : chain) push_namespace_scope(n);
  return static_cast<int>(chain.size());
}

// `home` is the namespace the definition belongs to.
void check_body(const cached_token* open, const cached_token* close, definition_filter* filter, il_type* result,
                const source_position& position, il_namespace* home,
                const std::vector<token_range>* leading = nullptr) {
  const int opened = open_home_namespaces(home);
  if (opened < 0) return;
  struct closer {
    int count;
    ~closer() {
      for (int i = 0; i < count; ++i) pop_scope();
    }
  } close_namespaces{opened};
  ++diag_repeat_reads;
  report_expressions_for_types(open, close, filter);
  --diag_repeat_reads;
  token_cache* body_tokens = alloc_token_cache();
  init_token_cache(body_tokens, true);
  for (const cached_token* t = open; t && t->kind != tok_end_of_source; t = t->next) {
    append_cached_token(body_tokens, copy_token_unresolved(t));
    if (t == open && leading)
      for (const token_range& r : *leading) {
        for (const cached_token* u = r.first; u != r.second->next; u = u->next)
          append_cached_token(body_tokens, copy_token_unresolved(u));
        append_cached_token(body_tokens, alloc_cached_token(r.second->position, r.second->serial, tok_semicolon));
      }
    if (t == close) break;
  }
  append_end_token_to_cache(body_tokens);
  token_cache* kept = alloc_token_cache();
  init_token_cache(kept, true);
  const bool check = append_checked_body(kept, body_tokens, body_tokens->first, filter);
  release_token_cache(body_tokens);
  if (!check) {
    release_token_cache(kept);
    return;
  }
  il_routine* routine = make_routine_with_type(-1, make_routine_type(result ? result : get_void_type()), sc_static);
  definition_check_state state;
  begin_definition_check(&state, routine);
  replay_token_cache(kept);
  push_stop_token_set();
  raise_stop_token(tok_rbrace);
  scan_checked_function_body(routine, &position);
  lower_stop_token(tok_rbrace);
  pop_stop_token_set();
  while (current_token.kind != tok_end_of_source) next_token();
  next_token();
  end_definition_check(&state);
  release_token_cache(kept);
}

// The "}" that closes the bracket `open` opens (null when none does).
const cached_token* closer_of(const cached_token* open) {
  int nesting = 0;
  for (const cached_token* t = open; t && t->kind != tok_end_of_source; t = t->next) {
    if (opens(t->kind)) ++nesting;
    if (closes(t->kind) && --nesting == 0) return t;
  }
  return nullptr;
}

const cached_token* after_template_headers(const cached_token* first);
std::unordered_set<const identifier_entry*> parameter_names(const template_header* h);

// The "(" of the function's parameter list in its declaration from
// `first` to its body's "{" `body`: the first "(" outside brackets and
// angles, right after the function's name; null for a declarator of
// another form (a function returning a pointer to function, an operator).
const cached_token* parameter_list_of(const cached_token* first, const cached_token* body) {
  first = after_template_headers(first);
  int nesting = 0;
  int angles = 0;
  const cached_token* prev = nullptr;
  for (const cached_token* t = first; t && t != body; prev = t, t = t->next) {
    const token_kind k = t->kind;
    if (k == tok_operator) return nullptr;
    if (nesting == 0 && angles <= 0 && k == tok_lparen) {
      const cached_token* close = closer_of(t);
      if (!is_name(prev) || !close) return nullptr;
      for (const cached_token* u = t; u != close; u = u->next)
        if (u == body) return nullptr;
      return t;
    }
    step_brackets(k, &nesting, &angles);
  }
  return nullptr;
}

// Where a statement starts, a qualified name whose qualifier depends on a
// parameter ("T::type", "A<T>::type") followed by a name ("T::type x;"):
// without "typename" the qualified name is no type, and the statement no
// declaration; the name after it is reported as a missing ";". (No
// current instantiation is around a namespace-scope function template.)
void report_missing_typenames(const cached_token* open, const cached_token* close,
                              const std::unordered_set<const identifier_entry*>& params) {
  auto is_param = [&](const cached_token* t) { return is_name(t) && params.count(t->payload.locator.identifier); };
  token_kind before = tok_lbrace;
  for (const cached_token* t = open->next; t && t != close; before = t->kind, t = t->next) {
    if (before != tok_lbrace && before != tok_semicolon && before != tok_rbrace) continue;
    const cached_token* p = t;
    if (!is_name(p)) continue;
    if (p->next && p->next->kind == tok_less) {
      bool dependent = is_param(p);
      int angles = 0;
      int nesting = 0;
      const cached_token* u = p->next;
      for (; u && u != close; u = u->next) {
        const token_kind k = u->kind;
        dependent = dependent || is_param(u);
        if (k == tok_semicolon) break;
        step_brackets(k, &nesting, &angles);
        if (nesting < 0 || angles <= 0) break;
      }
      if (!u || u == close || nesting != 0 || angles != 0 || u->kind == tok_semicolon || !dependent) continue;
      p = u->next;
    } else if (is_param(p)) {
      p = p->next;
    } else {
      continue;
    }
    bool qualified = false;
    while (p && p->kind == tok_colon_colon && is_name(p->next)) {
      qualified = true;
      p = p->next->next;
    }
    if (!qualified || !p || p->kind == tok_colon_colon || !is_name(p) || !p->next) continue;
    const token_kind k = p->next->kind;
    if (k != tok_semicolon && k != tok_equal && k != tok_comma && k != tok_lbrace && k != tok_lbracket &&
        k != tok_lparen)
      continue;
    error_at(65, &p->position);
  }
}

// A basic type's keyword ("int", "unsigned", ...).
bool basic_type_word(token_kind k) {
  return k == tok_int || k == tok_char || k == tok_bool || k == tok_short || k == tok_long || k == tok_unsigned ||
         k == tok_signed || k == tok_float || k == tok_double || k == tok_wchar_t || k == tok_auto;
}

// A template parameter list among the tokens from `first` (a member
// template's, "template <class T> void f();" in the class template over T)
// that declares a parameter with one of the names; an instance reading it
// later does not report it again.
void report_reused_parameter_names(const cached_token* first,
                                   const std::unordered_set<const identifier_entry*>& params) {
  ++diag_repeat_reads;
  for (const cached_token* t = first; t && t->kind != tok_end_of_source; t = t->next) {
    if (t->kind != tok_template || !t->next || t->next->kind != tok_less) continue;
    int angles = 0;
    int nesting = 0;
    const cached_token* before = t;
    for (const cached_token* u = t->next; u && u->kind != tok_end_of_source; before = u, u = u->next) {
      step_brackets(u->kind, &nesting, &angles);
      if (nesting == 0 && angles <= 0) break;
      if (nesting != 0 || angles != 1 || !is_name(u) || !params.count(u->payload.locator.identifier) || !u->next)
        continue;
      const token_kind p = before->kind;
      const token_kind k = u->next->kind;
      if ((p == tok_class || p == tok_typename || p == tok_ellipsis || basic_type_word(p)) &&
          (k == tok_comma || k == tok_greater || k == tok_equal || k == tok_shift_right))
        error_at_str(498, &u->position, u->payload.locator.identifier->name);
    }
  }
  --diag_repeat_reads;
}

// A parameter's name declared again in the template's declaration ("int
// T;", "void g(long T)", "S T;", "S *T = 0;"): a name right after a
// basic type's keyword or a type's plain name (with "*" and "&"), ending
// its declarator.
void report_redeclared_parameters(const cached_token* first,
                                  const std::unordered_set<const identifier_entry*>& params) {
  // A type's name found where the template stands, not a qualified
  // name's last part nor a member's.
  auto type_name = [](const cached_token* t, const cached_token* prev) {
    if (!is_name(t) || !names_type(t)) return false;
    return !prev || (prev->kind != tok_colon_colon && prev->kind != tok_dot && prev->kind != tok_arrow &&
                     prev->kind != tok_typename && prev->kind != tok_template);
  };
  const cached_token* prev3 = nullptr;
  const cached_token* prev2 = nullptr;
  const cached_token* prev = nullptr;
  for (const cached_token* t = first; t && t->kind != tok_end_of_source;
       prev3 = prev2, prev2 = prev, prev = t, t = t->next) {
    if (!is_name(t) || !params.count(t->payload.locator.identifier) || !t->next || !prev) continue;
    bool declared = basic_type_word(prev->kind) || type_name(prev, prev2);
    // "S *T" where a declaration starts (not "return S * N;", "x = S & N").
    const bool starts = !prev3 || prev3->kind == tok_lbrace || prev3->kind == tok_semicolon ||
                        prev3->kind == tok_rbrace || prev3->kind == tok_lparen || prev3->kind == tok_comma ||
                        prev3->kind == tok_const || prev3->kind == tok_colon || prev3->kind == tok_static;
    if (!declared && prev2 && (prev->kind == tok_star || prev->kind == tok_amp))
      declared = basic_type_word(prev2->kind) || (starts && type_name(prev2, prev3));
    const token_kind k = t->next->kind;
    if (declared && (k == tok_semicolon || k == tok_equal || k == tok_comma || k == tok_lbracket ||
                     k == tok_lbrace || k == tok_rparen))
      error_at_str(498, &t->position, t->payload.locator.identifier->name);
  }
  report_reused_parameter_names(first, params);
}

// The classes a function body from `open` to its "}" `close` defines are
// local: a member template declared in one ("struct L { template<class U>
// void g(); };") is 439 at its "template", a friend template 980, an
// explicit specialization 792, as the instances read them.
void report_local_member_templates(const cached_token* open, const cached_token* close) {
  for (const cached_token* t = open->next; t && t != close; t = t->next) {
    const token_kind k = t->kind;
    if (k != tok_class && k != tok_struct && k != tok_union) continue;
    // The class's "{": after its name and bases.
    const cached_token* body = nullptr;
    for (const cached_token* u = t->next; u && u != close; u = u->next) {
      const token_kind uk = u->kind;
      if (uk == tok_lbrace) body = u;
      if (uk == tok_lbrace || uk == tok_semicolon || uk == tok_lparen || uk == tok_rparen || uk == tok_equal ||
          uk == tok_rbrace)
        break;
    }
    const cached_token* end = body ? closer_of(body) : nullptr;
    if (!end) continue;
    token_kind before = tok_lbrace;
    for (const cached_token* u = body->next; u && u != end; before = u->kind, u = u->next) {
      if (opens(u->kind)) {
        const cached_token* c = closer_of(u);
        if (!c) return;
        u = c;
        continue;
      }
      if (u->kind != tok_template || !u->next || u->next->kind != tok_less) continue;
      if (before != tok_lbrace && before != tok_semicolon && before != tok_rbrace && before != tok_colon) continue;
      const cached_token* after = after_template_headers(u);
      const bool specialization = u->next->next && u->next->next->kind == tok_greater;
      if (after) error_at(specialization ? 792 : after->kind == tok_friend ? 980 : 439, &u->position);
    }
  }
}

}  // namespace

// A namespace-scope function template's body, right after its definition
// is read (the template's scope closed again, the names declared before it
// seen as its own definition sees them): the statements over none of its
// parameters, nor any name its declaration writes (the function's name,
// its parameters, their types). The check's routine returns the
// template's result type when that names no parameter; otherwise
// statements holding "return" are left out.
namespace {

// The member function templates of classes that are no template's, their
// bodies defined in a class still being defined: checked once the
// outermost class is complete (they may name members declared later).
struct member_template_of_class {
  function_template_record* r;
  template_header* h;
};
std::vector<member_template_of_class> member_templates_to_check;

// A member function template of a class that is no template's (nor an
// instance's), its body from `open` to `close`: a name qualified by the
// class's own name ("A::t") that the class does not declare is 136, as in
// a member function that is no template.
void report_undeclared_own_members(function_template_record* r, const template_header* h, const cached_token* open,
                                   const cached_token* close) {
  il_type* cls = skip_typerefs(r->member_class);
  if (!cls || !cls->header.symbol || !cls->header.symbol->identifier || is_incomplete_type(cls)) return;
  const identifier_entry* own = cls->header.symbol->identifier;
  // A parameter of the header of the class's name hides it.
  for (int i = 0; i < h->count; ++i)
    if (h->params[i].name == own) return;
  const cached_token* before = open;
  for (const cached_token* t = open->next; t && t != close; before = t, t = t->next) {
    if (!is_name(t) || t->payload.locator.identifier != own || !t->next || t->next->kind != tok_colon_colon) continue;
    if (before->kind == tok_colon_colon || before->kind == tok_dot || before->kind == tok_arrow ||
        before->kind == tok_template)
      continue;
    const cached_token* m = t->next->next;
    if (!is_name(m) || !m->next) continue;
    const token_kind k = m->next->kind;
    if (k == tok_colon_colon || k == tok_less) continue;
    name_locator locator = m->payload.locator;
    locator.symbol = nullptr;
    if (lookup_in_scope_of(&locator, cls, 0)) continue;
    error_at_str_entity(136, &m->position, locator.identifier->name, cls->header.symbol);
    return;
  }
}

// The body of the member function template's definition h: its "{", or
// null (a function-try-block); a constructor's initializers start at
// *initializers (its ":", else null).
const cached_token* member_template_body(const template_header* h, const cached_token** close,
                                         const cached_token** initializers) {
  *initializers = nullptr;
  int nesting = 0;
  token_kind before = tok_end_of_source;
  for (const cached_token* t = h->tokens->first; t && t->kind != tok_end_of_source; before = t->kind, t = t->next) {
    const token_kind k = t->kind;
    // Not an initializer's braces ("m{0}", "B<int>{}").
    if (nesting == 0 && k == tok_lbrace && !(*initializers && (before == tok_identifier || before == tok_greater))) {
      *close = closer_of(t);
      return *close ? t : nullptr;
    }
    if (nesting == 0 && k == tok_colon && before == tok_rparen && !*initializers) {
      *initializers = t;
      continue;
    }
    if (nesting == 0 && (k == tok_colon || k == tok_try || k == tok_semicolon || k == tok_equal)) return nullptr;
    if (opens(k)) ++nesting;
    if (closes(k)) --nesting;
  }
  return nullptr;
}

// A constructor's initializers (from its ":" to the body's "{" `open`) in
// the class `cls`: a plain name that names no member of the class (its
// own name, a base's, a data member's) is 293, as in a constructor that is
// no template; each parenthesized list that is no empty one goes to
// `lists`. False when the list is of a form not read here.
bool read_initializers(const cached_token* colon, const cached_token* open, il_type* cls,
                       std::vector<token_range>* lists) {
  for (const cached_token* t = colon->next; t && t != open;) {
    if (!is_name(t) || !t->next) return false;
    const cached_token* list = t->next;
    if (list->kind != tok_lparen && list->kind != tok_lbrace) return false;  // "B<int>(", "N::B("
    name_locator locator = t->payload.locator;
    locator.symbol = nullptr;
    if (!lookup_in_scope_of(&locator, cls, 0)) {
      error_at_str_type(293, &t->position, locator.identifier->name, cls);
      return false;
    }
    const cached_token* end = closer_of(list);
    if (!end) return false;
    if (list->kind == tok_lparen && end != list->next) lists->push_back({list, end});
    t = end->next;
    if (t && t->kind == tok_ellipsis) return false;
    if (t && t->kind == tok_comma) t = t->next;
    else if (t != open) return false;
  }
  return true;
}

// The result type the check's routine of the function template r returns:
// its own when that names no parameter, else null (and *known false).
il_type* checked_result_type(const function_template_record* r, bool* known) {
  *known = false;
  il_type* routine_type = skip_typerefs(r->type);
  if (!routine_type || routine_type->kind != tk_routine) return nullptr;
  il_type* result = routine_type->routine.return_type;
  *known = result && !is_dependent_type(result) && !holds_return_placeholder(result);
  return *known ? result : nullptr;
}

void check_member_template_of_class(function_template_record* r, template_header* h) {
  const cached_token* close = nullptr;
  const cached_token* initializers = nullptr;
  const cached_token* open = member_template_body(h, &close, &initializers);
  if (!open) return;
  ++diag_repeat_reads;
  report_undeclared_own_members(r, h, open, close);
  --diag_repeat_reads;
  // The rest of the body as a namespace-scope template's: a name any
  // class of the nest finds (its members, declared later too, and its
  // bases') leaves its statement out, as the check's routine is no member.
  std::vector<il_type*> nest;
  if (!plain_class_nest(r->member_class, true, &nest)) return;
  definition_filter filter;
  filter.unknown_names_left_out = true;
  filter.bases = nest;
  filter.members_left_out = true;
  for (int i = 0; i < h->count; ++i)
    if (h->params[i].name) filter.left_out.insert(h->params[i].name);
  filter.leave_out_names(h->tokens->first, initializers ? initializers : open);
  // A class's own name ("A::b", "A::~A()"): its members are the
  // instances' (the check's routine is no member).
  for (const il_type* c : nest)
    if (c->header.symbol && c->header.symbol->identifier) filter.left_out.insert(c->header.symbol->identifier);
  const cached_token* lparen = parameter_list_of(h->tokens->first, open);
  if (lparen) declare_parameters(lparen, closer_of(lparen), parameter_names(h), true, &filter);
  bool result_known = false;
  il_type* result = checked_result_type(r, &result_known);
  filter.returns_left_out = !result_known;
  std::vector<token_range> lists;
  if (initializers) {
    ++diag_repeat_reads;
    const bool read = read_initializers(initializers, open, nest.front(), &lists);
    --diag_repeat_reads;
    if (!read) return;
  }
  // Defined outside its class from another namespace ("void N::A::f()"
  // at file scope): the check's lookup goes through the class's namespace.
  check_body(open, close, &filter, result, r->symbol->position, enclosing_namespace_of_class(nest.back()), &lists);
}

}  // namespace

void init_definition_checks_for_tu() { member_templates_to_check.clear(); }

void check_member_templates_of_classes() {
  // An instance completed while the nest's bodies are read (its lookup
  // sees only what stands before its template) leaves them to the nest.
  if (member_templates_to_check.empty() || lookup_horizon().seq != 0) return;
  std::vector<member_template_of_class> pending;
  pending.swap(member_templates_to_check);
  for (const member_template_of_class& m : pending)
    if (m.r->definition == m.h && !is_incomplete_type(skip_typerefs(m.r->member_class)))
      check_member_template_of_class(m.r, m.h);
}

void check_function_template_definition(function_template_record* r, template_header* h, il_namespace* home) {
  if (r && r->definition == h && h->tokens && !h->malformed && r->member_class && !r->friend_class &&
      !r->is_deleted && !in_class_instance(r->member_class)) {
    // A member template of a class that is no template's.
    if (is_incomplete_type(skip_typerefs(r->member_class))) {
      member_templates_to_check.push_back({r, h});
    } else {
      check_member_template_of_class(r, h);
    }
    return;
  }
  if (!r || r->definition != h || !h->tokens || h->malformed || r->member_class || r->friend_class ||
      r->is_deleted)
    return;
  definition_filter filter;
  for (int i = 0; i < h->count; ++i)
    if (h->params[i].name) filter.left_out.insert(h->params[i].name);
  // The body: the first "{" outside brackets (a function-try-block's
  // block: its handlers are the instances'); ":" before it leaves the
  // check out.
  const cached_token* body = nullptr;
  int nesting = 0;
  for (const cached_token* t = h->tokens->first; t && t->kind != tok_end_of_source && !body; t = t->next) {
    const token_kind k = t->kind;
    if (nesting == 0 && k == tok_lbrace) {
      body = t;
      break;
    }
    if (nesting == 0 && k == tok_colon) return;
    if (opens(k)) ++nesting;
    if (closes(k)) --nesting;
    if (k == tok_identifier && t->payload_kind == cp_locator) filter.left_out.insert(t->payload.locator.identifier);
  }
  const cached_token* close = body ? closer_of(body) : nullptr;
  if (!close) return;
  report_redeclared_parameters(h->tokens->first, parameter_names(h));
  ++diag_repeat_reads;
  report_local_member_templates(body, close);
  --diag_repeat_reads;
  if (!fe_settings.implicit_typename_2) report_missing_typenames(body, close, parameter_names(h));
  const cached_token* lparen = parameter_list_of(h->tokens->first, body);
  if (lparen) declare_parameters(lparen, closer_of(lparen), parameter_names(h), false, &filter);
  il_type* routine_type = skip_typerefs(r->type);
  if (!routine_type || routine_type->kind != tk_routine) return;
  bool result_known = false;
  il_type* result = checked_result_type(r, &result_known);
  filter.returns_left_out = !result_known;
  check_body(body, close, &filter, result, r->symbol->position, home);
}

namespace {

bool is_member_qualifier(token_kind k) {
  return k == tok_const || k == tok_volatile || k == tok_override || k == tok_final || k == tok_amp ||
         k == tok_amp_amp;
}

// The token after the "template <...>" headers `first` starts with (a
// member template's), or `first` when it has none; null when a header does
// not close.
const cached_token* after_template_headers(const cached_token* first) {
  while (first && first->kind == tok_template && first->next && first->next->kind == tok_less) {
    int angles = 0;
    int nesting = 0;
    const cached_token* t = first->next;
    for (; t && t->kind != tok_end_of_source; t = t->next) {
      step_brackets(t->kind, &nesting, &angles);
      if (angles <= 0 && t != first->next) break;
    }
    if (!t || t->kind == tok_end_of_source) return nullptr;
    first = t->next;
  }
  return first;
}

// The base classes of the class head from `first` to its body's "{"
// `open`, set up in `filter`: a base that names one of the template's
// parameters `params` is dependent (a name found where the check is made
// is the one g++ binds, one not found may be its member); a base written
// as a name that lookup finds as a class is looked into; any other form
// leaves every unqualified name out.
void read_bases(const cached_token* first, const cached_token* open,
                const std::unordered_set<const identifier_entry*>& params, definition_filter* filter) {
  int angles = 0;
  int nesting = 0;
  const cached_token* colon = nullptr;
  for (const cached_token* t = first; t && t != open && !colon; t = t->next) {
    const token_kind k = t->kind;
    step_brackets(k, &nesting, &angles);
    if (nesting == 0 && angles <= 0 && k == tok_colon) colon = t;
  }
  if (!colon) return;
  filter->unknown_names_left_out = true;
  const cached_token* t = colon->next;
  while (t && t != open) {
    while (t != open && (t->kind == tok_public || t->kind == tok_private || t->kind == tok_protected ||
                         t->kind == tok_virtual))
      t = t->next;
    const cached_token* base = t;
    bool dependent = false;
    int count = 0;
    angles = nesting = 0;
    for (; t && t != open; t = t->next, ++count) {
      const token_kind k = t->kind;
      if (nesting == 0 && angles <= 0 && k == tok_comma) break;
      step_brackets(k, &nesting, &angles);
      if (is_name(t) && params.count(t->payload.locator.identifier)) dependent = true;
    }
    filter->dependent_bases = filter->dependent_bases || dependent;
    if (!dependent) {
      const fe_symbol* s = count == 1 && is_name(base) ? looked_up(base) : nullptr;
      il_type* type = s && (s->kind == sk_class_or_struct || s->kind == sk_type)
                          ? skip_typerefs(static_cast<il_type*>(s->data))
                          : nullptr;
      if (type && is_class_type(type) && !is_incomplete_type(type)) filter->bases.push_back(type);
      else filter->opaque_bases = true;
    }
    if (t && t != open) t = t->next;  // the ","
  }
}

// The "(" opens a declarator of a pointer ("int (*fp)() {nullptr};", "int
// (A::*mp)() const {}"): what follows is a data member's initializer (or
// a function returning a pointer to function, left to the instances).
bool parenthesized_declarator(const cached_token* lparen) {
  token_kind before = tok_lparen;
  for (const cached_token* t = lparen->next; t && t->kind != tok_end_of_source; before = t->kind, t = t->next) {
    const token_kind k = t->kind;
    // Not a parameter's "(A &a)".
    if (k == tok_star || k == tok_amp || k == tok_amp_amp) return before == tok_lparen || before == tok_colon_colon;
    if (k != tok_identifier && k != tok_colon_colon && k != tok_less && k != tok_greater && k != tok_comma) return false;
  }
  return false;
}

// A member function body of the class body: the "{" at the class's own
// level of a declaration (from `first`) that has a parameter list and no
// "=" (a default member initializer, which may hold a lambda) at that
// level, right after the list's ")" or a qualifier, after a trailing
// return type, after "try" (a function-try-block), or after a constructor
// initializer's ")" or "}".
bool opens_member_body(const cached_token* first, const cached_token* open, const cached_token* before_token) {
  token_kind before = before_token ? before_token->kind : tok_lbrace;
  // "f() override {", "f() final {": names, not keywords, in the tokens.
  if (is_name(before_token) && (std::strcmp(before_token->payload.locator.identifier->name, "override") == 0 ||
                                std::strcmp(before_token->payload.locator.identifier->name, "final") == 0))
    before = tok_override;
  int nesting = 0;
  bool parameters = false;
  bool initializers = false;
  bool trailing = false;
  for (const cached_token* t = first; t && t != open; t = t->next) {
    const token_kind k = t->kind;
    if (nesting == 0 && k == tok_equal) return false;
    if (nesting == 0 && k == tok_lparen && !parameters && parenthesized_declarator(t)) return false;
    if (nesting == 0 && k == tok_lparen) parameters = true;
    if (nesting == 0 && parameters && k == tok_colon) initializers = true;
    if (nesting == 0 && parameters && k == tok_arrow) trailing = true;
    if (opens(k)) ++nesting;
    if (closes(k)) --nesting;
  }
  if (!parameters) return false;
  if (before == tok_try) return true;
  if (initializers) return before == tok_rparen || before == tok_rbrace || before == tok_ellipsis;
  return trailing || before == tok_rparen || is_member_qualifier(before) || before == tok_noexcept;
}

// The "{" of a class body nested in the class: a declaration (from
// `first`) with a class key at its level and no parameter list or "=".
bool opens_nested_class(const cached_token* first, const cached_token* open) {
  first = after_template_headers(first);
  int nesting = 0;
  bool key = false;
  for (const cached_token* t = first; t && t != open; t = t->next) {
    const token_kind k = t->kind;
    if (nesting == 0 && (k == tok_equal || k == tok_lparen || k == tok_enum || k == tok_enum_class ||
                         k == tok_enum_struct || k == tok_enum_first_word))
      return false;
    if (nesting == 0 && (k == tok_class || k == tok_struct || k == tok_union)) key = true;
    if (opens(k)) ++nesting;
    if (closes(k)) --nesting;
  }
  return key;
}

// The member function's declaration (from `first` to its body's "{") lets
// its body be checked: a handler of a function-try-block is not one.
// *void_result when it is written "void name(...)" after specifiers only,
// or with "-> void".
bool checkable_member(const cached_token* first, const cached_token* open, bool* void_result) {
  *void_result = false;
  if (first && first->kind == tok_catch) return false;
  const cached_token* t = after_template_headers(first);
  if (!t) return false;
  while (t && (t->kind == tok_virtual || t->kind == tok_inline || t->kind == tok_static || t->kind == tok_friend))
    t = t->next;
  *void_result = t && t->kind == tok_void && t->next && t->next->kind == tok_identifier && t->next->next &&
                 t->next->next->kind == tok_lparen;
  const cached_token* prev = nullptr;
  for (const cached_token* u = first; u && u != open; u = u->next) {
    if (prev && prev->kind == tok_arrow && u->kind == tok_void && u->next == open) *void_result = true;
    prev = u;
  }
  return true;
}

// The name `t` (after `prev`) is a class's base written as a plain name
// (": B {", ", public B,").
bool names_plain_base(const cached_token* prev, const cached_token* t) {
  const token_kind b = prev ? prev->kind : tok_end_of_source;
  const token_kind a = t->next ? t->next->kind : tok_end_of_source;
  return (b == tok_colon || b == tok_comma || b == tok_public || b == tok_private || b == tok_protected ||
          b == tok_virtual) &&
         (a == tok_lbrace || a == tok_comma);
}

struct member_body {
  const cached_token* first;  // the member declaration's first token
  const cached_token* open;
  const cached_token* close;
  // The bases of the nested classes it is in (as read_bases sets them).
  definition_filter nested;
};

// The base classes `from` read adds to `to`.
void add_bases(definition_filter* to, const definition_filter& from) {
  to->unknown_names_left_out = to->unknown_names_left_out || from.unknown_names_left_out;
  to->dependent_bases = to->dependent_bases || from.dependent_bases;
  to->opaque_bases = to->opaque_bases || from.opaque_bases;
  to->bases.insert(to->bases.end(), from.bases.begin(), from.bases.end());
}

// The member function bodies written in the class body (from its "{"
// `open` to its "}"), those of the classes nested in it too, with the
// bases of the nested classes around each (`nested`: those around the
// class; `params` the template parameters there, a member class
// template's own too).
void member_bodies(const cached_token* open, const cached_token* close, const definition_filter& nested,
                   const std::unordered_set<const identifier_entry*>& params, std::vector<member_body>* bodies,
                   bool* failed, const std::unordered_set<const identifier_entry*>* members) {
  const cached_token* first = open->next;
  const cached_token* before_token = open;
  for (const cached_token* t = open->next; t && t != close; before_token = t, t = t->next) {
    const token_kind k = t->kind;
    const token_kind before = before_token->kind;
    if (k == tok_semicolon) {
      first = t->next;
      continue;
    }
    if (k == tok_colon && (before == tok_public || before == tok_private || before == tok_protected)) {
      first = t->next;
      continue;
    }
    if (!opens(k)) continue;
    const cached_token* end = closer_of(t);
    if (!end) {
      *failed = true;
      return;
    }
    if (k == tok_lbrace && opens_member_body(first, t, before_token)) {
      bodies->push_back(member_body{first, t, end, nested});
      first = end->next;
    } else if (k == tok_lbrace && opens_nested_class(first, t)) {
      std::unordered_set<const identifier_entry*> inner = params;
      const cached_token* head = after_template_headers(first);
      for (const cached_token* u = first; u && u != head && u != t; u = u->next)
        if (is_name(u)) inner.insert(u->payload.locator.identifier);
      definition_filter bases = nested;
      definition_filter own;
      read_bases(first, t, inner, &own);
      // A base named by a plain name may be a member of the class around
      // it, which lookup here does not see: not looked into, unless the
      // class template writes the name nowhere else (`members`).
      bool members_named = !members;
      for (const cached_token* u = first, *prev = nullptr; u != t && !members_named; prev = u, u = u->next)
        members_named = is_name(u) && names_plain_base(prev, u) && members->count(u->payload.locator.identifier);
      if (!own.bases.empty() && members_named) {
        own.opaque_bases = true;
        own.bases.clear();
      }
      add_bases(&bases, own);
      member_bodies(t, end, bases, inner, bodies, failed, members);
    }
    t = end;
    if (t == close) break;
  }
}

// The head of a class template's definition (from `first`): its body's
// "{" at the head's level, or null.
const cached_token* class_body_of(const cached_token* first) {
  int nesting = 0;
  for (const cached_token* t = first; t && t->kind != tok_end_of_source; t = t->next) {
    if (nesting == 0 && t->kind == tok_lbrace) return t;
    if (opens(t->kind)) ++nesting;
    if (closes(t->kind)) --nesting;
  }
  return nullptr;
}

// The name a class template's definition h (its body's "{" `open`)
// declares: the first name after its headers.
const identifier_entry* class_template_name(const template_header* h, const cached_token* open) {
  for (const cached_token* t = after_template_headers(h->tokens->first); t && t != open; t = t->next)
    if (is_name(t)) return t->payload.locator.identifier;
  return nullptr;
}

std::unordered_set<const identifier_entry*> parameter_names(const template_header* h) {
  std::unordered_set<const identifier_entry*> names;
  for (int i = 0; i < h->count; ++i)
    if (h->params[i].name) names.insert(h->params[i].name);
  return names;
}

// "mutable" with a const object ("mutable const int x;", "const mutable T
// x;", "mutable int *const p;"): 721 at "mutable", whatever the type's
// parameters are (a const written here is const in every instance).
void report_mutable_const(const cached_token* first, const cached_token* end) {
  const cached_token* mutable_token = nullptr;
  bool constant = false;
  bool declarator = false;
  for (const cached_token* t = first; t && t != end; t = t->next) {
    const token_kind k = t->kind;
    if (opens(k) || k == tok_equal || k == tok_comma || k == tok_colon || k == tok_less) break;
    if (k == tok_mutable) mutable_token = t;
    if (k == tok_star || k == tok_amp || k == tok_amp_amp) {
      declarator = true;
      constant = false;
    }
    if (k == tok_const) constant = true;
    // The const of a declarator applies to the object only when the
    // declarator's name follows it ("*const p").
    if (is_name(t) && declarator && !(t->next && (t->next->kind == tok_semicolon || t->next->kind == tok_lbracket ||
                                                  t->next->kind == tok_equal || t->next->kind == tok_lbrace)))
      return;
  }
  if (mutable_token && constant) error_at(721, &mutable_token->position);
}

// A second storage class in a member's declaration ("static mutable int
// x;", "typedef static int t;"): 82 at it.
void report_storage_classes(const cached_token* first, const cached_token* end) {
  bool one = false;
  for (const cached_token* t = first; t && t != end; t = t->next) {
    const token_kind k = t->kind;
    if (opens(k) || k == tok_equal || k == tok_colon || k == tok_less || k == tok_semicolon) return;
    if (k != tok_static && k != tok_mutable && k != tok_typedef) continue;
    if (one) {
      error_at(82, &t->position);
      return;
    }
    one = true;
  }
}

// Whether "<" after `before` in a default argument opens a template's
// arguments: 1 it does (a template's name), 0 it is an operator (after a
// constant, a ")" or a name lookup finds as no template), -1 not known
// here (a name lookup does not find).
int opens_template_arguments(const cached_token* before) {
  if (!before) return -1;
  switch (before->kind) {
    case tok_int_constant: case tok_float_constant: case tok_char_constant: case tok_rparen: case tok_rbracket:
      return 0;
    case tok_identifier: {
      if (!is_name(before)) return -1;
      const fe_symbol* s = looked_up(before);
      if (!s) return -1;
      return is_template_symbol(s) ? 1 : 0;
    }
    default:
      return -1;
  }
}

// A default argument not followed by defaults to the end of the member
// function's parameter list from `lparen`: 307 at the default's "=". A
// pack of `packs` may follow ("int = 1, T... t"); "..." after a type that
// names none is "T, ..." (the parameter T has no default). In a default,
// "<" after a template's name opens its arguments (their "," is not the
// list's), after another name or a constant it compares; after a name not
// known here the reading ends.
void report_misplaced_defaults(const cached_token* lparen, const std::unordered_set<const identifier_entry*>& packs) {
  const cached_token* rparen = closer_of(lparen);
  if (!rparen) return;
  const cached_token* last_default = nullptr;
  const cached_token* p = lparen->next;
  while (p && p != rparen) {
    const cached_token* equal = nullptr;
    bool ellipsis = false;   // "..." ends the parameter
    bool of_pack = false;    // a name of `packs` before it
    int nesting = 0;
    int angles = 0;  // of the parameter's type ("std::pair<int, int> p")
    int default_angles = 0;  // of template arguments in the default
    const cached_token* before = nullptr;
    const cached_token* t = p;
    for (; t && t != rparen; before = t, t = t->next) {
      const token_kind k = t->kind;
      if (nesting == 0 && angles <= 0 && default_angles == 0 && k == tok_comma) break;
      if (nesting == 0 && k == tok_equal && !equal && angles <= 0) equal = t;
      if (equal && nesting == 0 && k == tok_less) {
        const int opens = opens_template_arguments(before);
        if (opens < 0) return;
        if (opens > 0) ++default_angles;
      }
      if (equal && nesting == 0 && default_angles > 0 && k == tok_greater) --default_angles;
      if (equal && nesting == 0 && default_angles > 0 && k == tok_shift_right)
        default_angles = default_angles > 2 ? default_angles - 2 : 0;
      if (!equal && nesting == 0 && k == tok_less) ++angles;
      if (!equal && nesting == 0 && k == tok_greater) --angles;
      if (!equal && nesting == 0 && k == tok_shift_right) angles -= 2;
      if (!equal && is_name(t) && packs.count(t->payload.locator.identifier)) of_pack = true;
      if (nesting == 0 && angles <= 0 && k == tok_ellipsis) ellipsis = true;
      if (opens(k)) ++nesting;
      if (closes(k)) --nesting;
    }
    if (!t) return;
    if (angles != 0) return;
    if (equal) {
      last_default = equal;
    } else if (last_default && p != t && !(ellipsis && (of_pack || p->kind == tok_ellipsis))) {
      error_at(307, &last_default->position);
      return;
    }
    p = t != rparen ? t->next : t;
  }
}

// A member declaration starting with a qualified name over a parameter
// ("T::type x;", "static T::type f();", "B<T>::type *p;") names no type
// without "typename": the name (or declarator) after it is a missing ";".
// The class's own name ("A<T>::type") is the current instantiation's.
void report_missing_member_typename(const cached_token* first, const cached_token* end,
                                    const std::unordered_set<const identifier_entry*>& params,
                                    const std::unordered_set<const identifier_entry*>& own_names) {
  const cached_token* p = first;
  while (p && p != end && (p->kind == tok_static || p->kind == tok_const || p->kind == tok_volatile ||
                           p->kind == tok_mutable || p->kind == tok_typedef || p->kind == tok_inline ||
                           p->kind == tok_virtual || p->kind == tok_constexpr || p->kind == tok_explicit))
    p = p->next;
  if (!is_name(p)) return;
  auto is_param = [&](const cached_token* t) { return is_name(t) && params.count(t->payload.locator.identifier); };
  if (p->next && p->next->kind == tok_less) {
    if (own_names.count(p->payload.locator.identifier)) return;
    bool dependent = false;
    int angles = 0;
    int nesting = 0;
    const cached_token* u = p->next;
    for (; u && u != end; u = u->next) {
      const token_kind k = u->kind;
      dependent = dependent || is_param(u);
      step_brackets(k, &nesting, &angles);
      if (nesting < 0 || angles <= 0) break;
    }
    if (!u || u == end || nesting != 0 || angles != 0 || !dependent) return;
    p = u->next;
  } else if (is_param(p)) {
    p = p->next;
  } else {
    return;
  }
  bool qualified = false;
  while (p && p != end && p->kind == tok_colon_colon && is_name(p->next)) {
    qualified = true;
    p = p->next->next;
  }
  if (!qualified || !p || p == end) return;
  const cached_token* after = p;
  while (p && p != end && (p->kind == tok_star || p->kind == tok_amp || p->kind == tok_amp_amp)) p = p->next;
  if (!p || p == end || !is_name(p) || !p->next) return;
  const token_kind k = p->next->kind;
  if (k != tok_semicolon && k != tok_equal && k != tok_comma && k != tok_lbrace && k != tok_lbracket &&
      k != tok_lparen)
    return;
  error_at(65, &after->position);
}

// The names a data member declaration from `first` to its ";" `end`
// declares (or a typedef: *is_typedef), when it is of the form "[static]
// int a, *b = 1, c[2];" (type
// keywords or one plain name for the type, no template arguments, no
// qualifiers, no bit-fields); nothing for any other form.
void data_member_names(const cached_token* first, const cached_token* end,
                       std::vector<const cached_token*>* names, bool* is_typedef) {
  names->clear();
  const cached_token* t = first;
  *is_typedef = t != end && t->kind == tok_typedef;
  if (*is_typedef) t = t->next;
  while (t != end && (t->kind == tok_static || t->kind == tok_mutable || t->kind == tok_const ||
                      t->kind == tok_volatile || t->kind == tok_constexpr))
    t = t->next;
  bool type = false;
  for (; t != end; t = t->next) {
    const token_kind k = t->kind;
    if (k == tok_const || k == tok_volatile) continue;
    if (names_type(t) && t->kind != tok_identifier && t->kind != tok_auto) {
      type = true;
      continue;
    }
    break;
  }
  if (!type) {
    if (!is_name(t) || !t->next || t->next == end) return;
    const token_kind k = t->next->kind;
    if (k != tok_identifier && k != tok_star && k != tok_amp && k != tok_const) return;
    t = t->next;
    while (t != end && (t->kind == tok_const || t->kind == tok_volatile)) t = t->next;
  }
  std::vector<const cached_token*> found;
  while (t != end) {
    while (t != end && (t->kind == tok_star || t->kind == tok_amp || t->kind == tok_const || t->kind == tok_volatile))
      t = t->next;
    if (t == end || !is_name(t)) return;
    found.push_back(t);
    t = t->next;
    while (t != end && t->kind == tok_lbracket) {
      const cached_token* c = closer_of(t);
      if (!c) return;
      t = c->next;
    }
    if (t != end && t->kind == tok_lbrace) {
      const cached_token* c = closer_of(t);
      if (!c) return;
      t = c->next;
    } else if (t != end && t->kind == tok_equal) {
      int nesting = 0;
      for (t = t->next; t != end; t = t->next) {
        if (opens(t->kind)) ++nesting;
        if (closes(t->kind)) --nesting;
        if (nesting == 0 && t->kind == tok_comma) break;
        // "= a < b, c;" may be a template's ",".
        if (t->kind == tok_less || t->kind == tok_greater) return;
      }
    }
    if (t == end) break;
    if (t->kind != tok_comma) return;
    t = t->next;
  }
  *names = found;
}

// The name of the member class template the partial specialization
// whose definition starts at `first` ("template<class U> struct M<U*>
// {") specializes: null for a definition of another form.
const cached_token* partial_specialization_name(const cached_token* first) {
  const cached_token* key = after_template_headers(first);
  if (!key || (key->kind != tok_class && key->kind != tok_struct && key->kind != tok_union)) return nullptr;
  const cached_token* name = key->next;
  return is_name(name) && name->next && name->next->kind == tok_less ? name : nullptr;
}

// A member partial specialization defined in the class body (from its
// "template" `first`) with the head of one defined before it there (the
// "template" of each in *defined): 248 at its name, as every instance
// would give.
void report_partial_defined_again(const cached_token* first, std::vector<const cached_token*>* defined) {
  const cached_token* name = partial_specialization_name(first);
  if (!name) return;
  for (const cached_token* d : *defined) {
    const cached_token* other = partial_specialization_name(d);
    if (other->payload.locator.identifier == name->payload.locator.identifier &&
        same_written_partial_head(d->next, other->next, {}, first->next, name->next, {})) {
      report_member_defined_again(name, true, &d->position);
      return;
    }
  }
  defined->push_back(first);
}

// "template <class U> void f<U*>(U*);" from after the header to `end`: a
// member function template named with arguments, as if partially
// specialized (789 at the name).
void report_member_template_id_declarator(const cached_token* head, const cached_token* end) {
  const cached_token* named = nullptr;
  const cached_token* last = nullptr;
  int nesting = 0;
  int angles = 0;
  bool parameters = false;
  for (const cached_token* u = head, *prev = nullptr; u && u != end; prev = u, u = u->next) {
    const token_kind k = u->kind;
    if (nesting == 0 && angles == 0) {
      if (k == tok_lparen) {
        parameters = true;
        break;
      }
      if (k == tok_equal || k == tok_lbrace || k == tok_operator) return;
      if (k != tok_less)
        named = is_name(u) && u->next && u->next->kind == tok_less && prev && prev->kind != tok_colon_colon ? u
                                                                                                           : nullptr;
    }
    step_brackets(k, &nesting, &angles);
    last = u;
  }
  if (!parameters || !named || !last || (last->kind != tok_greater && last->kind != tok_shift_right)) return;
  // An instance reading the declaration does not report it again.
  ++diag_repeat_reads;
  error_at(789, &named->position);
  --diag_repeat_reads;
}

// "template <class U = int, class V> struct G;" at `first`, a member class
// or alias template: a parameter with a default followed by one without
// (307 at the defaulted one; a function template's may be so in C++11).
void report_member_template_default_order(const cached_token* first) {
  if (!first || first->kind != tok_template || !first->next || first->next->kind != tok_less) return;
  const cached_token* defaulted = nullptr;  // the name of the last parameter with a default
  const cached_token* misplaced = nullptr;
  const cached_token* name = nullptr;
  bool has_default = false;
  bool pack = false;
  int nesting = 0;
  int angles = 0;
  const cached_token* u = first->next;
  for (; u && u->kind != tok_end_of_source; u = u->next) {
    step_brackets(u->kind, &nesting, &angles);
    const bool closed = nesting == 0 && angles <= 0;
    if (closed || (nesting == 0 && angles == 1 && u->kind == tok_comma)) {
      // The end of an entry.
      if (has_default) defaulted = name;
      else if (defaulted && !pack && !misplaced) misplaced = defaulted;
      name = nullptr;
      has_default = pack = false;
      if (closed) break;
      continue;
    }
    if (nesting != 0 || angles != 1 || has_default) continue;
    if (u->kind == tok_equal) has_default = true;
    else if (u->kind == tok_ellipsis) pack = true;
    else if (is_name(u)) name = u;
  }
  const cached_token* key = u ? u->next : nullptr;
  if (!misplaced || !key ||
      (key->kind != tok_class && key->kind != tok_struct && key->kind != tok_union && key->kind != tok_using))
    return;
  // An instance reading the declaration does not report it again.
  ++diag_repeat_reads;
  error_at(307, &misplaced->position);
  --diag_repeat_reads;
}

// The member declarations of the class body from `open` to its "}"
// `close` (and of the classes nested in it): what g++ refuses in them
// without an instance. `own_names` are the names of the class template's
// head.
void check_member_declarations(const cached_token* open, const cached_token* close,
                               const std::unordered_set<const identifier_entry*>& params,
                               const std::unordered_set<const identifier_entry*>& own_names,
                               const std::unordered_set<const identifier_entry*>& packs) {
  std::unordered_set<const identifier_entry*> data_members;
  std::unordered_set<const identifier_entry*> functions;
  std::unordered_set<const identifier_entry*> typedefs;
  std::vector<const cached_token*> names;
  std::vector<const cached_token*> partials;  // the "template" of each member partial specialization defined
  // The member functions written of each name (each one's first token and
  // name token): a declaration is compared with those of its name only.
  std::unordered_map<const identifier_entry*, std::vector<std::pair<const cached_token*, const cached_token*>>>
      declared_functions;
  const cached_token* first = open->next;
  const cached_token* before_token = open;
  bool skip = false;  // the declaration holds a class body or is of a form not read
  auto check = [&](const cached_token* end, bool definition) {
    if (skip || first == end) return;
    const token_kind k0 = first->kind;
    if (k0 == tok_friend || k0 == tok_using || k0 == tok_static_assert || k0 == tok_enum || k0 == tok_enum_class ||
        k0 == tok_enum_struct || k0 == tok_enum_first_word)
      return;
    const bool member_template = k0 == tok_template;
    if (!member_template) report_storage_classes(first, end);
    // A function's parameters: no "=" or "{" before them ("int x =
    // f(1);" is a data member).
    const cached_token* lparen = parameter_list_of(first, end);
    for (const cached_token* u = first; lparen && u != lparen; u = u->next)
      if (u->kind == tok_equal || u->kind == tok_lbrace) lparen = nullptr;
    if (lparen) {
      // A member template's own packs ("template<class... U> void f(int = 1, U...)").
      std::unordered_set<const identifier_entry*> own_packs = packs;
      const cached_token* head = member_template ? after_template_headers(first) : first;
      for (const cached_token* u = first; u && u != head && u != lparen; u = u->next)
        if (u->kind == tok_ellipsis && is_name(u->next)) own_packs.insert(u->next->payload.locator.identifier);
      report_misplaced_defaults(lparen, own_packs);
    }
    if (member_template) {
      report_member_template_id_declarator(after_template_headers(first), end);
      report_member_template_default_order(first);
      return;
    }
    if (!fe_settings.implicit_typename_2) report_missing_member_typename(first, end, params, own_names);
    if (lparen) {
      // A member function of a data member's name (overloads are others).
      const cached_token* name = nullptr;
      const cached_token* prev = nullptr;
      for (const cached_token* u = first; u != lparen; prev = u, u = u->next) name = u;
      const bool plain = is_name(name) && (!prev || (prev->kind != tok_colon_colon && prev->kind != tok_tilde &&
                                                     prev->kind != tok_operator));
      if (plain) {
        const identifier_entry* id = name->payload.locator.identifier;
        if (data_members.count(id) || typedefs.count(id)) error_at_str(102, &name->position, id->name);
        functions.insert(id);
        // The same function declared twice ("void f() {} void f() {}").
        if (k0 != tok_typedef) {
          auto& same_name = declared_functions[id];
          for (const auto& d : same_name)
            if (same_member_function_written(d.first, d.second, first, name)) {
              report_member_function_declared_again(name, d.second);
              return;
            }
          same_name.push_back({first, name});
        }
      }
      return;
    }
    if (definition) return;
    report_mutable_const(first, end);
    bool is_typedef = false;
    data_member_names(first, end, &names, &is_typedef);
    for (const cached_token* n : names) {
      const identifier_entry* id = n->payload.locator.identifier;
      // A typedef of a typedef's name is left to the instances.
      bool conflict = functions.count(id) != 0;
      if (is_typedef) {
        conflict = conflict || data_members.count(id);
        typedefs.insert(id);
      } else {
        conflict = conflict || !data_members.insert(id).second || typedefs.count(id);
      }
      if (conflict) error_at_str(102, &n->position, id->name);
    }
  };
  for (const cached_token* t = open->next; t && t != close; before_token = t, t = t->next) {
    const token_kind k = t->kind;
    const token_kind before = before_token->kind;
    if (k == tok_semicolon) {
      check(t, false);
      first = t->next;
      skip = false;
      continue;
    }
    if (k == tok_colon && first == before_token &&
        (before == tok_public || before == tok_private || before == tok_protected)) {
      first = t->next;
      continue;
    }
    if (!opens(k)) continue;
    const cached_token* end = closer_of(t);
    if (!end) return;
    if (k == tok_lbrace && opens_member_body(first, t, before_token)) {
      check(t, true);
      first = end->next;
      skip = false;
    } else if (k == tok_lbrace && opens_nested_class(first, t)) {
      // A member class template's type parameters are its qualifiers'
      // parameters too ("template<class U> struct M { U::type x; };").
      std::unordered_set<const identifier_entry*> inner = params;
      std::unordered_set<const identifier_entry*> inner_packs = packs;
      const cached_token* head = after_template_headers(first);
      token_kind prev = tok_end_of_source;
      for (const cached_token* u = first; u && u != head && u != t; prev = u->kind, u = u->next) {
        if (is_name(u) && (prev == tok_class || prev == tok_typename || prev == tok_ellipsis))
          inner.insert(u->payload.locator.identifier);
        if (is_name(u) && prev == tok_ellipsis) inner_packs.insert(u->payload.locator.identifier);
      }
      // The nested class's own name names its current instantiation.
      std::unordered_set<const identifier_entry*> own = own_names;
      for (const cached_token* u = head; u && u != t; u = u->next)
        if (is_name(u)) {
          own.insert(u->payload.locator.identifier);
          break;
        }
      if (first->kind == tok_template) {
        report_partial_defined_again(first, &partials);
        report_member_template_default_order(first);
      }
      check_member_declarations(t, end, inner, own, inner_packs);
      skip = true;
    } else if (k == tok_lbrace && first == t) {
      skip = true;
    }
    t = end;
    if (t == close) break;
  }
}

// A token a fixed member's constant initializer may hold besides names
// ("= 2 * 3 + 1").
bool constant_token(token_kind k) {
  switch (k) {
    case tok_int_constant: case tok_char_constant: case tok_true: case tok_false: case tok_lparen: case tok_rparen:
    case tok_plus: case tok_minus: case tok_star: case tok_slash: case tok_percent: case tok_shift_left:
    case tok_shift_right: case tok_amp: case tok_bar: case tok_caret: case tok_tilde: case tok_exclaim:
    case tok_less: case tok_greater: case tok_less_equal: case tok_greater_equal: case tok_equal_equal:
    case tok_exclaim_equal: case tok_amp_amp: case tok_bar_bar: case tok_question: case tok_colon:
      return true;
    default:
      return false;
  }
}

// The member declarations of the class body from `open` to its "}"
// `close` with no brackets at their level (no function, no class body, no
// initializer in parentheses or braces): each from its first token to its
// ";". False when a bracket is not closed.
bool plain_member_declarations(const cached_token* open, const cached_token* close,
                               std::vector<token_range>* declarations) {
  const cached_token* first = open->next;
  const cached_token* before_token = open;
  bool plain = true;  // no brackets at the declaration's level
  for (const cached_token* t = open->next; t && t != close; before_token = t, t = t->next) {
    const token_kind k = t->kind;
    if (k == tok_colon && first == before_token &&
        (before_token->kind == tok_public || before_token->kind == tok_private || before_token->kind == tok_protected)) {
      first = t->next;
      continue;
    }
    if (opens(k)) {
      const cached_token* end = closer_of(t);
      if (!end) return false;
      if (k == tok_lbrace && opens_member_body(first, t, before_token)) {
        first = end->next;
        plain = true;
      } else {
        plain = false;
      }
      t = end;
      if (t == close) break;
      continue;
    }
    if (k != tok_semicolon) continue;
    if (plain) declarations->push_back({first, t});
    first = t->next;
    plain = true;
  }
  return true;
}

// The members of the class body from `open` to its "}" `close` (of the
// class template whose declaration starts at `whole`, its parameters
// `params`) that are the same in every instance, in `filter`: "typedef X
// I;" and "using I = X;" where X is written with type keywords, "const",
// "*", "&", fixed members and names of types found where the template
// stands that the class writes nowhere else, and "static const int K =
// 3;" ("constexpr" too) over constants and fixed constants. A name
// declared again in the class ("I;", "I =", a nested class's own "typedef
// long I;") is none.
void collect_fixed_members(const cached_token* open, const cached_token* close, const cached_token* whole,
                           const std::unordered_set<const identifier_entry*>& params, definition_filter* filter) {
  struct candidate {
    const cached_token* first;
    const cached_token* end;  // its ";"
    const cached_token* name;
    const cached_token* part;  // the type or the initializer, to `part_end`
    const cached_token* part_end;
    const cached_token* omit;
    bool constant;
  };
  std::vector<candidate> candidates;
  std::vector<token_range> declarations;
  if (!plain_member_declarations(open, close, &declarations)) return;
  for (const token_range& d : declarations) {
    const cached_token* end = d.second;
    candidate c{d.first, end, nullptr, nullptr, end, nullptr, false};
    if (c.first == end) continue;
    const cached_token* u = c.first;
    if (u->kind == tok_typedef) {
      c.part = u->next;
      for (; u->next != end; u = u->next) {}
      c.name = c.part_end = u;
      if (c.part == c.name) continue;
    } else if (u->kind == tok_using && is_name(u->next) && u->next->next && u->next->next->kind == tok_equal) {
      c.name = u->next;
      c.part = u->next->next->next;
    } else {
      bool constant = false;
      bool integral = false;
      for (; u != end && (u->kind == tok_static || u->kind == tok_const || u->kind == tok_constexpr ||
                          (names_type(u) && u->kind != tok_identifier && u->kind != tok_auto &&
                           u->kind != tok_float && u->kind != tok_double));
           u = u->next) {
        if (u->kind == tok_static) c.omit = u;
        else if (u->kind == tok_const || u->kind == tok_constexpr) constant = true;
        else integral = true;
      }
      if (!c.omit || !constant || !integral || !is_name(u) || u->next->kind != tok_equal) continue;
      c.name = u;
      c.part = u->next->next;
      c.constant = true;
    }
    if (!is_name(c.name) || c.part == end || params.count(c.name->payload.locator.identifier)) continue;
    candidates.push_back(c);
  }
  // The names written outside the candidates' types and initializers, and
  // those a declaration there may redeclare.
  std::unordered_set<const identifier_entry*> others;
  std::unordered_set<const identifier_entry*> redeclared;
  std::unordered_set<const cached_token*> declarators;
  for (const candidate& c : candidates) declarators.insert(c.name);
  std::size_t next = 0;
  token_kind before = tok_end_of_source;
  for (const cached_token* t = whole; t && t->kind != tok_end_of_source; before = t->kind, t = t->next) {
    if (next < candidates.size() && t == candidates[next].part) t = candidates[next++].part_end;
    if (!is_name(t) || !t->next) continue;
    const token_kind after = t->next->kind;
    if (after == tok_semicolon || after == tok_equal || after == tok_lparen || after == tok_lbracket ||
        after == tok_comma || after == tok_colon || after == tok_lbrace || before == tok_class ||
        before == tok_struct || before == tok_union || before == tok_enum || before == tok_enum_class ||
        before == tok_enum_struct)
      others.insert(t->payload.locator.identifier);
    if (!declarators.count(t) && (after == tok_semicolon || after == tok_equal))
      redeclared.insert(t->payload.locator.identifier);
  }
  std::unordered_set<const identifier_entry*> constants;
  for (const candidate& c : candidates) {
    const identifier_entry* id = c.name->payload.locator.identifier;
    if (redeclared.count(id) || filter->fixed_members.count(id)) continue;
    definition_filter::fixed_member m{c.first, c.end, c.omit, {}};
    bool fixed = true;
    for (const cached_token* t = c.part; t != c.part_end && fixed; t = t->next) {
      if (is_name(t)) {
        const identifier_entry* n = t->payload.locator.identifier;
        const bool member = filter->fixed_members.count(n) && constants.count(n) == static_cast<std::size_t>(c.constant);
        if (member) m.uses.push_back(n);
        else fixed = !c.constant && !params.count(n) && !others.count(n) && names_type(t);
      } else if (c.constant) {
        fixed = constant_token(t->kind);
      } else {
        fixed = t->kind == tok_const || t->kind == tok_volatile || t->kind == tok_star || t->kind == tok_amp ||
                (names_type(t) && t->kind != tok_auto);
      }
    }
    if (!fixed) continue;
    filter->fixed_members.emplace(id, m);
    if (c.constant) constants.insert(id);
  }
}

}  // namespace

// A class template's definition just read (its primary definition or a
// partial specialization): each member function body written in the
// class or in a class nested in it, checked as a function template's is.
// Every name the class writes outside those bodies (its members, its
// nested classes, their bodies) is left out with the template's
// parameters, and "this" and "operator" forms are the instances' too. With
// base classes, a name that may be a base's member is left out as well.
void check_member_typedefs(const cached_token* open, const cached_token* close, const cached_token* whole,
                           definition_filter* filter);

void check_class_template_members(template_header* h, const template_header* enclosing, bool enclosing_bases,
                                  const std::vector<il_type*>* nest) {
  if (!h || !h->tokens || h->malformed) return;
  if (enclosing && (!enclosing->tokens || enclosing->malformed)) return;
  const cached_token* open = class_body_of(h->tokens->first);
  const cached_token* close = open ? closer_of(open) : nullptr;
  if (!close) return;
  std::unordered_set<const identifier_entry*> params = parameter_names(h);
  report_redeclared_parameters(open, params);
  if (enclosing)
    for (const identifier_entry* p : parameter_names(enclosing)) params.insert(p);
  const identifier_entry* own_name = class_template_name(h, open);
  {
    // The class's own name ("A<T>::type" is the current instantiation's).
    std::unordered_set<const identifier_entry*> own;
    if (own_name) own.insert(own_name);
    // An instance reading the same declarations does not report them again.
    // Its packs, and those of the class template around it.
    std::unordered_set<const identifier_entry*> packs;
    for (const template_header* c : {static_cast<const template_header*>(h), enclosing})
      for (int i = 0; c && i < c->count; ++i)
        if (c->params[i].pack && c->params[i].name) packs.insert(c->params[i].name);
    ++diag_repeat_reads;
    check_member_declarations(open, close, params, own, packs);
    --diag_repeat_reads;
  }
  std::vector<member_body> bodies;
  bool failed = false;
  // The names the class template writes but as a nested class's base
  // ("struct In : B {"): what may be a member of the class around it.
  // Not known for a member class template of another class.
  std::unordered_set<const identifier_entry*> members;
  for (const cached_token* t = h->tokens->first, *prev = nullptr; t && t->kind != tok_end_of_source;
       prev = t, t = t->next) {
    if (is_name(t) && !names_plain_base(prev, t)) members.insert(t->payload.locator.identifier);
  }
  member_bodies(open, close, definition_filter{}, params, &bodies, &failed,
                enclosing || nest ? nullptr : &members);
  if (!failed && !enclosing && !nest) {
    definition_filter typedefs;
    read_bases(h->tokens->first, open, params, &typedefs);
    typedefs.left_out = params;
    for (const cached_token* t = h->tokens->first; t && t->kind != tok_end_of_source; t = t->next)
      if (is_name(t)) typedefs.left_out.insert(t->payload.locator.identifier);
    collect_fixed_members(open, close, h->tokens->first, params, &typedefs);
    for (const auto& m : typedefs.fixed_members) typedefs.left_out.erase(m.first);
    check_member_typedefs(open, close, h->tokens->first, &typedefs);
  }
  ++diag_repeat_reads;
  for (const member_body& b : bodies) report_local_member_templates(b.open, b.close);
  --diag_repeat_reads;
  if (failed || bodies.empty()) return;
  std::unordered_set<const identifier_entry*> written = params;
  // The enclosing class's names are its members' (found unqualified in
  // the member class template's bodies).
  if (enclosing)
    for (const cached_token* t = enclosing->tokens->first; t && t->kind != tok_end_of_source; t = t->next)
      if (is_name(t)) written.insert(t->payload.locator.identifier);
  std::size_t next_body = 0;
  for (const cached_token* t = h->tokens->first; t && t->kind != tok_end_of_source; t = t->next) {
    if (next_body < bodies.size() && t == bodies[next_body].open) {
      t = bodies[next_body++].close;
      continue;
    }
    if (is_name(t)) written.insert(t->payload.locator.identifier);
  }
  definition_filter bases;
  read_bases(h->tokens->first, open, params, &bases);
  if (enclosing) {
    // The enclosing class's bases are searched from the member's bodies too.
    const cached_token* enclosing_open = class_body_of(enclosing->tokens->first);
    if (!enclosing_open) return;
    definition_filter outer;
    read_bases(enclosing->tokens->first, enclosing_open, params, &outer);
    add_bases(&bases, outer);
    if (enclosing_bases) bases.unknown_names_left_out = bases.opaque_bases = true;
  }
  if (nest) {
    // A name the enclosing classes find leaves its statement out, as a
    // base's member does.
    bases.unknown_names_left_out = true;
    bases.bases.insert(bases.bases.end(), nest->begin(), nest->end());
  }
  collect_fixed_members(open, close, h->tokens->first, params, &bases);
  for (const member_body& b : bodies) {
    bool void_result = false;
    if (!checkable_member(b.first, b.open, &void_result)) continue;
    definition_filter filter = bases;
    filter.left_out = written;
    filter.members_left_out = true;
    filter.own_template = own_name;
    filter.returns_left_out = !void_result;
    add_bases(&filter, b.nested);
    // The declaration's own names (its parameters).
    for (const cached_token* t = b.first; t != b.open; t = t->next)
      if (is_name(t)) filter.left_out.insert(t->payload.locator.identifier);
    const cached_token* lparen = parameter_list_of(b.first, b.open);
    if (lparen) declare_parameters(lparen, closer_of(lparen), {}, true, &filter);
    check_body(b.open, b.close, &filter, nullptr, b.open->position, current_namespace());
  }
}

// The template's name `name` is written in the class from `whole` only as
// a template-id's ("A<...>"), never declared there as a member: no
// parameter's nor any member's name hides the template lookup finds.
bool names_only_template(const cached_token* name, const cached_token* whole, const definition_filter* filter) {
  const identifier_entry* id = name->payload.locator.identifier;
  if (filter->fixed_members.count(id)) return false;
  token_kind before = tok_end_of_source;
  for (const cached_token* t = whole; t && t->kind != tok_end_of_source; before = t->kind, t = t->next) {
    if (!is_name(t) || t->payload.locator.identifier != id) continue;
    if (!t->next || t->next->kind != tok_less || before == tok_class || before == tok_struct ||
        before == tok_union || before == tok_colon_colon || before == tok_dot || before == tok_arrow)
      return false;
  }
  return true;
}

// The member typedefs of the class body from `open` to its "}" `close`
// that name a member of another class template's instance with fixed
// arguments ("typedef typename A<int>::t X;", "typedef A<I>::t *P;" over
// the class's fixed member I): that instance is the same in every
// instance of the class, so each is read where the class template is
// defined, after the fixed members it names ("{ typedef int I; typedef
// A<I>::t X; }"), as g++ reads it. `filter` leaves out every name the
// class from `whole` writes but its fixed members.
void check_member_typedefs(const cached_token* open, const cached_token* close, const cached_token* whole,
                           definition_filter* filter) {
  std::vector<token_range> declarations;
  if (!plain_member_declarations(open, close, &declarations)) return;
  for (const token_range& d : declarations) {
    const cached_token* decl = d.first;
    const cached_token* t = d.second;
    if (!decl || decl->kind != tok_typedef) continue;
    const cached_token* name = decl->next;
    if (name && name->kind == tok_typename) name = name->next;
    if (!is_name(name) || !names_only_template(name, whole, filter) || member_of_bases(name, filter)) continue;
    const class_template_record* r = class_template_of(looked_up(name));
    if (!r || r->alias_type || r->param_position != 0) continue;
    const cached_token* args_end = fixed_arguments_end(name->next, filter, true);
    if (!args_end || !args_end->next || args_end->next->kind != tok_colon_colon || !is_name(args_end->next->next))
      continue;
    // Declarators of names, "*" and "&" only.
    bool declarators = true;
    for (const cached_token* u = args_end->next->next->next; u != t && declarators; u = u->next)
      declarators = is_name(u) || u->kind == tok_star || u->kind == tok_amp || u->kind == tok_comma;
    if (!declarators) continue;
    token_cache* tokens = alloc_token_cache();
    init_token_cache(tokens, true);
    append_cached_token(tokens, alloc_cached_token(decl->position, decl->serial, tok_lbrace));
    filter->fixed_declared.clear();
    for (const cached_token* u = name->next; u != args_end; u = u->next)
      if (is_name(u)) declare_fixed_member(tokens, u->payload.locator.identifier, filter);
    append_cached_token(tokens, copy_token_unresolved(decl));
    for (const cached_token* u = name; u != t->next; u = u->next) append_cached_token(tokens, copy_token_unresolved(u));
    append_cached_token(tokens, alloc_cached_token(t->position, t->serial, tok_rbrace));
    append_end_token_to_cache(tokens);
    const cached_token* body_close = closing_brace_of(tokens);
    definition_filter own = *filter;
    own.left_out.clear();
    check_body(tokens->first, body_close, &own, nullptr, decl->position, current_namespace());
    release_token_cache(tokens);
  }
}

// A member function of a class template defined outside the class
// ("template<class T> void X<T>::f() {...}", h; the class's definition
// cls), or of a class or member class template nested in it ("X<T>::In::f",
// "X<T>::M<U>::f"): checked as a member written in the class is, every
// name the class writes left out (its bodies' too). `nested_bases`: a
// nested class on the way has base classes, whose members the check
// cannot know.
void check_class_template_member_outside(const template_header* cls, template_header* h, bool nested_bases,
                                         il_namespace* home, const std::vector<il_type*>* nest) {
  if (!cls || !cls->tokens || cls->malformed || !h || !h->tokens || h->malformed) return;
  const cached_token* class_open = class_body_of(cls->tokens->first);
  if (!class_open) return;
  definition_filter filter;
  read_bases(cls->tokens->first, class_open, parameter_names(cls), &filter);
  if (nested_bases) filter.unknown_names_left_out = filter.opaque_bases = true;
  if (nest) {
    filter.unknown_names_left_out = true;
    filter.bases.insert(filter.bases.end(), nest->begin(), nest->end());
  }
  filter.members_left_out = true;
  filter.own_template = class_template_name(cls, class_open);
  if (const cached_token* class_close = closer_of(class_open))
    collect_fixed_members(class_open, class_close, cls->tokens->first, parameter_names(cls), &filter);
  for (const template_header* x : {cls, const_cast<const template_header*>(h)})
    for (int i = 0; i < x->count; ++i)
      if (x->params[i].name) filter.left_out.insert(x->params[i].name);
  for (const cached_token* t = cls->tokens->first; t && t->kind != tok_end_of_source; t = t->next)
    if (is_name(t)) filter.left_out.insert(t->payload.locator.identifier);
  // The body: the first "{" at the declaration's level after its
  // parameter list, but for a constructor initializer's ("n{0}").
  const cached_token* first = after_template_headers(h->tokens->first);
  if (!first) return;
  const cached_token* body = nullptr;
  int nesting = 0;
  bool after_parameters = false;
  bool initializers = false;
  token_kind before = tok_end_of_source;
  for (const cached_token* t = h->tokens->first; t && t->kind != tok_end_of_source; before = t->kind, t = t->next) {
    const token_kind k = t->kind;
    if (nesting == 0 && k == tok_lbrace && t != h->tokens->first && after_parameters &&
        !(initializers && (before == tok_identifier || before == tok_greater))) {
      body = t;
      break;
    }
    if (k == tok_friend) return;
    if (nesting == 0 && k == tok_equal) return;
    if (nesting == 0 && k == tok_colon && after_parameters) initializers = true;
    if (opens(k)) ++nesting;
    if (closes(k) && --nesting == 0 && k == tok_rparen) after_parameters = true;
    if (is_name(t)) filter.left_out.insert(t->payload.locator.identifier);
  }
  const cached_token* close = body ? closer_of(body) : nullptr;
  if (!close) return;
  while (first && (first->kind == tok_inline || first->kind == tok_static)) first = first->next;
  bool void_result = first && first->kind == tok_void;
  for (const cached_token* t = h->tokens->first; t && t->next && t->next != body; t = t->next)
    if (t->kind == tok_arrow && t->next->kind == tok_void && t->next->next == body) void_result = true;
  filter.returns_left_out = !void_result;
  const cached_token* lparen = parameter_list_of(h->tokens->first, body);
  if (lparen) declare_parameters(lparen, closer_of(lparen), {}, true, &filter);
  check_body(body, close, &filter, nullptr, body->position, home);
}

void report_reused_outer_parameter_names(const template_header* h) {
  if (!h->tokens || h->malformed || !h->tokens->first || h->tokens->first->kind != tok_template) return;
  report_reused_parameter_names(h->tokens->first, parameter_names(h));
}
