// _Generic, the type-generic call "__generic", and the Microsoft "__assume"
// and "__noop".
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/expr/call_expressions.h"
#include "cfe/expr/conditional_operator.h"
#include "cfe/expr/expr_handlers.h"
#include "cfe/expr/expr_modes.h"
#include "cfe/expr/expr_node_marks.h"
#include "cfe/expr/expr_scanner.h"
#include "cfe/expr/expr_support.h"
#include "cfe/expr/expression_traits.h"
#include "cfe/expr/il_services.h"
#include "cfe/expr/pending_services.h"
#include "cfe/il/expr_queries.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_cache.h"
#include "cfe/lex/token_routines.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/expr_list.h"
#include "cfe/operand/operand.h"
#include "cfe/operand/operand_conversions.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

namespace {

// The tokens of one association expression, up to "," or ")" at the
// outermost level, ended by an end-of-source token.
void cache_generic_association(token_cache* cache) {
  init_token_cache(cache, true);
  stop_table stops{};
  stops.count[tok_comma] = 1;
  stops.count[tok_rparen] = 1;
  cache_tokens_until(cache, &stops);
  // The end token is what stops scan_cached_association from reading past the association into
  // whatever follows the cached tokens.
  append_end_token_to_cache(cache);
}

// Scans a cached association expression into the operand; the token after
// the selection stays current.
void scan_cached_association(token_cache* cache, operand* result) {
  rescan_token_cache(cache);
  scan_expression_token(result, nullptr, prec_whole, sef_comma_ends);
  // Once the association is used up the appended end token is current; stepping over it brings
  // back the token that was current before the rescan.
  if (current_token.kind == tok_end_of_source) next_token();
}

// An association that is not chosen is still parsed and converted, so its errors are reported and
// its tokens consumed; only the value is dropped.
void scan_discarded_association(operand* result) {
  scan_expression_token(result, nullptr, prec_whole, sef_comma_ends);
  apply_operand_conversions(result, 0);
}

// Typerefs are stripped on both sides, so a typedef of int and int itself count as one type.
bool same_type(il_type* a, il_type* b) { return types_are_equivalent(skip_typerefs(a), skip_typerefs(b), 0); }

}  // namespace

// Works in two stages. The loop scans the selector and the associations in an unevaluated context,
// but keeps the chosen one only as cached tokens; after that context is popped, the tokens are
// scanned in the caller's context to give the result. Caching also lets a default be taken
// provisionally and replaced by a later type match.
void scan_generic_selection(operand* result) {
  source_position pos = current_token.position;
  next_token();
  if (!require_token(tok_lparen, 126)) {
    make_error_operand(result);
    result->position = pos;
    return;
  }
  // These two stop tokens and the paren depth are undone after the loop, so every exit from the
  // loop has to pass through there.
  raise_stop_token(tok_rparen);
  raise_stop_token(tok_comma);
  raise_context_paren_depth();
  expr_context ctx;
  push_expr_context(&ctx, eck_unevaluated);
  bool failed = false;
  operand selector;
  scan_expression_token(&selector, nullptr, prec_whole, sef_comma_ends);
  apply_operand_conversions(&selector, 0);
  // After a bad selector the associations are still scanned with the error type in its place;
  // failed keeps any of them from being selected.
  il_type* selector_type = selector.kind == ok_error ? get_error_type() : selector.type;
  if (selector.kind == ok_error) failed = true;
  if (!require_token(tok_comma, 254)) failed = true;
  bool matched = false;
  bool default_seen = false;
  bool default_selected = false;
  token_cache selected{};
  bool have_selected = false;
  static constexpr int max_types = 64;
  il_type* seen_types[max_types];
  int seen = 0;
  while (!failed || current_token.kind != tok_rparen) {
    if (current_token.kind == tok_rparen || current_token.kind == tok_end_of_source) break;
    bool is_default = current_token.kind == tok_default;
    if (!is_default && ex_microsoft() && ex_microsoft_version() >= 1400)
      is_default = contextual_keyword("default", tok_default);
    bool selects = false;
    raise_stop_token(tok_colon);
    if (is_default) {
      source_position dpos = current_token.position;
      next_token();
      if (default_seen) {
        expr_error_at(2692, &dpos);
      } else if (!matched) {
        selects = true;
        default_selected = true;
      }
      default_seen = true;
    } else {
      il_type* type = scan_type_name(nullptr);
      source_position tpos = error_position;
      if (is_error_type(type)) {
        failed = true;
      } else if (!is_object_type(type)) {
        expr_error_at(357, &tpos);
        failed = true;
      } else if (is_incomplete_type(type)) {
        expr_error_at(70, &tpos);
        failed = true;
      } else if (type_involves_vla(type)) {
        expr_error_at(2693, &tpos);
        failed = true;
      } else {
        // Every earlier type is compared, not just the matching one, so two int associations are
        // an error even when the selector is a double.
        for (int i = 0; i < seen; ++i) {
          if (same_type(seen_types[i], type)) {
            if (expr_errors_permitted()) error_at_type(2694, &tpos, type);
            failed = true;
          }
        }
        if (seen < max_types) seen_types[seen++] = type;
        if (!failed && !matched && same_type(type, selector_type)) {
          matched = true;
          selects = true;
          // The type match displaces a default cached earlier. In _Generic(1, default: a, int: b),
          // a is cached first; when int matches, a is scanned into scratch like any other unchosen
          // association, and the cache is free to take b.
          if (default_selected && have_selected) {
            operand scratch;
            scan_cached_association(&selected, &scratch);
            have_selected = false;
          }
          default_selected = false;
        }
      }
    }
    lower_stop_token(tok_colon);
    if (!require_token(tok_colon, 53)) {
      failed = true;
      break;
    }
    // After a failure nothing more is cached; the expression is scanned at once as a discarded
    // one.
    if (selects && !failed) {
      cache_generic_association(&selected);
      have_selected = true;
    } else {
      operand discarded;
      scan_discarded_association(&discarded);
    }
    if (current_token.kind != tok_comma) break;
    next_token();
  }
  if (!failed && !matched && !default_selected) {
    if (expr_errors_permitted()) error_at_type(2695, &pos, selector_type);
    failed = true;
  }
  lower_context_paren_depth();
  lower_stop_token(tok_comma);
  lower_stop_token(tok_rparen);
  // A choice cached before the failure, for example an int match followed by a duplicate type, has
  // not been parsed yet. It is scanned here for its errors, while the unevaluated context is still
  // in place.
  if (failed && have_selected) {
    operand scratch;
    scan_cached_association(&selected, &scratch);
    have_selected = false;
  }
  pop_expr_context();
  // The closing parenthesis has to be consumed before the cached tokens are rescanned, so that the
  // token after the selection is the one returned to.
  require_token(tok_rparen, 18);
  if (failed || !have_selected) {
    make_error_operand(result);
    result->position = pos;
    return;
  }
  scan_cached_association(&selected, result);
  // The keep flags leave a function, array or lvalue as it is, whereas the selector was converted
  // without them.
  apply_operand_conversions(result, aoc_keep_function | aoc_keep_array | aoc_keep_lvalue);
  result->position = pos;
}

namespace {

// The generic floating type of one selector operand of "__generic"; null
// after an error.
il_type* type_generic_operand_type(operand* o) {
  apply_operand_conversions(o, 0);
  if (o->kind == ok_error) return nullptr;
  // Integers, unscoped enums and bool count as double, so an int with a float selects the double
  // candidate.
  if (is_integral_or_unscoped_enum_type(o->type) || is_bool_type(o->type))
    return get_float_type(fk_double);
  if (is_arithmetic_type(o->type)) return skip_typerefs(o->type);
  int message = type_modes.enums_count_as_integral ? 32 : (ex_cpp11() || ex_cli()) ? 2297 : 850;
  operand_error(message, o);
  return nullptr;
}

// The argument must be a real or complex floating type, as type_generic_operand_type returns; the
// floating member is read without a check.
float_kind floating_kind_of(il_type* t) { return skip_typerefs(t)->floating.fkind; }

// The wider kind wins and complex is kept if either side has it: float complex with double gives
// double complex.
il_type* merge_type_generic(il_type* a, il_type* b) {
  float_kind fa = floating_kind_of(a), fb = floating_kind_of(b);
  float_kind fk = fa == fk_long_double || fb == fk_long_double ? fk_long_double
                  : fa == fk_double || fb == fk_double         ? fk_double
                                                                : fk_float;
  bool complex = is_complex_type(a) || is_complex_type(b);
  return complex ? get_complex_type(fk) : get_float_type(fk);
}

}  // namespace

// The arguments are positional: 1 to 3 are selectors, whose merged type picks one of the
// candidates 4 to 9. Selectors are unevaluated; candidates are scanned in the caller's context,
// with evaluation switched on only for the chosen one.
void scan_type_generic_call(operand* result) {
  source_position pos = current_token.position;
  next_token();
  auto fail = [&]() {
    make_error_operand(result);
    result->position = pos;
  };
  if (!require_token(tok_lparen, 126)) return fail();
  raise_stop_token(tok_comma);
  raise_stop_token(tok_rparen);
  raise_context_paren_depth();
  bool failed = false;
  il_type* generic = nullptr;
  {
    expr_context ctx;
    push_expr_context(&ctx, eck_unevaluated);
    for (int i = 0; i < 3; ++i) {
      if (i > 0) {
        if (!require_token(tok_comma, 254)) {
          failed = true;
          break;
        }
        // The second and third selectors may be left empty, as in "x, , , d"; the first is
        // required.
        if (current_token.kind == tok_comma || current_token.kind == tok_rparen) continue;
      }
      operand o;
      scan_expression_token(&o, nullptr, prec_whole, sef_comma_ends);
      il_type* t = type_generic_operand_type(&o);
      if (!t) {
        failed = true;
        continue;
      }
      generic = generic ? merge_type_generic(generic, t) : t;
    }
    pop_expr_context();
  }
  // Candidates run double, float, long double, then the same three as complex. An int and a float
  // complex merge to double complex, giving 4 + 3 = 7. Zero matches no position.
  int selected = 0;
  if (!failed && generic) {
    switch (floating_kind_of(generic)) {
      case fk_float: selected = 5; break;
      case fk_double: selected = 4; break;
      default: selected = 6; break;
    }
    if (is_complex_type(generic)) selected += 3;
  }
  bool found = false;
  expr_context* ctx = curr_expr_context;
  uint8_t saved_evaluated = ctx ? ctx->potentially_evaluated : 0;
  for (int position = 4; position <= 9 && !failed; ++position) {
    if (current_token.kind == tok_rparen) break;
    if (!require_token(tok_comma, 254)) {
      failed = true;
      break;
    }
    if (current_token.kind == tok_comma || current_token.kind == tok_rparen) continue;
    bool chosen = position == selected;
    // The flag belongs to the caller's context, so it is set anew for each candidate and restored
    // after the loop.
    if (ctx) ctx->potentially_evaluated = chosen ? saved_evaluated : 0;
    operand o;
    scan_expression_token(&o, nullptr, prec_whole, sef_comma_ends);
    if (chosen) {
      apply_operand_conversions(&o, 0);
      *result = o;
      found = true;
    }
  }
  if (ctx) ctx->potentially_evaluated = saved_evaluated;
  // The chosen position was empty or absent. generic is not null here, since a first selector
  // without a type sets failed.
  if (!failed && !found) {
    if (expr_errors_permitted()) error_at_type(1046, &pos, generic);
    failed = true;
  }
  lower_context_paren_depth();
  lower_stop_token(tok_rparen);
  lower_stop_token(tok_comma);
  require_token(tok_rparen, 18);
  if (failed) return fail();
  result->position = pos;
}

// The condition is scanned unevaluated and becomes the operand of a void eok_assume node.
void scan_assume(operand* result) {
  source_position pos = current_token.position;
  next_token();
  expr_context ctx;
  push_expr_context(&ctx, eck_unevaluated);
  operand condition;
  bool ok = require_token(tok_lparen, 126);
  if (ok) {
    scan_expression_token(&condition, nullptr, prec_whole, 0);
    require_token(tok_rparen, 18);
    prepare_condition_operand(&condition);
  }
  pop_expr_context();
  // condition is filled in only when the "(" was found, so ok must be tested first.
  if (!ok || condition.kind == ok_error) {
    make_error_operand(result);
  } else {
    make_expression_operand(result,
                            make_operation_node(eok_assume, get_void_type(),
                                                operand_to_expr_node(&condition)));
    add_operand_flags(0x02, result);
  }
  result->position = pos;
}

// The argument list is optional; when present it is parsed unevaluated and freed. Either way the
// value is the integer constant 0.
void scan_noop(operand* result) {
  source_position pos = current_token.position;
  next_token();
  expr_context ctx;
  push_expr_context(&ctx, eck_unevaluated);
  if (current_token.kind == tok_lparen) {
    next_token();
    expr_list arguments{};
    scan_expression_list(tok_rparen, elo_empty_allowed, &arguments);
    require_token(tok_rparen, 18);
    free_expr_list(arguments.first);
  }
  pop_expr_context();
  make_int_constant_operand(result, 0);
  add_operand_flags(0x02, result);
  result->position = pos;
}

// The operand is scanned unevaluated, then its expression tree is examined to give a bool
// constant.
void scan_noexcept(operand* result) {
  source_position pos = current_token.position;
  next_token();
  expr_context ctx;
  push_expr_context(&ctx, eck_unevaluated);
  operand inner;
  bool ok = require_token(tok_lparen, 126);
  if (ok) {
    scan_expression_token(&inner, nullptr, prec_whole, 0);
    require_token(tok_rparen, 18);
  }
  pop_expr_context();
  if (!ok || inner.kind == ok_error) {
    make_error_operand(result);
    result->position = pos;
    return;
  }
  il_constant c;
  init_constant(&c, ck_integer);
  il_expr_node* node = operand_to_expr_node(&inner);
  // Both the expression and the destruction of its temporaries count: if either may throw the
  // value is 0, otherwise 1, as for noexcept(1 + 2).
  const bool can_throw = expression_can_throw(node) || temporaries_may_throw_when_destroyed(node);
  c.integer_value = target_integer_value{can_throw ? 0u : 1u};
  c.type = get_bool_type();
  make_constant_operand(result, &c);
  result->position = pos;
}
