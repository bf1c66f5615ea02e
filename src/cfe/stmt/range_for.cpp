// The range-based for: "for (declaration : range) statement" is read as
//
//   {
//     auto &&__for_range = (range);
//     auto __for_begin = begin-expression, __for_end = end-expression;
//     for (; __for_begin != __for_end; ++__for_begin) {
//       declaration = *__for_begin;
//       statement
//     }
//   }
//
// The hidden declarations and expressions are made as tokens and parsed by
// the ordinary declaration and expression parsers, so that auto deduction,
// reference binding, overloaded operators, argument-dependent lookup and
// class copies follow exactly the rules of the written forms.
#include "cfe/stmt/range_for.h"

#include <cstring>

#include "cfe/decl/decl_modes.h"
#include "cfe/decl/object_decls.h"
#include "cfe/decl/typedefs.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/expr/expr_entry.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_cache.h"
#include "cfe/lex/token_routines.h"
#include "cfe/lex/tokens.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/placeholder_types.h"
#include "cfe/expr/expr_scanner.h"
#include "cfe/operand/auto_deduction.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/operand.h"
#include "cfe/names/arg_dependent_lookup.h"
#include "cfe/names/class_lookup.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/lookup.h"
#include "cfe/names/namespace_lookup.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbols.h"
#include "cfe/stmt/statement_state.h"
#include "cfe/types/type_compare.h"
#include "cfe/types/types.h"

namespace {

constexpr const char* range_name = "__for_range";
constexpr const char* begin_name = "__for_begin";
constexpr const char* end_name = "__for_end";
constexpr const char* element_name = "__for_element";

// A list of tokens made here, read back in front of the input.
struct token_list {
  token_cache cache;
  source_position position;
  token_list(const source_position& at) : position(at) { init_token_cache(&cache, true); }
  ~token_list() { release_tokens(); }
  void release_tokens() {
    if (cache.first) free_cached_tokens(cache.first);
    cache.first = cache.last = nullptr;
  }
  // Fresh serials keep the tokens in reading order for captures made
  // while they are parsed.
  cached_token* add(token_kind kind) {
    token_serial_counter += 2;
    cached_token* t = alloc_cached_token(position, token_serial_counter, kind);
    t->owner = t;
    append_cached_token(&cache, t);
    return t;
  }
  void name(const char* text) {
    cached_token* t = add(tok_identifier);
    t->payload_kind = cp_locator;
    t->payload.locator = empty_name_locator;
    t->payload.locator.identifier = intern_identifier(text, std::strlen(text));
    t->payload.locator.position = position;
  }
  void copy(const token_cache& from) { copy_range(from.first, nullptr); }
  // The tokens from first up to stop (not included).
  void copy_range(const cached_token* first, const cached_token* stop) {
    for (const cached_token* t = first; t && t != stop; t = t->next) {
      cached_token* c = copy_cached_token(t);
      token_serial_counter += 2;
      c->serial = c->capture_serial = token_serial_counter;
      c->owner = c;
      append_cached_token(&cache, c);
    }
  }
  // The tokens become the input, the current token after them.
  void read() {
    rescan_token_cache(&cache);
    cache.first = cache.last = nullptr;
  }
};

il_expr_node* value_of(il_dynamic_init* init) { return init ? static_cast<il_expr_node*>(init->value) : nullptr; }

bool opens(token_kind k) { return k == tok_lparen || k == tok_lbracket || k == tok_lbrace; }
bool closes(token_kind k) { return k == tok_rparen || k == tok_rbracket || k == tok_rbrace; }

// Caches the tokens up to the first "stop" outside brackets (not
// included); answers false at a ";" outside brackets or at the end.
bool cache_until(token_cache* cache, token_kind stop) {
  int depth = 0;
  for (;;) {
    token_kind k = current_token.kind;
    if (k == tok_end_of_source) return false;
    if (depth == 0 && k == stop) return true;
    if (depth == 0 && k == tok_semicolon) return false;
    if (opens(k)) ++depth;
    if (closes(k)) {
      if (depth == 0) return false;
      --depth;
    }
    cache_current_token(cache);
    next_token();
  }
}

// The variable the last declaration of a statement list declared.
il_variable* last_declared_variable(il_statement* list) {
  il_variable* found = nullptr;
  for (il_statement* s = list; s; s = s->next) {
    if (s->kind == stmk_block && !s->block_part.block->scope) {
      if (il_variable* v = last_declared_variable(s->block_part.first)) found = v;
    } else if (s->kind == stmk_decl) {
      for (il_entity_list_entry* e = s->decls; e; e = e->next)
        if (e->entity_kind == iek_variable) found = static_cast<il_variable*>(e->entity);
    }
  }
  return found;
}

il_type* without_reference(il_type* t) {
  if (t && is_reference_type(t)) t = pointed_to_type(t);
  return t;
}

bool class_has_member(il_type* cls, const char* text) {
  name_locator l = empty_name_locator;
  l.identifier = intern_identifier(text, std::strlen(text));
  l.position = current_token.position;
  return lookup_in_scope_of(&l, cls, lkf_no_placeholders) != nullptr;
}

// Storage classes may not be written on the loop variable: reported and
// left out of the declaration.
void drop_storage_classes(token_cache* declaration) {
  cached_token* before = nullptr;
  int depth = 0;
  for (cached_token* t = declaration->first; t;) {
    cached_token* next = t->next;
    bool drop = false;
    if (depth == 0) {
      switch (t->kind) {
        case tok_thread_local:
        case tok_gnu_thread:
          error_at(2660, &t->position);
          drop = true;
          break;
        case tok_static:
        case tok_extern:
        case tok_register:
        case tok_mutable:
        case tok_typedef:
          error_at(81, &t->position);
          drop = true;
          break;
        default:
          break;
      }
    }
    if (opens(t->kind)) ++depth;
    if (closes(t->kind)) --depth;
    if (drop) {
      if (before) before->next = next;
      else declaration->first = next;
      if (declaration->last == t) declaration->last = before;
      t->next = nullptr;
      free_cached_tokens(t);
    } else {
      before = t;
    }
    t = next;
  }
}

// The declaration the tokens hold, read in the for-init part.
il_variable* declare_hidden_tokens(il_statement* loop, token_list& tokens) {
  tokens.add(tok_semicolon);
  tokens.read();
  scan_for_init_declaration();
  auto* f = static_cast<il_for_loop*>(loop->loop_part.supplement);
  il_variable* v = last_declared_variable(f->init);
  // The loop reads it even when an error stops the loop being built.
  if (v && v->header.symbol) v->header.symbol->flags1 |= sf1_referenced;
  return v;
}

// "auto name = <value tokens> ;" declared in the for-init part.
template <class F>
il_variable* declare_hidden(il_statement* loop, const source_position& at, const char* name, bool forwarding,
                            F&& value) {
  token_list tokens(at);
  tokens.add(tok_auto);
  if (forwarding) tokens.add(tok_amp_amp);
  tokens.name(name);
  tokens.add(tok_equal);
  value(tokens);
  return declare_hidden_tokens(loop, tokens);
}

// The type "auto" deduces from one element of a braced range, the tokens
// from first up to stop, read without evaluating them; null after an
// error.
il_type* braced_element_type(const cached_token* first, const cached_token* stop, const source_position& at) {
  token_list tokens(at);
  tokens.copy_range(first, stop);
  tokens.add(tok_semicolon);
  tokens.read();
  source_position element_at = current_token.position;
  expr_context ctx;
  push_expr_context(&ctx, eck_unevaluated);
  operand o;
  scan_expression_token(&o, nullptr, prec_assignment, sef_comma_ends);
  pop_expr_context();
  bool whole = current_token.kind == tok_semicolon;
  if (!whole) error_at(65, &current_token.position);
  while (current_token.kind != tok_semicolon && current_token.kind != tok_end_of_source) next_token();
  if (current_token.kind == tok_semicolon) next_token();
  if (!whole || operand_is_error(&o)) return nullptr;
  il_type* value = nullptr;
  il_type* deduced = nullptr;
  if (!deduce_auto_type(&o, make_template_param_type(&element_at, false), &value, &deduced)) {
    error_at(1602, &element_at);
    return nullptr;
  }
  return value;
}

// The element type of a braced range (the type std::initializer_list is
// made for): every element deduces the same type (1602 otherwise, and for
// an empty list). Null after an error.
il_type* braced_range_element_type(const token_cache& range, const source_position& at) {
  il_type* element = nullptr;
  bool failed = false;
  const cached_token* start = range.first ? range.first->next : nullptr;  // after "{"
  int depth = 0;
  for (const cached_token* t = start; t && !failed; t = t->next) {
    bool last = t->next == nullptr;  // the closing "}"
    if (!last && opens(t->kind)) ++depth;
    if (!last && closes(t->kind)) --depth;
    if (!last && !(depth == 0 && t->kind == tok_comma)) continue;
    if (t != start) {
      il_type* type = braced_element_type(start, t, at);
      if (!type) {
        failed = true;
      } else if (element && !types_are_equivalent(element, type, 0)) {
        error_at(1602, &start->position);
        failed = true;
      }
      element = type;
    }
    start = t->next;
  }
  if (!element && !failed) error_at(1602, &at);
  return failed ? nullptr : element;
}

// Whether "name(range)" can find a function: by ordinary lookup or
// through the namespaces and classes associated with the range's type.
bool free_function_found(const char* text, il_type* range_type) {
  name_locator l = empty_name_locator;
  l.identifier = intern_identifier(text, std::strlen(text));
  l.position = current_token.position;
  fe_symbol* ordinary = lookup_identifier(&l, 0);
  if (ordinary && ordinary->kind != sk_undefined) return true;
  pair_node* types = nullptr;
  collect_associated_types(range_type, &types);
  name_locator adl = empty_name_locator;
  adl.identifier = l.identifier;
  adl.position = l.position;
  symbol_list_node* found = lookup_in_lists(nullptr, &adl, types, false);
  bool any = found != nullptr;
  free_symbol_list(found);
  return any;
}

}  // namespace

il_type* braced_list_element_type(const token_cache& list, const source_position& at) {
  return braced_range_element_type(list, at);
}

il_statement* scan_range_based_for_head(il_statement* loop) {
  auto* f = static_cast<il_for_loop*>(loop->loop_part.supplement);
  source_position declaration_position = current_token.position;
  token_cache declaration;
  init_token_cache(&declaration, true);
  token_cache range;
  init_token_cache(&range, true);
  struct release {
    token_cache* a;
    token_cache* b;
    ~release() {
      if (a->first) free_cached_tokens(a->first);
      if (b->first) free_cached_tokens(b->first);
    }
  } owned{&declaration, &range};
  cache_until(&declaration, tok_colon);
  require_token(tok_colon, 53);
  source_position at = current_token.position;
  bool braced = current_token.kind == tok_lbrace;
  bool whole = cache_until(&range, tok_rparen);
  if (!range.first) {
    error_at(29, &current_token.position);
    if (whole) next_token();
    return nullptr;
  }
  drop_storage_classes(&declaration);

  statement_level& level = top_level();
  level.flags |= slf_for_init;
  if (f) f->scope = scope_stack[scope_stack_depth].scope;
  il_variable* r = nullptr;
  if (braced && std_initializer_list_template()) {
    // The std::initializer_list the braces make holds an array of its
    // constant elements: the loop runs over that array, a hidden one.
    if (il_type* element = braced_range_element_type(range, at)) {
      declare_builtin_typedef(element_name, element);
      token_list tokens(at);
      tokens.add(tok_const);
      tokens.name(element_name);
      tokens.name(range_name);
      tokens.add(tok_lbracket);
      tokens.add(tok_rbracket);
      tokens.add(tok_equal);
      tokens.copy(range);
      r = declare_hidden_tokens(loop, tokens);
    }
  } else {
    r = declare_hidden(loop, at, range_name, true, [&](token_list& t) {
      if (!braced) t.add(tok_lparen);
      t.copy(range);
      if (!braced) t.add(tok_rparen);
    });
  }
  il_type* range_type = r ? skip_typerefs(without_reference(r->type)) : nullptr;
  bool ok = range_type && !is_error_type(range_type);
  bool member_form = false;
  if (ok && is_array_type(range_type)) {
    if (is_unknown_bound_array_type(range_type) || is_incomplete_type(array_element_type(range_type))) {
      error_at_type(2446, &at, without_reference(r->type));
      ok = false;
    }
  } else if (ok && is_class_type(range_type)) {
    bool has_begin = class_has_member(range_type, "begin");
    bool has_end = class_has_member(range_type, "end");
    member_form = has_begin || has_end;
    if (member_form && (!has_begin || !has_end)) {
      error_at_str_type(2442, &at, has_begin ? "end" : "begin", range_type);
      ok = false;
    }
  }
  if (ok && !member_form && !is_array_type(range_type)) {
    for (const char* name : {"begin", "end"}) {
      if (free_function_found(name, r->type)) continue;
      error_at_str(2450, &at, name);
      ok = false;
    }
  }
  il_variable* b = nullptr;
  il_variable* e = nullptr;
  if (ok) {
    bool array = is_array_type(range_type);
    b = declare_hidden(loop, at, begin_name, false, [&](token_list& t) {
      if (array) {
        t.name(range_name);
      } else if (member_form) {
        t.name(range_name);
        t.add(tok_dot);
        t.name("begin");
        t.add(tok_lparen);
        t.add(tok_rparen);
      } else {
        t.name("begin");
        t.add(tok_lparen);
        t.name(range_name);
        t.add(tok_rparen);
      }
    });
    e = declare_hidden(loop, at, end_name, false, [&](token_list& t) {
      if (array) {
        // The element count, also of a variable-length array.
        t.name(range_name);
        t.add(tok_plus);
        t.add(tok_sizeof);
        t.add(tok_lparen);
        t.name(range_name);
        t.add(tok_rparen);
        t.add(tok_slash);
        t.add(tok_sizeof);
        t.add(tok_lparen);
        t.add(tok_star);
        t.name(range_name);
        t.add(tok_rparen);
      } else if (member_form) {
        t.name(range_name);
        t.add(tok_dot);
        t.name("end");
        t.add(tok_lparen);
        t.add(tok_rparen);
      } else {
        t.name("end");
        t.add(tok_lparen);
        t.name(range_name);
        t.add(tok_rparen);
      }
    });
    ok = b && e && !is_error_type(b->type) && !is_error_type(e->type);
  }
  if (ok && !types_are_equivalent(b->type, e->type, 0)) {
    error_at_type_type(2447, &at, b->type, e->type);
    ok = false;
  }
  // The iterator needs !=, ++ and *: built in for pointers (!= also for
  // enumerations), overloaded for classes.
  il_type* iterator = ok ? skip_typerefs(b->type) : nullptr;
  if (ok && !is_class_type(iterator) && !is_pointer_type(iterator)) {
    if (!is_enum_type(iterator)) error_at_type(2443, &at, b->type);
    error_at_type(2444, &at, b->type);
    error_at_type(2445, &at, b->type);
    ok = false;
  }
  {
    statement_level& t = top_level();
    t.flags &= static_cast<uint8_t>(~slf_for_init);
    t.current_block = nullptr;
    t.last_statement = nullptr;
  }
  if (ok) {
    token_list condition(at);
    condition.name(begin_name);
    condition.add(tok_exclaim_equal);
    condition.name(end_name);
    condition.add(tok_semicolon);
    condition.read();
    loop->expression = value_of(scan_condition_operand());
    require_token(tok_semicolon, 65);
    token_list increment(at);
    increment.add(tok_plus_plus);
    increment.name(begin_name);
    increment.add(tok_semicolon);
    increment.read();
    flow_state saved = current_flow;
    current_flow = flow_reachable;
    if (f) f->increment = value_of(scan_expression_statement_value(false, false));
    current_flow = saved;
    require_token(tok_semicolon, 65);
  }
  // A loop that could not be built runs no iteration, so that the flow
  // after it stays reachable.
  if (!ok) loop->expression = make_error_node();
  if (!whole) {
    // A ";" or a missing ")": the rest of the parentheses is skipped.
    error_at(18, &current_token.position);
    for (int depth = 0; current_token.kind != tok_end_of_source && current_token.kind != tok_lbrace &&
                        current_token.kind != tok_rbrace;
         next_token()) {
      if (opens(current_token.kind)) ++depth;
      if (closes(current_token.kind) && depth-- == 0) break;
    }
    whole = current_token.kind == tok_rparen;
  }
  if (whole) next_token();

  // The loop variable in a block of its own around the body; the body's
  // outermost block may not declare its name again.
  il_statement* body = open_block_statement(true, false);
  set_scope_flag(scope_stack[scope_stack_depth], sfl_for_init);
  token_list variable(declaration_position);
  variable.copy(declaration);
  variable.position = at;
  if (ok) {
    variable.add(tok_equal);
    variable.add(tok_star);
    variable.name(begin_name);
  }
  variable.add(tok_semicolon);
  variable.read();
  // After an error the variable is still declared, so that the body's uses
  // of the name stay quiet.
  quiet_uninitialized_auto = !ok;
  scan_for_init_declaration();
  quiet_uninitialized_auto = false;
  return body;
}
