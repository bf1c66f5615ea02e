#include "cfe/template/function_templates.h"
#include "cfe/template/template_services.h"
#include "cfe/template/implicit_inclusion.h"

#include "cfe/class/deferred_members.h"

#include "cfe/names/template_args.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "cfe/class/decl_records.h"
#include "cfe/decl/attributes.h"
#include "cfe/decl/decl_loop.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/decl/decl_services.h"
#include "cfe/decl/decl_specifiers.h"
#include "cfe/decl/declarators.h"
#include "cfe/decl/function_declarators.h"
#include "cfe/decl/implicit_member_defs.h"
#include "cfe/decl/decl_state.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/decl/function_decls.h"
#include "cfe/decl/prior_decls.h"
#include "cfe/decl/type_names.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/expr/expr_entry.h"
#include "cfe/expr/member_access.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/class/member_functions.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_scope_lists.h"
#include "cfe/il/il_types.h"
#include "cfe/il/scope_lists.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_cache.h"
#include "cfe/lex/token_routines.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/lookup_options.h"
#include "cfe/names/name_locator.h"
#include "cfe/names/namespace_lookup.h"
#include "cfe/names/scope_contexts.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/names/symbols.h"
#include "cfe/operand/class_conversions.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/expr_list.h"
#include "cfe/operand/operand.h"
#include "cfe/operand/routine_operands.h"
#include "cfe/template/class_templates.h"
#include "cfe/types/const_eval.h"
#include "cfe/template/member_templates.h"
#include "cfe/template/deferred_expressions.h"
#include "cfe/template/definition_checks.h"
#include "cfe/template/dependent_names.h"
#include "cfe/template/pack_tokens.h"
#include "cfe/template/template_args.h"
#include "cfe/template/template_types.h"
#include "cfe/types/const_convert.h"
#include "cfe/types/target_int.h"
#include "cfe/types/type_compare.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

namespace {

template_header* pending_header;
fe_symbol* instance_being_defined;
// Alias and class templates whose own declarations are being read.
int template_declaration_reads;
// The instance whose definition is being read (null outside one).
function_instance* current_instance;
// Instances whose definitions wait, in request order.
std::vector<function_instance*> pending_instances;
// Instances whose templates had no definition when they were to be made,
// while a template definition file may still give it.
std::vector<function_instance*> instances_awaiting_definition;
// Variadic templates whose tokens are, while one of their instances is
// read, that instance's expansion: each with its own tokens, which an
// instance asked for meanwhile (a deduced return type) expands.
std::vector<std::pair<template_header*, token_cache*>> expanded_definitions;
// The namespace-scope function template whose definition the declaration
// being read gives, to be checked once it is read.
function_template_record* definition_to_check = nullptr;
// The namespace it belongs to (null: the global one), where it may stand
// outside ("template<class T> void N::g(T) {...}").
il_namespace* definition_to_check_home = nullptr;

constexpr int template_record_word = 2;

// A non-type parameter whose type is known only once other parameters are
// bound ("typename U::type V", "typename enable_if<C, int>::type* = nullptr",
// "class T, int T::*M"): its value converts to it then.
bool param_type_over_params(const il_type* t) {
  const il_type* bare = skip_typerefs(t);
  return dependent_name_of(t) ||
         ((is_pointer_type(bare) || is_lvalue_reference_type(bare) || is_ptr_to_member_type(bare)) &&
          type_uses_template_params(t));
}

// A non-type argument converts to its parameter's type once the other
// arguments are bound: so too for a parameter whose type is an earlier
// parameter ("class T, T N").
bool value_waits_for_params(const il_type* t) {
  return param_type_over_params(t) || is_template_param_type(t);
}

// --- The template header -------------------------------------------------------------------

il_type* make_param_type(const template_param_info& p, int index) {
  il_type* t = make_type(tk_template_param);
  t->header.position = p.position;
  if (p.name) set_il_entity_name(&t->header, p.name);
  il_template_param_type_supplement* s = t->template_param.param_supplement;
  s->index = index + 1;
  s->depth = 1;
  s->owner = t;
  if (p.pack) s->word |= tpw_pack;
  return t;
}

// One parameter at the current token; false after an error that ends the
// list.
// Whether NAME is one of the earlier non-type parameters: a "<" after it
// compares ("bool = N < sizeof(T)>"), it opens no argument list.
bool names_nontype_param(const identifier_entry* name, const std::vector<template_param_info>& earlier) {
  for (const template_param_info& p : earlier)
    if (p.kind == tpk_nontype && p.name == name) return true;
  return false;
}

// The tokens of a default up to the "," or ">" that ends it.
token_cache* capture_default_tokens(const std::vector<template_param_info>& earlier) {
  token_cache* cache = alloc_token_cache();
  init_token_cache(cache, true);
  int depth = 0;
  int angles = 0;
  bool after_value_param = false;
  while (current_token.kind != tok_end_of_source && current_token.kind != tok_semicolon &&
         current_token.kind != tok_lbrace) {
    token_kind k = current_token.kind;
    if (depth == 0 && angles == 0 && (k == tok_comma || k == tok_greater)) break;
    if (depth == 0 && k == tok_shift_right) {
      if (angles < 2) split_shift_token();  // the second ">" ends the list
      else angles -= 2;
      if (angles < 2 && current_token.kind == tok_greater) {
        if (angles == 0) break;
        --angles;
      }
    } else if (k == tok_lparen || k == tok_lbracket) {
      ++depth;
    } else if (k == tok_rparen || k == tok_rbracket) {
      --depth;
    } else if (depth == 0 && k == tok_less && !after_value_param) {
      ++angles;
    } else if (depth == 0 && k == tok_greater) {
      --angles;
    }
    after_value_param = k == tok_identifier && names_nontype_param(current_token.locator.identifier, earlier);
    cache_current_token(cache);
    next_token();
  }
  append_end_token_to_cache(cache);
  return cache;
}

bool names_any(const token_cache* tokens, const std::vector<template_param_info>& params) {
  for (const cached_token* t = tokens->first; t; t = t->next)
    if (t->kind == tok_identifier && t->payload_kind == cp_locator)
      for (const template_param_info& p : params)
        if (p.name && p.name == t->payload.locator.identifier) return true;
  return false;
}

// Reads a non-type argument from the tokens (the current token is current
// again afterwards).
void read_constant_from_tokens(const token_cache* tokens, il_constant* out, il_type* type) {
  token_cache* copy = copy_template_tokens(tokens);
  replay_token_cache(copy);
  scan_template_argument_constant(out, type);
  if (current_token.kind != tok_end_of_source) {
    error_at(441, &current_token.position);
    while (current_token.kind != tok_end_of_source) next_token();
  }
  next_token();
  release_token_cache(copy);
}

// Reads a noexcept condition from the tokens (a ">" in it is an operator).
void read_condition_from_tokens(const token_cache* tokens, il_constant* out) {
  token_cache* copy = copy_template_tokens(tokens);
  replay_token_cache(copy);
  scan_static_assert_or_noexcept_condition(out);
  if (current_token.kind != tok_end_of_source) {
    error_at(18, &current_token.position);
    while (current_token.kind != tok_end_of_source) next_token();
  }
  next_token();
  release_token_cache(copy);
}

// The optional name of a type or template parameter, and its own type.
void scan_param_name(template_param_info* p, int index) {
  if (current_token.kind == tok_identifier) {
    p->name = current_token.locator.identifier;
    p->position = current_token.position;
    next_token();
  }
  p->type = make_param_type(*p, index);
}

// "template<...> class C = D": the inner parameter list is read in a
// scope of its own (its names are no names of the template).
bool scan_template_template_param(template_param_info* p, int index) {
  next_token();  // "template"
  if (current_token.kind != tok_less) {
    error_here_and_skip(441);
    return false;
  }
  push_template_declaration_scope(nullptr, nullptr, true);
  p->inner = scan_template_header();
  pop_to_saved_scope_depth();
  if (current_token.kind != tok_class && current_token.kind != tok_typename) {
    error_here_and_skip(441);
    return false;
  }
  next_token();
  if (current_token.kind == tok_ellipsis && cpp11_mode()) {
    p->pack = true;
    next_token();
  }
  p->kind = tpk_template;
  scan_param_name(p, index);
  if (current_token.kind == tok_equal) {
    next_token();
    p->has_default = true;
    p->default_position = current_token.position;
    p->default_template = scan_name_and_lookup(nullptr, &p->default_position, false);
  }
  return true;
}

bool scan_template_param(template_param_info* p, int index, const std::vector<template_param_info>& earlier) {
  *p = template_param_info{};
  p->position = current_token.position;
  token_kind k = current_token.kind;
  if (k == tok_template) return scan_template_template_param(p, index);
  // "typename N::type = 0" names a type of a non-type parameter.
  bool typename_type = false;
  if (k == tok_typename) {
    token_kind second = tok_error;
    token_kind first = peek_two_token_kinds(&second, tok_identifier);
    typename_type = first == tok_colon_colon || (first == tok_identifier && (second == tok_colon_colon || second == tok_less));
  }
  if ((k == tok_class || k == tok_typename) && !typename_type) {
    next_token();
    if (current_token.kind == tok_ellipsis && cpp11_mode()) {
      p->pack = true;
      next_token();
    }
    p->kind = tpk_type;
    scan_param_name(p, index);
    if (current_token.kind == tok_equal) {
      if (p->pack) error_at(2069, &current_token.position);
      next_token();
      p->has_default = true;
      p->default_position = current_token.position;
      // decltype and values over the earlier parameters are read for each
      // use ("class = decltype(swap(declval<T>(), declval<U>()))").
      template_header earlier_params{};
      earlier_params.params = const_cast<template_param_info*>(earlier.data());
      earlier_params.count = static_cast<int>(earlier.size());
      earlier_params.position = p->default_position;
      template_header* outside = swap_pending_template_header(earlier.empty() ? nullptr : &earlier_params);
      p->default_type = scan_type_id_argument();
      swap_pending_template_header(outside);
    }
    return true;
  }
  // A non-type parameter: specifiers and a declarator.
  decl_parse_state st;
  start_decl_parse_state(&st);
  name_locator name = empty_name_locator;
  st.start_position = current_token.position;
  st.pack_declarator_allowed = cpp11_mode();
  st.template_parameter = true;
  // Its type may use values over the earlier parameters ("typename
  // enable_if<is_int<T>::value, bool>::type"), read for each use.
  template_header earlier_params{};
  earlier_params.params = const_cast<template_param_info*>(earlier.data());
  earlier_params.count = static_cast<int>(earlier.size());
  earlier_params.position = st.start_position;
  template_header* outside = swap_pending_template_header(earlier.empty() ? nullptr : &earlier_params);
  scan_decl_specifiers(dso_type, &st, nullptr);
  scan_declarator(dco_name_allowed | dco_name_optional, &st, nullptr, &name, nullptr, nullptr);
  swap_pending_template_header(outside);
  p->kind = tpk_nontype;
  p->pack = st.declares_pack;
  p->name = name.identifier;
  if (name.identifier) p->position = name.position;
  il_type* type = st.declared_type ? adjust_parameter_type(st.declared_type) : get_error_type();
  if (get_type_qualifiers(type, 0)) type = make_qualified_type(skip_typerefs(type), 0);
  if (is_rvalue_reference_type(type)) {
    error_at(1924, &st.start_position);
    type = get_error_type();
  }
  // A parameter may take its type from an earlier one ("class T, T v").
  if (!is_error_type(type) && !is_integral_or_unscoped_enum_type(type) && !is_enum_type(type) &&
      !is_template_param_type(type) && !dependent_name_of(type) && !is_pointer_type(skip_typerefs(type)) &&
      !is_ptr_to_member_type(skip_typerefs(type)) && !is_lvalue_reference_type(type) && !is_nullptr_type(type))
    subsystem_not_available("non-type template parameters other than integers, enumerations, pointers and references");
  p->type = type;
  p->param_constant = alloc_constant_in_file_scope(ck_template_param);
  p->param_constant->type = type;
  p->param_constant->template_param.value16 = static_cast<std::uint16_t>(index + 1);
  p->param_constant->template_param.word16 = 1;
  if (p->pack) p->param_constant->template_param.word = nontype_pack_mark;
  if (current_token.kind == tok_equal) {
    if (p->pack) error_at(2069, &current_token.position);
    next_token();
    p->has_default = true;
    p->default_position = current_token.position;
    p->default_value = alloc_constant_in_file_scope(ck_error);
    token_cache* tokens = capture_default_tokens(earlier);
    if (names_any(tokens, earlier) || value_waits_for_params(type)) {
      // Its value is known once the earlier parameters' arguments are. An
      // integer's stands for its expression over them (arguments that are
      // another template's parameters compose it, to be read with that
      // one's arguments); any other's is a placeholder no argument equals,
      // read again where a list holding it is normalized.
      p->default_tokens = tokens;
      if (is_integral_or_unscoped_enum_type(type) || is_enum_type(type)) {
        p->default_value = defer_template_param_default(tokens, earlier.data(), static_cast<int>(earlier.size()),
                                                        type, p->default_position);
        return true;
      }
      p->default_value->kind = ck_template_param;
      p->default_value->type = type;
      p->default_value->template_param.value16 = static_cast<std::uint16_t>(index + 1);
      p->default_value->template_param.word16 = 0x7fff;
      return true;
    }
    read_constant_from_tokens(tokens, p->default_value, type);
    release_token_cache(tokens);
  }
  return true;
}

}  // namespace

// The parameters enter the template scope as they are read, so later
// defaults see earlier parameters.
template_header* scan_template_header() {
  auto* h = static_cast<template_header*>(fe_xmalloc(sizeof(template_header)));
  *h = template_header{};
  h->position = current_token.position;
  next_token();  // "<"
  std::vector<template_param_info> params;
  raise_stop_token(tok_greater);
  raise_stop_token(tok_comma);
  // Defaults may name members of the earlier parameters.
  begin_template_declaration_read();
  if (current_token.kind != tok_greater) {
    for (;;) {
      template_param_info p;
      scan_template_param(&p, static_cast<int>(params.size()), params);
      if (p.name && p.kind == tpk_template && p.inner) {
        // The name is a template inside the declaration.
        fe_symbol* s = declare_symbol(p.name, p.position, sk_class_template, scope_stack_depth, false);
        if (s->kind == sk_class_template)
          p.inner = declare_template_param_template(s, p.inner, static_cast<int>(params.size()), p.pack);
        p.symbol = s;
      } else if (p.name) {
        fe_symbol* s = declare_symbol(p.name, p.position, p.kind == tpk_nontype ? sk_constant : sk_type,
                                      scope_stack_depth, false);
        s->data = p.kind == tpk_nontype ? static_cast<void*>(p.param_constant) : static_cast<void*>(p.type);
        p.symbol = s;
      }
      params.push_back(p);
      if (current_token.kind != tok_comma) break;
      next_token();
    }
  }
  end_template_declaration_read();
  lower_stop_token(tok_comma);
  lower_stop_token(tok_greater);
  if (current_token.kind == tok_shift_right && cpp11_mode()) split_shift_token();
  if (current_token.kind == tok_greater) {
    next_token();
  } else {
    error_here_and_skip(441);
    if (current_token.kind == tok_greater) next_token();
  }
  h->count = static_cast<int>(params.size());
  h->params = static_cast<template_param_info*>(fe_xmalloc(sizeof(template_param_info) * (params.size() + 1)));
  for (std::size_t i = 0; i < params.size(); ++i) h->params[i] = params[i];
  h->entry = make_template_entry();
  return h;
}

namespace {

int closer_message(token_kind opener) {
  return opener == tok_lparen ? 18 : opener == tok_lbracket ? 17 : 67;
}

token_kind closer_of(token_kind opener) {
  return opener == tok_lparen ? tok_rparen : opener == tok_lbracket ? tok_rbracket : tok_rbrace;
}

// An operator that needs an operand after it (not one that may end a
// type or a template argument list: "*", "&", "&&", "<", ">", ">>").
bool needs_operand(token_kind k) {
  switch (k) {
    case tok_plus: case tok_minus: case tok_exclaim: case tok_slash: case tok_percent: case tok_shift_left:
    case tok_less_equal: case tok_greater_equal: case tok_equal_equal: case tok_exclaim_equal: case tok_caret:
    case tok_bar: case tok_bar_bar: case tok_question: case tok_equal: case tok_star_equal: case tok_slash_equal:
    case tok_percent_equal: case tok_plus_equal: case tok_minus_equal: case tok_shift_left_equal:
    case tok_shift_right_equal: case tok_amp_equal: case tok_caret_equal: case tok_bar_equal: case tok_comma:
      return true;
    default:
      return false;
  }
}

}  // namespace

// The declaration after the header, up to its ";" or the closing brace of
// a function body (a class's body ends at the ";" after it), with an end
// token. Brackets that do not pair are a syntax error whether or not the
// template is ever used: reported here once (*malformed set), so that no
// instance reads the tokens.
token_cache* capture_template_tokens(bool* malformed, bool class_form) {
  token_cache* cache = alloc_token_cache();
  init_token_cache(cache, true);
  int depth = 0;
  bool initializer = false;
  bool body = false;
  std::vector<token_kind> openers;
  bool reported = false;
  token_kind previous = tok_end_of_source;
  // A function's body follows its parameter list; a "{" after a name with
  // no parameter list before it is a variable template's initializer
  // ("T v{1};"), read to the ";". (A class's body ends at its closing brace
  // here as a function's does.)
  const token_kind first = current_token.kind;
  const bool class_head = first == tok_class || first == tok_struct || first == tok_union || first == tok_enum;
  bool parameters = false;
  // A constructor's mem-initializers: a "{" after a name (or "<...>") is
  // an initializer ("v{1}"), the body's follows an initializer's ")" or
  // "}" (or a pack's "...").
  bool mem_initializers = false;
  bool ended = false;  // at its ";" or its body's "}"
  // Per open "(": whether it is a for, if or switch statement's, which may
  // hold ";".
  std::vector<bool> statement_parens;
  token_kind before_previous = tok_end_of_source;
  // "template<class U> struct X<T>::M {...}": a member class template's
  // head after the headers that begin the tokens (their angle depth while
  // they are read).
  bool leading_headers = first == tok_template;
  int header_angles = 0;
  bool member_class_head = false;
  while (current_token.kind != tok_end_of_source) {
    token_kind k = current_token.kind;
    cache_current_token(cache);
    if (leading_headers) {
      if (k == tok_less) ++header_angles;
      else if (k == tok_greater) --header_angles;
      else if (k == tok_shift_right) header_angles -= 2;
      else if (header_angles <= 0 && k != tok_template) {
        leading_headers = false;
        member_class_head = k == tok_class || k == tok_struct || k == tok_union;
      }
    }
    // Syntax the reading of the body reports whatever its statements name
    // (a statement that names a parameter is read only by the instances):
    // an operator with no operand ("t = 1 +;", "f(t,)") and a ";" inside
    // "(" or "[" ("t.m(;"). Brackets left open by such a ";" are closed
    // there, so that the braces after it still pair.
    const bool in_body = body || class_form || class_head;
    if (!reported && malformed && in_body && depth > 0 &&
        (k == tok_semicolon || k == tok_rparen || k == tok_rbracket || (k == tok_comma && previous != tok_comma)) &&
        needs_operand(previous) && before_previous != tok_operator &&
        !(previous == tok_equal && before_previous == tok_lbracket) && !(previous == tok_comma && k == tok_rbracket)) {
      error_at(29, &current_token.position);
      reported = true;
    }
    if (k == tok_semicolon && !openers.empty() && openers.back() != tok_lbrace &&
        !(openers.back() == tok_lparen && !statement_parens.empty() && statement_parens.back())) {
      if (!reported && malformed && in_body) {
        const bool operand = previous == tok_lparen || previous == tok_lbracket || needs_operand(previous);
        error_at(operand ? 29 : closer_message(openers.back()), &current_token.position);
        reported = true;
      }
      if (in_body) {
        while (!openers.empty() && openers.back() != tok_lbrace) {
          if (openers.back() == tok_lparen && !statement_parens.empty()) statement_parens.pop_back();
          openers.pop_back();
          if (depth > 0) --depth;
        }
      }
    }
    if (depth == 0 && k == tok_lparen) parameters = true;
    if (depth == 0 && k == tok_colon && parameters && !initializer && !class_form && !class_head && !body)
      mem_initializers = true;
    if (k == tok_lbrace && depth == 0 && !initializer && !class_form && !class_head && !parameters &&
        (previous == tok_identifier || previous == tok_rbracket))
      initializer = true;
    if (k == tok_lparen || k == tok_lbracket || k == tok_lbrace) {
      const bool member_initializer = mem_initializers && previous != tok_rparen && previous != tok_rbrace &&
                                      previous != tok_ellipsis;
      if (k == tok_lbrace && depth == 0 && !initializer && !class_form && !member_initializer) body = true;
      ++depth;
      openers.push_back(k);
      if (k == tok_lparen)
        statement_parens.push_back(previous == tok_for || previous == tok_for_first_word || previous == tok_if ||
                                   previous == tok_switch ||
                                   (previous == tok_constexpr && before_previous == tok_if));
    } else if (k == tok_rparen || k == tok_rbracket || k == tok_rbrace) {
      if (!reported && malformed && (openers.empty() || closer_of(openers.back()) != k)) {
        error_at(openers.empty() ? 65 : closer_message(openers.back()), &current_token.position);
        reported = *malformed = true;
      }
      if (!openers.empty() && openers.back() == tok_lparen && !statement_parens.empty()) statement_parens.pop_back();
      if (!openers.empty()) openers.pop_back();
      if (depth > 0) --depth;
      if (depth == 0 && k == tok_rbrace && body) {
        next_token();
        // A function-try-block's handlers belong to the body.
        if (current_token.kind != tok_catch) {
          ended = true;
          break;
        }
        before_previous = previous;
        previous = k;
        continue;
      }
    } else if (depth == 0 && k == tok_equal && previous != tok_operator) {  // not "operator="
      initializer = true;
    } else if (depth == 0 && k == tok_semicolon) {
      next_token();
      ended = true;
      break;
    }
    before_previous = previous;
    previous = k;
    next_token();
  }
  if (current_token.kind == tok_end_of_source && body && depth > 0) {
    error_at(660, &current_token.position);
  } else if (current_token.kind == tok_end_of_source && !ended && !reported &&
             std::find(openers.begin(), openers.end(), tok_lbrace) != openers.end()) {
    // A class template's body (or any "{") the file ends inside: the
    // captured tokens are never read whole.
    error_at(660, &current_token.position);
    if (malformed && (class_form || class_head)) *malformed = true;
  } else if (current_token.kind == tok_end_of_source && at_end_of_input && !ended && !reported &&
             (class_form || class_head || member_class_head) && previous == tok_rbrace && openers.empty()) {
    // "template<class T> struct A { ... }" closing the file: its ";" is
    // missing. (A replayed declaration's tokens end at the "}" too; its
    // ";" is its reader's.)
    error_at(65, &current_token.position);
  } else if (current_token.kind == tok_end_of_source && at_end_of_input && ended && body && member_class_head &&
             !reported && openers.empty()) {
    // "template<class U> struct X<T>::M<U*> {...}" (or "M : B<U> {...}")
    // closing the file: its tokens end at the "}" as a function's do, and
    // its ";" is missing.
    error_at(65, &current_token.position);
  }
  append_end_token_to_cache(cache);
  return cache;
}

source_position last_token_position(const token_cache* tokens) {
  source_position last = null_source_position;
  for (const cached_token* t = tokens ? tokens->first : nullptr; t; t = t->next)
    if (t->position.seq != 0 && t->kind != tok_end_of_source) last = t->position;
  return last;
}

void release_template_header(template_header* h) {
  if (h->tokens) release_token_cache(h->tokens);
  for (int i = 0; i < h->count; ++i)
    if (h->params[i].default_tokens) release_token_cache(h->params[i].default_tokens);
  fe_free(h->params);
  fe_free(h);
}

cached_token* copy_token_unresolved(const cached_token* t) {
  cached_token* c = copy_cached_token(t);
  if (c->kind == tok_identifier && c->payload_kind == cp_locator) {
    identifier_entry* id = c->payload.locator.identifier;
    c->payload.locator = empty_name_locator;
    c->payload.locator.identifier = id;
    c->payload.locator.position = c->position;
  }
  return c;
}

token_cache* copy_template_tokens(const token_cache* from) {
  token_cache* to = alloc_token_cache();
  init_token_cache(to, true);
  for (cached_token* t = from->first; t; t = t->next) append_cached_token(to, copy_cached_token(t));
  return to;
}

// Replays the tokens as one declaration; the token after the template
// declaration is current again afterwards.
void replay_template_tokens(const token_cache* tokens, bool top_level) {
  token_cache* copy = copy_template_tokens(tokens);
  replay_token_cache(copy);
  parse_declaration(pd_definitions_allowed | (top_level ? pd_top_level : 0u), nullptr, nullptr);
  if (current_token.kind != tok_end_of_source) {
    error_at(65, &current_token.position);
    while (current_token.kind != tok_end_of_source) next_token();
  }
  next_token();
  // Every declaration and instance parses a copy of its own.
  release_token_cache(copy);
}

namespace {
std::vector<instance_pack> instance_packs(const template_header* h, const il_template_arg* args);
}  // namespace

void check_header_pack_uses(const template_header* h) {
  std::vector<instance_pack> packs;
  for (int i = 0; i < h->count; ++i)
    if (h->params[i].pack && h->params[i].name) packs.push_back(instance_pack{h->params[i].name, -1});
  check_template_pack_uses(h->tokens, packs);
}

void replay_instance_tokens(const template_header* h, const il_template_arg* args) {
  if (!header_has_packs(h)) {
    replay_template_tokens(h->tokens, true);
    return;
  }
  token_cache* expanded = expand_instance_packs(h->tokens, instance_packs(h, args));
  replay_template_tokens(expanded, true);
  release_token_cache(expanded);
}

namespace {

token_cache* capture_declaration(bool* malformed = nullptr) { return capture_template_tokens(malformed, false); }

void parse_cached_declaration(const token_cache* tokens, bool top_level) { replay_template_tokens(tokens, top_level); }

bool has_ellipsis(const token_cache* tokens) {
  for (const cached_token* t = tokens->first; t; t = t->next)
    if (t->kind == tok_ellipsis) return true;
  return false;
}

bool is_class_key(token_kind k) { return k == tok_class || k == tok_struct || k == tok_union; }

// --- Instances ---------------------------------------------------------------------------------

bool same_constant_value(const il_constant* a, const il_constant* b) {
  if (!a || !b) return a == b;
  return same_nontype_value(a, b);
}

bool same_arg_value(std::uint8_t kind, void* value, const il_template_arg* arg) {
  if (kind == tpk_template) return arg->arg_kind == tak_template && value == arg->value;
  if (kind == tpk_type) return types_are_equivalent(static_cast<il_type*>(value), static_cast<il_type*>(arg->value), 0);
  return same_constant_value(static_cast<il_constant*>(value), static_cast<il_constant*>(arg->value));
}

bool same_args(const function_template_record* r, il_type** types, il_constant** values,
               const template_pack_binding* packs, il_template** templates, const il_template_arg* args) {
  for (int i = 0; i < r->header->count; ++i, args = args->next) {
    if (!args) return false;
    if (r->header->params[i].pack) {
      // The pack's marker, then its elements.
      if (args->arg_kind != tak_skipped) return false;
      for (void* e : packs[i].elements) {
        args = args->next;
        if (!args || !(args->flags & taf_in_pack) || !same_arg_value(r->header->params[i].kind, e, args)) return false;
      }
      if (args->next && (args->next->flags & taf_in_pack)) return false;
      continue;
    }
    if (r->header->params[i].kind == tpk_template) {
      if (!templates || !same_arg_value(tpk_template, templates[i], args)) return false;
    } else if (r->header->params[i].kind == tpk_type) {
      if (!types_are_equivalent(types[i], static_cast<il_type*>(args->value), 0)) return false;
    } else if (!same_constant_value(values[i], static_cast<il_constant*>(args->value))) {
      return false;
    }
  }
  return true;
}

template_arg_kind arg_kind_for(const template_param_info& p) {
  return p.kind == tpk_type ? tak_type : p.kind == tpk_nontype ? tak_nontype : tak_template;
}

il_template_arg* make_arg_list(const template_header* h, il_type** types, il_constant** values,
                               const template_pack_binding* packs, il_template** templates,
                               const char* defaulted = nullptr) {
  il_template_arg* head = nullptr;
  il_template_arg** tail = &head;
  for (int i = 0; i < h->count; ++i) {
    if (h->params[i].pack) {
      il_template_arg* marker = make_template_arg(tak_skipped);
      *tail = marker;
      tail = &marker->next;
      for (void* e : packs[i].elements) {
        il_template_arg* a = make_template_arg(arg_kind_for(h->params[i]));
        a->flags |= taf_in_pack;
        a->value = e;
        *tail = a;
        tail = &a->next;
      }
      continue;
    }
    il_template_arg* a = make_template_arg(arg_kind_for(h->params[i]));
    a->value = h->params[i].kind == tpk_type      ? static_cast<void*>(types[i])
               : h->params[i].kind == tpk_nontype ? static_cast<void*>(values[i])
                                                  : static_cast<void*>(templates ? templates[i] : nullptr);
    if (defaulted && defaulted[i]) a->flags |= taf_from_default;
    *tail = a;
    tail = &a->next;
  }
  return head;
}

// The instances of the template on the chain of instantiations that led
// to the definition being read (mutual recursion through other templates
// counts too).
int instances_on_chain(const function_instance* from, const function_template_record* r) {
  int depth = 0;
  for (const function_instance* i = from; i; i = i->requested_by)
    if (i->tmpl == r) ++depth;
  return depth;
}
int instantiation_depth_of(const function_template_record* r) { return instances_on_chain(current_instance, r); }

fe_symbol* find_or_make_instance(function_template_record* r, il_type** types, il_constant** values,
                                 const template_pack_binding* packs, il_template** templates,
                                 il_type* routine_type, const source_position* pos,
                                 const char* defaulted) {
  for (function_instance* i = r->instances; i; i = i->next)
    if (same_args(r, types, values, packs, templates, i->args)) return i->symbol;
  int depth = instantiation_depth_of(r);
  if (!instantiation_depth_allowed(depth, pos, r->symbol)) return nullptr;
  // Joins the file scope's routines once a call chooses it.
  il_routine* routine = make_routine_with_type(-1, routine_type, r->is_static ? sc_static : sc_extern);
  il_type* rt = skip_typerefs(routine_type);
  if (rt && rt->kind == tk_routine) set_routine_type_linkage(rt->routine.routine_supplement, 2);
  // Made where a call needs it, maybe inside an extern "C" region: an
  // instance has the template's C++ linkage all the same.
  routine->routine_flags[10] &= static_cast<std::uint8_t>(~rf10_extern_c);
  routine->routine_flags[6] |= rf6_template_instance;
  // The template's linkage (an instance is a template argument as the
  // template's other functions are).
  routine->header.flags1 = static_cast<std::uint8_t>((routine->header.flags1 & ~ehf1_decl_state_mask) |
                                                     ((r->is_static ? 1 : 2) << 6));
  if (r->is_inline) routine->routine_flags[1] |= rf1_inline;
  if (r->is_constexpr) routine->routine_flags[12] |= rf12_constexpr;
  if (r->is_deleted) {
    routine->routine_flags[12] |= rf12_deleted;
    routine->routine_flags[2] |= rf2_defined;
  }
  routine->template_ref = r->header->entry;
  routine->template_args = make_arg_list(r->header, types, values, packs, templates, defaulted);
  // An instance of a namespace's template is that namespace's member.
  if (r->home_namespace) routine->header.parent_scope = r->home_namespace->namespace_scope;
  fe_symbol* s =
      alloc_symbol_like(r->member_class ? sk_member_function : sk_routine, r->symbol, &routine->header, routine);
  if (r->member_class) finish_member_instance(r, routine, s);
  else attach_template_attributes(r, routine);
  auto* inst = static_cast<function_instance*>(fe_xmalloc(sizeof(function_instance)));
  *inst = function_instance{};
  inst->tmpl = r;
  inst->symbol = s;
  inst->args = routine->template_args;
  inst->depth = depth;
  inst->requested_by = current_instance;
  inst->next = r->instances;
  r->instances = inst;
  return s;
}

}  // namespace

bool header_has_packs(const template_header* h) {
  for (int i = 0; h && i < h->count; ++i)
    if (h->params[i].pack) return true;
  return false;
}

bool type_names_pending_pack(const il_type* type) {
  return type && !packs_used_by(type, pending_header).empty();
}

template_header* take_template_header() {
  template_header* h = pending_header;
  pending_header = nullptr;
  return h;
}

bool template_header_pending() { return pending_header != nullptr; }
bool explicit_specialization_pending() {
  return pending_header && pending_header->explicit_specialization && pending_header->count == 0;
}
const template_header* pending_template_header() { return pending_header; }
bool function_template_header_pending() {
  return pending_header && pending_header->count > 0 && !pending_header->instantiation_kind &&
         !pending_header->explicit_specialization;
}

namespace {

// The member template's header after a "template<>" being read, and whether
// the declaration took the "template<>".
struct enclosing_specialization_state {
  bool inside = false;
  bool taken = false;
};
enclosing_specialization_state enclosing_specialization;

}  // namespace

pending_template_state suspend_pending_template_state() {
  pending_template_state s{pending_header,
                           instance_being_defined,
                           template_declaration_reads,
                           suspend_user_conversion_nesting(),
                           enclosing_specialization.inside,
                           enclosing_specialization.taken};
  // An instance made meanwhile reads its members as its class declares them.
  enclosing_specialization = enclosing_specialization_state{};
  pending_header = nullptr;
  instance_being_defined = nullptr;
  template_declaration_reads = 0;
  return s;
}

void resume_pending_template_state(pending_template_state s) {
  pending_header = s.header;
  instance_being_defined = s.instance;
  template_declaration_reads = s.declaration_reads;
  resume_user_conversion_nesting(s.user_conversion_nesting);
  enclosing_specialization.inside = s.enclosing_specialization;
  enclosing_specialization.taken = s.enclosing_specialization_taken;
}

bool template_param_lists_match(const template_header* previous, const template_header* given, bool pack_absorbs) {
  if (!previous || !given) return false;
  int i = 0, j = 0;
  for (; i < previous->count && j < given->count; ++j) {
    const template_param_info& x = previous->params[i];
    const template_param_info& y = given->params[j];
    const bool absorbing = x.pack && pack_absorbs;
    if (x.kind != y.kind || (x.pack != y.pack && !absorbing)) return false;
    if (x.kind == tpk_nontype && !types_are_equivalent(x.type, y.type, 0)) return false;
    if (x.kind == tpk_template && !template_param_lists_match(x.inner, y.inner, pack_absorbs)) return false;
    if (!absorbing) ++i;
  }
  if (j < given->count) return false;
  // What previous has left must be the pack that took the rest.
  return i == previous->count || (i + 1 == previous->count && previous->params[i].pack && pack_absorbs);
}

bool has_template_template_param(const template_header* h) {
  for (int i = 0; i < h->count; ++i)
    if (h->params[i].kind == tpk_template) return true;
  return false;
}

bool reading_template_declaration() { return pending_header || template_declaration_reads > 0; }
void begin_template_declaration_read() { ++template_declaration_reads; }
void end_template_declaration_read() { --template_declaration_reads; }

namespace {

// The name stands for the template given for a template template parameter.
void declare_template_name(identifier_entry* name, source_position position, const il_template_arg* a) {
  auto* tpl = static_cast<il_template*>(a->value);
  fe_symbol* target = tpl ? static_cast<fe_symbol*>(tpl->header.symbol) : nullptr;
  if (a->arg_kind != tak_template || !target) return;
  fe_symbol* s = declare_symbol(name, position, sk_projection, scope_stack_depth, true);
  static_cast<symbol_projection_record*>(s->data)->target = target;
}

}  // namespace

void declare_bound_template_params(const template_header* h, il_template_arg* args) {
  il_template_arg* a = args;
  for (int i = 0; i < h->count && a; ++i, a = a->next) {
    const template_param_info& p = h->params[i];
    if (p.pack && a->arg_kind == tak_skipped) {
      // Each element under its hidden name: the expanded tokens use those.
      int e = 0;
      for (; a->next && (a->next->flags & taf_in_pack); ++e) {
        a = a->next;
        if (!p.name) continue;
        if (p.kind == tpk_template) {
          declare_template_name(pack_element_identifier(p.name, e), p.position, a);
          continue;
        }
        fe_symbol* s = declare_symbol(pack_element_identifier(p.name, e), p.position,
                                      p.kind == tpk_type ? sk_type : sk_constant, scope_stack_depth, true);
        s->data = p.kind == tpk_type ? bound_type_param(static_cast<il_type*>(a->value)) : a->value;
      }
      continue;
    }
    if (!p.name) continue;
    // Checked where the template was declared: an enclosing template's
    // parameter of the same name (the reader's) is no conflict.
    if (p.kind == tpk_template) {
      declare_template_name(p.name, p.position, a);
      continue;
    }
    fe_symbol* s = declare_symbol(p.name, p.position, p.kind == tpk_type ? sk_type : sk_constant,
                                  scope_stack_depth, true);
    s->data = p.kind == tpk_type ? bound_type_param(static_cast<il_type*>(a->value)) : a->value;
  }
}

il_constant* deferred_default_value(const template_header* h, const template_home& home, int index,
                                    il_type** types, il_constant** values, bool deduction,
                                    const template_pack_binding* packs) {
  const template_param_info& p = h->params[index];
  il_template_arg* head = nullptr;
  il_template_arg** tail = &head;
  bool dependent = false;
  bool expands = false;
  for (int i = 0; i < index; ++i) {
    const template_arg_kind element_kind = h->params[i].kind == tpk_type ? tak_type : tak_nontype;
    if (h->params[i].pack) {
      // A pack before: a marker, then its elements (the tokens are
      // expanded for their number).
      if (!packs || !packs[i].bound || h->params[i].kind == tpk_template) break;
      *tail = make_template_arg(tak_skipped);
      tail = &(*tail)->next;
      for (void* e : packs[i].elements) {
        if (!e) return nullptr;
        il_template_arg* a = make_template_arg(element_kind);
        a->value = e;
        a->flags |= taf_in_pack;
        if (element_kind == tak_type ? type_uses_template_params(static_cast<il_type*>(e)) ||
                                           dependent_name_of(static_cast<il_type*>(e))
                                     : static_cast<il_constant*>(e)->kind == ck_template_param)
          dependent = true;
        *tail = a;
        tail = &a->next;
      }
      expands = true;
      continue;
    }
    il_template_arg* a = make_template_arg(element_kind);
    a->value = h->params[i].kind == tpk_type ? static_cast<void*>(types[i]) : static_cast<void*>(values[i]);
    if (!a->value) return nullptr;
    if (h->params[i].kind == tpk_type ? type_uses_template_params(types[i]) || dependent_name_of(types[i])
                                      : values[i]->kind == ck_template_param)
      dependent = true;
    *tail = a;
    tail = &a->next;
  }
  // Over another template's parameters the value is not known yet: the
  // default's expression with these arguments put in.
  if (dependent) {
    if (!is_deferred_bound(p.default_value)) return p.default_value;
    template_bindings b{h, types, values, const_cast<template_pack_binding*>(packs)};
    return deferred_bound_for_bindings(p.default_value, &b);
  }
  pending_template_state outside = suspend_pending_template_state();
  // The default's names are the declaration's: those of its class (a class
  // template instance's parameters bound), else of its namespace, not the
  // caller's.
  const member_template_place place{home.member_class, nullptr, nullptr, 0, true};
  bool class_scopes = false;
  const bool member_scopes = home.member_class && open_member_template_scopes(place, &class_scopes);
  if (!home.member_class && home.home_namespace) push_namespace_reactivation_scopes(home.home_namespace);
  push_template_declaration_scope(nullptr, nullptr, false);
  declare_bound_template_params(h, head);
  il_constant* c = alloc_constant_in_file_scope(ck_error);
  std::vector<il_type*> bound_types(types, types + h->count);
  std::vector<il_constant*> bound_values(values, values + h->count);
  template_bindings b{h, bound_types.data(), bound_values.data(), const_cast<template_pack_binding*>(packs)};
  il_type* type = type_uses_template_params(p.type) || dependent_name_of(p.type) ? substitute_bound_params(p.type, &b)
                                                                               : p.type;
  if (type && (dependent_name_of(type) || type_uses_template_params(type))) type = nullptr;
  // In a deduction an error in the default ("sizeof(T)" of an incomplete
  // T) fails the candidate only.
  if (deduction) ++diag_trial_depth;
  const int errors_before = diag_trial_errors;
  token_cache* expanded = expands ? expand_instance_packs(p.default_tokens, instance_packs(h, head)) : nullptr;
  if (type) read_constant_from_tokens(expanded ? expanded : p.default_tokens, c, type);
  if (expanded) release_token_cache(expanded);
  const bool failed = deduction && diag_trial_errors != errors_before;
  if (deduction) {
    --diag_trial_depth;
    // The candidate fails by them; a trial around the call (a type trait's)
    // does not.
    diag_trial_errors = errors_before;
  }
  pop_to_saved_scope_depth();
  if (!home.member_class && home.home_namespace) pop_namespace_reactivation_scopes();
  if (home.member_class) close_member_template_scopes(place, member_scopes, class_scopes);
  resume_pending_template_state(outside);
  return type && !failed && c->kind != ck_error ? c : nullptr;
}

namespace {

// The noexcept conditions of function template declarations, read again
// for each instance: the tokens of each exception specification's
// condition. Never destroyed: a run that stops part way exits with the
// caches still held here, and they must stay reachable until then.
std::unordered_map<const il_exception_specification*, token_cache*>& deferred_conditions =
    *new std::unordered_map<const il_exception_specification*, token_cache*>;
// Each condition's tokens once, in the order they were read: an instance's
// kept condition shares its template's cache, and the caches are given
// back once the unit's instances are all made (an instance made by a later
// round of the pending work reads its template's condition as the first
// did).
std::vector<token_cache*>& held_conditions = *new std::vector<token_cache*>;

// The function parameters a deferred condition names ("noexcept(noexcept(
// x.swap(y)))"), by its tokens: declared for each instance with their
// types for its arguments.
struct condition_param {
  identifier_entry* name;
  il_type* type;
  source_position position;
  bool pack;  // a function parameter pack: one parameter per element
};
std::unordered_map<const token_cache*, std::vector<condition_param>> condition_params;
// Where each condition was written: its names are looked up there.
struct condition_home {
  il_namespace* ns;
  il_type* cls;
};
std::unordered_map<const token_cache*, condition_home> condition_homes;
std::vector<std::unique_ptr<param_record>> condition_param_records;

}  // namespace

void defer_noexcept_condition(il_routine_type_supplement* rs, il_exception_specification* spec, il_type* open_class) {
  token_cache* cache = alloc_token_cache();
  init_token_cache(cache, true);
  int depth = 0;
  while (current_token.kind != tok_end_of_source && !(depth == 0 && current_token.kind == tok_rparen)) {
    if (current_token.kind == tok_lparen) ++depth;
    if (current_token.kind == tok_rparen) --depth;
    cache_current_token(cache);
    next_token();
  }
  append_end_token_to_cache(cache);
  std::vector<condition_param> named;
  for (il_param_type* p = rs->first_param; p; p = p->next) {
    if (!p->name) continue;
    for (const cached_token* t = cache->first; t; t = t->next) {
      if (t->kind != tok_identifier || t->payload_kind != cp_locator ||
          std::strcmp(p->name, t->payload.locator.identifier->name) != 0)
        continue;
      named.push_back({t->payload.locator.identifier, p->type, t->position, (p->param_flags[0] & ptf0_is_pack) != 0});
      break;
    }
  }
  std::vector<template_param_info> params;
  if (pending_header) params.assign(pending_header->params, pending_header->params + pending_header->count);
  if (!names_any(cache, params) && named.empty()) {
    // Over none of this template's parameters: known now, or once the
    // class whose members it may call is complete.
    if (open_class) {
      defer_member_noexcept_tokens(rs, spec, open_class, cache);
      return;
    }
    il_constant c;
    init_constant(&c, ck_error);
    read_condition_from_tokens(cache, &c);
    release_token_cache(cache);
    spec->flags = c.kind == ck_integer && constant_is_zero(&c) ? 0x10 : 0x01;
    return;
  }
  // Held before any stop, so that it stays reachable until the run ends.
  deferred_conditions[spec] = cache;
  held_conditions.push_back(cache);
  if (!pending_header) subsystem_not_available("noexcept conditions over function parameters outside templates");
  // The template's own type may throw; its instances know.
  spec->flags = 0x10;
  condition_home home{};
  template_declaration_context(&home.ns, &home.cls);
  condition_homes[cache] = home;
  if (named.empty()) condition_params.erase(cache);
  else condition_params[cache] = std::move(named);
}

namespace {

// A noexcept condition made ready for one instance: the arguments of the
// template's parameters, its packs' sizes, the function parameters it
// names with their types for the instance (pack elements under their
// hidden names), where it was written.
struct condition_reading {
  token_cache* tokens = nullptr;
  const template_header* header = nullptr;
  il_template_arg* args = nullptr;
  std::vector<instance_pack> packs;
  struct named_param {
    identifier_entry* name;
    il_type* type;
    source_position position;
  };
  std::vector<named_param> params;
  bool params_made = true;
  condition_home home{};
  // A member's instance: the routine type whose "this" the condition may
  // name ("noexcept(noexcept(g()))" calls this->g()).
  const il_routine_type_supplement* member = nullptr;
};

// Conditions of call candidates that did not read for their arguments
// ("noexcept(T::f())" for a T without f): read again, with their messages,
// when the instance is used; an instance never chosen is never asked.
std::unordered_map<il_exception_specification*, condition_reading> conditions_awaiting_use;
// While on, conditions that do not read wait for their instance's use.
int call_candidate_reads;

// Reads the condition into *flags (noexcept or may throw); false when it
// did not read (an error, counted quietly in a trial). The tokens' names
// are those where it was written (a member template's see its class, an
// instance's class with its arguments).
bool read_condition_for_instance(const condition_reading& c, const il_exception_specification* spec,
                                 std::uint8_t* flags) {
  // A condition may need the conditions of other templates (those of the
  // calls it names) or its own for other arguments. One that needs itself
  // for the same arguments ("void k() noexcept(noexcept(k()))") finds the
  // routine as it is declared while it is read: it may throw. (A call
  // candidate's condition waits until the candidate is chosen, so one
  // merely tried inside its own condition, as a conversion, meets nothing.)
  static std::vector<std::pair<const il_exception_specification*, il_template_arg*>> reading;
  for (const auto& [read_spec, read_args] : reading)
    if (read_spec == spec && same_template_arg_lists(read_args, c.args)) {
      *flags = 0x10;
      return true;
    }
  // Each for other arguments, without end ("f<N>" needing "f<N + 1>", ...).
  if (reading.size() >= 64)
    subsystem_not_available("noexcept conditions that need those of more than 64 other instances");
  reading.emplace_back(spec, c.args);
  pending_template_state outside = suspend_pending_template_state();
  const condition_home& home = c.home;
  // A class still being defined is open already.
  const bool class_open = home.cls && class_scope_is_open(home.cls);
  if (!class_open) push_instantiation_context(false);
  bool class_scopes = false, class_instance_scopes = false;
  if (class_open) {
  } else if (home.cls) {
    class_instance_scopes = open_class_instance_scopes(home.cls);
    class_scopes = reactivate_class_scopes_ext(home.cls, !class_instance_scopes);
  } else if (home.ns) {
    push_namespace_reactivation_scopes(home.ns);
  }
  push_template_declaration_scope(nullptr, nullptr, false);
  declare_bound_template_params(c.header, c.args);
  for (const condition_reading::named_param& f : c.params) {
    // A reference parameter names the object it refers to (its declared
    // type would be the operand's, which member access rejects).
    il_type* type = f.type;
    if (il_type* base = skip_typerefs(type); base && is_reference_type(base)) type = pointed_to_type(base);
    condition_param_records.push_back(std::make_unique<param_record>());
    param_record* record = condition_param_records.back().get();
    record->declared_type = type;
    record->position = f.position;
    fe_symbol* sym = declare_symbol(f.name, f.position, sk_parameter, scope_stack_depth, true);
    sym->data = record;
    record->symbol = sym;
  }
  token_cache* expanded = c.packs.empty() ? nullptr : expand_instance_packs(c.tokens, c.packs);
  il_constant* value = alloc_constant_in_file_scope(ck_error);
  // Errors of a quiet reading are counted apart.
  const int errors_before = error_count + diag_trial_errors;
  const il_routine_type_supplement* outside_member = swap_declarator_member(c.member);
  if (c.params_made) read_condition_from_tokens(expanded ? expanded : c.tokens, value);
  swap_declarator_member(outside_member);
  const bool read = c.params_made && value->kind != ck_error && error_count + diag_trial_errors == errors_before;
  if (expanded) release_token_cache(expanded);
  pop_to_saved_scope_depth();
  if (home.cls) {
    if (class_scopes) end_class_scope_reactivation();
    if (class_instance_scopes) close_class_instance_scopes(home.cls);
  } else if (home.ns) {
    pop_namespace_reactivation_scopes();
  }
  if (!class_open) pop_to_saved_scope_depth();
  resume_pending_template_state(outside);
  reading.pop_back();
  *flags = value->kind == ck_integer && constant_is_zero(value) ? 0x10 : 0x01;
  return read;
}

}  // namespace

bool noexcept_condition_for_instance(const il_exception_specification* spec, const template_bindings* b,
                                     il_exception_specification* out, token_cache** still_deferred) {
  *still_deferred = nullptr;
  auto found = deferred_conditions.find(spec);
  if (found == deferred_conditions.end()) return false;
  const template_header* h = b->header;
  condition_reading c;
  c.tokens = found->second;
  c.header = h;
  il_template_arg** tail = &c.args;
  auto dependent = [](const template_param_info& p, void* v) {
    return !v || (p.kind == tpk_type       ? type_uses_template_params(static_cast<il_type*>(v)) ||
                                                 dependent_name_of(static_cast<il_type*>(v))
                  : p.kind == tpk_template ? template_param_of(v) >= 0
                                           : static_cast<il_constant*>(v)->kind == ck_template_param);
  };
  auto keep = [&] {
    // Over another template's parameters: known with that one's instances.
    *still_deferred = found->second;
    return true;
  };
  for (int i = 0; i < h->count; ++i) {
    const template_param_info& p = h->params[i];
    if (p.pack) {
      // Its elements under their hidden names, as the expanded tokens name them.
      if (!b->packs || !b->packs[i].bound) return keep();
      *tail = make_template_arg(tak_skipped);
      tail = &(*tail)->next;
      for (void* e : b->packs[i].elements) {
        if (dependent(p, e)) return keep();
        il_template_arg* a = make_template_arg(arg_kind_for(p));
        a->value = e;
        a->flags |= taf_in_pack;
        *tail = a;
        tail = &a->next;
      }
      if (p.name) c.packs.push_back(instance_pack{p.name, static_cast<int>(b->packs[i].elements.size())});
      continue;
    }
    il_template_arg* a = make_template_arg(arg_kind_for(p));
    a->value = p.kind == tpk_type       ? static_cast<void*>(b->types[i])
               : p.kind == tpk_template ? static_cast<void*>(b->templates ? b->templates[i] : nullptr)
                                        : static_cast<void*>(b->values[i]);
    if (dependent(p, a->value)) return keep();
    *tail = a;
    tail = &a->next;
  }
  if (auto at = condition_homes.find(found->second); at != condition_homes.end()) c.home = at->second;
  // The function parameters it names, of their types for these arguments.
  if (auto named = condition_params.find(found->second); named != condition_params.end()) {
    for (const condition_param& f : named->second) {
      if (f.pack) {
        // One parameter per element, under the names the expanded tokens use.
        std::vector<il_type*> elements;
        if (!substitute_pack_elements(f.type, b, &elements)) {
          c.params_made = false;
          break;
        }
        for (std::size_t e = 0; e < elements.size(); ++e)
          c.params.push_back({pack_element_identifier(f.name, static_cast<int>(e)), elements[e], f.position});
        c.packs.push_back(instance_pack{f.name, static_cast<int>(elements.size())});
        continue;
      }
      il_type* type = type_uses_template_params(f.type) ? substitute_bound_params(f.type, b) : f.type;
      if (!type) {
        c.params_made = false;
        break;
      }
      c.params.push_back({f.name, type, f.position});
    }
  }
  // The member whose type is being made, if any (see copy_exception_specification).
  c.member = swap_declarator_member(nullptr);
  swap_declarator_member(c.member);
  if (call_candidate_reads == 0) {
    read_condition_for_instance(c, spec, &out->flags);
    return true;
  }
  // A candidate's condition is the instance's only once a call chooses it
  // (or names it in a noexcept operator): read then, with its messages. A
  // candidate never chosen never reads it, so a condition that tries its
  // own template for the same arguments (a nothrow trait over a callable
  // whose constructor template takes the wrapper) does not meet itself.
  out->flags = 0x10;
  conditions_awaiting_use[out] = std::move(c);
  return true;
}

void read_condition_awaiting_use(il_routine* routine) {
  if (conditions_awaiting_use.empty() || !routine) return;
  il_type* t = skip_typerefs(routine->type);
  il_exception_specification* spec =
      t && t->kind == tk_routine ? t->routine.routine_supplement->exception_specification : nullptr;
  auto found = spec ? conditions_awaiting_use.find(spec) : conditions_awaiting_use.end();
  if (found == conditions_awaiting_use.end()) return;
  // No longer waiting while it is read: chosen again inside its own
  // condition ("void k() noexcept(noexcept(k()))"), the routine is taken
  // as it is declared until then (it may throw).
  const condition_reading c = std::move(found->second);
  conditions_awaiting_use.erase(found);
  read_condition_for_instance(c, spec, &spec->flags);
}

void keep_deferred_noexcept_condition(const il_exception_specification* spec, token_cache* tokens) {
  deferred_conditions[spec] = tokens;
}

bool noexcept_condition_is_deferred(const il_exception_specification* spec) {
  return spec && deferred_conditions.count(spec) != 0;
}

bool deferred_noexcept_conditions(std::vector<deferred_noexcept_condition>* out) {
  out->clear();
  if (!conditions_awaiting_use.empty()) return false;
  std::unordered_map<const token_cache*, std::size_t> row;
  for (token_cache* cache : held_conditions) {
    if (!row.emplace(cache, out->size()).second) return false;
    deferred_noexcept_condition c;
    c.tokens = cache;
    if (auto home = condition_homes.find(cache); home != condition_homes.end()) {
      c.home_namespace = home->second.ns;
      c.home_class = home->second.cls;
    }
    if (auto named = condition_params.find(cache); named != condition_params.end())
      for (const condition_param& p : named->second) c.params.push_back({p.name, p.type, p.position, p.pack});
    out->push_back(std::move(c));
  }
  for (const auto& [spec, cache] : deferred_conditions) {
    auto at = row.find(cache);
    if (at == row.end()) return false;
    (*out)[at->second].specs.push_back(const_cast<il_exception_specification*>(spec));
  }
  return true;
}

void restore_deferred_noexcept_condition(const deferred_noexcept_condition& c) {
  held_conditions.push_back(c.tokens);
  condition_homes[c.tokens] = condition_home{c.home_namespace, c.home_class};
  if (!c.params.empty()) {
    std::vector<condition_param>& named = condition_params[c.tokens];
    for (const noexcept_condition_param& p : c.params) named.push_back({p.name, p.type, p.position, p.pack});
  }
  for (il_exception_specification* spec : c.specs) deferred_conditions[spec] = c.tokens;
}

template_header* swap_pending_template_header(template_header* h) {
  template_header* previous = pending_header;
  pending_header = h;
  return previous;
}


bool enclosing_explicit_specialization() { return enclosing_specialization.inside; }
void take_enclosing_explicit_specialization() {
  if (enclosing_specialization.inside) enclosing_specialization.taken = true;
}

namespace {

// Reads the declaration after a template header (or the "template" of an
// explicit instantiation), with the header pending for the declaration
// code.
void parse_templated_declaration(decl_parse_state* state, template_header* h) {
  h->tokens = capture_declaration(&h->malformed);
  h->end_position = last_token_position(h->tokens);
  if ((header_has_packs(h) || has_ellipsis(h->tokens)) && !h->malformed) check_header_pack_uses(h);
  report_reused_outer_parameter_names(h);
  const enclosing_specialization_state outer_state = enclosing_specialization;
  enclosing_specialization.inside = pending_header && pending_header != h && pending_header->explicit_specialization &&
                                    pending_header->count == 0 && h->count > 0 && !h->instantiation_kind;
  enclosing_specialization.taken = false;
  // The "template<>" before the header is the declaration's: the reader
  // of that header finds it taken.
  auto leave = [&](template_header* pending) {
    pending_header = enclosing_specialization.taken ? nullptr : pending;
    enclosing_specialization = outer_state;
  };
  const int errors_before_member = error_count;
  if (!h->instantiation_kind && take_member_definition(h)) {
    leave(pending_header);
    // Made for each instance of the class template.
    pop_to_saved_scope_depth();
    report_member_definition_refusals();
    if (h->kept && error_count == errors_before_member) check_member_definition_taken(h);
    // A member definition refused with an error.
    if (!h->kept) release_template_header(h);
    return;
  }
  template_header* saved = pending_header;
  pending_header = h;
  int errors_before = error_count;
  function_template_record* outer_definition = definition_to_check;
  il_namespace* outer_home = definition_to_check_home;
  definition_to_check = nullptr;
  parse_cached_declaration(h->tokens, (state->decl_context & dcx_top_level) != 0);
  bool taken = pending_header != h;
  leave(saved);
  pop_to_saved_scope_depth();
  function_template_record* defined = definition_to_check;
  il_namespace* home = definition_to_check_home;
  definition_to_check = outer_definition;
  definition_to_check_home = outer_home;
  // Its body where it stands, for what depends on none of its parameters.
  if (defined && error_count == errors_before && fe_settings.sw[opt_parse_templates])
    check_function_template_definition(defined, h, home);
  std::uint8_t instantiation_kind = h->instantiation_kind;
  if (!h->kept) {
    // No record holds the header: the declaration failed, redeclared a
    // template, was an explicit specialization or instantiation.
    release_template_header(h);
  }
  // A declaration that failed to parse has had its messages.
  if (!taken && error_count == errors_before)
    subsystem_not_available(instantiation_kind ? "explicit instantiations of classes and variables"
                                               : "templates of declarations other than functions");
}

// "template" (after "extern" for kind 7) not followed by "<".
void parse_explicit_instantiation(decl_parse_state* state, std::uint8_t kind, const source_position& position) {
  scope_kind where = scope_stack[scope_stack_depth].kind;
  if (where != sck_file && where != sck_namespace && where != sck_namespace_extension) {
    error_at(760, &position);
    release_token_cache(capture_declaration());
    return;
  }
  push_template_declaration_scope(nullptr, nullptr, true);
  auto* h = static_cast<template_header*>(fe_xmalloc(sizeof(template_header)));
  *h = template_header{};
  h->position = position;
  h->instantiation_kind = kind;
  parse_templated_declaration(state, h);
}

}  // namespace

cpp_linkage_for_template::cpp_linkage_for_template(const source_position* pos) : saved(current_linkage_is_c) {
  if (!current_linkage_is_c) return;
  error_at(802, pos);
  current_linkage_is_c = 0;
}

cpp_linkage_for_template::~cpp_linkage_for_template() { current_linkage_is_c = saved; }

void parse_template_declaration(decl_parse_state* state) {
  if (current_token.kind == tok_export) subsystem_not_available("exported templates");
  source_position template_position = current_token.position;
  bool extern_form = current_token.kind == tok_extern;
  if (extern_form) {
    next_token();
    template_position = current_token.position;
  }
  if (in_function_body() && !(extern_form || next_token_kind() != tok_less)) {
    // Templates are declared in namespaces and classes only.
    error_at(439, &template_position);
    next_token();
    if (current_token.kind == tok_less) skip_balanced_tokens_ext(false);
    if (current_token.kind == tok_greater) next_token();
    release_token_cache(capture_declaration());
    return;
  }
  next_token();
  if (extern_form || current_token.kind != tok_less) {
    if (extern_form && current_token.kind == tok_less) error_at(486, &template_position);
    parse_explicit_instantiation(state, extern_form ? 7 : 6, template_position);
    return;
  }
  const cpp_linkage_for_template linkage(&template_position);
  push_template_declaration_scope(nullptr, nullptr, true);
  template_header* h = scan_template_header();
  h->position = template_position;
  h->explicit_specialization = h->count == 0;
  token_kind k = current_token.kind;
  token_kind after_less = tok_error;
  if (k == tok_template && h->count == 0 && peek_two_token_kinds(&after_less, tok_less) == tok_less &&
      after_less == tok_greater) {
    // "template<> template<> struct X<int>::M<char>": a member class
    // template of an instance specialized; the second empty list adds
    // nothing.
    next_token();
    push_template_declaration_scope(nullptr, nullptr, true);
    release_template_header(scan_template_header());
    pop_to_saved_scope_depth();
    h->second_empty_list = true;
    k = current_token.kind;
  }
  if (k == tok_template && h->count > 0 && peek_two_token_kinds(&after_less, tok_less) == tok_less &&
      after_less == tok_greater) {
    // "template <class T> template <> struct A<T>::B<int>": a member is
    // explicitly specialized only for a specialized enclosing class.
    error_at(790, &current_token.position);
    release_token_cache(capture_declaration());
    pop_to_saved_scope_depth();
    release_template_header(h);
    return;
  }
  if (k == tok_template) {
    // "template<...> template<...>": a member template of a class template
    // defined outside its class.
    parse_templated_declaration(state, h);
    return;
  }
  if (k == tok_using) {
    parse_alias_template_declaration(h);
    return;
  }
  if (is_class_key(k)) {
    parse_class_template_declaration(state, h);
    return;
  }
  parse_templated_declaration(state, h);
}

// An instance lives in the file scope's region, wherever the use that made
// it stands (inside a function body): so do the copies of its template's
// attributes and the type they give it.
void attach_template_deprecation(const function_template_record* r, il_routine* routine) {
  int saved = 0;
  switch_to_file_scope_region(&saved);
  if (il_attribute* list = copy_attributes(r->declaration_attributes, ak_deprecated))
    routine->type = attach_declaration_attributes(routine, atk_routine, list, nullptr);
  // A void result is refused when the definition is read.
  il_type* rt = routine->type ? skip_typerefs(routine->type) : nullptr;
  if (rt && rt->kind == tk_routine && !is_void_type(rt->routine.return_type))
    if (il_attribute* list = copy_attributes(r->declaration_attributes, ak_warn_unused_result))
      routine->type = attach_declaration_attributes(routine, atk_routine, list, nullptr);
  restore_region(saved);
}

namespace {
// One message for an attribute that does not apply, not one per instance.
void attach_attribute_copies(const function_template_record* r, il_routine* routine) {
  il_attribute* list = nullptr;
  std::vector<std::pair<il_attribute*, il_attribute*>> copies;
  for (il_attribute* a = r->declaration_attributes; a; a = a->next) {
    if (a->attribute_kind == ak_ignored) continue;
    il_attribute* c = copy_attribute(a);
    append_attributes(&list, c);
    copies.emplace_back(a, c);
  }
  if (!list) return;
  routine->type = attach_declaration_attributes(routine, atk_routine, list, nullptr);
  for (auto& [a, c] : copies)
    if (c->attribute_kind == ak_ignored) a->attribute_kind = ak_ignored;
}
}  // namespace

void attach_template_attributes(const function_template_record* r, il_routine* routine) {
  int saved = 0;
  switch_to_file_scope_region(&saved);
  attach_attribute_copies(r, routine);
  restore_region(saved);
}

function_template_record* function_template_of(const fe_symbol* s) {
  if (!s || s->kind != sk_function_template || !s->data) return nullptr;
  auto* supplement = static_cast<symbol_template_supplement*>(s->data);
  return reinterpret_cast<function_template_record*>(supplement->words[template_record_word]);
}

function_template_record* attach_function_template_record(fe_symbol* s, template_header* h, il_type* type) {
  auto* supplement = static_cast<symbol_template_supplement*>(fe_xmalloc(sizeof(symbol_template_supplement)));
  *supplement = symbol_template_supplement{};
  auto* r = static_cast<function_template_record*>(fe_xmalloc(sizeof(function_template_record)));
  *r = function_template_record{};
  r->symbol = s;
  r->header = h;
  h->kept = true;
  r->type = type;
  int depth = scope_stack_depth;
  while (depth > 0 && scope_stack[depth].kind == sck_template_declaration) --depth;
  if (depth > 0 && (scope_stack[depth].kind == sck_namespace || scope_stack[depth].kind == sck_namespace_extension))
    r->home_namespace = scope_stack[depth].namespace_entity;
  h->entry->header.symbol = s;
  set_il_entity_name_from_symbol(&h->entry->header, s);
  h->entry->templated_entity = nullptr;
  supplement->words[0] = reinterpret_cast<std::uintptr_t>(h->entry);
  supplement->words[template_record_word] = reinterpret_cast<std::uintptr_t>(r);
  s->data = supplement;
  return r;
}

bool same_function_template_signature(const function_template_record* r, const template_header* h,
                                      il_type* type) {
  if (r->header->count != h->count) return false;
  for (int i = 0; i < h->count; ++i) {
    const template_param_info& a = r->header->params[i];
    const template_param_info& b = h->params[i];
    // "class T" and "class... T" are different templates.
    if (a.kind != b.kind || a.pack != b.pack) return false;
    if (a.kind == tpk_nontype && !types_are_equivalent(a.type, b.type, 0)) return false;
  }
  il_type* ta = skip_typerefs(r->type);
  il_type* tb = skip_typerefs(type);
  if (!ta || !tb || ta->kind != tk_routine || tb->kind != tk_routine) return false;
  // A member's cv- and ref-qualifiers are part of it ("f(T) const" is not
  // "f(T)").
  const il_routine_type_supplement* sa = ta->routine.routine_supplement;
  const il_routine_type_supplement* sb = tb->routine.routine_supplement;
  if (sa && sb && (sa->member_qualifiers != sb->member_qualifiers || (sa->byte & 0xC0) != (sb->byte & 0xC0)))
    return false;
  return types_are_equivalent(ta->routine.return_type, tb->routine.return_type, 0) &&
         routine_parameters_equivalent(ta, tb, 0, nullptr);
}

namespace {

// The bindings of one use of a template, with its own storage.
struct use_bindings {
  std::vector<il_type*> types;
  std::vector<il_constant*> values;
  std::vector<template_pack_binding> packs;
  std::vector<il_template*> templates;
  std::vector<char> defaulted;  // the parameters bind_defaults bound
  template_bindings b;
  explicit use_bindings(const template_header* h)
      : types(static_cast<std::size_t>(h->count) + 1, nullptr),
        defaulted(static_cast<std::size_t>(h->count) + 1, 0),
        values(static_cast<std::size_t>(h->count) + 1, nullptr),
        packs(static_cast<std::size_t>(h->count) + 1),
        templates(static_cast<std::size_t>(h->count) + 1, nullptr),
        b{h, types.data(), values.data(), packs.data(), templates.data()} {}
};

// One argument for the parameter: its type, or its value converted to the
// parameter's type; null when it does not fit.
void* explicit_arg_value(const template_param_info& p, il_template_arg* a, const source_position* pos) {
  if (p.kind == tpk_type) return a->arg_kind == tak_type ? a->value : nullptr;
  if (p.kind == tpk_template) {
    // A template that does not fit the parameter's list is no match.
    if (a->arg_kind != tak_template || a->value == error_template_entity()) return nullptr;
    auto* given = static_cast<il_template*>(a->value);
    class_template_record* r = class_template_of(static_cast<fe_symbol*>(given->header.symbol));
    return r && template_param_lists_match(p.inner, r->header, true) ? a->value : nullptr;
  }
  if (a->arg_kind != tak_nontype || !a->value) return nullptr;
  auto* c = static_cast<il_constant*>(a->value);
  if (c->kind == ck_error) return nullptr;
  // A type over other parameters ("class T, T... Is") takes the value once
  // they are bound (bind_defaults). A misfit is a deduction failure: the
  // call reports no match.
  return value_waits_for_params(p.type) ? c : convert_nontype_arg(c, p.type, pos, false);
}

// Binds the explicit arguments in order; false when one does not fit its
// parameter or there are too many.
bool bind_explicit_args(const template_header* h, il_template_arg* explicit_args, use_bindings* u,
                        const source_position* pos) {
  int i = 0;
  il_template_arg* cursor = nullptr;
  for (il_template_arg* a = template_arg_iter_begin(&cursor, explicit_args); a;
       a = template_arg_iter_next(&cursor), ++i) {
    if (i >= h->count) return false;
    const template_param_info& p = h->params[i];
    if (p.pack) {
      // The rest of the arguments are the pack's elements.
      for (; a; a = template_arg_iter_next(&cursor)) {
        void* v = explicit_arg_value(p, a, pos);
        if (!v) return false;
        u->packs[i].elements.push_back(v);
      }
      u->packs[i].bound = true;
      u->packs[i].extendable = true;
      return true;
    }
    if (p.kind == tpk_template) {
      u->templates[i] = static_cast<il_template*>(explicit_arg_value(p, a, pos));
      if (!u->templates[i]) return false;
    } else if (p.kind == tpk_type) {
      // An argument a failed substitution made ("declval<T&>()" for T =
      // void) makes no instance.
      if (a->arg_kind != tak_type || !a->value || is_error_type(static_cast<il_type*>(a->value))) return false;
      u->types[i] = static_cast<il_type*>(a->value);
    } else {
      u->values[i] = static_cast<il_constant*>(explicit_arg_value(p, a, pos));
      if (!u->values[i]) return false;
    }
  }
  return true;
}

// Parameters left unbound take their defaults; false when one has none.
// A value that converts with a loss is reported at the use (pos).
bool bind_defaults(const function_template_record* r, const template_header* h, use_bindings* u,
                   const source_position* pos) {
  for (int j = 0; j < h->count; ++j) {
    const template_param_info& p = h->params[j];
    if (p.pack) {
      // A pack nothing gave elements to is empty.
      u->packs[j].bound = true;
      continue;
    }
    if (p.kind == tpk_template && !u->templates[j]) {
      if (!p.has_default || !p.default_template || p.default_template == error_template_entity()) return false;
      u->templates[j] = p.default_template;
      u->defaulted[j] = 1;
    } else if (p.kind == tpk_type && !u->types[j]) {
      if (!p.has_default) return false;
      u->types[j] = substitute_bound_params(p.default_type, &u->b);
      if (!u->types[j]) return false;
      u->defaulted[j] = 1;
    } else if (p.kind == tpk_nontype && !u->values[j]) {
      u->defaulted[j] = 1;
      if (!p.has_default || !p.default_value || p.default_value->kind == ck_error) return false;
      u->values[j] = p.default_tokens ? deferred_default_value(h, template_home{r->member_class, r->home_namespace}, j,
                                                               u->types.data(), u->values.data(), true,
                                                               u->packs.data())
                                      : p.default_value;
      if (!u->values[j]) return false;
    }
  }
  // A non-type parameter's type over the other parameters is known now: a
  // substitution that fails ("enable_if<false, bool>::type") or a value
  // that does not convert drops the candidate.
  for (int j = 0; j < h->count; ++j) {
    const template_param_info& p = h->params[j];
    if (p.kind != tpk_nontype || !value_waits_for_params(p.type)) continue;
    il_type* type = substitute_bound_params(p.type, &u->b);
    if (!type || dependent_name_of(type) || type_uses_template_params(type)) return false;
    if (p.pack) {
      for (void*& e : u->packs[j].elements) {
        e = convert_nontype_arg(static_cast<il_constant*>(e), type, pos, false);
        if (!e) return false;
      }
      continue;
    }
    u->values[j] = convert_nontype_arg(u->values[j], type, pos, false);
    if (!u->values[j]) return false;
  }
  return true;
}

// Class template instances the result and the parameters pass by value
// are made complete: a call needs them so. So is the class a reference
// parameter binds to a braced list's temporary of.
void complete_class_instances(il_type* routine_type, expr_list_element* arguments, const source_position* pos) {
  il_type* rt = skip_typerefs(routine_type);
  if (!rt || rt->kind != tk_routine) return;
  auto complete = [&](il_type* t) {
    if (class_instance* inst = class_instance_of(skip_typerefs(t))) instantiate_class_instance(inst, pos);
  };
  complete(rt->routine.return_type);
  expr_list_element* e = arguments;
  for (il_param_type* p = rt->routine.routine_supplement->first_param; p; p = p->next) {
    complete(p->type);
    il_type* t = skip_typerefs(p->type);
    if (e && e->kind == elk_braced_list && is_reference_type(t)) complete(pointed_to_type(t));
    if (e) e = e->next;
  }
}

// The elements of the packs a trailing function parameter pack names, one
// per remaining call argument; false when one does not deduce.
bool deduce_pack_from_arguments(il_param_type* parameter, expr_list_element* arguments, use_bindings* u) {
  std::vector<int> used = packs_used_by(parameter->type, u->b.header);
  if (used.empty()) return false;
  // Elements given explicitly take their arguments by conversion; the
  // arguments after them deduce more elements.
  std::size_t given = u->packs[used[0]].bound ? u->packs[used[0]].elements.size() : 0;
  for (int i : used)
    if ((u->packs[i].bound ? u->packs[i].elements.size() : 0) != given) return false;
  std::size_t count = 0;
  for (expr_list_element* e = arguments; e; e = e->next, ++count) {
    // Elements given explicitly take a braced list by conversion; a
    // deduced element cannot come from one.
    if (count < given) continue;
    if (e->kind != elk_operand) return false;
    for (int i : used) u->types[i] = nullptr, u->templates[i] = nullptr;
    if (!deduce_from_argument(parameter->type, element_operand(e), &u->b)) return false;
    for (int i : used) {
      std::uint8_t kind = u->b.header->params[i].kind;
      void* v = kind == tpk_type ? static_cast<void*>(u->types[i])
                : kind == tpk_template ? static_cast<void*>(u->templates[i]) : nullptr;
      if (!v) return false;
      u->packs[i].elements.push_back(v);
      u->types[i] = nullptr;
      u->templates[i] = nullptr;
    }
  }
  for (int i : used) {
    if (u->packs[i].elements.size() != std::max(count, given)) return false;
    u->packs[i].bound = true;
    u->packs[i].extendable = false;
  }
  return true;
}

// A function parameter pack followed by other parameters deduces nothing:
// its elements are the explicit ones (none when none were given), each
// taking one call argument by conversion. The packs it names are closed;
// *taken is how many arguments it takes. False when those packs were
// given different numbers of elements.
bool close_leading_pack(il_param_type* parameter, use_bindings* u, std::size_t* taken) {
  std::vector<int> used = packs_used_by(parameter->type, u->b.header);
  if (used.empty()) return false;
  *taken = u->packs[used[0]].elements.size();
  for (int i : used) {
    if (u->packs[i].elements.size() != *taken) return false;
    u->packs[i].bound = true;
    u->packs[i].extendable = false;
  }
  return true;
}

}  // namespace

// A braced list deduces only for a std::initializer_list<P> parameter (by
// value or reference) and for an array parameter P[N] (by reference): P
// from each element, N from their count. For any other parameter the list
// is not deduced from; it converts once the parameter's type is known
// (from the other arguments or explicitly). False when an element does not
// deduce. An element type the explicit arguments fix deduces nothing.
bool deduce_from_braced_list(il_type* parameter_type, expr_list_element* list, use_bindings* u,
                             const template_bindings* explicit_only) {
  il_type* p = skip_typerefs(parameter_type);
  if (is_reference_type(p)) p = skip_typerefs(pointed_to_type(p));
  if (p && p->kind == tk_array && type_uses_template_params(p)) {
    il_type* element = p->array.element_type;
    const bool deduced = !substitute_bound_params(element, explicit_only);
    std::uint64_t count = 0;
    for (expr_list_element* e = list->nested; e; e = e->next, ++count) {
      if (e->kind == elk_designator) return false;
      // A nested list is not deduced from; it converts to the element type.
      if (e->kind != elk_operand || !deduced) continue;
      if (!deduce_from_argument(element, element_operand(e), &u->b)) return false;
    }
    return deduce_array_bound_from_count(p, count, &u->b);
  }
  fe_symbol* std_list = std_initializer_list_template();
  const class_instance* inst = std_list && p && is_class_type(p) ? class_instance_of(p) : nullptr;
  if (!inst || !inst->tmpl || inst->tmpl->symbol != std_list || !inst->args || inst->args->next ||
      inst->args->arg_kind != tak_type)
    return true;
  auto* element = static_cast<il_type*>(inst->args->value);
  for (expr_list_element* e = list->nested; e; e = e->next) {
    if (e->kind == elk_designator) return false;
    // A nested list is not deduced from; it converts to the element type.
    if (e->kind != elk_operand) continue;
    if (!deduce_from_argument(element, element_operand(e), &u->b)) return false;
  }
  return true;
}

// A template that cannot take the call's number of arguments is not
// deduced: a unary "*it" would otherwise make "complex<It>" for
// "operator*(const complex<T>&, const T&)" from its second parameter.
bool function_template_takes_argument_count(fe_symbol* tmpl, expr_list_element* arguments) {
  function_template_record* r = function_template_of(tmpl);
  il_type* rt = r ? skip_typerefs(r->type) : nullptr;
  if (!rt || rt->kind != tk_routine) return true;
  const il_routine_type_supplement* s = rt->routine.routine_supplement;
  std::size_t given = 0;
  for (expr_list_element* e = arguments; e; e = e->next) ++given;
  std::size_t required = 0, most = 0;
  for (il_param_type* p = s ? s->first_param : nullptr; p; p = p->next) {
    if (p->param_flags[0] & ptf0_is_pack) return true;
    ++most;
    if (!(p->param_flags[0] & ptf_has_default_arg)) required = most;
  }
  return given >= required && (given <= most || (s && (s->routine_type_flags & rtf_has_ellipsis)));
}

fe_symbol* function_template_instance_for_call(fe_symbol* tmpl, il_template_arg* explicit_args,
                                               expr_list_element* arguments, const source_position* pos) {
  function_template_record* r = function_template_of(tmpl);
  if (!r) return nullptr;
  const template_header* h = r->header;
  use_bindings u(h);
  if (!bind_explicit_args(h, explicit_args, &u, pos)) return nullptr;
  // A parameter whose type the explicit arguments fix takes its argument
  // by conversion.
  std::vector<il_type*> explicit_types(u.types);
  template_bindings explicit_only{h, explicit_types.data(), u.values.data(), nullptr, u.templates.data()};
  il_type* rt = skip_typerefs(r->type);
  expr_list_element* e = arguments;
  for (il_param_type* parameter = rt->routine.routine_supplement->first_param; e && parameter;
       parameter = parameter->next) {
    if (parameter->param_flags[0] & ptf0_is_pack) {
      // A trailing pack takes the rest of the arguments.
      if (!parameter->next) {
        if (!deduce_pack_from_arguments(parameter, e, &u)) return nullptr;
        break;
      }
      std::size_t taken = 0;
      if (!close_leading_pack(parameter, &u, &taken)) return nullptr;
      for (; taken && e; --taken) e = e->next;
      continue;
    }
    expr_list_element* argument = e;
    e = e->next;
    if (substitute_bound_params(parameter->type, &explicit_only)) continue;
    if (argument->kind == elk_braced_list) {
      if (!deduce_from_braced_list(parameter->type, argument, &u, &explicit_only)) return nullptr;
      continue;
    }
    if (argument->kind != elk_operand) return nullptr;
    if (!deduce_from_argument(parameter->type, element_operand(argument), &u.b)) return nullptr;
  }
  if (!bind_defaults(r, h, &u, pos)) return nullptr;
  ++call_candidate_reads;
  il_type* routine_type = substitute_bound_params(r->type, &u.b);
  --call_candidate_reads;
  if (!routine_type) return nullptr;
  r->referenced = true;
  complete_class_instances(routine_type, arguments, pos);
  return find_or_make_instance(r, u.types.data(), u.values.data(), u.packs.data(), u.templates.data(), routine_type, pos,
                               u.defaulted.data());
}

fe_symbol* conversion_template_instance(fe_symbol* tmpl, il_type* target, const source_position* pos) {
  function_template_record* r = function_template_of(tmpl);
  il_type* rt = r ? skip_typerefs(r->type) : nullptr;
  if (!rt || rt->kind != tk_routine || !target) return nullptr;
  // The result type and the target, each without a reference and top-level
  // qualifiers, deduce the parameters.
  auto plain = [](il_type* t) {
    t = skip_typerefs(t);
    if (t && is_reference_type(t)) t = skip_typerefs(pointed_to_type(t));
    return t && get_type_qualifiers(t, 0) ? make_qualified_type(t, 0) : t;
  };
  il_type* result = plain(rt->routine.return_type);
  il_type* wanted = plain(target);
  if (!result || !wanted || is_error_type(wanted)) return nullptr;
  const template_header* h = r->header;
  use_bindings u(h);
  if (!deduce_from_type_exactly(result, wanted, &u.b) || !bind_defaults(r, h, &u, pos)) return nullptr;
  il_type* routine_type = substitute_bound_params(r->type, &u.b);
  if (!routine_type) return nullptr;
  return find_or_make_instance(r, u.types.data(), u.values.data(), u.packs.data(), u.templates.data(), routine_type, pos,
                               u.defaulted.data());
}

function_instance* function_template_instance_for_type(fe_symbol* tmpl, il_template_arg* explicit_args,
                                                       il_type* type, const source_position* pos) {
  function_template_record* r = function_template_of(tmpl);
  il_type* declared = skip_typerefs(type);
  if (!r || !declared || declared->kind != tk_routine) return nullptr;
  const template_header* h = r->header;
  use_bindings u(h);
  if (!bind_explicit_args(h, explicit_args, &u, pos)) return nullptr;
  il_type* rt = skip_typerefs(r->type);
  if (!deduce_from_type_exactly(rt->routine.return_type, declared->routine.return_type, &u.b)) return nullptr;
  il_param_type* p = rt->routine.routine_supplement->first_param;
  il_param_type* q = declared->routine.routine_supplement->first_param;
  for (; p && q; p = p->next, q = q->next) {
    if (p->param_flags[0] & ptf0_is_pack) {
      // A trailing pack: one element per remaining declared parameter.
      std::vector<int> used = packs_used_by(p->type, h);
      if (p->next || used.empty()) return nullptr;
      for (; q; q = q->next) {
        for (int i : used) u.types[i] = nullptr;
        if (!deduce_from_type_exactly(p->type, q->type, &u.b)) return nullptr;
        for (int i : used) {
          if (!u.types[i]) return nullptr;
          u.packs[i].elements.push_back(u.types[i]);
          u.types[i] = nullptr;
        }
      }
      for (int i : used) u.packs[i].bound = true;
      p = nullptr;
      break;
    }
    if (!deduce_from_type_exactly(p->type, q->type, &u.b)) return nullptr;
  }
  if (p && (p->param_flags[0] & ptf0_is_pack) && !p->next) p = nullptr;
  if (p || q || !bind_defaults(r, h, &u, pos)) return nullptr;
  il_type* routine_type = substitute_bound_params(r->type, &u.b);
  il_type* st = skip_typerefs(routine_type);
  // A member function's cv- and ref-qualifiers are part of what the
  // declaration names ("int S::g<int>(int) const").
  if (!st || !types_are_equivalent(st->routine.return_type, declared->routine.return_type, 0) ||
      !routine_parameters_equivalent(st, declared, 0, nullptr) ||
      st->routine.routine_supplement->member_qualifiers != declared->routine.routine_supplement->member_qualifiers ||
      (st->routine.routine_supplement->byte & 0xC0) != (declared->routine.routine_supplement->byte & 0xC0))
    return nullptr;
  fe_symbol* s = find_or_make_instance(r, u.types.data(), u.values.data(), u.packs.data(), u.templates.data(), routine_type, pos,
                               u.defaulted.data());
  for (function_instance* i = r->instances; i; i = i->next)
    if (i->symbol == s) return i;
  return nullptr;
}

void define_explicit_specialization(function_instance* instance) {
  instance_being_defined = instance->symbol;
  static_cast<il_routine*>(instance->symbol->data)->routine_flags[6] &=
      static_cast<std::uint8_t>(~rf6_instantiated_elsewhere);
}

bool repeated_explicit_instantiation(bool already, std::uint8_t kind, const source_position* pos, const fe_symbol* s) {
  if (!already) return false;
  if (kind == 7) {
    diag_at_entity(gnu_cpp_mode() ? ds_warning : ds_error, 1616, pos, s);
    return true;
  }
  diag_at_entity(ds_error, 762, pos, s);
  return false;
}

void explicitly_instantiate_function(function_instance* instance, std::uint8_t kind, const source_position* pos) {
  // An explicit specialization's own definition stands.
  if (instance->specialized) return;
  if (repeated_explicit_instantiation(instance->explicitly_instantiated, kind, pos, instance->symbol)) return;
  if (kind == 7) {
    // An inline function may still be instantiated for its calls here.
    if (!instance->tmpl->is_inline) {
      instance->not_instantiated_here = true;
      static_cast<il_routine*>(instance->symbol->data)->routine_flags[6] |= rf6_instantiated_elsewhere;
    }
    return;
  }
  instance->explicitly_instantiated = true;
  instance->not_instantiated_here = false;
  std::uint8_t& flags = static_cast<il_routine*>(instance->symbol->data)->routine_flags[6];
  flags = static_cast<std::uint8_t>((flags & ~rf6_instantiated_elsewhere) | rf6_explicitly_instantiated);
  note_function_instance_used(instance->symbol, pos);
}

void note_explicit_specialization(function_instance* instance) {
  instance->instantiated = true;
  instance->specialized = true;
  instance->queued = true;
  // Declared only, the specialization is another unit's to define (the
  // library's "template<> istream& operator>>(istream&, string&)").
  static_cast<il_routine*>(instance->symbol->data)->routine_flags[6] |=
      rf6_instantiated_elsewhere | rf6_explicit_specialization;
  if (!instance->in_scope) {
    instance->in_scope = true;
    add_routine_to_scope(static_cast<il_routine*>(instance->symbol->data), 0);
  }
}

namespace {

function_template_record* template_of_instance(const fe_symbol* s) {
  if (!is_function_template_instance(s)) return nullptr;
  auto* routine = static_cast<il_routine*>(s->data);
  return routine->template_ref ? function_template_of(routine->template_ref->header.symbol) : nullptr;
}

// Whether the parameter type of the template deduces from the type alone
// (fresh bindings: one pair of parameters).
bool pair_deduces(const function_template_record* r, il_type* parameter_type, il_type* type) {
  const std::size_t n = static_cast<std::size_t>(r->header->count) + 1;
  std::vector<il_type*> types(n, nullptr);
  std::vector<il_constant*> values(n, nullptr);
  std::vector<il_template*> templates(n, nullptr);
  template_bindings bindings{r->header, types.data(), values.data(), nullptr, templates.data()};
  return deduce_from_type(parameter_type, type, &bindings);
}

// A conversion function template's result type as ordering compares it:
// without a reference and top-level qualifiers.
il_type* conversion_ordering_type(const function_template_record* r) {
  il_type* t = skip_typerefs(skip_typerefs(r->type)->routine.return_type);
  if (t && is_reference_type(t)) t = skip_typerefs(pointed_to_type(t));
  return t && get_type_qualifiers(t, 0) ? make_qualified_type(t, 0) : t;
}

// Two reference parameters that deduce from each other: a's is not at
// least as specialized as b's when b's is an lvalue reference and a's is
// not ("T&" over "T&&"), or b's refers to a more qualified type ("const T&"
// over "T&").
bool less_specialized_reference(const function_template_record* a, il_type* ta, il_type* tb) {
  il_type* ra = skip_typerefs(ta);
  il_type* rb = skip_typerefs(tb);
  if (!ra || !rb || !is_reference_type(ra) || !is_reference_type(rb)) return false;
  if (!pair_deduces(a, ta, tb)) return false;
  if (!is_rvalue_reference_type(rb) && is_rvalue_reference_type(ra)) return true;
  const std::uint8_t qa = get_type_qualifiers(ra->pointer.pointee, 0) & (tq_const | tq_volatile);
  const std::uint8_t qb = get_type_qualifiers(rb->pointer.pointee, 0) & (tq_const | tq_volatile);
  return (qb & ~qa) != 0;
}

// A template's function parameter types in order, with whether each is a
// pack: a non-static member function template compared with a non-member
// one (other) first takes its object, a reference to its class with the
// function's cv-qualifiers: an rvalue reference under "&&", and without a
// ref-qualifier when other's first parameter is an rvalue reference.
struct ordered_param {
  il_type* type;
  bool pack;
};
bool first_param_is_rvalue_reference(const function_template_record* r) {
  const il_param_type* p = skip_typerefs(r->type)->routine.routine_supplement->first_param;
  il_type* t = p ? skip_typerefs(p->type) : nullptr;
  return t && is_rvalue_reference_type(t);
}
std::vector<ordered_param> ordered_params(const function_template_record* r, const function_template_record* other,
                                          bool with_object) {
  std::vector<ordered_param> params;
  il_type* rt = skip_typerefs(r->type);
  if (with_object) {
    const std::uint8_t mq = rt->routine.routine_supplement->member_qualifiers & (tq_const | tq_volatile);
    il_type* cls = mq ? make_qualified_type(r->member_class, mq) : r->member_class;
    const std::uint8_t rq = rt->routine.routine_supplement->byte & 0xC0;
    const bool rvalue = rq == 0x80 || (rq == 0 && first_param_is_rvalue_reference(other));
    params.push_back({rvalue ? make_rvalue_reference_type(cls) : make_reference_type(cls), false});
  }
  for (il_param_type* p = rt->routine.routine_supplement->first_param; p; p = p->next)
    params.push_back({p->type, (p->param_flags[0] & ptf0_is_pack) != 0});
  return params;
}

bool nonstatic_member(const function_template_record* r) {
  return r->member_class && !(r->member_flags & mfd_static) && r->special_kind != sfk_constructor;
}

// Whether b's parameters deduce from a's function parameter types: the
// first call_args of them in a call (a parameter with a default that the
// call leaves out is not compared), all of them when call_args < 0.
bool at_least_as_specialized(const function_template_record* a, const function_template_record* b, int call_args,
                             bool objects) {
  std::vector<il_type*> types(static_cast<std::size_t>(b->header->count) + 1, nullptr);
  std::vector<il_constant*> values(static_cast<std::size_t>(b->header->count) + 1, nullptr);
  std::vector<il_template*> templates(static_cast<std::size_t>(b->header->count) + 1, nullptr);
  // A pack expanded inside a parameter's type ("R (*)(A...)") takes the
  // types it faces there.
  std::vector<template_pack_binding> packs(static_cast<std::size_t>(b->header->count) + 1);
  template_bindings bindings{b->header, types.data(), values.data(), packs.data(), templates.data()};
  const std::vector<ordered_param> as = ordered_params(a, b, objects && nonstatic_member(a));
  const std::vector<ordered_param> bs = ordered_params(b, a, objects && nonstatic_member(b));
  std::size_t ia = 0;
  std::size_t ib = 0;
  int position = 0;
  for (; ia < as.size() && ib < bs.size(); ++ia, ++position) {
    if (call_args >= 0 && position >= call_args) return true;
    const ordered_param& pa = as[ia];
    const ordered_param& pb = bs[ib];
    // A pack of a is matched by b's pack alone; b's trailing pack takes
    // the rest of a's parameters, one element each.
    if (pa.pack && !pb.pack) return false;
    std::vector<int> used = packs_used_by(pb.type, b->header);
    for (int i : used) types[static_cast<std::size_t>(i)] = nullptr;
    if (!deduce_from_type(pb.type, pa.type, &bindings)) return false;
    // A parameter of b over none of its template's parameters deduces
    // nothing: a's must be that type (a constructor template of
    // tuple<int&> taking "const T&", int& here, is more specialized than
    // one taking "U&&").
    if (!type_uses_template_params(pb.type) && !dependent_name_of(pb.type) &&
        !types_are_equivalent(unqualified_referent(pb.type), unqualified_referent(pa.type), 0))
      return false;
    if (less_specialized_reference(a, pa.type, pb.type)) return false;
    if (!pb.pack) ++ib;
  }
  if (call_args >= 0 && position >= call_args) return true;
  // What is left of b must be its pack (it takes no parameters).
  if (ib + 1 == bs.size() && bs[ib].pack) ++ib;
  return ia == as.size() && ib == bs.size();
}

// Whether g ends in a function parameter pack at a position past f's
// parameters (those a call of call_args arguments compares), and f ends in
// none.
bool pack_past_parameters(const function_template_record* g, const function_template_record* f, int call_args) {
  auto trailing_pack = [](const function_template_record* r, int* count) {
    const il_param_type* last = nullptr;
    *count = 0;
    for (const il_param_type* p = skip_typerefs(r->type)->routine.routine_supplement->first_param; p; p = p->next)
      last = p, ++*count;
    return last && (last->param_flags[0] & ptf0_is_pack);
  };
  int g_count = 0;
  int f_count = 0;
  if (!trailing_pack(g, &g_count) || trailing_pack(f, &f_count)) return false;
  return (call_args >= 0 ? std::min(f_count, call_args) : f_count) < g_count;
}

}  // namespace

il_type* instance_template_signature(const il_routine* routine) {
  if (!routine || !(routine->routine_flags[6] & rf6_template_instance) || !routine->template_ref) return nullptr;
  function_template_record* r = function_template_of(routine->template_ref->header.symbol);
  return r ? r->type : nullptr;
}

int compare_function_template_instances(const fe_symbol* a, const fe_symbol* b, int call_args) {
  function_template_record* ra = template_of_instance(a);
  function_template_record* rb = template_of_instance(b);
  if (!ra || !rb || ra == rb) return 0;
  // Conversion function templates are ordered by their result types.
  if (ra->special_kind == sfk_conversion && rb->special_kind == sfk_conversion) {
    bool ab = pair_deduces(rb, conversion_ordering_type(rb), conversion_ordering_type(ra));
    bool ba = pair_deduces(ra, conversion_ordering_type(ra), conversion_ordering_type(rb));
    return ab == ba ? 0 : ab ? 1 : -1;
  }
  // A non-static member against a non-member (operators): the member's
  // object is compared as a parameter.
  const bool objects = (nonstatic_member(ra) && !rb->member_class) || (nonstatic_member(rb) && !ra->member_class);
  bool ab = at_least_as_specialized(ra, rb, call_args, objects);
  bool ba = at_least_as_specialized(rb, ra, call_args, objects);
  if (ab && ba) {
    // Equal on what was compared: a template whose trailing pack faces no
    // compared parameter of the other (one without a pack) is the less
    // specialised.
    if (pack_past_parameters(rb, ra, call_args)) return 1;
    if (pack_past_parameters(ra, rb, call_args)) return -1;
  }
  return ab == ba ? 0 : ab ? 1 : -1;
}

bool is_function_template_instance(const fe_symbol* s) {
  if (!s || (s->kind != sk_routine && s->kind != sk_member_function) || !s->data) return false;
  return (static_cast<il_routine*>(s->data)->routine_flags[6] & rf6_template_instance) != 0;
}

namespace {

// An instance over another template's parameters, or a member template's
// instance of a class instance over them (named in a template's
// declaration): it has no definition of its own.
bool instance_over_params(const function_instance* instance) {
  if (instance->tmpl->member_class) {
    const class_instance* owner = class_instance_of(instance->tmpl->member_class);
    if (owner && owner->dependent) return true;
  }
  for (const il_template_arg* a = instance->args; a; a = a->next)
    if ((a->arg_kind == tak_type && a->value && (type_uses_template_params(static_cast<il_type*>(a->value)) ||
                                                 dependent_name_of(static_cast<il_type*>(a->value)))) ||
        (a->arg_kind == tak_nontype && a->value && static_cast<il_constant*>(a->value)->kind == ck_template_param))
      return true;
  return false;
}

}  // namespace

void note_function_instance_used(fe_symbol* instance, const source_position* pos) {
  // A class template instance's member chosen here needs its condition.
  read_kept_member_noexcept(symbol_routine(instance), pos);
  function_template_record* r = template_of_instance(instance);
  if (!r) return;
  read_condition_awaiting_use(static_cast<il_routine*>(instance->data));
  // A call in an unevaluated operand (decltype, sizeof) names the instance
  // without using it: its definition is made only for a use (not for a
  // constexpr instance or a result type its body gives).
  auto* routine = static_cast<il_routine*>(instance->data);
  il_type* rt = routine ? skip_typerefs(routine->type) : nullptr;
  const bool deduced_result = rt && rt->kind == tk_routine && is_auto_placeholder_type(skip_typerefs(rt->routine.return_type));
  const bool unevaluated = curr_expr_context && !curr_expr_context->potentially_evaluated && !r->is_constexpr &&
                           !deduced_result;
  for (function_instance* i = r->instances; i; i = i->next) {
    if (i->symbol != instance) continue;
    if (!i->in_scope) {
      i->in_scope = true;
      add_routine_to_scope(routine, 0);
      if (unevaluated) routine->routine_flags[6] |= rf6_named_only;
    }
    if (!unevaluated) routine->routine_flags[6] &= static_cast<std::uint8_t>(~rf6_named_only);
    if (!i->queued && !unevaluated && !instance_over_params(i)) {
      i->queued = true;
      if (pos) i->requested_at = *pos;
      pending_instances.push_back(i);
      if (!i->not_instantiated_here) routine->routine_flags[6] &= static_cast<std::uint8_t>(~rf6_instantiated_elsewhere);
    } else if (!i->queued) {
      // Named only: no definition here unless a use asks for one.
      routine->routine_flags[6] |= rf6_instantiated_elsewhere;
    }
    return;
  }
}

bool instance_definition_pending() { return instance_being_defined != nullptr; }

fe_symbol* pending_instance_definition() { return instance_being_defined; }

bool instantiated_definition_pending() {
  return instance_being_defined &&
         !(static_cast<il_routine*>(instance_being_defined->data)->routine_flags[6] & rf6_explicit_specialization);
}

fe_symbol* take_instance_being_defined() {
  fe_symbol* s = instance_being_defined;
  instance_being_defined = nullptr;
  return s;
}

namespace {

// The packs of an instance: each pack parameter's name and the number of
// its elements in the arguments.
std::vector<instance_pack> instance_packs(const template_header* h, const il_template_arg* args) {
  std::vector<instance_pack> packs;
  const il_template_arg* a = args;
  for (int i = 0; i < h->count && a; ++i, a = a->next) {
    if (!h->params[i].pack || a->arg_kind != tak_skipped) continue;
    int count = 0;
    for (; a->next && (a->next->flags & taf_in_pack); a = a->next) ++count;
    if (h->params[i].name) packs.push_back(instance_pack{h->params[i].name, count});
  }
  return packs;
}

// Makes the definition of the instance from its template's tokens.
void instantiate_instance(function_instance* inst) {
  if (inst->instantiated || inst->not_instantiated_here) return;
  inst->instantiated = true;
  function_template_record* r = inst->tmpl;
  template_header* def = r->definition;
  // A member template of a class template instance made while instances
  // were being made: its definition outside the class may not have been
  // read for the instance yet.
  if (!def && r->member_class && class_instance_of(r->member_class) && make_instance_member_template_definition(r))
    def = r->definition;
  if (!def) {
    // Declared only: the instance is another unit's to define, its uses
    // refer to it (std::declval's are never evaluated at all), unless the
    // template's definition file gives its definition.
    static_cast<il_routine*>(inst->symbol->data)->routine_flags[6] |= rf6_instantiated_elsewhere;
    if (want_template_definition(r->symbol)) instances_awaiting_definition.push_back(inst);
    return;
  }
  if (def->malformed) return;  // its syntax error was reported at the template
  auto* routine = static_cast<il_routine*>(inst->symbol->data);
  read_condition_awaiting_use(routine);
  if (routine->routine_flags[2] & rf2_defined) return;
  // The definition's own parameter names stand for the arguments, in
  // the template's namespace (a member template: in its class).
  bool class_scopes = false;
  // A member template of a class in a namespace, defined outside both
  // ("N::C::f"): the namespace is open under the template's parameters.
  il_namespace* class_home = r->member_class && !r->defined_in_class && !r->home_namespace &&
                                     !class_instance_of(r->member_class)
                                 ? enclosing_namespace_of_class(r->member_class)
                                 : nullptr;
  if (class_home) push_namespace_reactivation_scopes(class_home);
  bool member_scopes = r->member_class && open_member_template_scopes(r, &class_scopes);
  // A friend defined in its class reads the class's names (its injected
  // name, members, the instance's template arguments) around its own.
  bool friend_scopes = false, friend_instance_scopes = false;
  if (r->friend_class && !class_scope_is_open(r->friend_class)) {
    friend_instance_scopes = open_class_instance_scopes(r->friend_class);
    friend_scopes = reactivate_class_scopes_ext(r->friend_class, !friend_instance_scopes);
  } else if (r->home_namespace) {
    push_namespace_reactivation_scopes(r->home_namespace);
  }
  push_template_declaration_scope(nullptr, r->symbol, false);
  declare_bound_template_params(def, inst->args);
  function_instance* saved_instance = current_instance;
  current_instance = inst;
  instance_being_defined = inst->symbol;
  set_instantiation_context(inst->symbol, &inst->requested_at);
  // Names in the body are those declared before the template.
  source_position saved_horizon = lookup_horizon();
  set_lookup_horizon(def->end_position);
  // A variadic template's tokens are read with its expansions written
  // out for this instance's packs.
  token_cache* written = def->tokens;
  token_cache* own = written;
  for (auto e = expanded_definitions.rbegin(); e != expanded_definitions.rend(); ++e)
    if (e->first == def) {
      own = e->second;
      break;
    }
  token_cache* expanded = header_has_packs(def) ? expand_instance_packs(own, instance_packs(def, inst->args))
                                                : nullptr;
  if (expanded) {
    def->tokens = expanded;
    expanded_definitions.emplace_back(def, own);
  }
  if (r->member_class && r->defined_in_class)
    parse_member_definition_tokens(r, def);
  else
    parse_cached_declaration(def->tokens, true);
  if (expanded) {
    expanded_definitions.pop_back();
    def->tokens = written;
    release_token_cache(expanded);
  }
  set_lookup_horizon(saved_horizon);
  set_instantiation_context(nullptr, nullptr);
  instance_being_defined = nullptr;
  current_instance = saved_instance;
  pop_to_saved_scope_depth();
  if (friend_scopes || friend_instance_scopes) {
    if (friend_scopes) end_class_scope_reactivation();
    if (friend_instance_scopes) close_class_instance_scopes(r->friend_class);
  } else if (r->home_namespace && !r->friend_class) {
    pop_namespace_reactivation_scopes();
  }
  if (r->member_class) close_member_template_scopes(r, member_scopes, class_scopes);
  if (class_home) pop_namespace_reactivation_scopes();
}

void instantiate_pending_functions() {
  // New requests append to the list while it is walked.
  for (std::size_t n = 0; n < pending_instances.size(); ++n) instantiate_instance(pending_instances[n]);
  pending_instances.clear();
}

}  // namespace

void requeue_instances_awaiting_definition() {
  std::vector<function_instance*> waiting;
  waiting.swap(instances_awaiting_definition);
  for (function_instance* inst : waiting) {
    if (!inst->tmpl->definition) continue;
    static_cast<il_routine*>(inst->symbol->data)->routine_flags[6] &= static_cast<std::uint8_t>(~rf6_instantiated_elsewhere);
    inst->instantiated = false;
    pending_instances.push_back(inst);
  }
}

void note_function_template_definition(function_template_record* r, il_namespace* home) {
  definition_to_check = r;
  definition_to_check_home = home;
}
function_template_record* swap_noted_function_template_definition(function_template_record* r) {
  function_template_record* previous = definition_to_check;
  definition_to_check = r;
  return previous;
}

const std::vector<function_instance*>& pending_function_instances() { return pending_instances; }
bool function_instances_await_definition() { return !instances_awaiting_definition.empty(); }

function_instance* add_restored_function_instance(function_template_record* r, fe_symbol* symbol, bool in_scope,
                                                  const source_position& requested_at) {
  auto* inst = static_cast<function_instance*>(fe_xmalloc(sizeof(function_instance)));
  *inst = function_instance{};
  inst->tmpl = r;
  inst->symbol = symbol;
  inst->args = static_cast<il_routine*>(symbol->data)->template_args;
  inst->in_scope = in_scope;
  inst->requested_at = requested_at;
  function_instance** end = &r->instances;
  while (*end) end = &(*end)->next;
  *end = inst;
  return inst;
}

void restore_function_instance_requests(const std::vector<std::pair<function_instance*, function_instance*>>& requests) {
  // Every link first: a requester's own may come later in the list.
  for (const auto& [instance, by] : requests) instance->requested_by = by;
  for (const auto& [instance, by] : requests) instance->depth = instances_on_chain(by, instance->tmpl);
}

void restore_explicit_specialization(function_instance* instance) {
  // Never made from its template, nor queued by a use.
  instance->specialized = true;
  instance->instantiated = true;
  instance->queued = true;
}

void queue_restored_function_instance(function_instance* instance) {
  instance->queued = true;
  pending_instances.push_back(instance);
}

std::size_t instance_request_mark() { return pending_instances.size(); }

void forget_instance_requests_since(std::size_t mark) {
  for (std::size_t n = mark; n < pending_instances.size(); ++n) {
    function_instance* i = pending_instances[n];
    if (i->instantiated) continue;
    // Named only, as by an unevaluated operand: a later use asks again.
    i->queued = false;
    static_cast<il_routine*>(i->symbol->data)->routine_flags[6] |= rf6_instantiated_elsewhere | rf6_named_only;
  }
  if (pending_instances.size() > mark) pending_instances.resize(mark);
}

void instantiate_pending_function_templates() {
  // Members of class template instances and function instances may ask
  // for each other.
  for (;;) {
    bool members = instantiate_pending_class_members();
    bool functions = !pending_instances.empty();
    instantiate_pending_functions();
    if (!members && !functions) break;
  }
}

void release_noexcept_conditions() {
  for (token_cache* cache : held_conditions) release_token_cache(cache);
  held_conditions.clear();
  deferred_conditions.clear();
  condition_params.clear();
  condition_homes.clear();
  conditions_awaiting_use.clear();
}

bool make_definition_for_constant_evaluation(il_routine* routine) {
  // Each nested request reads one more body before its caller's ends.
  static int nesting = 0;
  if (!routine || nesting >= 64) return false;
  if (routine->routine_flags[12] & (rf12_implicitly_declared | rf12_defaulted)) {
    // An implicit or defaulted member (a default constructor that may be
    // constexpr).
    return define_implicit_member_now(routine);
  }
  function_instance* instance = nullptr;
  if (function_template_record* r = template_of_instance(routine->header.symbol))
    for (function_instance* i = r->instances; i && !instance; i = i->next)
      if (i->symbol == routine->header.symbol) instance = i;
  if (instance && (instance->specialized || instance->instantiated)) return false;
  // Its value is known per use.
  if (instance && instance_over_params(instance)) return false;
  ++nesting;
  // The definition sees the names of its own scopes, not those of the
  // expression that asked for it, nor the template header that expression
  // is read under (a value in a template parameter's type).
  push_instantiation_context(false);
  pending_template_state outside = suspend_pending_template_state();
  suspended_expr_contexts asking = suspend_expr_contexts();
  bool made = true;
  if (instance) {
    if (!instance->queued) {
      instance->queued = true;
      pending_instances.push_back(instance);
    }
    instantiate_instance(instance);
  } else {
    made = make_instance_member_definition(routine);
  }
  resume_expr_contexts(asking);
  resume_pending_template_state(outside);
  pop_to_saved_scope_depth();
  --nesting;
  return made;
}

void init_function_templates_for_tu() {
  set_constexpr_definition_maker(make_definition_for_constant_evaluation);
  set_class_completer(complete_asked_class);
  init_class_templates_for_tu();
  init_definition_checks_for_tu();
  release_deferred_expressions();
  pending_header = nullptr;
  instance_being_defined = nullptr;
  template_declaration_reads = 0;
  current_instance = nullptr;
  definition_to_check = nullptr;
  pending_instances.clear();
  expanded_definitions.clear();
  // A unit stopped part way left its conditions: the next one never asks
  // for them (their caches stay held until they are given back).
  deferred_conditions.clear();
  condition_params.clear();
  condition_homes.clear();
  conditions_awaiting_use.clear();
  call_candidate_reads = 0;
  condition_param_records.clear();
}
