#include "cfe/template/definition_checks.h"

#include <algorithm>
#include <vector>
#include "cfe/class/access_control.h"
#include "cfe/decl/function_decls.h"
#include "cfe/diag/diag_control.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_types.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_cache.h"
#include "cfe/lex/token_routines.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/name_locator.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbols.h"
#include "cfe/stmt/function_definitions.h"
#include "cfe/stmt/return_deduction.h"
#include "cfe/template/function_templates.h"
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

bool opens(token_kind k) { return k == tok_lparen || k == tok_lbracket || k == tok_lbrace; }
bool closes(token_kind k) { return k == tok_rparen || k == tok_rbracket || k == tok_rbrace; }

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
    const cached_token* end = nullptr;
    for (; t && t->kind != tok_end_of_source; before = t->kind, t = t->next) {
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
        for (const cached_token* u = first; u != t->next; u = u->next) append_cached_token(kept, copy_cached_token(u));
        append_cached_token(kept, copy_cached_token(closing_brace_of(tokens)));
        append_end_token_to_cache(kept);
        return true;
      }
      dependent = dependent || filter->names_left_out(t) || left_out_token(t, before, filter);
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
    if (dependent) {
      filter->leave_out_names(first, end);
    } else {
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

void begin_definition_check(definition_check_state* s, const il_routine* unrestricted) {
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
}

namespace {

// The body from `open` (its "{") to its "}", the statements `filter` lets
// through read in a routine of their own for their errors: the routine
// takes nothing and returns `result` (void when null). The routine is then
// dropped (no scope lists it), and what its calls asked to be instantiated
// is taken back.
void check_body(const cached_token* open, const cached_token* close, definition_filter* filter, il_type* result,
                const source_position& position) {
  token_cache* body_tokens = alloc_token_cache();
  init_token_cache(body_tokens, true);
  for (const cached_token* t = open; t && t->kind != tok_end_of_source; t = t->next) {
    append_cached_token(body_tokens, copy_token_unresolved(t));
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

}  // namespace

// A namespace-scope function template's body, right after its definition
// is read (the template's scope closed again, the names declared before it
// seen as its own definition sees them): the statements over none of its
// parameters, nor any name its declaration writes (the function's name,
// its parameters, their types). The check's routine returns the
// template's result type when that names no parameter; otherwise
// statements holding "return" are left out.
void check_function_template_definition(function_template_record* r, template_header* h) {
  if (!r || r->definition != h || !h->tokens || h->malformed || r->member_class || r->friend_class ||
      r->is_deleted)
    return;
  definition_filter filter;
  for (int i = 0; i < h->count; ++i)
    if (h->params[i].name) filter.left_out.insert(h->params[i].name);
  // The body: the first "{" outside brackets; "try" or ":" before it (a
  // function-try-block) leaves the check out.
  const cached_token* body = nullptr;
  int nesting = 0;
  for (const cached_token* t = h->tokens->first; t && t->kind != tok_end_of_source && !body; t = t->next) {
    const token_kind k = t->kind;
    if (nesting == 0 && k == tok_lbrace) {
      body = t;
      break;
    }
    if (nesting == 0 && (k == tok_try || k == tok_colon)) return;
    if (opens(k)) ++nesting;
    if (closes(k)) --nesting;
    if (k == tok_identifier && t->payload_kind == cp_locator) filter.left_out.insert(t->payload.locator.identifier);
  }
  const cached_token* close = body ? closer_of(body) : nullptr;
  if (!close) return;
  il_type* routine_type = skip_typerefs(r->type);
  if (!routine_type || routine_type->kind != tk_routine) return;
  il_type* result = routine_type->routine.return_type;
  const bool result_known = result && !is_dependent_type(result) && !holds_return_placeholder(result);
  filter.returns_left_out = !result_known;
  check_body(body, close, &filter, result_known ? result : nullptr, r->symbol->position);
}

namespace {

bool is_member_qualifier(token_kind k) {
  return k == tok_const || k == tok_volatile || k == tok_override || k == tok_final || k == tok_amp ||
         k == tok_amp_amp;
}

// A member function body of the class body: the "{" at the class's own
// level of a declaration (from `first`) whose declarator's parameter list
// ")" or a qualifier after it comes right before, with no "=" (a default
// member initializer, which may hold a lambda) at that level.
bool opens_member_body(const cached_token* first, const cached_token* open, token_kind before) {
  if (before != tok_rparen && !is_member_qualifier(before) && before != tok_noexcept) return false;
  int nesting = 0;
  bool parameters = false;
  for (const cached_token* t = first; t && t != open; t = t->next) {
    if (nesting == 0 && t->kind == tok_equal) return false;
    if (nesting == 0 && t->kind == tok_lparen) parameters = true;
    if (opens(t->kind)) ++nesting;
    if (closes(t->kind)) --nesting;
  }
  return parameters;
}

// The member function's declaration (from `first` to its body's "{") lets
// its body be checked: no constructor initializers or function-try-block,
// no friend, no member template. *void_result when it is written "void
// name(...)" after specifiers only.
bool checkable_member(const cached_token* first, const cached_token* open, bool* void_result) {
  *void_result = false;
  int nesting = 0;
  bool after_parameters = false;
  for (const cached_token* t = first; t && t != open; t = t->next) {
    const token_kind k = t->kind;
    if (k == tok_friend || k == tok_template || k == tok_try || k == tok_typename || k == tok_decltype) return false;
    if (nesting == 0 && (k == tok_colon || k == tok_arrow) && after_parameters) return false;
    if (opens(k)) ++nesting;
    if (closes(k) && --nesting == 0 && k == tok_rparen) after_parameters = true;
  }
  const cached_token* t = first;
  while (t && (t->kind == tok_virtual || t->kind == tok_inline || t->kind == tok_static)) t = t->next;
  *void_result = t && t->kind == tok_void && t->next && t->next->kind == tok_identifier && t->next->next &&
                 t->next->next->kind == tok_lparen;
  return true;
}

struct member_body {
  const cached_token* first;  // the member declaration's first token
  const cached_token* open;
  const cached_token* close;
};

// The member function bodies written at the class body's own level (from
// its "{" `open` to its "}"); those of nested classes are not among them.
std::vector<member_body> member_bodies(const cached_token* open, const cached_token* close) {
  std::vector<member_body> bodies;
  const cached_token* first = open->next;
  token_kind before = tok_lbrace;
  for (const cached_token* t = open->next; t && t != close; before = t->kind, t = t->next) {
    const token_kind k = t->kind;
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
    if (!end) return {};
    if (k == tok_lbrace && opens_member_body(first, t, before)) {
      bodies.push_back(member_body{first, t, end});
      first = end->next;
    }
    t = end;
    if (t == close) break;
  }
  return bodies;
}

}  // namespace

// A class template's definition just read (no base classes: a name its
// members' bodies do not declare may be a base's): each member function
// body written in the class, checked as a function template's is. Every
// name the class writes outside those bodies (its members, its nested
// classes, their bodies) is left out with the template's parameters, and
// "this" and "operator" forms are the instances' too.
void check_class_template_members(template_header* h) {
  if (!h || !h->tokens || h->malformed) return;
  const cached_token* open = nullptr;
  int nesting = 0;
  for (const cached_token* t = h->tokens->first; t && t->kind != tok_end_of_source; t = t->next) {
    if (nesting == 0 && t->kind == tok_lbrace) {
      open = t;
      break;
    }
    if (nesting == 0 && t->kind == tok_colon) return;
    if (opens(t->kind)) ++nesting;
    if (closes(t->kind)) --nesting;
  }
  const cached_token* close = open ? closer_of(open) : nullptr;
  if (!close) return;
  std::vector<member_body> bodies = member_bodies(open, close);
  if (bodies.empty()) return;
  std::unordered_set<const identifier_entry*> written;
  for (int i = 0; i < h->count; ++i)
    if (h->params[i].name) written.insert(h->params[i].name);
  std::size_t next_body = 0;
  for (const cached_token* t = h->tokens->first; t && t->kind != tok_end_of_source; t = t->next) {
    if (next_body < bodies.size() && t == bodies[next_body].open) {
      t = bodies[next_body++].close;
      continue;
    }
    if (t->kind == tok_identifier && t->payload_kind == cp_locator) written.insert(t->payload.locator.identifier);
  }
  for (const member_body& b : bodies) {
    bool void_result = false;
    if (!checkable_member(b.first, b.open, &void_result)) continue;
    definition_filter filter;
    filter.left_out = written;
    filter.members_left_out = true;
    filter.returns_left_out = !void_result;
    // The declaration's own names (its parameters).
    for (const cached_token* t = b.first; t != b.open; t = t->next)
      if (t->kind == tok_identifier && t->payload_kind == cp_locator) filter.left_out.insert(t->payload.locator.identifier);
    check_body(b.open, b.close, &filter, nullptr, b.open->position);
  }
}

// A member function of a class template defined outside the class
// ("template<class T> void X<T>::f() {...}", h; the class's definition
// cls): checked as a member written in the class is, every name the class
// writes left out (its bodies' too).
void check_class_template_member_outside(const template_header* cls, template_header* h) {
  if (!cls || !cls->tokens || cls->malformed || !h || !h->tokens || h->malformed) return;
  int nesting = 0;
  for (const cached_token* t = cls->tokens->first; t && t->kind != tok_end_of_source; t = t->next) {
    if (nesting == 0 && t->kind == tok_lbrace) break;
    if (nesting == 0 && t->kind == tok_colon) return;  // base classes
    if (opens(t->kind)) ++nesting;
    if (closes(t->kind)) --nesting;
  }
  definition_filter filter;
  filter.members_left_out = true;
  for (const template_header* x : {cls, const_cast<const template_header*>(h)})
    for (int i = 0; i < x->count; ++i)
      if (x->params[i].name) filter.left_out.insert(x->params[i].name);
  for (const cached_token* t = cls->tokens->first; t && t->kind != tok_end_of_source; t = t->next)
    if (t->kind == tok_identifier && t->payload_kind == cp_locator) filter.left_out.insert(t->payload.locator.identifier);
  const cached_token* body = nullptr;
  nesting = 0;
  bool after_parameters = false;
  for (const cached_token* t = h->tokens->first; t && t->kind != tok_end_of_source; t = t->next) {
    const token_kind k = t->kind;
    if (nesting == 0 && k == tok_lbrace) {
      body = t;
      break;
    }
    if (k == tok_template || k == tok_friend || k == tok_decltype) return;
    if (nesting == 0 && (k == tok_try || k == tok_equal || ((k == tok_colon || k == tok_arrow) && after_parameters)))
      return;
    if (opens(k)) ++nesting;
    if (closes(k) && --nesting == 0 && k == tok_rparen) after_parameters = true;
    if (k == tok_identifier && t->payload_kind == cp_locator) filter.left_out.insert(t->payload.locator.identifier);
  }
  const cached_token* close = body && after_parameters ? closer_of(body) : nullptr;
  if (!close) return;
  const cached_token* first = h->tokens->first;
  while (first && (first->kind == tok_inline || first->kind == tok_static)) first = first->next;
  filter.returns_left_out = !(first && first->kind == tok_void);
  check_body(body, close, &filter, nullptr, body->position);
}
