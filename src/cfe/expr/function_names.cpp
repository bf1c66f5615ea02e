// String literals, the function-name keywords (__func__, __FUNCTION__,
// __PRETTY_FUNCTION__, __FUNCDNAME__) and __LPREFIX.
#include <string>

#include "cfe/diag/diag_entry.h"
#include "cfe/expr/expr_handlers.h"
#include "cfe/expr/expr_modes.h"
#include "cfe/expr/expr_support.h"
#include "cfe/expr/il_services.h"
#include "cfe/expr/pending_services.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_scope_lists.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_text.h"
#include "cfe/lex/literals.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_routines.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/names/scope_stack.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/operand.h"
#include "cfe/operand/operand_checks.h"
#include "cfe/operand/variable_values.h"
#include "cfe/types/type_text.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

namespace {

// Without a current context the answer is false. Other contexts that need a constant also get
// false, so only the two kinds tested here turn string operands away.
bool in_integral_constant_context() {
  expr_context* ctx = curr_expr_context;
  return ctx && must_be_constant() &&
         (ctx->kind == eck_pp_expression || ctx->kind == eck_integral_constant);
}

// The function-name variables of the function being defined: 0 for
// __func__ and __FUNCTION__, 1 for __PRETTY_FUNCTION__, 2 for __FUNCDNAME__.
struct function_name_cache {
  // The key of the cache: the slots hold variables of this scope alone, and null means nothing has
  // been cached yet.
  il_scope* scope = nullptr;
  il_variable* variables[3] = {};
};
function_name_cache name_cache;

int cache_slot(token_kind k) {
  switch (k) {
    case tok_PRETTY_FUNCTION: return 1;
    case tok_FUNCDNAME: return 2;
    default: return 0;
  }
}

// Whether the keyword gives a string operand directly rather than naming a static variable. The
// GNU branch leaves out __func__, which is a variable there at any version.
bool literal_form(token_kind k) {
  if (ex_microsoft()) return true;
  return ex_gnu_c() && ex_gnu_version() < 30400 && k != tok_func;
}

// The text a function-name keyword stands for in the routine.
std::string function_name_text(token_kind k, il_routine* routine) {
  std::string text;
  const char* name = routine->header.name ? routine->header.name : "";
  if (k == tok_FUNCDNAME) {
    if (ex_cplusplus()) subsystem_not_available("mangled names of __FUNCDNAME__");
    // For a routine f the text is "_f".
    return std::string("_") + name;
  }
  if (k != tok_PRETTY_FUNCTION) return name;
  il_display_control block;
  display_into_string(&block, &text);
  il_type* type = skip_typerefs(routine->type);
  // Special routines other than operators, such as constructors, are shown without a return type.
  if (routine->special_kind == sfk_none || routine->special_kind == sfk_operator) {
    display_type_prefix(type->routine.return_type, false, true, 0, 0, &block);
  }
  // The display block writes into this same string, so the name has to be appended between the two
  // display calls to stand between the return type and the parameters.
  text += name;
  display_routine_params(&block, type);
  return text;
}

il_constant* make_string_constant(const std::string& text) {
  // The size counts the terminating null: "main" has length 4 and gets an array type of 5
  // elements.
  il_constant* c = alloc_constant_in_file_scope(ck_string);
  set_string_constant(c, text.c_str(), text.size() + 1, 0);
  c->type = make_string_array_type(0, text.size() + 1);
  return c;
}

void string_operand(operand* result, const std::string& text, const source_position& pos) {
  il_constant c;
  init_constant(&c, ck_string);
  set_string_constant(&c, text.c_str(), text.size() + 1, 0);
  c.type = make_string_array_type(0, text.size() + 1);
  make_literal_constant_operand(result, &c);
  result->position = pos;
}

il_variable* function_name_variable(token_kind k, il_scope* scope, il_routine* routine) {
  // One scope is remembered at a time; a request from another scope empties all three slots before
  // the lookup.
  if (name_cache.scope != scope) name_cache = function_name_cache{scope, {}};
  int slot = cache_slot(k);
  if (name_cache.variables[slot]) return name_cache.variables[slot];
  std::string text = function_name_text(k, routine);
  int saved = 0;
  // The initializer is made while the file-scope region is current, and the earlier region must be
  // restored before the function continues.
  switch_to_file_scope_region(&saved);
  il_constant* value = make_string_constant(text);
  restore_region(saved);
  il_type* type = make_string_array_type(0, text.size() + 1);
  il_type* const_type = make_qualified_type(type, tq_const);
  il_variable* v = make_variable_of_type(sc_static, const_type, function_scope_depth);
  // __func__ and __FUNCTION__ share a slot, so the variable carries the name of whichever was used
  // first in the scope, and the later one gets the same variable.
  v->header.name = copy_string_to_il(k == tok_func ? "__func__" : token_names[k], true);
  v->init_kind = 1;
  v->init_value = value;
  name_cache.variables[slot] = v;
  return v;
}

}  // namespace

void scan_string_literal_operand(operand* result) {
  source_position pos = current_token.position;
  // Under the C++11 rules the whole value is judged: a literal may be what
  // a constexpr call reads (`static_assert(length("abc") == 3, "")`).
  if (in_integral_constant_context() && !ex_cxx_constexpr()) {
    expr_error_at(integral_message(), &pos);
    // The refused literal is still consumed, so the caller goes on at the token after it.
    next_token();
    make_error_operand(result);
    result->position = pos;
    return;
  }
  // The constant belongs to the current token, so the operand is built before next_token replaces
  // it.
  make_literal_constant_operand(result, &current_token.constant);
  result->position = pos;
  add_operand_flags(0x01, result);
  next_token();
}

void scan_function_name_operand(operand* result) {
  token_kind k = current_token.kind;
  source_position pos = current_token.position;
  // Used only in the text of error 1050; the operand itself does not depend on it.
  const char* spelling = k == tok_PRETTY_FUNCTION && ex_microsoft() ? "__FUNCSIG__" : token_names[k];
  il_scope* scope = innermost_function_scope();
  il_routine* routine = current_function_routine();
  // This test precedes the constant-context one, so outside a routine the integral message is not
  // issued, and GNU modes get a string operand without an error.
  if (!routine) {
    if (ex_gnu_mode()) {
      string_operand(result, "", pos);
    } else {
      expr_error_str_at(1050, &pos, spelling);
      make_error_operand(result);
      result->position = pos;
    }
    next_token();
    return;
  }
  // Unlike a string literal, the keyword is refused here even under the constexpr rules.
  if (in_integral_constant_context()) {
    expr_error_at(integral_message(), &pos);
    make_error_operand(result);
    result->position = pos;
    next_token();
    return;
  }
  if (literal_form(k)) {
    string_operand(result, function_name_text(k, routine), pos);
    // Outside Microsoft mode the operand keeps its string value but is no longer marked as a
    // literal.
    if (!ex_microsoft()) result->flags2 &= static_cast<uint8_t>(~of2_literal);
  } else {
    il_variable* v = function_name_variable(k, scope, routine);
    make_variable_operand(v, &pos, result, nullptr);
  }
  result->position = pos;
  add_operand_flags(0x01, result);
  next_token();
}

void scan_lprefix_operand(operand* result) {
  source_position pos = current_token.position;
  expr_context* ctx = curr_expr_context;
  // A refusal is only remembered, so the parenthesized argument is still parsed and the scanner
  // ends up past it.
  bool refused = false;
  if (ctx && must_be_constant() && ctx->kind == eck_pp_expression) {
    expr_error_at(58, &pos);
    refused = true;
  } else if (ctx && must_be_constant() && ctx->kind == eck_integral_constant) {
    expr_error_at(60, &pos);
    refused = true;
  }
  next_token();
  bool ok = require_token(tok_lparen, 126);
  if (ok && current_token.kind == tok_string_literal) {
    // A copy, because widening changes the constant and next_token replaces the current token.
    il_constant literal = current_token.constant;
    int kind = string_char_kind(&literal);
    if (kind == 2 || kind == 3) {
      expr_error_at(1551, &current_token.position);
      ok = false;
    } else if (kind == 0) {
      widen_string_literal(&literal, 1);
    }
    next_token();
    // The refusal is tested last so that the closing parenthesis is consumed first.
    if (ok && require_token(tok_rparen, 18) && !refused) {
      make_literal_constant_operand(result, &literal);
      result->position = pos;
      add_operand_flags(0x01, result);
      return;
    }
  } else if (ok) {
    expr_error_at(1052, &current_token.position);
    require_token(tok_rparen, 18);
  }
  // Every path that did not return above ends here, with its error already reported.
  make_error_operand(result);
  result->position = pos;
}
