#include "cfe/template/deferred_expressions.h"

#include "cfe/template/template_args.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "cfe/diag/diag_entry.h"
#include "cfe/class/decl_records.h"
#include "cfe/class/lambda_closures.h"
#include "cfe/class/member_functions.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/decl/decl_services.h"
#include "cfe/decl/function_declarators.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/expr/type_operators.h"
#include "cfe/types/target_desc.h"
#include "cfe/expr/expr_entry.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_types.h"
#include "cfe/lex/keywords.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_cache.h"
#include "cfe/lex/token_routines.h"
#include "cfe/names/class_lookup.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/lookup.h"
#include "cfe/names/lookup_options.h"
#include "cfe/names/name_locator.h"
#include "cfe/names/namespace_lookup.h"
#include "cfe/names/qualified_names.h"
#include "cfe/names/scope_contexts.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbols.h"
#include "cfe/names/using_directives.h"
#include "cfe/operand/routine_operands.h"
#include "cfe/template/class_templates.h"
#include "cfe/template/dependent_names.h"
#include "cfe/template/function_templates.h"
#include "cfe/template/pack_tokens.h"
#include "cfe/template/template_types.h"
#include "cfe/driver/nesting.h"
#include "cfe/types/type_compare.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

namespace {

// Tokens captured ahead and read after all as the source has them: they
// go back in front of the current token, which frees each as it is read;
// the cache record goes at once.
void read_as_written(token_cache* cache) {
  rescan_token_cache(cache);
  free_token_cache_record(cache);
}


// il_template_param_part::param_kind of a dependent decltype type.
constexpr std::uint8_t deferred_decltype_kind = 3;

// What a dependent decltype type stands for: its operand's tokens and
// where they are read again (the names the template's declaration saw).
struct deferred_decltype {
  token_cache* tokens;                      // the operand, with an end token
  std::vector<template_param_info> params;  // the template's parameters (names and kinds)
  il_namespace* home_namespace;             // null for the global namespace
  il_type* member_class;                    // a member template's class
  source_position horizon;                  // namespace members declared up to here are seen
  decltype_operand_node* tree;              // for the mangled name; null: a form it does not cover
  bool member_form;
  bool value_only = false;  // only its value depends on the parameters, its type is known
  // Depends on no parameter, kept for the name alone (a member access):
  // counts as over the parameters as a whole, so that what uses the type
  // (a default argument) waits for the instance.
  bool kept_as_written = false;
  bool template_argument;  // a deferred value read as a template argument (else an array bound)
  // The function's own parameters the operand names (a trailing return
  // type): declared again, with their types for the arguments, to read it.
  using function_param = deferred_function_param;
  std::vector<function_param> function_params;
  std::vector<std::unique_ptr<param_record>> param_records;
  // Read for another template's arguments (a use of an alias template in
  // that one's declaration): the arguments over that one's parameters,
  // substituted when its own arguments are known.
  bool prebound = false;
  std::vector<void*> pre;                  // per parameter: a type or a constant
  std::vector<std::vector<void*>> pre_packs;  // per pack parameter: its elements
  const decltype_operand_node* shared_tree = nullptr;  // a composed record's (owned by its origin)
  // A composed record whose operand is a class's member (trait<...>::value):
  // that class with the arguments put in, and the member's name.
  il_type* member_scope = nullptr;
  const char* member_name = nullptr;
  std::vector<std::unique_ptr<decltype_operand_node>> nodes;  // the tree's
};

// Every record made in this unit (given back with the unit). The names the
// lowering mangles read them to the end of the run, so the list is never
// destroyed at exit: a record that no type points at (one whose operand
// gave its type at once) stays reachable through it.
std::vector<deferred_decltype*>& records = *new std::vector<deferred_decltype*>;
// Those of template parameters' defaults (defer_template_param_default).
std::unordered_set<const deferred_decltype*>& param_default_records = *new std::unordered_set<const deferred_decltype*>;

const deferred_decltype* record_of(const il_type* t) {
  if (!t || t->kind != tk_template_param || t->template_param.param_kind != deferred_decltype_kind) return nullptr;
  const il_template_param_type_supplement* s = t->template_param.param_supplement;
  return s ? reinterpret_cast<const deferred_decltype*>(s->word) : nullptr;
}

// The operand's tokens up to the ")" (or close) that ends it (left current).
token_cache* capture_operand(token_kind close = tok_rparen, bool end_token = true) {
  token_cache* cache = alloc_token_cache();
  init_token_cache(cache, true);
  int depth = 0;
  while (current_token.kind != tok_end_of_source) {
    token_kind k = current_token.kind;
    if (depth == 0 && k == close) break;
    if (k == tok_lparen || k == tok_lbracket || k == tok_lbrace) ++depth;
    if (k == tok_rparen || k == tok_rbracket || k == tok_rbrace) --depth;
    cache_current_token(cache);
    next_token();
  }
  if (end_token) append_end_token_to_cache(cache);
  return cache;
}

// A copy whose names are looked up afresh when read.
token_cache* fresh_copy(const token_cache* from) {
  token_cache* to = alloc_token_cache();
  init_token_cache(to, true);
  for (const cached_token* t = from->first; t; t = t->next) append_cached_token(to, copy_token_unresolved(t));
  return to;
}

// Reads a copy of the tokens (names looked up afresh) with scan, which
// answers whether it read them well, up to their end token; tokens left
// before it are message close (an expected ")" or "]").
template <class Scan>
bool read_copy(const token_cache* tokens, int close, Scan scan) {
  token_cache* copy = fresh_copy(tokens);
  replay_token_cache(copy);
  bool ok = scan();
  if (current_token.kind != tok_end_of_source) {
    error_at(close, &current_token.position);
    ok = false;
    while (current_token.kind != tok_end_of_source) next_token();
  }
  next_token();
  release_token_cache(copy);
  return ok;
}

// Reads the operand from the tokens: its decltype type, or the error type
// (after a message unless a trial is open).
il_type* read_operand(const token_cache* tokens) {
  il_type* type = nullptr;
  if (!read_copy(tokens, 18, [&] {
        type = scan_decltype_operand();
        return true;
      }))
    type = get_error_type();
  return type;
}

// The position (0-based) of the template parameter the token names, or -1.
int named_param(const cached_token* t, const std::vector<template_param_info>& params) {
  if (t->kind != tok_identifier || t->payload_kind != cp_locator) return -1;
  for (std::size_t i = 0; i < params.size(); ++i)
    if (params[i].name && params[i].name == t->payload.locator.identifier) return static_cast<int>(i);
  return -1;
}

// The name locator of an identifier token, as a lookup takes it.
name_locator locator_of(const cached_token* t) {
  name_locator locator = empty_name_locator;
  locator.identifier = t->payload.locator.identifier;
  locator.position = t->position;
  return locator;
}

// The parameter of the function being declared that the token names (a
// trailing return type): its symbol in the parameter list, else null.
fe_symbol* function_parameter_named(const cached_token* t) {
  if (t->kind != tok_identifier || t->payload_kind != cp_locator) return nullptr;
  name_locator locator = locator_of(t);
  fe_symbol* s = lookup_identifier(&locator, 0);
  return s && s->kind == sk_parameter ? s : nullptr;
}

// Whether the token names a parameter of the function being declared.
bool names_function_parameter(const cached_token* t) {
  if (function_parameter_named(t)) return true;
  if (t->kind != tok_identifier || t->payload_kind != cp_locator) return false;
  name_locator locator = locator_of(t);
  fe_symbol* s = lookup_identifier(&locator, 0);
  return s && s->kind == sk_variable && s->data && static_cast<il_variable*>(s->data)->param_type != nullptr;
}

bool type_depends(const il_type* t) {
  return t && (type_uses_template_params(t) || dependent_name_of(t) || is_deferred_decltype(t));
}

// Whether the operand is arithmetic over literals and non-type parameters
// whose types depend on no parameter ("N", "N + 1"): its type is known now,
// so the decltype is that type, as g++ takes it. Any other name, keyword or
// "<" could make the type depend on the arguments.
bool over_value_params_only(const token_cache* cache, const std::vector<template_param_info>& params) {
  for (const cached_token* t = cache->first; t && t->kind != tok_end_of_source; t = t->next) {
    switch (t->kind) {
      case tok_int_constant: case tok_char_constant: case tok_float_constant:
      case tok_lparen: case tok_rparen: case tok_plus: case tok_minus: case tok_star: case tok_slash:
      case tok_percent: case tok_amp: case tok_bar: case tok_caret: case tok_tilde: case tok_exclaim:
      case tok_shift_left: case tok_amp_amp: case tok_bar_bar: case tok_equal_equal:
      case tok_exclaim_equal: case tok_less_equal: case tok_greater_equal:
        continue;
      case tok_identifier: {
        int i = named_param(t, params);
        if (i < 0) return false;
        const template_param_info& p = params[i];
        if (p.kind != tpk_nontype || p.pack || !p.type || type_depends(p.type)) return false;
        continue;
      }
      default:
        return false;
    }
  }
  return true;
}

// The innermost class and namespace the template's declaration is in.
}  // namespace

bool class_scope_is_open(il_type* cls) {
  il_type* c = skip_typerefs(cls);
  for (int depth = scope_stack_depth; depth > 0; --depth)
    if (scope_stack[depth].kind == sck_class_struct_union && scope_stack[depth].scope &&
        skip_typerefs(static_cast<il_type*>(scope_stack[depth].scope->associated_entity)) == c)
      return true;
  return false;
}

void template_declaration_context(il_namespace** ns, il_type** cls) {
  *ns = nullptr;
  *cls = nullptr;
  for (int depth = scope_stack_depth; depth > 0; --depth) {
    scope_kind k = scope_stack[depth].kind;
    if (k == sck_template_declaration || k == sck_func_prototype) continue;
    if (k == sck_class_struct_union && !*cls && scope_stack[depth].scope) {
      *cls = static_cast<il_type*>(scope_stack[depth].scope->associated_entity);
      continue;
    }
    if (k == sck_namespace || k == sck_namespace_extension) *ns = scope_stack[depth].namespace_entity;
    break;
  }
}

namespace {

void declaration_context(il_namespace** ns, il_type** cls) { template_declaration_context(ns, cls); }

[[maybe_unused]] const bool compares_registered = (written_dependent_types_equivalent = same_deferred_decltype, true);

// Trial reads within trial reads (a candidate whose operand calls
// another template): deep enough to be runaway recursion past this.
int trial_depth;


// --- The operand's tree ------------------------------------------------------------------------

// Whether the code is a cast's (explicit, functional or named): its type
// is the type written.
bool is_cast_code(const char* code) {
  static const char* const casts[] = {"cv", "tl", "sc", "cc", "rc", "dc"};
  for (const char* c : casts)
    if (std::strcmp(code, c) == 0) return true;
  return false;
}

// Reads the tree from the operand's tokens while the template's
// declaration is read (its parameters and names are in scope).
struct tree_reader {
  std::vector<const cached_token*> tokens;
  std::size_t at = 0;
  const std::vector<template_param_info>* params;
  const std::vector<deferred_decltype::function_param>* function_params;
  il_type* member_class = nullptr;  // a member template's class
  std::vector<std::unique_ptr<decltype_operand_node>>* nodes;
  bool failed = false;

  token_kind kind(std::size_t i = 0) const { return at + i < tokens.size() ? tokens[at + i]->kind : tok_end_of_source; }
  decltype_operand_node* node(const char* code) {
    nodes->push_back(std::make_unique<decltype_operand_node>());
    decltype_operand_node* n = nodes->back().get();
    n->code = code;
    n->param = -1;
    return n;
  }
  decltype_operand_node* fail() {
    failed = true;
    return nullptr;
  }
  // A keyword, "(", an expression and ")" (`at` on the keyword): the node
  // `code` over the expression.
  decltype_operand_node* parenthesised(const char* code) {
    at += 2;
    decltype_operand_node* e = expression(1);
    if (!e || kind() != tok_rparen) return fail();
    ++at;
    decltype_operand_node* n = node(code);
    n->operands.push_back(e);
    return n;
  }
  // A copy of the tokens of [from, to), with an end token.
  token_cache* copied_tokens(std::size_t from, std::size_t to) const {
    token_cache* cache = alloc_token_cache();
    init_token_cache(cache, true);
    for (std::size_t i = from; i < to; ++i) append_cached_token(cache, copy_cached_token(tokens[i]));
    append_end_token_to_cache(cache);
    return cache;
  }
  // The tokens of [from, to) read as a type-id; close_angle: with a ">"
  // after them (the first half of a ">>" that ends two lists).
  il_type* type_of(std::size_t from, std::size_t to, bool close_angle = false) {
    token_cache* cache = alloc_token_cache();
    init_token_cache(cache, true);
    for (std::size_t i = from; i < to; ++i) append_cached_token(cache, copy_cached_token(tokens[i]));
    if (close_angle) {
      cached_token* angle = copy_cached_token(tokens[to]);
      angle->kind = angle->read_kind = tok_greater;
      append_cached_token(cache, angle);
    }
    append_end_token_to_cache(cache);
    ++diag_trial_depth;
    const int before = diag_trial_errors;
    replay_token_cache(cache);
    il_type* t = scan_type_id_argument();
    bool ok = current_token.kind == tok_end_of_source && diag_trial_errors == before && t && !is_error_type(t);
    while (current_token.kind != tok_end_of_source) next_token();
    next_token();
    --diag_trial_depth;
    diag_trial_errors = before;  // the probe's own: an enclosing trial does not fail by them
    release_token_cache(cache);
    return ok ? t : nullptr;
  }
  // The end of the "<...>" list at from (the index after its ">"), or 0;
  // with splits, the indexes of the commas that part its arguments. A ">"
  // or ">>" inside parentheses compares or shifts; ">>" closes two lists
  // (not covered when the second is outside this one).
  std::size_t list_end(std::size_t from, std::vector<std::size_t>* splits = nullptr) const {
    std::vector<token_kind> open;
    for (std::size_t i = from; i < tokens.size(); ++i) {
      token_kind k = tokens[i]->kind;
      const bool in_parens = !open.empty() && open.back() == tok_lparen;
      if (k == tok_less || k == tok_lparen) {
        open.push_back(k);
      } else if (k == tok_rparen || (k == tok_greater && !in_parens)) {
        if (open.empty()) return 0;
        open.pop_back();
      } else if (k == tok_shift_right && !in_parens) {
        if (open.size() < 2 || open[open.size() - 2] != tok_less) return 0;
        open.pop_back();
        open.pop_back();
      } else if (k == tok_comma && open.size() == 1 && splits) {
        splits->push_back(i);
      }
      if (open.empty()) return i + 1;
    }
    return 0;
  }
  // "<" types ">" at at.
  // The types of a "<...>" list (current: its "<"); expanded marks those
  // written as pack expansions ("const U&...").
  // A value argument ("get<I>", "get<N + 1>") is an expression whose
  // operators bind tighter than a comparison (a ">" ends the list).
  bool template_args(decltype_operand_node* n) {
    std::vector<std::size_t> splits;
    std::size_t end = list_end(at, &splits);
    if (!end) return false;
    splits.push_back(end - 1);
    const bool shift_ends = tokens[end - 1]->kind == tok_shift_right;
    std::size_t start = at + 1;
    for (std::size_t i : splits) {
      const bool expansion = i > start && tokens[i - 1]->kind == tok_ellipsis;
      const std::size_t type_end = expansion ? i - 1 : i;
      if (type_end == start) return false;
      il_type* t = type_of(start, type_end, shift_ends && i == end - 1 && !expansion);
      decltype_operand_node* value = nullptr;
      if (!t) {
        if (expansion) return false;
        at = start;
        value = expression(11);
        if (!value || at != type_end) return false;
        n->value_args.resize(n->name_args.size() + 1, nullptr);
        n->value_args.back() = value;
      }
      n->name_args.push_back(t);
      n->expansions.push_back(expansion);
      start = i + 1;
    }
    if (!n->value_args.empty()) n->value_args.resize(n->name_args.size(), nullptr);
    at = end;
    return true;
  }
  // The arguments up to the closing token (current: the opening one).
  bool arguments(decltype_operand_node* n, token_kind close) {
    ++at;
    while (kind() != close) {
      decltype_operand_node* a = expression(2);
      if (!a) return false;
      if (kind() == tok_ellipsis) {
        // A pack expansion.
        ++at;
        decltype_operand_node* e = node("sp");
        e->operands.push_back(a);
        a = e;
      }
      n->operands.push_back(a);
      if (kind() == tok_comma) ++at;
      else if (kind() != close) return false;
    }
    ++at;
    return true;
  }
  // The index of the ")" that matches the "(" at from (or "]" of "["); 0
  // when there is none.
  std::size_t matching_paren(std::size_t from) const {
    const token_kind open = tokens[from]->kind;
    const token_kind close = open == tok_lbracket ? tok_rbracket : tok_rparen;
    int depth = 0;
    for (std::size_t i = from; i < tokens.size(); ++i) {
      if (tokens[i]->kind == open) ++depth;
      if (tokens[i]->kind == close && --depth == 0) return i;
    }
    return 0;
  }
  // new (placement) type initializer (current: "new"): "nw" (or "na" for
  // an array), the placement arguments, then the type; the last operand is
  // the initializer: "pi" (parenthesized), "il" (braced) or "" (none).
  decltype_operand_node* new_expression() {
    ++at;
    decltype_operand_node* n = node("nw");
    if (kind() == tok_lparen) {
      const std::size_t close = matching_paren(at);
      if (!close) return fail();
      if (il_type* type = type_of(at + 1, close)) {
        // "new (type)".
        n->type = type;
        at = close + 1;
      } else if (!arguments(n, tok_rparen)) {
        return fail();
      }
    }
    if (!n->type) {
      // The new-type-id runs to its initializer or the end of the operand.
      const std::size_t from = at;
      while (at < tokens.size()) {
        const token_kind k = kind();
        if (k == tok_less || k == tok_lbracket) {
          const std::size_t end = k == tok_less ? list_end(at) : matching_paren(at) + 1;
          if (end <= at) return fail();
          at = end;
          continue;
        }
        if (k == tok_lparen || k == tok_lbrace || k == tok_rparen || k == tok_rbrace || k == tok_rbracket ||
            k == tok_comma || k == tok_colon || k == tok_question)
          break;
        ++at;
      }
      n->type = at > from ? type_of(from, at) : nullptr;
      if (!n->type) return fail();
    }
    const il_type* shape = skip_typerefs(n->type);
    if (shape && shape->kind == tk_array) n->code = "na";
    decltype_operand_node* init = node(kind() == tok_lparen ? "pi" : kind() == tok_lbrace ? "il" : "");
    if (*init->code && !arguments(init, kind() == tok_lparen ? tok_rparen : tok_rbrace)) return fail();
    n->operands.push_back(init);
    return n;
  }
  // "(type) operand" at a "(" whose tokens up to the matching ")" read as
  // a type; null (nothing read) otherwise.
  decltype_operand_node* c_style_cast() {
    std::size_t close = at;
    int depth = 0;
    for (; close < tokens.size(); ++close) {
      if (tokens[close]->kind == tok_lparen) ++depth;
      if (tokens[close]->kind == tok_rparen && --depth == 0) break;
    }
    if (close + 1 >= tokens.size() || close == at + 1) return nullptr;
    // An operand must follow ("(T())" alone is a value).
    const cached_token* next = tokens[close + 1];
    switch (next->kind) {
      case tok_identifier: case tok_lparen: case tok_sizeof: case tok_minus: case tok_plus: case tok_exclaim:
      case tok_tilde: case tok_star: case tok_amp: case tok_plus_plus: case tok_minus_minus: case tok_static_cast:
        break;
      default:
        if (next->payload_kind != cp_constant) return nullptr;
    }
    il_type* type = type_of(at + 1, close);
    if (!type) return nullptr;
    at = close + 1;
    decltype_operand_node* e = unary();
    if (!e) return fail();
    decltype_operand_node* n = node("cv");
    n->type = type;
    n->operands.push_back(e);
    return n;
  }
  // T(args) or T{args} of the type.
  decltype_operand_node* construction(il_type* type) {
    bool braced = kind() == tok_lbrace;
    decltype_operand_node* n = node(braced ? "tl" : "cv");
    n->type = type;
    if (!arguments(n, braced ? tok_rbrace : tok_rparen)) return fail();
    il_type* cls = skip_typerefs(type);
    bool known = braced && is_class_type(cls) && !type_depends(type);
    for (const decltype_operand_node* a : n->operands) known = known && !names_params(a);
    if (known)
      if (class_instance* inst = class_instance_of(cls)) instantiate_class_instance(inst, &tokens[at - 1]->position);
    if (known && !is_aggregate_type(cls)) {
      // A braced cast that depends on no parameter and calls a class's
      // constructor is a conversion of its list, as g++ names it
      // ("cv1SilLi1EE" for "S{1}"; an aggregate's stays "tl1ALi1EE").
      decltype_operand_node* list = node("il");
      list->operands = std::move(n->operands);
      n->operands.assign(1, list);
      n->code = "cv";
    }
    return n;
  }
  // A member's name after "::", "." or "->" (current: its first token),
  // with "template" and its template arguments (types) when written.
  bool member_name(decltype_operand_node* n, bool dependent_scope) {
    bool template_keyword = kind() == tok_template;
    if (template_keyword) ++at;
    if (!template_keyword && kind() == tok_tilde && kind(1) == tok_identifier && kind(2) == tok_lparen) {
      // A destructor's name ("u.~U()"): the type, no name.
      il_type* type = type_of(at + 1, at + 2);
      if (!type) return false;
      at += 2;
      n->name = nullptr;
      n->type = type;
      return true;
    }
    if (!template_keyword && kind() == tok_identifier && (kind(1) == tok_colon_colon || kind(1) == tok_less) &&
        std::strcmp(n->code, "sr") != 0) {
      // A member named with its class ("u.X::m", "p->U::f"): the
      // qualified name "sr" after the object, no name of its own.
      const std::size_t first = at++;
      if (kind() == tok_less) {
        const std::size_t end = list_end(at);
        at = end ? end : first;
      }
      if (at > first && kind() == tok_colon_colon) {
        il_type* type = type_of(first, at);
        if (!type) return false;
        ++at;
        decltype_operand_node* q = node("sr");
        q->type = type;
        if (!member_name(q, type_depends(type)) || kind() == tok_colon_colon) return false;
        n->name = nullptr;
        n->operands.push_back(q);
        return true;
      }
      at = first;
    }
    if (!template_keyword && kind() == tok_operator) return operator_function_id(n);
    const cached_token* m = at < tokens.size() ? tokens[at] : nullptr;
    if (!m || m->kind != tok_identifier || m->payload_kind != cp_locator) return false;
    ++at;
    n->name = m->payload.locator.identifier->name;
    if (kind() != tok_less) return true;
    if (template_keyword) return template_args(n);
    // Without "template" a "<" after a member of a dependent class is
    // less-than ("u.m < 2"), unless the name found where the expression
    // stands is a template (then it starts its arguments: left out).
    if (!dependent_scope) return false;
    name_locator locator = locator_of(m);
    const fe_symbol* s = lookup_identifier(&locator, 0);
    return !s || (s->kind != sk_class_template && s->kind != sk_function_template && s->kind != sk_variable_template);
  }
  // "operator" and an operator ("t.operator+(u)", "operator*(t, u)",
  // "&T::operator()") or a conversion type, called ("t.operator int()";
  // current: "operator"): the
  // name as the operator function's, "operator" alone with the type for a
  // conversion function.
  bool operator_function_id(decltype_operand_node* n) {
    const std::size_t first = ++at;
    token_kind k = kind();
    int op = operator_kind_of_token[k];
    if ((k == tok_new || k == tok_delete) && kind(1) == tok_lbracket && kind(2) == tok_rbracket) {
      op = k == tok_new ? 3 : 4;
      at += 2;
    } else if ((k == tok_lparen && kind(1) == tok_rparen) || (k == tok_lbracket && kind(1) == tok_rbracket)) {
      op = k == tok_lparen ? 41 : 42;
      ++at;
    } else if (k == tok_lparen || k == tok_lbracket) {
      op = 0;
    }
    if (op && op < 43 && operator_name_texts[op]) {
      ++at;
      // The names live as long as the run (each spelled once).
      static std::unordered_set<std::string>& names = *new std::unordered_set<std::string>;
      n->name = names.insert(std::string("operator") + operator_name_texts[op]).first->c_str();
      return true;
    }
    if (op) return false;
    // A conversion function: its type runs to the call's "(".
    while (at < tokens.size() && kind() != tok_lparen) ++at;
    il_type* type = at > first && at < tokens.size() ? type_of(first, at) : nullptr;
    if (!type) return false;
    n->name = "operator";
    n->type = type;
    return true;
  }
  // type::name (current: the "::").
  decltype_operand_node* scope_member(il_type* type) {
    ++at;
    if (decltype_operand_node* n = static_member_callee(type)) return n;
    if (decltype_operand_node* n = class_member_entity(type)) return n;
    decltype_operand_node* n = node("sr");
    n->type = type;
    if (!member_name(n, type_depends(type))) return fail();
    if (kind() == tok_colon_colon) return fail();  // deeper names: not covered
    return n;
  }
  // "C::f(...)" of a class no parameter names, f one static member
  // function (no overload, no template): g++ spells the callee as the
  // function's external name, the arguments dependent or not.
  decltype_operand_node* static_member_callee(il_type* type) {
    if (kind() != tok_identifier || kind(1) != tok_lparen || tokens[at]->payload_kind != cp_locator) return nullptr;
    il_type* cls = skip_typerefs(type);
    if (!cls || !is_class_type(cls) || type_depends(cls)) return nullptr;
    // A qualified name needs its class's members: an instance's are made.
    if (class_instance* inst = class_instance_of(cls)) instantiate_class_instance(inst, &tokens[at]->position);
    name_locator locator = locator_of(tokens[at]);
    fe_symbol* s = lookup_in_scope_of(&locator, cls, 0);
    if (!s || s->kind != sk_member_function) return nullptr;
    const il_routine* r = symbol_routine(s);
    if (r && !is_static_member_function(r) && member_class && skip_typerefs(member_class) == cls) {
      // "S::g(t)" in S's own member template: the member through "this".
      decltype_operand_node* n = member_of_this(tokens[at], r);
      ++at;
      return n;
    }
    if (!r || !is_static_member_function(r)) return nullptr;
    decltype_operand_node* n = node("N");
    n->name = locator.identifier->name;
    n->resolved = r;
    ++at;
    return n;
  }
  // "o.f(...)", "p->f(...)" with the object over no parameter (tokens
  // [from, to)) and f its class's one member function (no overload, no
  // template): g++ spells the callee after the object as the function's
  // external name ("cldtL_Z2gsEL_ZN1S1gEvEE"), the arguments dependent or
  // not. `name` the member's token.
  void resolve_member_callee(decltype_operand_node* n, std::size_t from, std::size_t to, const cached_token* name) {
    if (kind() != tok_lparen || !name || name->kind != tok_identifier || name->payload_kind != cp_locator ||
        !n->name_args.empty() || !n->value_args.empty() || to <= from)
      return;
    // A cast's object has the type written, its operand dependent or not
    // ("const_cast<S&>(t).g()").
    il_type* type = is_cast_code(n->operands[0]->code) ? n->operands[0]->type : nullptr;
    if (!type) {
      token_cache* cache = copied_tokens(from, to);
      ++diag_trial_depth;
      const int before = diag_trial_errors;
      type = read_operand(cache);
      const bool ok = diag_trial_errors == before && type && !is_error_type(type);
      --diag_trial_depth;
      diag_trial_errors = before;
      release_token_cache(cache);
      if (!ok) return;
    }
    il_type* cls = skip_typerefs(type);
    if (cls && is_reference_type(cls)) cls = skip_typerefs(cls->pointer.pointee);
    if (cls && std::strcmp(n->code, "pt") == 0) cls = is_pointer_type(cls) ? skip_typerefs(cls->pointer.pointee) : nullptr;
    if (!cls || !is_class_type(cls) || type_depends(cls)) return;
    if (class_instance* inst = class_instance_of(cls)) instantiate_class_instance(inst, &name->position);
    name_locator locator = locator_of(name);
    fe_symbol* sym = lookup_in_scope_of(&locator, cls, 0);
    if (!sym || sym->kind != sk_member_function) return;
    n->resolved = symbol_routine(sym);
  }
  // A member a class no parameter names has that is no call's callee: a
  // static data member, a field or member function (its address taken),
  // an enumerator (of the class or of a scoped enumeration); null for
  // anything else (spelled with "sr" as written).
  decltype_operand_node* class_member_entity(il_type* type) {
    if (kind() != tok_identifier || tokens[at]->payload_kind != cp_locator) return nullptr;
    if (kind(1) == tok_lparen || kind(1) == tok_less || kind(1) == tok_colon_colon) return nullptr;
    il_type* cls = skip_typerefs(type);
    if (!cls || type_depends(cls) || (!is_class_type(cls) && !is_enum_type(cls))) return nullptr;
    if (class_instance* inst = is_class_type(cls) ? class_instance_of(cls) : nullptr)
      instantiate_class_instance(inst, &tokens[at]->position);
    name_locator locator = locator_of(tokens[at]);
    fe_symbol* s = lookup_in_scope_of(&locator, cls, 0);
    decltype_operand_node* n = s ? named_entity(s) : nullptr;
    if (n) ++at;
    return n;
  }
  // The entity a symbol names as an expression's operand (not a call's
  // callee): "V" for a variable, a field, a function; an enumerator's
  // value as a literal. Null for other symbols (and block-scope variables).
  decltype_operand_node* named_entity(fe_symbol* s) {
    switch (s->kind) {
      case sk_variable: case sk_static_data_member: case sk_extern_variable: {
        auto* v = static_cast<const il_variable*>(s->data);
        if (!v || !v->header.name) return nullptr;
        for (const il_scope* sc = v->header.parent_scope; sc; sc = sc->parent)
          if (sc->kind != sck_namespace && sc->kind != sck_namespace_extension && sc->kind != sck_file &&
              sc->kind != sck_class_struct_union)
            return nullptr;
        decltype_operand_node* n = node("V");
        n->variable = v;
        return n;
      }
      case sk_field: {
        auto* f = static_cast<const il_field*>(s->data);
        if (!f || !f->header.name) return nullptr;
        decltype_operand_node* n = node("V");
        n->field = f;
        return n;
      }
      case sk_routine: case sk_extern_routine: case sk_member_function: {
        const il_routine* r = symbol_routine(s);
        if (!r || !r->header.name) return nullptr;
        decltype_operand_node* n = node("V");
        n->resolved = r;
        return n;
      }
      case sk_constant: {
        const auto* c = static_cast<const il_constant*>(s->data);
        if (!c || c->kind != ck_integer) return nullptr;
        return literal(c);
      }
      default: return nullptr;
    }
  }
  // The symbol a name qualified by namespaces alone names ("n::m::x",
  // current: its first token, up to end); null for any other name.
  fe_symbol* namespace_member(std::size_t end, const std::vector<std::size_t>& separators) {
    il_namespace* ns = nullptr;
    for (std::size_t k = 0; k <= separators.size(); ++k) {
      const std::size_t i = k == 0 ? at : separators[k - 1] + 1;
      const std::size_t stop = k < separators.size() ? separators[k] : end;
      if (stop != i + 1 || tokens[i]->kind != tok_identifier || tokens[i]->payload_kind != cp_locator) return nullptr;
      name_locator locator = locator_of(tokens[i]);
      fe_symbol* s = k == 0 ? lookup_identifier(&locator, 0) : lookup_in_namespace_qualified(ns, &locator, 0);
      if (!s) return nullptr;
      if (k == separators.size()) return s;
      if (s->kind != sk_namespace) return nullptr;
      ns = skip_namespace_aliases(static_cast<il_namespace*>(s->data));
    }
    return nullptr;
  }
  // Past "typename" and the qualified name after it (current: "typename"),
  // its argument lists whole: left at the "(" or "{" of the cast.
  bool qualified_type_end() {
    ++at;
    if (kind() == tok_colon_colon) ++at;
    for (;;) {
      if (kind() == tok_template) ++at;
      if (kind() != tok_identifier) return false;
      ++at;
      if (kind() == tok_less) {
        std::size_t end = list_end(at);
        if (!end || tokens[end - 1]->kind != tok_greater) return false;
        at = end;
      }
      if (kind() != tok_colon_colon) break;
      ++at;
    }
    return kind() == tok_lparen || kind() == tok_lbrace;
  }
  // The end of the qualified name at at ("a::b<T>::c"), each "::" in
  // separators; 0 when it is no such name.
  std::size_t qualified_name_end(std::vector<std::size_t>* separators) const {
    std::size_t i = at;
    for (;;) {
      if (i < tokens.size() && tokens[i]->kind == tok_template) ++i;
      if (i >= tokens.size() || tokens[i]->kind != tok_identifier || tokens[i]->payload_kind != cp_locator) return 0;
      ++i;
      if (i < tokens.size() && tokens[i]->kind == tok_less) {
        i = list_end(i);
        if (!i) return 0;
      }
      if (i >= tokens.size() || tokens[i]->kind != tok_colon_colon) return i;
      separators->push_back(i++);
    }
  }
  // A qualified name up to end: a type's functional cast, a member of a
  // class (spelled "sr" with the class), or a function of a namespace
  // (spelled as its name alone, as std's are).
  decltype_operand_node* qualified_name(std::size_t end, const std::vector<std::size_t>& separators) {
    const std::size_t first = at;
    if (end < tokens.size() && (tokens[end]->kind == tok_lparen || tokens[end]->kind == tok_lbrace))
      if (il_type* type = type_of(first, end)) {
        at = end;
        return construction(type);
      }
    if (il_type* type = type_of(first, separators.back())) {
      at = separators.back();
      return scope_member(type);
    }
    if (end >= tokens.size() || tokens[end]->kind != tok_lparen)
      if (fe_symbol* s = namespace_member(end, separators))
        if (decltype_operand_node* n = named_entity(s)) {
          at = end;
          return n;
        }
    at = separators.back() + 1;
    if (kind() == tok_template) ++at;
    decltype_operand_node* n = node("N");
    n->name = tokens[at]->payload.locator.identifier->name;
    ++at;
    if (kind() == tok_less && !template_args(n)) return fail();
    if (at != end) return fail();
    return n;
  }
  // Overloaded member functions called through "this" (member_of_this).
  std::vector<const decltype_operand_node*> member_overloads;
  // The names read as functions, with their symbols.
  std::vector<std::pair<decltype_operand_node*, fe_symbol*>> callees;
  // Callees that are an enclosing instance's function pointer argument:
  // the function it points to.
  std::vector<std::pair<decltype_operand_node*, const il_routine*>> pointer_callees;
  // Whether the node's type depends on a template parameter (a value that
  // only a non-type parameter's value changes does not).
  bool type_dependent(const decltype_operand_node* n) const {
    const std::string code = n->code;
    if (code == "L" || code == "Ls" || code == "st" || code == "sz" || code == "sZ" || code == "sP" || code == "nx")
      return false;
    if (code == "P") {
      // A non-type parameter whose type is another parameter ("T N").
      const template_param_info& p = (*params)[static_cast<std::size_t>(n->param)];
      return p.pack || (p.type && type_depends(p.type));
    }
    if (code == "fp") {
      for (const deferred_decltype::function_param& f : *function_params)
        if (f.index == n->param) return !f.type || f.pack || type_depends(f.type);
      return true;
    }
    if (code == "cl") {
      // A call resolved here has its function's type, unless an argument
      // depends (the callee named by its external name all the same).
      if (!n->operands[0]->resolved) return true;
      for (std::size_t i = 1; i < n->operands.size(); ++i)
        if (type_dependent(n->operands[i])) return true;
      return false;
    }
    // A cast's type is the type written, whatever its operand (in a
    // template's declaration; a generic lambda's signature is read for
    // each instance, the type over its parameters known there).
    if (is_cast_code(n->code) && !params->empty()) return type_depends(n->type);
    if (n->type && type_depends(n->type)) return true;
    for (const il_type* a : n->name_args)
      if (a && type_depends(a)) return true;
    for (const decltype_operand_node* v : n->value_args)
      if (v) return true;  // not resolved here
    for (const decltype_operand_node* o : n->operands)
      if (type_dependent(o)) return true;
    return false;
  }
  // Whether the node names a parameter or a type over them at all (its
  // type or only its value).
  bool names_params(const decltype_operand_node* n) const {
    const std::string code = n->code;
    if (code == "P" || code == "fp" || code == "sZ" || code == "sP" || type_dependent(n)) return true;
    if (n->type && type_depends(n->type)) return true;
    for (const il_type* a : n->name_args)
      if (a && type_depends(a)) return true;
    for (const decltype_operand_node* v : n->value_args)
      if (v) return true;
    for (const decltype_operand_node* o : n->operands)
      if (names_params(o)) return true;
    return false;
  }
  // Whether only the node's value depends on the parameters, its type not:
  // literals and non-type parameters of known types, under operators and
  // calls resolved here (g++ keeps any other form, sizeof(T) and T{N} too).
  bool value_only(const decltype_operand_node* n) const {
    static const char* const operators[] = {"pl", "mi", "ml", "dv", "rm", "an", "or", "eo", "ls", "rs", "eq", "ne",
                                            "lt", "gt", "le", "ge", "aa", "oo", "nt", "ng", "ps", "co", "qu"};
    const std::string code = n->code;
    if (code == "L") return true;
    if (code == "P") {
      const template_param_info& p = (*params)[static_cast<std::size_t>(n->param)];
      return !p.pack && p.type && !type_depends(p.type);
    }
    // (A member function called through an object: the object may be a
    // cast of a parameter.)
    bool known = code == "cl" && n->operands[0]->resolved && std::strcmp(n->operands[0]->code, "N") == 0;
    for (const char* op : operators) known = known || code == op;
    for (std::size_t i = code == "cl" ? 1 : 0; known && i < n->operands.size(); ++i) known = value_only(n->operands[i]);
    return known;
  }
  // A call that depends on no template parameter names the function it
  // resolves to: one function of the name, or a function template's
  // instance given all its arguments and called with none
  // (declval<int>()). Overloaded names are left as written.
  void resolve_call(decltype_operand_node* call, std::size_t start) {
    decltype_operand_node* callee = call->operands[0];
    if (std::find(member_overloads.begin(), member_overloads.end(), callee) != member_overloads.end()) {
      bool dependent = false;
      for (std::size_t i = 1; i < call->operands.size(); ++i) dependent = dependent || type_dependent(call->operands[i]);
      if (!dependent) failed = true;
      return;
    }
    if (std::strcmp(callee->code, "N") != 0 || !callee->value_args.empty()) return;
    for (std::size_t i = 1; i < call->operands.size(); ++i)
      if (type_dependent(call->operands[i])) return;
    for (const il_type* a : callee->name_args)
      if (type_depends(a)) return;
    for (const auto& [n, r] : pointer_callees)
      if (n == callee) {
        callee->resolved = r;
        return;
      }
    fe_symbol* s = nullptr;
    for (const auto& [n, sym] : callees)
      if (n == callee) s = sym;
    if (!s) {
      // An operator function named alone ("operator new(sizeof(T))"):
      // the function the call picks now, by its external name.
      if (callee->name && std::strncmp(callee->name, "operator", 8) == 0) {
        callee->resolved = called_routine_of(start, at);
        if (!callee->resolved) failed = true;
      }
      return;
    }
    if ((s->kind == sk_routine || s->kind == sk_extern_routine) && callee->name_args.empty()) {
      callee->resolved = symbol_routine(s);
      return;
    }
    if (s->kind == sk_overloaded_function || (s->kind == sk_function_template && call->operands.size() > 1)) {
      // Overload resolution or deduction picks the function now: the call
      // read as written (no message), from its callee to its ")".
      callee->resolved = called_routine_of(start, at);
      return;
    }
    if (s->kind != sk_function_template || call->operands.size() != 1 || callee->name_args.empty()) return;
    il_template_arg* args = nullptr;
    il_template_arg** tail = &args;
    for (il_type* a : callee->name_args) {
      *tail = make_template_arg(tak_type);
      (*tail)->value = a;
      tail = &(*tail)->next;
    }
    const source_position pos = tokens[at - 1]->position;
    if (fe_symbol* made = function_template_instance_for_call(s, args, nullptr, &pos)) callee->resolved = symbol_routine(made);
  }
  // The function the tokens of [from, to) call, read as an unevaluated
  // expression with no message; null when they make no plain call.
  const il_routine* called_routine_of(std::size_t from, std::size_t to) {
    token_cache* cache = copied_tokens(from, to);
    ++diag_trial_depth;
    const int before = diag_trial_errors;
    replay_token_cache(cache);
    const il_routine* r = scan_called_routine_of_operand();
    const bool ok = current_token.kind == tok_end_of_source && diag_trial_errors == before;
    while (current_token.kind != tok_end_of_source) next_token();
    next_token();
    --diag_trial_depth;
    diag_trial_errors = before;
    release_token_cache(cache);
    return ok ? r : nullptr;
  }
  // An integer constant: its type and value ("-1" of a signed type as a
  // negative literal).
  decltype_operand_node* literal(const il_constant* c) {
    decltype_operand_node* n = node("L");
    n->type = c->type;
    n->value = c->integer_value.bits;
    if (is_signed_integer_type(c->type) && static_cast<std::int64_t>(n->value) < 0) {
      n->negative = true;
      n->value = 0 - n->value;
    }
    return n;
  }
  // A floating constant: its type and the bits the target holds (a float's
  // four bytes, a double's eight).
  decltype_operand_node* floating_literal(const il_constant* c) {
    const il_type* type = skip_typerefs(c->type);
    if (!type || type->kind != tk_float || type->size > 8) return fail();
    decltype_operand_node* n = node("L");
    n->type = c->type;
    n->floating = true;
    const double v = c->float_value.value;
    if (type->size == 4) {
      const float f = static_cast<float>(v);
      std::uint32_t bits;
      std::memcpy(&bits, &f, sizeof bits);
      n->value = bits;
    } else {
      std::memcpy(&n->value, &v, sizeof n->value);
    }
    return n;
  }
  decltype_operand_node* primary() {
    const cached_token* t = at < tokens.size() ? tokens[at] : nullptr;
    if (!t) return fail();
    if (t->kind == tok_colon_colon && kind(1) == tok_identifier && kind(2) != tok_colon_colon &&
        tokens[at + 1]->payload_kind == cp_locator) {
      // "::f": g++ spells it as "f" written alone, so it is read so when
      // that finds the same declaration.
      name_locator global = locator_of(tokens[at + 1]);
      name_locator plain = global;
      const fe_symbol* g = lookup_in_global_namespace(&global, 0);
      if (!g || g != lookup_identifier(&plain, 0)) return fail();
      t = tokens[++at];
    }
    if (t->kind == tok_lbrace) {
      // A braced list argument.
      decltype_operand_node* n = node("il");
      if (!arguments(n, tok_rbrace)) return fail();
      return n;
    }
    if (t->kind == tok_this) {
      ++at;
      return node("fpT");
    }
    if (t->kind == tok_lparen) {
      if (decltype_operand_node* cast = c_style_cast()) return cast;
      ++at;
      decltype_operand_node* e = expression(1);
      if (!e || kind() != tok_rparen) return fail();
      ++at;
      return e;
    }
    const char* named_cast = t->kind == tok_static_cast        ? "sc"
                             : t->kind == tok_const_cast       ? "cc"
                             : t->kind == tok_reinterpret_cast ? "rc"
                             : t->kind == tok_dynamic_cast     ? "dc"
                                                               : nullptr;
    if (named_cast && kind(1) == tok_less) {
      // static_cast<type>(operand) and its kin.
      std::size_t end = list_end(at + 1);
      il_type* type = end ? type_of(at + 2, end - 1, tokens[end - 1]->kind == tok_shift_right) : nullptr;
      if (!type) return fail();
      at = end;
      if (kind() != tok_lparen) return fail();
      ++at;
      decltype_operand_node* e = expression(1);
      if (!e || kind() != tok_rparen) return fail();
      ++at;
      decltype_operand_node* n = node(named_cast);
      n->type = type;
      n->operands.push_back(e);
      return n;
    }
    if (t->kind == tok_nullptr) {
      ++at;
      decltype_operand_node* n = node("L");
      n->type = get_nullptr_type();
      n->value = 0;
      return n;
    }
    if (t->kind == tok_typeid && kind(1) == tok_lparen) {
      // typeid(type) "ti"; of an expression "te".
      const std::size_t close = matching_paren(at + 1);
      if (!close) return fail();
      if (il_type* type = type_of(at + 2, close)) {
        decltype_operand_node* n = node("ti");
        n->type = type;
        at = close + 1;
        return n;
      }
      return parenthesised("te");
    }
    if (t->payload_kind == cp_constant && t->kind != tok_identifier) {
      const il_constant* c = t->payload.constant;
      if (c && c->kind == ck_string && c->type && !t->suffix && !t->literal_operator) {
        // A string literal: its array type alone, "LA4_KcE".
        ++at;
        decltype_operand_node* n = node("Ls");
        n->type = c->type;
        return n;
      }
      if (c && c->kind == ck_float) {
        ++at;
        return floating_literal(c);
      }
      if (!c || c->kind != ck_integer) return fail();
      ++at;
      return literal(c);
    }
    if (t->kind == tok_operator) {
      // An operator function called by its name, found for each instance.
      decltype_operand_node* n = node("N");
      if (!operator_function_id(n)) return fail();
      return n;
    }
    if (t->kind != tok_identifier || t->payload_kind != cp_locator) {
      // A simple type's functional cast (int(), int{}), or a dependent
      // name's ("typename S<sizeof(T)>::type()").
      std::size_t first = at;
      if (t->kind == tok_typename) {
        if (!qualified_type_end()) return fail();
      } else {
        while (at < tokens.size() && kind() != tok_lparen && kind() != tok_lbrace && at - first < 4) ++at;
      }
      il_type* type = at > first ? type_of(first, at) : nullptr;
      if (!type) return fail();
      return construction(type);
    }
    if (kind(1) == tok_colon_colon && named_param(t, *params) < 0) {
      std::vector<std::size_t> separators;
      const std::size_t end = qualified_name_end(&separators);
      if (!end) return fail();
      // std::name: spelled as the name alone, found as the name alone.
      if (separators.size() != 1 || std::strcmp(t->payload.locator.identifier->name, "std") != 0)
        return qualified_name(end, separators);
      at += 2;
      t = at < tokens.size() ? tokens[at] : nullptr;
      if (!t || t->kind != tok_identifier || t->payload_kind != cp_locator) return fail();
    }
    int i = named_param(t, *params);
    if (i >= 0) {
      const template_param_info& p = (*params)[i];
      ++at;
      if (p.kind == tpk_type) {
        if (kind() == tok_colon_colon) return scope_member(p.type);
        if (kind() != tok_lparen && kind() != tok_lbrace) return fail();
        return construction(p.type);
      }
      decltype_operand_node* n = node("P");
      n->param = i;
      return n;
    }
    for (const deferred_decltype::function_param& f : *function_params) {
      if (f.name != t->payload.locator.identifier) continue;
      // A parameter of the function: by its position.
      decltype_operand_node* n = node("fp");
      n->param = f.index;
      n->level = f.level;
      ++at;
      return n;
    }
    name_locator locator = locator_of(t);
    fe_symbol* s = lookup_identifier(&locator, 0);
    if (!s && kind(1) == tok_lparen) {
      // A callee no declaration names yet: argument-dependent lookup finds
      // it for each instance; spelled as the name alone.
      decltype_operand_node* n = node("N");
      n->name = t->payload.locator.identifier->name;
      ++at;
      return n;
    }
    if (!s) return fail();
    if (s->kind == sk_variable || s->kind == sk_static_data_member || s->kind == sk_extern_variable ||
        ((s->kind == sk_routine || s->kind == sk_extern_routine) && kind(1) != tok_lparen && kind(1) != tok_less)) {
      // A variable, or a function not called: the entity's name.
      decltype_operand_node* n = named_entity(s);
      if (!n) return fail();
      ++at;
      return n;
    }
    switch (s->kind) {
      case sk_type: case sk_class_or_struct: case sk_union: case sk_enum: case sk_class_template: {
        std::size_t first = at;
        ++at;
        if (kind() == tok_less) {
          std::size_t end = list_end(at);
          if (!end) return fail();
          at = end;
        }
        il_type* type = type_of(first, at);
        if (!type) return fail();
        if (kind() == tok_colon_colon) return scope_member(type);
        return construction(type);
      }
      case sk_routine: case sk_extern_routine: case sk_function_template: case sk_overloaded_function: {
        auto* first = s->kind == sk_overloaded_function ? static_cast<fe_symbol*>(s->data) : nullptr;
        if (first && first->kind == sk_member_function && kind(1) == tok_lparen) {
          // Overloaded member functions of the class called from its
          // member template: "(*this).name", the overload left to each
          // instance (one picked now is not covered).
          const il_routine* r = symbol_routine(first);
          const il_type* cls = r ? member_function_class(r) : nullptr;
          if (!cls || type_depends(cls) || is_static_member_function(r)) return fail();
          ++at;
          decltype_operand_node* n = member_of_this(t, nullptr);
          member_overloads.push_back(n);
          return n;
        }
        decltype_operand_node* n = node("N");
        n->name = t->payload.locator.identifier->name;
        ++at;
        if (kind() == tok_less && !template_args(n)) return fail();
        callees.push_back({n, s});
        return n;
      }
      case sk_member_function: {
        // A call of an enclosing class's one static member function (from
        // a member template or a friend): its external name, as g++
        // spells it ("clL_ZN1A1kEiEfp_E").
        const il_routine* r = symbol_routine(s);
        if (kind(1) == tok_lparen && r && !is_static_member_function(r)) {
          // The class's one member function called from its member
          // template: through "this", "(*this).g", the callee the
          // function's external name while the class depends on no
          // parameter ("cldtdefpTL_ZNKS_1gEiEfp_E").
          const il_type* cls = member_function_class(r);
          if (!cls || type_depends(cls)) return fail();
          ++at;
          return member_of_this(t, r);
        }
        if (kind(1) != tok_lparen || !r || !is_static_member_function(r)) return fail();
        decltype_operand_node* n = node("N");
        n->name = t->payload.locator.identifier->name;
        n->resolved = r;
        ++at;
        return n;
      }
      case sk_field:
        // A member of the class whose member template this is: through
        // "this", as "(*this).name".
        ++at;
        return member_of_this(t, nullptr);
      case sk_constant: {
        // An enclosing class template instance's non-type parameter (its
        // argument bound here) or an enumerator: spelled as its value.
        const auto* c = static_cast<const il_constant*>(s->data);
        const bool function = c && c->kind == ck_address && c->address.base_kind == abk_routine && !c->address.offset;
        if (function && kind(1) == tok_lparen && !is_reference_type(c->type)) {
          // A function pointer called: the function's name alone, its
          // external name when the call depends on no template parameter
          // (as g++ spells them). A reference to a function is called
          // through its address ("ad" and the entity) like any other use.
          ++at;
          decltype_operand_node* n = node("N");
          n->name = static_cast<const il_routine*>(c->address.base)->header.name;
          pointer_callees.push_back({n, static_cast<const il_routine*>(c->address.base)});
          return n;
        }
        // One that designates an object, a function or a member ("&g",
        // "&f", "&S::a").
        if (c && ((c->kind == ck_address && (c->address.base_kind == abk_variable || function)) ||
                  c->kind == ck_ptr_to_member)) {
          ++at;
          decltype_operand_node* n = node("E");
          n->entity = c;
          return n;
        }
        if (!c || c->kind != ck_integer) return fail();
        ++at;
        return literal(c);
      }
      default: return fail();
    }
  }
  // "(*this).name" for the member named by the token (resolved: the
  // member function it calls, spelled by its external name).
  decltype_operand_node* member_of_this(const cached_token* name, const il_routine* resolved) {
    decltype_operand_node* self = node("de");
    self->operands.push_back(node("fpT"));
    decltype_operand_node* n = node("dt");
    n->operands.push_back(self);
    n->name = name->payload.locator.identifier->name;
    n->resolved = resolved;
    return n;
  }
  decltype_operand_node* postfix() {
    const std::size_t start = at;
    decltype_operand_node* e = primary();
    while (e) {
      token_kind k = kind();
      if (k == tok_lparen) {
        decltype_operand_node* call = node("cl");
        // "(&f)(t)" calls f: g++ names the function alone.
        if (std::strcmp(e->code, "ad") == 0 && std::strcmp(e->operands[0]->code, "V") == 0 &&
            e->operands[0]->resolved && !member_function_class(e->operands[0]->resolved))
          e = e->operands[0];
        call->operands.push_back(e);
        if (!arguments(call, tok_rparen)) return fail();
        resolve_call(call, start);
        e = call;
      } else if (k == tok_dot || k == tok_arrow) {
        const std::size_t object_end = at++;
        decltype_operand_node* n = node(k == tok_dot ? "dt" : "pt");
        n->operands.push_back(e);
        const bool dependent = type_dependent(e);
        const cached_token* name = at < tokens.size() ? tokens[at] : nullptr;
        if (!member_name(n, dependent)) return fail();
        // An operator function of an object over no parameter is named by
        // the function it resolves to: not covered.
        if (!dependent && n->name && std::strncmp(n->name, "operator", 8) == 0) return fail();
        if (!dependent && n->name && tokens[at - 1] == name) resolve_member_callee(n, start, object_end, name);
        e = n;
      } else if (k == tok_plus_plus || k == tok_minus_minus) {
        // Postfix: the operator's plain code (prefix ones end in "_").
        ++at;
        decltype_operand_node* n = node(k == tok_plus_plus ? "pp" : "mm");
        n->operands.push_back(e);
        e = overloaded_operator(n, start);
      } else if (k == tok_lbracket) {
        ++at;
        decltype_operand_node* n = node("ix");
        n->operands.push_back(e);
        decltype_operand_node* i = expression(1);
        if (!i || kind() != tok_rbracket) return fail();
        ++at;
        n->operands.push_back(i);
        e = overloaded_operator(n, start);
      } else {
        break;
      }
    }
    return e;
  }
  decltype_operand_node* unary() {
    const std::size_t start = at;
    const char* code = nullptr;
    switch (kind()) {
      case tok_extension:
        // "__extension__ x" names what x does: g++ writes x alone.
        ++at;
        return unary();
      case tok_minus: code = "ng"; break;
      case tok_plus: code = "ps"; break;
      case tok_exclaim: code = "nt"; break;
      case tok_tilde: code = "co"; break;
      case tok_star: code = "de"; break;
      case tok_amp: code = "ad"; break;
      case tok_plus_plus: code = "pp_"; break;
      case tok_minus_minus: code = "mm_"; break;
      case tok_colon_colon:
        // "::new", "::delete".
        if (kind(1) != tok_new && kind(1) != tok_delete) return postfix();
        code = "gs";
        break;
      case tok_new: return new_expression();
      case tok_noexcept: {
        // noexcept(expression): "nx" and the operand.
        if (kind(1) != tok_lparen) return fail();
        return parenthesised("nx");
      }
      case tok_delete: {
        ++at;
        const bool array = kind() == tok_lbracket && kind(1) == tok_rbracket;
        if (array) at += 2;
        decltype_operand_node* e = unary();
        if (!e) return fail();
        decltype_operand_node* n = node(array ? "da" : "dl");
        n->operands.push_back(e);
        return n;
      }
      case tok_throw: {
        // "throw" alone rethrows.
        ++at;
        const token_kind k = kind();
        if (k == tok_end_of_source || k == tok_rparen || k == tok_comma || k == tok_colon || k == tok_rbracket ||
            k == tok_rbrace)
          return node("tr");
        decltype_operand_node* e = expression(2);
        if (!e) return fail();
        decltype_operand_node* n = node("tw");
        n->operands.push_back(e);
        return n;
      }
      case tok_alignof: case tok_ALIGNOF: {
        // alignof(type) "at"; of an expression "az". "__alignof__" is
        // spelled as a vendor's operator over its operand.
        const bool vendor = kind() == tok_ALIGNOF;
        ++at;
        if (kind() == tok_lparen)
          if (const std::size_t close = matching_paren(at))
            if (il_type* type = type_of(at + 1, close)) {
              decltype_operand_node* n = node(vendor ? "u11__alignof__" : "at");
              n->type = type;
              at = close + 1;
              return n;
            }
        decltype_operand_node* e = unary();
        if (!e) return fail();
        decltype_operand_node* n = node(vendor ? "u11__alignof__" : "az");
        n->operands.push_back(e);
        return n;
      }
      case tok_sizeof: {
        ++at;
        if (kind() == tok_ellipsis) {
          // sizeof...(pack): the pack's element count.
          const cached_token* t = at + 2 < tokens.size() ? tokens[at + 2] : nullptr;
          if (kind(1) != tok_lparen || kind(3) != tok_rparen || !t) return fail();
          int i = named_param(t, *params);
          if (i < 0) {
            // A function parameter pack: "sZ" and the parameter.
            for (const deferred_decltype::function_param& f : *function_params) {
              if (f.name != t->payload.locator.identifier || !f.pack) continue;
              at += 4;
              decltype_operand_node* n = node("sZ");
              decltype_operand_node* p = node("fp");
              p->param = f.index;
              p->level = f.level;
              n->operands.push_back(p);
              return n;
            }
            return fail();
          }
          if (!(*params)[i].pack) return fail();
          at += 4;
          decltype_operand_node* n = node("sZ");
          n->param = i;
          n->type = (*params)[i].kind == tpk_type ? (*params)[i].type : nullptr;
          return n;
        }
        if (kind() == tok_lparen) {
          // sizeof(type) when the parenthesized tokens read as one.
          std::size_t close = at;
          int depth = 0;
          for (; close < tokens.size(); ++close) {
            if (tokens[close]->kind == tok_lparen) ++depth;
            if (tokens[close]->kind == tok_rparen && --depth == 0) break;
          }
          if (close < tokens.size()) {
            if (il_type* type = type_of(at + 1, close)) {
              decltype_operand_node* n = node("st");
              n->type = type;
              at = close + 1;
              return n;
            }
          }
        }
        decltype_operand_node* n = node("sz");
        decltype_operand_node* e = unary();
        if (!e) return fail();
        n->operands.push_back(e);
        return n;
      }
      default: return postfix();
    }
    ++at;
    decltype_operand_node* e = unary();
    if (!e) return fail();
    if (std::strcmp(code, "ng") == 0 && std::strcmp(e->code, "L") == 0 && e->floating) {
      // A negated floating literal is the negative value's bits.
      e->value ^= skip_typerefs(e->type)->size == 4 ? std::uint64_t{1} << 31 : std::uint64_t{1} << 63;
      return e;
    }
    if (std::strcmp(code, "ng") == 0 && std::strcmp(e->code, "L") == 0 && !e->negative) {
      // A negated literal is spelled as a negative literal.
      e->negative = true;
      return e;
    }
    decltype_operand_node* n = node(code);
    n->operands.push_back(e);
    return overloaded_operator(n, start);
  }
  // An operator over operands that name no parameter, tokens [from, at):
  // g++ names the operator function it calls, as a call
  // ("cldtL_Z2gsEL_ZNK1SixEiELi1EE" for "gs[1]" with S::operator[], a
  // function that is no member as the call's callee); a built-in operator
  // stays.
  decltype_operand_node* overloaded_operator(decltype_operand_node* n, std::size_t from) {
    bool plain = true;
    bool over_params = false;
    for (const decltype_operand_node* o : n->operands) {
      if (type_dependent(o)) return n;
      over_params = over_params || names_params(o);
    }
    if (over_params) {
      // A cast of a parameter to a class is an object whose operator
      // function g++ picks now: not covered ("static_cast<S&>(t)[1]").
      for (const decltype_operand_node* o : n->operands) {
        const il_type* type = is_cast_code(o->code) ? skip_typerefs(o->type) : nullptr;
        if (type && is_reference_type(type)) type = skip_typerefs(type->pointer.pointee);
        if (type && (is_class_type(type) || is_enum_type(type))) return fail();
      }
      return n;
    }
    for (const decltype_operand_node* o : n->operands) {
      static const char* const literal_forms[] = {"L", "Ls", "st", "sz", "at", "az"};
      bool literal = false;
      for (const char* c : literal_forms) literal = literal || std::strcmp(o->code, c) == 0;
      // (An enumerator's operators may be functions.)
      plain = plain && literal && !is_enum_type(skip_typerefs(o->type));
    }
    if (plain) return n;
    const il_routine* r = called_routine_of(from, at);
    if (!r || !r->header.name || std::strncmp(r->header.name, "operator", 8) != 0) return n;
    // Postfix "++" and "--" pass a hidden argument: not covered.
    if (std::strcmp(n->code, "pp") == 0 || std::strcmp(n->code, "mm") == 0) return fail();
    decltype_operand_node* call = node("cl");
    std::size_t args = 0;
    if (member_function_class(r) && !is_static_member_function(r)) {
      decltype_operand_node* callee = node("dt");
      callee->operands.push_back(n->operands[0]);
      callee->name = r->header.name;
      callee->resolved = r;
      call->operands.push_back(callee);
      args = 1;
    } else {
      decltype_operand_node* callee = node("N");
      callee->name = r->header.name;
      callee->resolved = r;
      call->operands.push_back(callee);
    }
    call->operands.insert(call->operands.end(), n->operands.begin() + static_cast<std::ptrdiff_t>(args), n->operands.end());
    return call;
  }
  // Binary operators at or above the precedence (1: the comma).
  decltype_operand_node* expression(int precedence) {
    const std::size_t start = at;
    decltype_operand_node* left = unary();
    while (left) {
      int p = 0;
      const char* code = nullptr;
      switch (kind()) {
        case tok_comma: p = 1; code = "cm"; break;
        case tok_equal: p = 2; code = "aS"; break;
        case tok_plus_equal: p = 2; code = "pL"; break;
        case tok_minus_equal: p = 2; code = "mI"; break;
        case tok_star_equal: p = 2; code = "mL"; break;
        case tok_slash_equal: p = 2; code = "dV"; break;
        case tok_percent_equal: p = 2; code = "rM"; break;
        case tok_amp_equal: p = 2; code = "aN"; break;
        case tok_bar_equal: p = 2; code = "oR"; break;
        case tok_caret_equal: p = 2; code = "eO"; break;
        case tok_shift_left_equal: p = 2; code = "lS"; break;
        case tok_shift_right_equal: p = 2; code = "rS"; break;
        case tok_question: p = 3; code = "qu"; break;
        case tok_bar_bar: p = 4; code = "oo"; break;
        case tok_amp_amp: p = 5; code = "aa"; break;
        case tok_bar: p = 6; code = "or"; break;
        case tok_caret: p = 7; code = "eo"; break;
        case tok_amp: p = 8; code = "an"; break;
        case tok_equal_equal: p = 9; code = "eq"; break;
        case tok_exclaim_equal: p = 9; code = "ne"; break;
        case tok_less: p = 10; code = "lt"; break;
        case tok_greater: p = 10; code = "gt"; break;
        case tok_less_equal: p = 10; code = "le"; break;
        case tok_greater_equal: p = 10; code = "ge"; break;
        case tok_shift_left: p = 11; code = "ls"; break;
        case tok_shift_right: p = 11; code = "rs"; break;
        case tok_plus: p = 12; code = "pl"; break;
        case tok_minus: p = 12; code = "mi"; break;
        case tok_star: p = 13; code = "ml"; break;
        case tok_slash: p = 13; code = "dv"; break;
        case tok_percent: p = 13; code = "rm"; break;
        case tok_dot_star: p = 14; code = "ds"; break;
        case tok_arrow_star: p = 14; code = "pm"; break;
        default: break;
      }
      if (!code || p < precedence) break;
      ++at;
      decltype_operand_node* n = node(code);
      n->operands.push_back(left);
      if (p == 3) {
        // "c ?: d" reuses the condition's value as the middle operand: the
        // reused value is written as the literal 0.
        decltype_operand_node* middle = nullptr;
        if (kind() == tok_colon) {
          middle = node("L");
          middle->type = get_integer_type(ik_int);
          middle->value = 0;
        } else {
          middle = expression(1);
        }
        if (!middle || kind() != tok_colon) return fail();
        ++at;
        n->operands.push_back(middle);
        decltype_operand_node* last = expression(2);
        if (!last) return fail();
        n->operands.push_back(last);
      } else {
        // Assignments group to the right.
        decltype_operand_node* right = expression(p == 2 ? p : p + 1);
        if (!right) return fail();
        n->operands.push_back(right);
        n = overloaded_operator(n, start);
        if (!n) return nullptr;
      }
      left = n;
    }
    return left;
  }
};

void read_tree(deferred_decltype* d) {
  tree_reader r;
  for (const cached_token* t = d->tokens->first; t && t->kind != tok_end_of_source; t = t->next) r.tokens.push_back(t);
  r.params = &d->params;
  r.function_params = &d->function_params;
  r.member_class = d->member_class;
  r.nodes = &d->nodes;
  // ("__extension__ x" is no id-expression: "DT"; nor is the whole in
  // parentheses, "(t.m)", where "(t + t).m" is a member access.)
  bool whole_parenthesized = false;
  if (r.kind() == tok_lparen) {
    int depth = 0;
    std::size_t close = 0;
    for (std::size_t i = 0; i < r.tokens.size() && !close; ++i) {
      const token_kind k = r.tokens[i]->kind;
      if (k == tok_lparen || k == tok_lbracket || k == tok_lbrace) ++depth;
      if ((k == tok_rparen || k == tok_rbracket || k == tok_rbrace) && --depth == 0) close = i;
    }
    whole_parenthesized = close + 1 == r.tokens.size();
  }
  d->member_form = !whole_parenthesized && r.kind() != tok_extension;
  decltype_operand_node* tree = r.expression(1);
  d->tree = !r.failed && tree && r.at == r.tokens.size() ? tree : nullptr;
  d->value_only = d->tree && r.value_only(d->tree);
  // "Dt" is for an unparenthesized id-expression (a function or template
  // parameter, a qualified member name) or member access; "DT" for the rest.
  static const char* const id_forms[] = {"dt", "pt", "fp", "P", "sr"};
  if (d->tree) {
    bool id_form = false;
    for (const char* code : id_forms) id_form = id_form || std::strcmp(d->tree->code, code) == 0;
    d->member_form = d->member_form && id_form;
  }
}
}  // namespace

namespace {

bool value_names_param(const il_constant* v, int position);

// Whether an argument a composed record keeps names the (other template's)
// parameter at the position (any: -1).
bool argument_names_param(const template_param_info& p, const void* v, int position) {
  if (!v) return false;
  if (p.kind == tpk_type) {
    const auto* t = static_cast<const il_type*>(v);
    return position < 0 ? type_uses_template_params(t) || dependent_name_of(t) || is_deferred_decltype(t)
                        : type_uses_template_param(t, position);
  }
  return value_names_param(static_cast<const il_constant*>(v), position);
}

// Whether the record's operand names the parameter at the position (any:
// -1); of a composed record, the other template's parameter.
// Whether the operand's own tokens name its parameter at the position
// (a composed record's too: record_names_param asks of its arguments).
bool tokens_name_param(const deferred_decltype* d, int position) {
  for (const cached_token* t = d->tokens->first; t; t = t->next)
    if (named_param(t, d->params) == position) return true;
  return false;
}

// Whether the tokens name the pack only to count it ("sizeof...(T)"): its
// elements' own dependence does not reach the value then.
bool tokens_only_count_pack(const deferred_decltype* d, int position) {
  const cached_token* before[3] = {nullptr, nullptr, nullptr};  // the three tokens before t
  for (const cached_token* t = d->tokens->first; t; t = t->next) {
    if (named_param(t, d->params) == position &&
        !(before[0] && before[0]->kind == tok_lparen && before[1] && before[1]->kind == tok_ellipsis &&
          before[2] && before[2]->kind == tok_sizeof))
      return false;
    before[2] = before[1];
    before[1] = before[0];
    before[0] = t;
  }
  return true;
}

bool record_names_param(const deferred_decltype* d, int position) {
  if (d->kept_as_written && position < 0) return true;
  // "decltype(t)" with "T t": the parameter's type names it.
  if (!d->prebound)
    for (const auto& f : d->function_params)
      if (position < 0 ? type_uses_template_params(f.type) : type_uses_template_param(f.type, position)) return true;
  for (const cached_token* t = d->tokens->first; t; t = t->next) {
    int i = named_param(t, d->params);
    if (i < 0) continue;
    if (!d->prebound) {
      if (position < 0 || i == position) return true;
      continue;
    }
    const template_param_info& p = d->params[i];
    if (p.pack) {
      for (const void* e : d->pre_packs[i])
        if (argument_names_param(p, e, position)) return true;
    } else if (argument_names_param(p, d->pre[i], position)) {
      return true;
    }
  }
  return false;
}

// A composed record's pack element that expands a pack of the bindings
// ("alias<U...>" in a template over "class... U"): one element per element
// of it, added to out. False for any other element.
bool expand_pack_element(il_type* element, const template_bindings* b, std::vector<void*>* out) {
  if (!element || !b->packs || !type_names_template_pack(element)) return false;
  std::vector<il_type*> types;
  if (!substitute_pack_elements(element, b, &types)) return false;
  out->insert(out->end(), types.begin(), types.end());
  return true;
}

// The same for a pack of values ("alias<M...>" in a template over
// "int... M"): the bound pack's values.
bool expand_value_pack_element(il_constant* element, const template_bindings* b, std::vector<void*>* out) {
  if (!b->packs || !constant_is_template_pack(element)) return false;
  const int i = element->template_param.value16 - 1;
  if (i < 0 || i >= b->header->count || !b->packs[i].bound) return false;
  out->insert(out->end(), b->packs[i].elements.begin(), b->packs[i].elements.end());
  return true;
}

// The same for a pack of templates ("C..." in a template over
// "template <class> class... C"): the bound pack's templates.
bool expand_template_pack_element(void* element, const template_bindings* b, std::vector<void*>* out) {
  const int i = template_param_of(element);
  if (!b->packs || i < 0 || i >= b->header->count || !b->header->params[i].pack || !b->packs[i].bound) return false;
  out->insert(out->end(), b->packs[i].elements.begin(), b->packs[i].elements.end());
  return true;
}

// Whether a pack's element of the given kind (tpk_) is an expansion of
// another template's pack ("U...").
bool element_expands_pack(std::uint8_t kind, void* e) {
  if (kind == tpk_template) return template_param_of(e) >= 0;
  return kind == tpk_type ? type_names_template_pack(static_cast<il_type*>(e))
                          : constant_is_template_pack(static_cast<il_constant*>(e));
}

// Any of the three for an element of a pack of the given kind (tpk_).
bool expand_any_pack_element(std::uint8_t kind, void* element, const template_bindings* b, std::vector<void*>* out) {
  if (kind == tpk_template) return expand_template_pack_element(element, b, out);
  return kind == tpk_type ? expand_pack_element(static_cast<il_type*>(element), b, out)
                          : expand_value_pack_element(static_cast<il_constant*>(element), b, out);
}

// A non-type argument with the bound parameters' arguments put in.
il_constant* substitute_value(il_constant* v, const template_bindings* b);

// A composed record's argument of the given kind (tpk_) with the bindings'
// arguments put in: a type substituted, a value's parameters replaced, a
// template template parameter by the template given for it. Null when
// the bindings make none.
void* substitute_record_argument(std::uint8_t kind, void* v, const template_bindings* b) {
  if (!v) return nullptr;
  if (kind == tpk_type) return substitute_bound_params(static_cast<il_type*>(v), b);
  if (kind != tpk_template) return substitute_value(static_cast<il_constant*>(v), b);
  const int i = template_param_of(v);
  if (i < 0) return v;
  return i < b->header->count && b->templates ? b->templates[i] : nullptr;
}

// The bindings' argument for the parameter at i of the given kind (tpk_).
void* bound_argument(std::uint8_t kind, const template_bindings* b, int i) {
  if (kind == tpk_type) return b->types[i];
  if (kind == tpk_template) return b->templates ? b->templates[i] : nullptr;
  return b->values[i];
}

// A record of the operand's tokens, its names looked up where it is read
// now (the template's declaration) with those declared up to horizon seen.
deferred_decltype* make_record_seeing(token_cache* cache, std::vector<template_param_info> params,
                                      const source_position& horizon,
                                      std::vector<deferred_decltype::function_param> function_params = {}) {
  auto* d = new deferred_decltype{};
  records.push_back(d);
  d->tokens = cache;
  d->params = std::move(params);
  d->function_params = std::move(function_params);
  declaration_context(&d->home_namespace, &d->member_class);
  d->horizon = horizon;
  read_tree(d);
  return d;
}

deferred_decltype* make_record(token_cache* cache, std::vector<template_param_info> params, const template_header* h,
                               std::vector<deferred_decltype::function_param> function_params = {}) {
  // The template itself is declared after its declarator: names up to
  // its header are seen.
  return make_record_seeing(cache, std::move(params), h->position, std::move(function_params));
}

// The member's name when the operand is a class's member (trait<...>::value,
// no template arguments of its own), *scope the class; else null.
const char* scope_member_form(const deferred_decltype* d, il_type** scope) {
  if (d->prebound) {
    *scope = d->member_scope;
    return d->member_name;
  }
  const decltype_operand_node* t = d->tree;
  if (!t || std::strcmp(t->code, "sr") != 0 || !t->name_args.empty() || !t->type) return nullptr;
  *scope = t->type;
  return t->name;
}

// trial: no message (a candidate's operand); else messages as anywhere.
template <class Read>
bool read_for_bindings(const deferred_decltype* d, const template_bindings* b, const source_position& at,
                       bool* dependent, bool* failed, Read read, bool trial = true);

// Whether an argument of the given kind (tpk_) names another template's
// parameters.
bool argument_depends(std::uint8_t kind, void* v) {
  return kind == tpk_type       ? type_depends(static_cast<il_type*>(v))
         : kind == tpk_template ? template_param_of(v) >= 0
                                : static_cast<il_constant*>(v)->kind == ck_template_param;
}

// sizeof...(pack) with the pack's elements put in (c the node's copy): "sZ"
// of the other template's pack when that pack is the whole argument
// ("U..."); else "sP" over the elements, types only ("int, U...").
decltype_operand_node* composed_pack_count(const decltype_operand_node* n, const template_bindings* b,
                                           decltype_operand_node* c) {
  if (!b->packs || n->param < 0 || n->param >= b->header->count || !b->packs[n->param].bound) return nullptr;
  const std::vector<void*>& elements = b->packs[n->param].elements;
  const std::uint8_t kind = b->header->params[n->param].kind;
  const bool types = kind == tpk_type;
  std::vector<bool> expands;
  for (void* e : elements) expands.push_back(element_expands_pack(kind, e));
  // A count known here is folded into the value by g++ (converted to the
  // parameter's type, which the tree does not know). A value that only
  // counts the pack was read as a value before; one that also names its
  // elements is not covered.
  if (std::find(expands.begin(), expands.end(), true) == expands.end()) return nullptr;
  if (elements.size() == 1) {
    const int whole = types                ? template_param_position(static_cast<il_type*>(elements[0]))
                      : kind == tpk_template ? template_param_of(elements[0])
                                             : static_cast<il_constant*>(elements[0])->template_param.value16 - 1;
    if (whole >= 0) {
      c->param = whole;
      c->type = nullptr;
      return c;
    }
  }
  if (!types) return nullptr;
  c->code = "sP";
  c->type = nullptr;
  for (void* e : elements) c->name_args.push_back(static_cast<il_type*>(e));
  c->expansions = expands;
  return c;
}

const deferred_decltype* bound_record_of(const il_constant* c);

// A tree with the bindings' arguments put in (over another template's
// parameters); null for a form it does not cover (a value that is no
// integer or parameter, a pack of values partly expanded).
decltype_operand_node* composed_tree(const decltype_operand_node* n, const template_bindings* b,
                                     std::vector<std::unique_ptr<decltype_operand_node>>* nodes) {
  check_nesting_depth("expression");
  nodes->push_back(std::make_unique<decltype_operand_node>(*n));
  decltype_operand_node* c = nodes->back().get();
  const std::string code = n->code;
  if (code == "sZ") return composed_pack_count(n, b, c);
  if (code == "P") {
    const il_constant* v = n->param >= 0 && n->param < b->header->count ? b->values[n->param] : nullptr;
    if (!v) return nullptr;
    if (v->kind == ck_integer) {
      c->code = "L";
      c->type = v->type;
      c->value = v->integer_value.bits;
      c->negative = false;
      if (is_signed_integer_type(v->type) && static_cast<std::int64_t>(c->value) < 0) {
        c->negative = true;
        c->value = 0 - c->value;
      }
      return c;
    }
    // An object's address or a pointer to a member ("&g", "&S::a").
    if ((v->kind == ck_address && v->address.base_kind == abk_variable) || v->kind == ck_ptr_to_member) {
      c->code = "E";
      c->entity = v;
      return c;
    }
    // The other template's own parameter.
    if (v->kind == ck_template_param && v->template_param.form == 0 && v->template_param.word16 == 1 &&
        v->template_param.value16 >= 1) {
      c->param = v->template_param.value16 - 1;
      return c;
    }
    // A value computed from that one's parameters (a default over them):
    // its own expression.
    if (const deferred_decltype* inner = bound_record_of(v)) return inner->tree;
    return nullptr;
  }
  if (n->type && !(c->type = substitute_bound_params(n->type, b))) return nullptr;
  // An expansion over the bound packs would be their elements: not covered.
  if (std::strcmp(c->code, "sP") != 0 && std::find(c->expansions.begin(), c->expansions.end(), true) != c->expansions.end())
    return nullptr;
  for (il_type*& a : c->name_args)
    if (a && !(a = substitute_bound_params(a, b))) return nullptr;
  for (decltype_operand_node*& v : c->value_args)
    if (v && !(v = composed_tree(v, b, nodes))) return nullptr;
  for (decltype_operand_node*& o : c->operands)
    if (!(o = composed_tree(o, b, nodes))) return nullptr;
  return c;
}

// The record read for arguments over another template's parameters: the
// same operand, those arguments kept for that template's own.
deferred_decltype* composed_record(const deferred_decltype* d, const template_bindings* b) {
  const int count = static_cast<int>(d->params.size());
  auto* c = new deferred_decltype{};
  records.push_back(c);
  c->tokens = copy_template_tokens(d->tokens);
  c->params = d->params;
  c->home_namespace = d->home_namespace;
  c->member_class = d->member_class;
  c->horizon = d->horizon;
  c->tree = nullptr;  // its arguments are no longer the parameters the tree names
  c->member_form = d->member_form;
  c->template_argument = d->template_argument;
  c->function_params = d->function_params;
  c->prebound = true;
  c->pre.assign(static_cast<std::size_t>(count), nullptr);
  c->pre_packs.assign(static_cast<std::size_t>(count), {});
  for (int i = 0; i < count; ++i) {
    const std::uint8_t kind = d->params[i].kind;
    // Composed again: its own arguments with these put in.
    if (d->params[i].pack) {
      if (d->prebound) {
        for (void* e : d->pre_packs[i])
          if (!expand_any_pack_element(kind, e, b, &c->pre_packs[i]))
            c->pre_packs[i].push_back(substitute_record_argument(kind, e, b));
      } else if (b->packs && b->packs[i].bound) {
        c->pre_packs[i] = b->packs[i].elements;
      }
      continue;
    }
    c->pre[i] = d->prebound ? substitute_record_argument(kind, d->pre[i], b) : bound_argument(kind, b, i);
  }
  // The other template's parameters in the same places (an alias used as
  // alias<T>): the operand spells the same, and its tree serves.
  bool same_places = !d->prebound && d->tree;
  for (int i = 0; i < count && same_places; ++i) {
    const template_param_info& p = d->params[i];
    same_places = !p.pack && p.kind == tpk_type && c->pre[i] &&
                  template_param_position(static_cast<const il_type*>(c->pre[i])) == i;
  }
  if (same_places) c->tree = d->tree;
  il_type* scope = nullptr;
  if (const char* name = scope_member_form(d, &scope)) {
    c->member_scope = substitute_bound_params(scope, b);
    if (c->member_scope) c->member_name = name;
  }
  // Its mangled name spells the operand with the arguments put in.
  if (!c->tree && d->tree) c->tree = composed_tree(d->tree, b, &c->nodes);
  return c;
}

// il_constant::template_param of a deferred array bound.
constexpr std::uint8_t deferred_bound_form = 12;
constexpr std::uintptr_t deferred_bound_mark = template_record_bound_mark;

// A constant that stands for the record (a deferred bound, argument or
// default): the form and mark tell which.
il_constant* record_constant(deferred_decltype* d, il_type* type, std::uint8_t form, std::uintptr_t mark) {
  il_constant* c = alloc_constant_in_file_scope(ck_error);
  set_constant_kind(ck_template_param, c);
  c->type = type;
  c->template_param.form = form;
  c->template_param.word = mark;
  c->template_param.operand = d;
  return c;
}

const deferred_decltype* bound_record_of(const il_constant* c) {
  if (!c || c->kind != ck_template_param || c->template_param.form != deferred_bound_form ||
      c->template_param.word != deferred_bound_mark)
    return nullptr;
  return static_cast<const deferred_decltype*>(c->template_param.operand);
}

// The parameters of the function being declared that the operand names,
// each once; *dependent set when one's type depends on the template's
// parameters.
std::vector<deferred_decltype::function_param> named_function_params(const token_cache* cache, bool* dependent) {
  std::vector<deferred_decltype::function_param> function_params;
  for (const cached_token* t = cache->first; t; t = t->next) {
    fe_symbol* p = function_parameter_named(t);
    if (!p) {
      if (names_function_parameter(t))
        subsystem_not_available("decltype over a function template's function parameters");
      continue;
    }
    auto* record = static_cast<param_record*>(p->data);
    if (!record || !record->declared_type) continue;
    const bool pack = (record->flags & prf_pack) != 0;
    // A pack inside a parameter that is no pack ("tuple<A...> t"): its
    // type is substituted whole, as any other.
    if (!pack && type_has_pack_expansion(record->declared_type) && !type_names_pending_pack(record->declared_type))
      subsystem_not_available("decltype over a function template's function parameter packs");
    bool seen = false;
    for (const auto& f : function_params) seen = seen || f.name == p->identifier;
    if (seen) continue;
    function_params.push_back({p->identifier, record->declared_type, record->ordinal, p->position,
                               parameter_list_level(p->binding_depth), pack});
    if (pack || type_depends(record->declared_type)) *dependent = true;
  }
  return function_params;
}

}  // namespace

il_constant* scan_array_bound_of_template() {
  const template_header* h = pending_template_header();
  token_cache* cache = capture_operand(tok_rbracket, false);
  std::vector<template_param_info> params(h->params, h->params + h->count);
  bool dependent = false;
  int count = 0;
  for (const cached_token* t = cache->first; t; t = t->next, ++count) {
    int i = named_param(t, params);
    if (i < 0) continue;
    dependent = true;
  }
  // A parameter by itself is bound by deduction as it is.
  if (dependent && count == 1) {
    read_as_written(cache);  // the "]" follows
    return nullptr;
  }
  // A bound over the function's own parameters ("sizeof(x)") is read for
  // each instance as one over the template's parameters is.
  std::vector<deferred_decltype::function_param> function_params = named_function_params(cache, &dependent);
  if (!dependent) {
    read_as_written(cache);
    return nullptr;
  }
  append_end_token_to_cache(cache);
  deferred_decltype* d = make_record(cache, std::move(params), h, std::move(function_params));
  return record_constant(d, get_integer_type(TARG_SIZE_T_INT_KIND), deferred_bound_form, deferred_bound_mark);
}

namespace {

// Whether the name that ends the tokens (an identifier, qualified by
// namespaces and classes it names: "d::is_seq", "::std::tuple") is a
// template, so that a "<" after it opens its argument list. A qualifier
// that depends on parameters leaves it unknown (false).
bool names_template(const std::vector<const cached_token*>& toks) {
  auto identifier_at = [&](std::size_t i) {
    return toks[i]->kind == tok_identifier && toks[i]->payload_kind == cp_locator;
  };
  if (toks.empty() || !identifier_at(toks.size() - 1)) return false;
  // The qualified name's first identifier.
  std::size_t first = toks.size() - 1;
  while (first >= 2 && toks[first - 1]->kind == tok_colon_colon && identifier_at(first - 2)) first -= 2;
  const bool global = first >= 1 && toks[first - 1]->kind == tok_colon_colon;
  fe_symbol* s = nullptr;
  if (global) {
    s = lookup_name_text(toks[first]->payload.locator.identifier->name, nullptr, false, 0);
  } else {
    name_locator locator = locator_of(toks[first]);
    s = lookup_identifier(&locator, 0);
  }
  for (std::size_t i = first + 2; s && i < toks.size(); i += 2) {
    fe_symbol* q = symbol_target(s);
    const char* text = toks[i]->payload.locator.identifier->name;
    if (q->kind == sk_namespace) {
      s = lookup_name_text(text, skip_namespace_aliases(static_cast<il_namespace*>(q->data)), false, 0);
      continue;
    }
    il_type* cls = q->kind == sk_class_or_struct || q->kind == sk_type ? skip_typerefs(type_of_type_symbol(q)) : nullptr;
    if (!cls || !is_class_type(cls) || is_incomplete_type(cls) || is_template_dependent_class(cls)) return false;
    s = lookup_name_text(text, cls, true, 0);
  }
  // A base's injected name ("base<T>" in a class derived from base<int>)
  // takes arguments too.
  return s && (s->kind == sk_class_template || s->kind == sk_function_template || is_template_symbol(s));
}

// A template argument's tokens, up to the "," or ">" that ends it (left
// current); *sure false when a "<" in it may be a comparison. For a
// parameter's default (default_argument): up to the "," or ")" that ends
// it, a comma inside a template's argument list being the list's.
token_cache* capture_template_argument(bool* sure, bool default_argument = false) {
  token_cache* cache = alloc_token_cache();
  init_token_cache(cache, true);
  *sure = true;
  int depth = 0;   // (, [, {
  int angles = 0;  // template argument lists opened inside
  std::vector<const cached_token*> toks;
  while (current_token.kind != tok_end_of_source) {
    const cached_token* last = toks.empty() ? nullptr : toks.back();
    const cached_token* before_last = toks.size() < 2 ? nullptr : toks[toks.size() - 2];
    token_kind k = current_token.kind;
    const bool counts_pack = k == tok_ellipsis && last && last->kind == tok_sizeof;  // sizeof...(pack)
    if (default_argument ? depth == 0 && (k == tok_rparen || (k == tok_comma && angles == 0))
                         : depth == 0 && angles == 0 &&
                               (k == tok_comma || k == tok_greater || k == tok_shift_right ||
                                (k == tok_ellipsis && !counts_pack)))
      break;
    if (k == tok_lparen || k == tok_lbracket || k == tok_lbrace) ++depth;
    if (k == tok_rparen || k == tok_rbracket || k == tok_rbrace) --depth;
    if (depth == 0 && k == tok_less) {
      // "X::template name<" names a template whatever X is; a named cast's
      // "<" opens its type.
      const bool cast = last && (last->kind == tok_static_cast || last->kind == tok_const_cast ||
                                 last->kind == tok_reinterpret_cast || last->kind == tok_dynamic_cast);
      if (cast || names_template(toks) || (before_last && before_last->kind == tok_template)) ++angles;
      else *sure = false;
    }
    if (depth == 0 && angles > 0 && k == tok_greater) --angles;
    if (depth == 0 && angles > 0 && k == tok_shift_right) {
      if (angles == 1) {
        split_shift_token();  // the second ">" ends this argument's list
        continue;
      }
      angles -= 2;
    }
    cache_current_token(cache);
    toks.push_back(cache->last);
    next_token();
  }
  return cache;
}

}  // namespace

token_cache* capture_default_argument_tokens() {
  bool sure = false;
  return capture_template_argument(&sure, true);
}

il_constant* scan_template_argument_of_template() {
  const template_header* h = pending_template_header();
  bool sure = false;
  token_cache* cache = capture_template_argument(&sure);
  std::vector<template_param_info> params(h->params, h->params + h->count);
  bool dependent = false, pack = false;
  int count = 0;
  for (const cached_token* t = cache->first; t; t = t->next, ++count) {
    int i = named_param(t, params);
    if (i < 0) continue;
    dependent = true;
    if (params[i].pack) pack = true;
  }
  // A count of the function's own parameter pack ("I<sizeof...(t)>" in a
  // trailing return type) is read for each instance, as an array bound
  // over those parameters is.
  if (!dependent && sure && current_token.kind != tok_ellipsis) {
    bool counts_pack = false;
    for (const cached_token* t = cache->first; t && t->next; t = t->next)
      counts_pack = counts_pack || (t->kind == tok_sizeof && t->next->kind == tok_ellipsis);
    bool over_pack = false;
    std::vector<deferred_decltype::function_param> function_params;
    if (counts_pack) function_params = named_function_params(cache, &over_pack);
    if (over_pack) {
      append_end_token_to_cache(cache);
      deferred_decltype* d = make_record(cache, std::move(params), h, std::move(function_params));
      d->template_argument = true;
      return record_constant(d, get_bool_type(), deferred_bound_form, deferred_bound_mark);
    }
  }
  // A parameter by itself, a pack's expansion, or tokens read doubtfully:
  // read as written.
  (void)pack;
  if (!dependent || count == 1 || !sure || current_token.kind == tok_ellipsis) {
    read_as_written(cache);
    return nullptr;
  }
  for (const cached_token* t = cache->first; t; t = t->next)
    if (names_function_parameter(t)) {
      read_as_written(cache);
      return nullptr;
    }
  append_end_token_to_cache(cache);
  deferred_decltype* d = make_record(cache, std::move(params), h);
  d->template_argument = true;
  return record_constant(d, get_bool_type(), deferred_bound_form, deferred_bound_mark);
}

bool skip_value_over_pending_params() {
  const template_header* h = pending_template_header();
  if (!h || h->count == 0) return false;
  bool sure = false;
  token_cache* cache = capture_template_argument(&sure);
  std::vector<template_param_info> params(h->params, h->params + h->count);
  bool dependent = false;
  int count = 0, parens = 0;
  for (const cached_token* t = cache->first; t; t = t->next, ++count) {
    if (named_param(t, params) >= 0) dependent = true;
    if (t->kind == tok_lparen && count == parens) ++parens;
  }
  // A parameter alone (in parentheses too: "(N)" is the parameter's
  // value), a pack's expansion, or tokens read doubtfully: read as written.
  const bool alone = count == 1 + 2 * parens && parens < count;
  if (!dependent || alone || !sure || current_token.kind == tok_ellipsis) {
    read_as_written(cache);
    return false;
  }
  release_token_cache(cache);
  return true;
}

il_constant* defer_template_param_default(const token_cache* tokens, const template_param_info* earlier, int count,
                                          il_type* type, const source_position& at) {
  template_header earlier_params{};
  earlier_params.params = const_cast<template_param_info*>(earlier);
  earlier_params.count = count;
  earlier_params.position = at;
  // Values over the earlier parameters inside it are kept as such too.
  template_header* outside = swap_pending_template_header(&earlier_params);
  deferred_decltype* d =
      make_record_seeing(copy_template_tokens(tokens), std::vector<template_param_info>(earlier, earlier + count), at);
  swap_pending_template_header(outside);
  d->template_argument = true;
  param_default_records.insert(d);
  return record_constant(d, type, deferred_bound_form, deferred_bound_mark);
}

bool is_template_param_default(const il_constant* c) {
  const deferred_decltype* d = bound_record_of(c);
  return d && param_default_records.count(d) != 0;
}

bool has_template_param_default_form(const il_constant* c) {
  return c->kind == ck_template_param && c->template_param.form == deferred_bound_form &&
         c->template_param.word == deferred_bound_mark && !c->template_param.second_operand;
}

bool remake_template_param_default(il_constant* c, const token_cache* tokens, const template_param_info* earlier,
                                   int count, const source_position& at, il_namespace* home) {
  if (!has_template_param_default_form(c)) return false;
  if (c->template_param.operand) return true;  // a default two headers share, made with the first
  const il_constant* made = defer_template_param_default(tokens, earlier, count, c->type, at);
  auto* d = static_cast<deferred_decltype*>(made->template_param.operand);
  d->home_namespace = home;
  d->member_class = nullptr;
  c->template_param.operand = d;
  return true;
}

bool is_deferred_bound(const il_constant* c) { return bound_record_of(c) != nullptr; }

bool deferred_bound_names_param(const il_constant* c, int position) {
  const deferred_decltype* d = bound_record_of(c);
  return d && record_names_param(d, position);
}

il_constant* deferred_bound_for_bindings(il_constant* c, const template_bindings* b) {
  const deferred_decltype* d = bound_record_of(c);
  if (!d) return c;
  il_constant* value = alloc_constant_in_file_scope(ck_error);
  bool dependent = false, failed = false;
  const source_position at = d->tokens->first ? d->tokens->first->position : source_position{};
  if (!read_for_bindings(d, b, at, &dependent, &failed, [&](const token_cache* tokens) {
        return read_copy(tokens, 17, [&] {
                 return d->template_argument ? scan_template_argument_constant(value, nullptr)
                                             : scan_array_size_constant(value);
               }) &&
               value->kind == ck_integer;
      }))
    return nullptr;
  if (dependent) {
    // Known with the other template's instances.
    il_constant* kept = alloc_constant_in_file_scope(ck_error);
    copy_constant(kept, c);
    kept->template_param.operand = composed_record(d, b);
    return kept;
  }
  return failed ? nullptr : value;
}

namespace {

bool value_names_param(const il_constant* v, int position) {
  if (!v) return false;
  if (is_deferred_bound(v)) return deferred_bound_names_param(v, position);
  if (v->kind == ck_template_param && v->template_param.form == 0 && v->template_param.word16 == 1 &&
      v->template_param.value16 >= 1)
    return position < 0 || v->template_param.value16 - 1 == position;
  return false;
}

il_constant* substitute_value(il_constant* v, const template_bindings* b) {
  if (!v) return nullptr;
  if (is_deferred_bound(v)) return deferred_bound_for_bindings(v, b);
  if (v->kind == ck_template_param && v->template_param.form == 0 && v->template_param.word16 == 1 &&
      v->template_param.value16 >= 1) {
    const int i = v->template_param.value16 - 1;
    return i < b->header->count ? b->values[i] : nullptr;
  }
  return v;
}

}  // namespace

// --- Defaults of function parameters ------------------------------------------------------

namespace {

// il_constant::template_param of a kept default argument.
constexpr std::uint8_t deferred_default_form = 13;
constexpr std::uintptr_t deferred_default_mark = template_record_default_mark;

const deferred_decltype* default_record_of(const il_expr_node* e) {
  if (!e || e->kind != enk_constant || !e->constant) return nullptr;
  const il_constant* c = e->constant;
  if (c->kind != ck_template_param || c->template_param.form != deferred_default_form ||
      c->template_param.word != deferred_default_mark)
    return nullptr;
  return static_cast<const deferred_decltype*>(c->template_param.operand);
}

// Whether a "[" of the tokens starts a primary expression (a lambda): the
// first token, one after an operator or an opening bracket (a subscript
// follows an operand), or one no subscript could follow ("[]", "[=",
// "[&]", "[&,", "[y =": after a cast's ")").
bool tokens_hold_lambda(const token_cache* cache) {
  const cached_token* before = nullptr;
  for (const cached_token* t = cache->first; t; before = t, t = t->next) {
    if (t->kind != tok_lbracket) continue;
    if (!before) return true;
    const cached_token* n = t->next;
    if (n && (n->kind == tok_rbracket || n->kind == tok_equal)) return true;
    if (n && n->kind == tok_amp && n->next && (n->next->kind == tok_rbracket || n->next->kind == tok_comma))
      return true;
    // An init-capture ("[y = 2]"); a subscript so written is kept alike.
    if (n && n->kind == tok_identifier && n->next && n->next->kind == tok_equal) return true;
    const int k = before->kind;
    if (k >= tok_lbracket && k <= tok_ellipsis && k != tok_rbracket && k != tok_rparen && k != tok_rbrace &&
        k != tok_plus_plus && k != tok_minus_minus)
      return true;
  }
  return false;
}

il_expr_node* make_default_node(deferred_decltype* d) {
  return make_constant_node(record_constant(d, get_error_type(), deferred_default_form, deferred_default_mark));
}

}  // namespace

bool scan_default_argument_of_template(il_param_type* parameter) {
  if (instance_definition_pending()) {
    // An instance's declaration read again for its definition: its
    // defaults are the instance's already, read when a call uses them.
    bool sure = false;
    release_token_cache(capture_template_argument(&sure, true));
    if (parameter) {
      parameter->default_arg = make_error_node();
      parameter->param_flags[0] |= ptf_has_default_arg;
    }
    return true;
  }
  const template_header* h = pending_template_header();
  if (!h || h->count == 0 || !parameter) return false;
  bool sure = false;
  token_cache* cache = capture_template_argument(&sure, true);
  std::vector<template_param_info> params(h->params, h->params + h->count);
  bool dependent = false;
  for (const cached_token* t = cache->first; t && !dependent; t = t->next) dependent = named_param(t, params) >= 0;
  // A parameter of a type over the parameters takes the default converted
  // to each instance's own type: "const T& = 0" (the library's std::polar)
  // binds a temporary of it, and "enable_if<..., Useless>::type = Useless()"
  // (std::tr1::function) is a class only an instance names.
  il_type* bare = skip_typerefs(parameter->type);
  if (bare && type_uses_template_params(bare)) dependent = true;
  // A lambda's closure is each instance's own, made when a call uses it.
  if (!dependent) dependent = tokens_hold_lambda(cache);
  if (!dependent) {
    read_as_written(cache);
    return false;
  }
  append_end_token_to_cache(cache);
  parameter->default_arg = make_default_node(make_record(cache, std::move(params), h));
  parameter->param_flags[0] |= ptf_has_default_arg;
  return true;
}

bool is_deferred_default_argument(const il_expr_node* e) { return default_record_of(e) != nullptr; }

il_expr_node* deferred_default_for_bindings(il_expr_node* e, const template_bindings* b) {
  const deferred_decltype* d = default_record_of(e);
  return d ? make_default_node(composed_record(d, b)) : e;
}


namespace {
// Whether a composed record's arguments name another template's
// parameters (one that could not be composed names none).
bool record_arguments_depend(const deferred_decltype* d) {
  if (!d->prebound) return false;
  for (std::size_t i = 0; i < d->params.size(); ++i) {
    const std::uint8_t kind = d->params[i].kind;
    if (d->params[i].pack) {
      for (void* e : d->pre_packs[i])
        if (e && argument_depends(kind, e)) return true;
    } else if (d->pre[i] && argument_depends(kind, d->pre[i])) {
      return true;
    }
  }
  return false;
}
}  // namespace

void read_deferred_default_argument(il_param_type* parameter) {
  const deferred_decltype* d = parameter ? default_record_of(parameter->default_arg) : nullptr;
  if (!d) return;
  // The record holds the instance's arguments: nothing more is bound.
  template_header none{};
  const template_bindings outer{&none, nullptr, nullptr};
  bool dependent = false, failed = false;
  const source_position at = d->tokens->first ? d->tokens->first->position : source_position{};
  il_expr_node* kept = parameter->default_arg;
  const int errors_before = error_count;
  bool read = read_for_bindings(
      d, &outer, at, &dependent, &failed,
      [&](const token_cache* tokens) {
        return read_copy(tokens, 18, [&] {
          scan_default_argument(parameter);
          return true;
        });
      },
      false);
  // Over another template's parameters (a call in a template's own
  // definition): kept until an instance reads it.
  if (read && dependent) {
    parameter->default_arg = kept;
  } else if (!read) {
    // Given up before reading: arguments that could not be bound (a
    // pack's elements, a template template argument). Over another
    // template's parameters an instance reads it again; an instance's own
    // is a form not built.
    if (!record_arguments_depend(d)) subsystem_not_available("default arguments of function templates of this form");
    parameter->default_arg = kept;
  } else if (failed) {
    // A failure without a message would leave the call silently wrong.
    if (error_count == errors_before) subsystem_not_available("default arguments of function templates of this form");
    parameter->default_arg = make_error_node();
  }
}

const decltype_operand_node* deferred_bound_operand(const il_constant* c) {
  const deferred_decltype* d = bound_record_of(c);
  return d ? d->tree : nullptr;
}

namespace {

// The dependent type that stands for the record's operand.
il_type* dependent_decltype_type(deferred_decltype* d) {
  il_type* t = make_type(tk_template_param);
  t->header.position = d->tokens->first ? d->tokens->first->position : current_token.position;
  set_il_entity_name(&t->header,
                     intern_identifier(deferred_decltype_type_name.data(), deferred_decltype_type_name.size()));
  t->template_param.param_kind = deferred_decltype_kind;
  il_template_param_type_supplement* s = t->template_param.param_supplement;
  s->owner = t;
  s->word = reinterpret_cast<std::uintptr_t>(d);
  return t;
}

}  // namespace

namespace {

// Whether the operand's tree accesses a data member of an object ("o.m",
// "p->m", not the callee of a call "o.f()").
bool accesses_data_member(const decltype_operand_node* n, bool callee = false) {
  if (!n) return false;
  if (!callee && (std::strcmp(n->code, "dt") == 0 || std::strcmp(n->code, "pt") == 0)) return true;
  const bool call = std::strcmp(n->code, "cl") == 0;
  for (std::size_t i = 0; i < n->operands.size(); ++i)
    if (accesses_data_member(n->operands[i], call && i == 0)) return true;
  return false;
}

bool writes_member_access(const token_cache* cache) {
  for (const cached_token* t = cache->first; t; t = t->next)
    if (t->kind == tok_dot || t->kind == tok_arrow) return true;
  return false;
}

}  // namespace

il_type* scan_decltype_operand_of_template() {
  const template_header* h = pending_template_header();
  token_cache* cache = capture_operand();
  // decltype takes one expression: an expansion of the whole is no operand.
  int depth = 0;
  for (const cached_token* t = cache->first, *before = nullptr; t; before = t, t = t->next) {
    if (t->kind == tok_lparen || t->kind == tok_lbracket || t->kind == tok_lbrace) ++depth;
    if (t->kind == tok_rparen || t->kind == tok_rbracket || t->kind == tok_rbrace) --depth;
    if (depth == 0 && t->kind == tok_ellipsis && !(before && before->kind == tok_sizeof)) {
      error_at(18, &t->position);  // expected a ")"
      release_token_cache(cache);
      return get_error_type();
    }
  }
  std::vector<template_param_info> params(h->params, h->params + h->count);
  bool dependent = false;
  const bool values_only = over_value_params_only(cache, params);
  for (const cached_token* t = cache->first; t; t = t->next) {
    int i = named_param(t, params);
    if (i < 0) continue;
    dependent = dependent || !values_only;
  }
  std::vector<deferred_decltype::function_param> function_params = named_function_params(cache, &dependent);
  if (!dependent && writes_member_access(cache) && function_template_header_pending()) {
    // A class member access in a function template's signature is kept as
    // written though it depends on no parameter (its access is checked in
    // each instance): g++ names the operand by its expression ("Dtdt...E").
    deferred_decltype* d = make_record(cache, std::move(params), h, std::move(function_params));
    if (accesses_data_member(d->tree)) {
      d->kept_as_written = true;
      return dependent_decltype_type(d);
    }
    return read_operand(d->tokens);
  }
  if (!dependent) {
    il_type* type = read_operand(cache);
    release_token_cache(cache);
    return type;
  }
  deferred_decltype* d = make_record(cache, std::move(params), h, std::move(function_params));
  if (d->value_only) {
    // Only its value depends on the parameters ("cf(N)" of a constexpr
    // function): its type is known now, and the decltype is that type.
    return read_operand(d->tokens);
  }
  return dependent_decltype_type(d);
}

namespace {

// The parameters of a generic lambda the operand names: by their places,
// as g++ names them (its own list open or not), of types not known yet;
// *spelled false for a parameter pack's, which the name cannot spell.
std::vector<deferred_decltype::function_param> generic_signature_params(const token_cache* cache, bool* spelled) {
  std::vector<deferred_decltype::function_param> named;
  for (const cached_token* t = cache->first; t; t = t->next) {
    fe_symbol* p = function_parameter_named(t);
    auto* record = p ? static_cast<param_record*>(p->data) : nullptr;
    if (!record) continue;
    // The element a pack was read as ("xs#0"): its expansion is lost.
    if (std::strchr(p->identifier->name, '#')) *spelled = false;
    bool seen = false;
    for (const auto& f : named) seen = seen || f.name == p->identifier;
    const bool pack = (record->flags & prf_pack) != 0 || record->ordinal == generic_signature_pack_parameter();
    if (!seen) named.push_back({p->identifier, nullptr, record->ordinal, p->position, 0, pack});
  }
  return named;
}

}  // namespace

il_type* scan_decltype_operand_of_generic_signature() {
  token_cache* cache = capture_operand();
  bool spelled = true;
  std::vector<deferred_decltype::function_param> named = generic_signature_params(cache, &spelled);
  if (named.empty() && spelled) {
    // Over none of them: its type, as anywhere.
    il_type* type = read_operand(cache);
    release_token_cache(cache);
    return type;
  }
  deferred_decltype* d = make_record_seeing(cache, {}, cache->first ? cache->first->position : current_token.position,
                                            std::move(named));
  if (!d->tree || !spelled) return nullptr;
  return dependent_decltype_type(d);
}

il_constant* scan_array_bound_of_generic_signature(bool* spelled) {
  *spelled = true;
  token_cache* cache = capture_operand(tok_rbracket, false);
  std::vector<deferred_decltype::function_param> named = generic_signature_params(cache, spelled);
  if (named.empty() && *spelled) {
    read_as_written(cache);
    return nullptr;
  }
  append_end_token_to_cache(cache);
  deferred_decltype* d = make_record_seeing(cache, {}, cache->first ? cache->first->position : current_token.position,
                                            std::move(named));
  *spelled = *spelled && d->tree;
  return record_constant(d, get_integer_type(TARG_SIZE_T_INT_KIND), deferred_bound_form, deferred_bound_mark);
}

void release_deferred_expressions() {
  for (deferred_decltype* d : records) {
    release_token_cache(d->tokens);
    delete d;
  }
  records.clear();
}

bool is_deferred_decltype(const il_type* type) { return record_of(type) != nullptr; }

bool deferred_decltype_names_param(const il_type* type, int position) {
  const deferred_decltype* d = record_of(type);
  return d && record_names_param(d, position);
}

namespace {

// A trial read for arguments that are another template's parameters is in
// progress (innermost read).
bool trial_over_params = false;

// Reads the record's operand for the bindings with read (in a trial: no
// message; *failed when it gave one), where the template was declared.
// *dependent: the bindings are another template's parameters. False when
// a binding is missing.
template <class Read>
bool read_for_bindings(const deferred_decltype* d, const template_bindings* outer, const source_position& at,
                       bool* dependent, bool* failed, Read read, bool trial) {
  const int count = static_cast<int>(d->params.size());
  // A composed record: its arguments for these bindings first.
  template_header own_header{};
  own_header.params = const_cast<template_param_info*>(d->params.data());
  own_header.count = count;
  std::vector<il_type*> pre_types(static_cast<std::size_t>(count) + 1, nullptr);
  std::vector<il_constant*> pre_values(static_cast<std::size_t>(count) + 1, nullptr);
  std::vector<template_pack_binding> pre_packs(static_cast<std::size_t>(count) + 1);
  std::vector<il_template*> pre_templates(static_cast<std::size_t>(count) + 1, nullptr);
  template_bindings composed{&own_header, pre_types.data(), pre_values.data(), pre_packs.data(), pre_templates.data()};
  const template_bindings* b = outer;
  if (d->prebound) {
    for (int i = 0; i < count; ++i) {
      const std::uint8_t kind = d->params[i].kind;
      if (d->params[i].pack) {
        pre_packs[i].bound = true;
        for (void* e : d->pre_packs[i]) {
          if (expand_any_pack_element(kind, e, outer, &pre_packs[i].elements)) continue;
          void* v = substitute_record_argument(kind, e, outer);
          if (!v) return false;
          pre_packs[i].elements.push_back(v);
        }
        continue;
      }
      void* v = substitute_record_argument(kind, d->pre[i], outer);
      if (!v) return false;
      if (kind == tpk_type) pre_types[i] = static_cast<il_type*>(v);
      else if (kind == tpk_template) pre_templates[i] = static_cast<il_template*>(v);
      else pre_values[i] = static_cast<il_constant*>(v);
    }
    b = &composed;
  }
  // A default template argument's operand names the parameters before it.
  if (b->header->count < count) subsystem_not_available("dependent operands in this template's declaration");
  il_template_arg* head = nullptr;
  il_template_arg** tail = &head;
  *dependent = false;
  std::vector<instance_pack> packs;
  auto depends = [](const template_param_info& p, void* v) { return argument_depends(p.kind, v); };
  for (int i = 0; i < count; ++i) {
    const template_param_info& p = d->params[i];
    if (p.pack) {
      // Its elements under their hidden names, as the expanded tokens name them.
      *tail = make_template_arg(tak_skipped);
      tail = &(*tail)->next;
      const bool named = tokens_name_param(d, i);
      if (!named) continue;
      if (!b->packs || !b->packs[i].bound) return false;
      // Elements given one by one ("Sz<U, U>") are counted as they are.
      bool counted = tokens_only_count_pack(d, i);
      for (void* e : b->packs[i].elements) {
        if (!e) return false;
        if (element_expands_pack(p.kind, e)) counted = false;
      }
      for (void* e : b->packs[i].elements) {
        if (depends(p, e) && !counted) *dependent = true;
        il_template_arg* a =
            make_template_arg(p.kind == tpk_type ? tak_type : p.kind == tpk_template ? tak_template : tak_nontype);
        a->value = e;
        a->flags |= taf_in_pack;
        *tail = a;
        tail = &a->next;
      }
      if (p.name) packs.push_back(instance_pack{p.name, static_cast<int>(b->packs[i].elements.size())});
      continue;
    }
    il_template_arg* a = make_template_arg(p.kind == tpk_type ? tak_type : p.kind == tpk_template ? tak_template : tak_nontype);
    a->value = bound_argument(p.kind, b, i);
    if (!a->value) return false;
    if (depends(p, a->value)) *dependent = true;
    *tail = a;
    tail = &a->next;
  }
  if (trial_depth >= 256) {
    error_position = at;
    catastrophe_here_str("decltype operands read for template arguments too deeply nested", 1553);
  }
  ++trial_depth;
  pending_template_state outside = suspend_pending_template_state();
  bool class_scopes = false, class_instance_scopes = false;
  // Names are those where the template was declared, not the reader's; a
  // class still being defined is open already (reactivating it would end
  // its names with the reactivation).
  const bool class_open = d->member_class && class_scope_is_open(d->member_class);
  if (!class_open) push_instantiation_context(false);
  if (class_open) {
  } else if (d->member_class) {
    class_instance_scopes = open_class_instance_scopes(d->member_class);
    class_scopes = reactivate_class_scopes_ext(d->member_class, !class_instance_scopes);
  } else if (d->home_namespace) {
    push_namespace_reactivation_scopes(d->home_namespace);
  }
  push_template_declaration_scope(nullptr, nullptr, false);
  template_header own{};
  own.params = const_cast<template_param_info*>(d->params.data());
  own.count = count;
  declare_bound_template_params(&own, head);
  // The function's parameters the operand names, of their types for these
  // arguments (one that makes no type fails the read).
  bool params_made = true;
  auto declare_param = [&](identifier_entry* name, il_type* type, const source_position& position) {
    auto& record = const_cast<deferred_decltype*>(d)->param_records;
    record.push_back(std::make_unique<param_record>());
    record.back()->declared_type = type;
    record.back()->position = position;
    fe_symbol* s = declare_symbol(name, position, sk_parameter, scope_stack_depth, true);
    s->data = record.back().get();
    record.back()->symbol = s;
  };
  for (const deferred_decltype::function_param& f : d->function_params) {
    if (f.pack) {
      // One parameter per element, under the names the expanded tokens use.
      std::vector<il_type*> elements;
      if (!substitute_pack_elements(f.type, b, &elements)) {
        params_made = false;
        break;
      }
      for (std::size_t e = 0; e < elements.size(); ++e)
        declare_param(pack_element_identifier(f.name, static_cast<int>(e)), elements[e], f.position);
      packs.push_back(instance_pack{f.name, static_cast<int>(elements.size())});
      continue;
    }
    il_type* type = type_depends(f.type) ? substitute_bound_params(f.type, b) : f.type;
    if (!type) {
      params_made = false;
      break;
    }
    declare_param(f.name, type, f.position);
  }
  source_position saved_horizon = lookup_horizon();
  set_lookup_horizon(d->horizon);
  const bool outer_over_params = trial_over_params;
  trial_over_params = trial && *dependent;
  if (trial) ++diag_trial_depth;
  const int errors_before = diag_trial_errors;
  // A variadic template's operand is read with its expansions written out.
  token_cache* expanded = packs.empty() ? nullptr : expand_instance_packs(d->tokens, packs);
  *failed = !params_made || !read(expanded ? expanded : d->tokens);
  if (expanded) release_token_cache(expanded);
  *failed = *failed || diag_trial_errors != errors_before;
  if (trial) {
    --diag_trial_depth;
    diag_trial_errors = errors_before;  // a failed candidate's, not an enclosing trial's
  }
  trial_over_params = outer_over_params;
  set_lookup_horizon(saved_horizon);
  pop_to_saved_scope_depth();
  if (d->member_class) {
    if (class_scopes) end_class_scope_reactivation();
    if (class_instance_scopes) close_class_instance_scopes(d->member_class);
  } else if (d->home_namespace) {
    pop_namespace_reactivation_scopes();
  }
  if (!class_open) pop_to_saved_scope_depth();
  resume_pending_template_state(outside);
  --trial_depth;
  return true;
}

}  // namespace

bool reading_trial_over_template_params() { return trial_over_params; }

il_type* deferred_decltype_for_bindings(il_type* type, const template_bindings* b) {
  const deferred_decltype* d = record_of(type);
  if (!d) return type;
  il_type* result = nullptr;
  bool dependent = false, failed = false;
  if (!read_for_bindings(d, b, type->header.position, &dependent, &failed, [&](const token_cache* tokens) {
        result = read_operand(tokens);
        return !is_error_type(result);
      }))
    return nullptr;
  // Over another template's parameters (a call in that one's declaration):
  // the type the operand has for them where it reads, else the type stays
  // dependent; that template's instances read it for their own arguments.
  if (dependent && !failed) return result;
  if (dependent) {
    il_type* kept = make_type(tk_template_param);
    kept->header = type->header;
    kept->template_param.param_kind = deferred_decltype_kind;
    il_template_param_type_supplement* s = kept->template_param.param_supplement;
    s->owner = kept;
    s->word = reinterpret_cast<std::uintptr_t>(composed_record(d, b));
    return kept;
  }
  return failed ? nullptr : result;
}

namespace {

// Whether two records hold the same operand: the template's own
// parameters match by position, other names by name, integer literals by
// value.
bool same_bound_value(bool type, const void* x, const void* y) {
  if (x == y) return true;
  if (!x || !y) return false;
  if (type) return types_are_equivalent(static_cast<const il_type*>(x), static_cast<const il_type*>(y), 0) != 0;
  auto* cx = static_cast<const il_constant*>(x);
  auto* cy = static_cast<const il_constant*>(y);
  if (same_nontype_value(cx, cy)) return true;
  if (is_deferred_bound(cx) || is_deferred_bound(cy)) return same_deferred_value(cx, cy);
  return cx->kind == ck_template_param && cy->kind == ck_template_param &&
         cx->template_param.value16 == cy->template_param.value16 &&
         cx->template_param.word16 == cy->template_param.word16;
}

// The arguments two records were read for, one by one.
bool same_bound_arguments(const deferred_decltype* da, const deferred_decltype* db) {
  if (da->params.size() != db->params.size()) return false;
  for (std::size_t i = 0; i < da->params.size(); ++i) {
    // Parameters of other kinds hold types against constants.
    if (da->params[i].kind != db->params[i].kind || da->params[i].pack != db->params[i].pack) return false;
    const bool type = da->params[i].kind == tpk_type;
    if (da->params[i].pack) {
      const auto& xa = da->pre_packs[i];
      const auto& xb = db->pre_packs[i];
      if (xa.size() != xb.size()) return false;
      for (std::size_t k = 0; k < xa.size(); ++k)
        if (!same_bound_value(type, xa[k], xb[k])) return false;
    } else if (!same_bound_value(type, da->pre[i], db->pre[i])) {
      return false;
    }
  }
  return true;
}

bool same_literal(const il_constant* x, const il_constant* y) {
  if (x->kind != y->kind || !types_are_equivalent(x->type, y->type, 0)) return false;
  switch (x->kind) {
    case ck_integer: return x->integer_value.bits == y->integer_value.bits;
    case ck_float: return std::memcmp(&x->float_value, &y->float_value, sizeof x->float_value) == 0;
    case ck_string:
      return x->string.length == y->string.length && x->string.text && y->string.text &&
             std::memcmp(x->string.text, y->string.text, x->string.length) == 0;
    default: return false;
  }
}

bool same_operand(const deferred_decltype* da, const deferred_decltype* db) {
  if (da == db) return true;
  if (da->template_argument != db->template_argument) return false;
  // Read for other arguments: the same when both name one member of
  // equivalent classes (an alias template's "and_<C...>::value" for
  // C = not_<T>, movable<T> and a written "and_<not_<T>, movable<T>>::value"),
  // else only as one record.
  if (da->prebound || db->prebound) {
    il_type* sa = nullptr;
    il_type* sb = nullptr;
    const char* na = scope_member_form(da, &sa);
    const char* nb = scope_member_form(db, &sb);
    if (na && nb) return std::strcmp(na, nb) == 0 && types_are_equivalent(sa, sb, 0);
    // Both read for other arguments (one alias template's "!sizeof(T)"
    // used in two declarations of one function template): the same when
    // written alike below and given equivalent arguments.
    if (!da->prebound || !db->prebound || !same_bound_arguments(da, db)) return false;
  }
  // Over parameter lists of other shapes (two member templates' results
  // written alike): each is read for its own template's arguments.
  if (da->params.size() != db->params.size()) return false;
  // Written alike in two classes (members of two instances of one class
  // template: "is_same<T1, U>" with T1 bound differently): names other than
  // the parameters may mean other things.
  if (da->member_class && db->member_class && skip_typerefs(da->member_class) != skip_typerefs(db->member_class))
    return false;
  for (std::size_t i = 0; i < da->params.size(); ++i)
    if (da->params[i].kind != db->params[i].kind || da->params[i].pack != db->params[i].pack) return false;
  const cached_token* x = da->tokens->first;
  const cached_token* y = db->tokens->first;
  for (; x && y; x = x->next, y = y->next) {
    if (x->kind != y->kind) return false;
    if (x->kind == tok_identifier && x->payload_kind == cp_locator && y->payload_kind == cp_locator) {
      int i = named_param(x, da->params), j = named_param(y, db->params);
      if (i != j || (i < 0 && x->payload.locator.identifier != y->payload.locator.identifier)) return false;
    }
    if (x->payload_kind == cp_constant || y->payload_kind == cp_constant) {
      // Literals: integers, floating values and strings compare by value
      // (a string's bytes), anything else differs.
      const il_constant* cx = x->payload_kind == cp_constant ? x->payload.constant : nullptr;
      const il_constant* cy = y->payload_kind == cp_constant ? y->payload.constant : nullptr;
      if (!cx || !cy || !same_literal(cx, cy)) return false;
    }
  }
  return !x && !y;
}

// Two dependent names: the same member of equivalent scopes.
bool same_dependent_name(const dependent_name* na, const dependent_name* nb) {
  if (na->name != nb->name || na->template_form != nb->template_form) return false;
  if (!types_are_equivalent(na->scope, nb->scope, 0)) return false;
  const il_template_arg* x = na->args;
  const il_template_arg* y = nb->args;
  for (; x && y; x = x->next, y = y->next) {
    if (x->arg_kind != y->arg_kind) return false;
    if (x->arg_kind == tak_type &&
        !types_are_equivalent(static_cast<il_type*>(x->value), static_cast<il_type*>(y->value), 0))
      return false;
    if (x->arg_kind == tak_nontype && x->value != y->value &&
        !same_deferred_value(static_cast<const il_constant*>(x->value), static_cast<const il_constant*>(y->value)))
      return false;
  }
  return !x && !y;
}

}  // namespace

bool same_deferred_value(const il_constant* a, const il_constant* b) {
  const deferred_decltype* da = bound_record_of(a);
  const deferred_decltype* db = bound_record_of(b);
  return da && db && same_operand(da, db);
}

bool same_deferred_decltype(const il_type* a, const il_type* b) {
  const deferred_decltype* da = record_of(a);
  const deferred_decltype* db = record_of(b);
  if (!da && !db) {
    const dependent_name* na = dependent_name_of(a);
    const dependent_name* nb = dependent_name_of(b);
    return !na || !nb || same_dependent_name(na, nb);
  }
  if (!da || !db) return false;
  return same_operand(da, db);
}

const decltype_operand_node* deferred_decltype_operand(const il_type* type, bool* member_form) {
  const deferred_decltype* d = record_of(type);
  if (!d) return nullptr;
  *member_form = d->member_form;
  return d->tree;
}

namespace {
bool view_of_record(const deferred_decltype* d, deferred_decltype_view* out) {
  if (!d || d->prebound || d->shared_tree || d->member_scope || d->member_name || !d->tokens) return false;
  out->tokens = d->tokens;
  out->params = d->params;
  out->home_namespace = d->home_namespace;
  out->member_class = d->member_class;
  out->horizon = d->horizon;
  out->tree = d->tree;
  out->member_form = d->member_form;
  out->value_only = d->value_only;
  out->kept_as_written = d->kept_as_written;
  out->template_argument = d->template_argument;
  out->function_params = d->function_params;
  return true;
}

deferred_decltype* record_of_view(const deferred_decltype_view& view, token_cache* tokens,
                                  std::vector<std::unique_ptr<decltype_operand_node>> nodes) {
  auto* d = new deferred_decltype{};
  records.push_back(d);
  d->tokens = tokens;
  d->params = view.params;
  d->home_namespace = view.home_namespace;
  d->member_class = view.member_class;
  d->horizon = view.horizon;
  d->tree = const_cast<decltype_operand_node*>(view.tree);
  d->member_form = view.member_form;
  d->value_only = view.value_only;
  d->kept_as_written = view.kept_as_written;
  d->template_argument = view.template_argument;
  d->function_params = view.function_params;
  d->nodes = std::move(nodes);
  return d;
}
}  // namespace

bool deferred_decltype_view_of(const il_type* type, deferred_decltype_view* out) {
  const deferred_decltype* d = record_of(type);
  return d && view_of_record(d, out);
}

bool has_deferred_default_form(const il_constant* c) {
  return c && c->kind == ck_template_param && c->template_param.form == deferred_default_form &&
         c->template_param.word == deferred_default_mark && !c->template_param.second_operand;
}

bool deferred_default_view_of(const il_constant* c, deferred_decltype_view* out) {
  return has_deferred_default_form(c) && c->template_param.operand &&
         view_of_record(static_cast<const deferred_decltype*>(c->template_param.operand), out);
}

bool deferred_bound_view_of(const il_constant* c, deferred_decltype_view* out) {
  const deferred_decltype* d = bound_record_of(c);
  return d && !param_default_records.count(d) && view_of_record(d, out);
}

void attach_deferred_decltype(il_type* type, const deferred_decltype_view& view, token_cache* tokens,
                              std::vector<std::unique_ptr<decltype_operand_node>> nodes) {
  type->template_param.param_supplement->word =
      reinterpret_cast<std::uintptr_t>(record_of_view(view, tokens, std::move(nodes)));
}

void attach_deferred_bound(il_constant* c, const deferred_decltype_view& view, token_cache* tokens,
                           std::vector<std::unique_ptr<decltype_operand_node>> nodes) {
  c->template_param.operand = record_of_view(view, tokens, std::move(nodes));
}

const char* operand_tree_code(std::string_view text) {
  // The codes the tree's reader gives its nodes.
  static const char* const codes[] = {
      "",   "E",  "L",  "Ls", "N",  "P",  "V",   "aN", "aS",  "aa", "ad", "an",  "at", "az", "cc", "cl", "cm",
      "co", "cv", "dV", "da", "dc", "de", "dl",  "ds", "dt",  "dv", "eO", "eo",  "eq", "fp", "fpT", "ge", "gs",
      "gt", "il", "ix", "lS", "le", "ls", "lt",  "mI", "mL",  "mi", "ml", "mm",  "mm_", "na", "ne", "ng", "nt",
      "nw", "nx", "oR", "oo", "or", "pL", "pi",  "pl", "pm",  "pp", "pp_", "ps", "pt", "qu", "rM", "rS", "rc",
      "rm", "rs", "sP", "sZ", "sc", "sp", "sr",  "st", "sz",  "te", "ti", "tl",  "tr", "tw", "u11__alignof__"};
  for (const char* code : codes)
    if (text == code) return code;
  return nullptr;
}

bool operand_node_well_formed(const decltype_operand_node& n) {
  const std::string code = n.code ? n.code : "";
  if (!n.code) return false;
  // A value among the type arguments stands at a place of them; any other
  // place holds a type.
  if (n.value_args.size() > n.name_args.size() || n.expansions.size() > n.name_args.size()) return false;
  for (std::size_t i = 0; i < n.name_args.size(); ++i)
    if (!n.name_args[i] && !(i < n.value_args.size() && n.value_args[i])) return false;
  for (const decltype_operand_node* o : n.operands)
    if (!o) return false;
  const bool typed = code == "L" || code == "Ls" || code == "nw" || code == "na" || code == "cv" || code == "tl" ||
                     code == "sc" || code == "cc" || code == "rc" || code == "dc" || code == "st" || code == "at" ||
                     code == "ti" || code == "sr";
  if (typed && !n.type) return false;
  if ((code == "nw" || code == "na") && n.operands.empty()) return false;
  if (!code.empty() && code[0] == 'u' && !n.type && n.operands.empty()) return false;
  if (code == "E" && !n.entity) return false;
  if (code == "V" && !n.resolved && !n.variable && !n.field) return false;
  if ((code == "N" && !n.resolved && !n.name) || (code == "sr" && !n.name)) return false;
  if ((code == "P" || code == "fp") && n.param < 0) return false;
  return n.level >= 0;
}

bool has_deferred_decltype_form(const il_type* type) {
  return type && type->kind == tk_template_param && type->template_param.param_kind == deferred_decltype_kind;
}
