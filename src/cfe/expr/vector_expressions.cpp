/*
 * Scans two vector forms of expression and leaves an operand for each. One yields the number of
 * elements in a vector type as a size_t constant, taking the type from a type name or an
 * unevaluated expression. The other reads the element list of a vector literal, converts each
 * scalar to the element type, and builds either a packed 16-byte constant or, if some element is
 * not constant, an aggregate with run-time initializers. Both take a vector to be 16 bytes, so the
 * element size alone gives the element count. Errors leave an error operand at the starting
 * position, so the caller can go on.
 */
#include "cfe/expr/vector_expressions.h"

#include <cstring>

#include "cfe/diag/diag_entry.h"
#include "cfe/expr/disambiguation.h"
#include "cfe/expr/expr_handlers.h"
#include "cfe/expr/expr_modes.h"
#include "cfe/expr/expr_scanner.h"
#include "cfe/expr/expr_support.h"
#include "cfe/expr/il_services.h"
#include "cfe/expr/parenthesized.h"
#include "cfe/expr/pending_services.h"
#include "cfe/expr/statement_expressions.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_routines.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/initialization.h"
#include "cfe/operand/operand.h"
#include "cfe/operand/operand_conversions.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/types/type_sizes.h"
#include "cfe/types/types.h"

namespace {

// The size is computed on demand, so it has to be requested before the field is read.
uint64_t size_of(il_type* t) {
  set_type_size_and_alignment(t);
  return skip_typerefs(t)->size;
}

// Stores one element value into the 16 bytes of a vector constant
// (big-endian target representation).
void store_element(uint8_t* bytes, uint64_t element_size, int index, const il_constant* value,
                   bool floating) {
  uint8_t* at = bytes + index * element_size;
  if (floating) {
    // A floating element takes four bytes, so the value is narrowed to float first; memcpy then
    // reads its bits without breaking the aliasing rules. 1.0 becomes 3F 80 00 00.
    float f = static_cast<float>(value->float_value.value);
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(bits >> (24 - 8 * i));
    return;
  }
  // The highest byte that fits goes first and bits above the element are dropped: with 2-byte
  // elements 0x0102 is stored as 01 02, and -1 as FF FF.
  uint64_t v = value->integer_value.bits;
  for (uint64_t i = 0; i < element_size; ++i)
    at[i] = static_cast<uint8_t>(v >> (8 * (element_size - 1 - i)));
}

}  // namespace

void scan_vec_step(operand* result) {
  source_position pos = current_token.position;
  next_token();
  expr_context ctx;
  // Only the operand's type is wanted, so the operand is scanned as unevaluated.
  push_expr_context(&ctx, eck_unevaluated);
  // Remains in place if the parenthesis is missing; the error type then skips the vector check, so
  // no second message follows.
  il_type* type = get_error_type();
  if (require_token(tok_lparen, 126)) {
    if (is_declaration_ahead(0)) {
      bool defined = false, qualified = false;
      type = scan_parenthesized_type_name(true, &defined, &qualified);
      // A brace after the type name means the operand was a compound literal, not a bare type, so
      // the literal's own type is used.
      if (ex_option(opt_compound_literals) && current_token.kind == tok_lbrace) {
        operand literal;
        scan_compound_literal(type, &pos, &pos, &literal);
        type = literal.type;
      }
    } else {
      operand o;
      // The opening parenthesis is already consumed, and the flag tells the scanner to continue
      // from inside it.
      scan_expression_token(&o, nullptr, prec_unary, sef_paren_consumed);
      apply_operand_conversions(&o, 0);
      type = o.kind == ok_error ? get_error_type() : o.type;
    }
  }
  pop_expr_context();
  if (type && is_reference_type(type)) type = pointed_to_type(type);
  if (!is_error_type(type) && !is_vector_or_vecreg_type(type)) {
    expr_error_at(996, &pos);
    type = get_error_type();
  }
  if (is_error_type(type)) {
    make_error_operand(result);
    result->position = pos;
    return;
  }
  // Elements of 4 bytes give 4, elements of 2 bytes give 8.
  uint64_t count = 16 / size_of(vector_element_type(type));
  il_constant c;
  init_constant(&c, ck_integer);
  il_type* size_t_type = get_integer_type(TARG_SIZE_T_INT_KIND);
  set_integer_constant(&c, static_cast<uint32_t>(count), 0, TARG_SIZE_T_INT_KIND);
  c.type = size_t_type;
  make_constant_operand(result, &c);
  result->position = pos;
}

void scan_vector_literal(il_type* vector_type, operand* result, const source_position* start) {
  // tok_error means that no closing token is awaited: exactly one operand is then read, at unary
  // precedence.
  token_kind closing = tok_error;
  if (current_token.kind == tok_lbrace) {
    closing = tok_rbrace;
  } else if (current_token.kind == tok_lparen) {
    closing = tok_rparen;
  }
  bool braced = closing == tok_rbrace;
  bool single_cast = false;
  if (closing == tok_rparen) {
    // "(" that starts a type-id begins a single element that is a cast.
    std::uint32_t serial;
    (void)serial;
    next_token();
    // The parenthesis must be consumed before this test can look at what follows. In "(V)(int)x"
    // it belongs to the cast of the single element and not to a list, so the element scan is told
    // that it is gone.
    if (is_declaration_ahead(0)) {
      single_cast = true;
      closing = tok_error;
    }
  } else if (braced) {
    next_token();
  }
  il_type* element_type = vector_element_type(vector_type);
  uint64_t element_size = size_of(element_type);
  bool floating = is_float_type(element_type);
  operand elements[16];
  int count = 0;
  bool error = false;
  bool constant = true;
  bool vector_element = false;
  int written = 0;
  // The loop is left only by break, so the matching lower_context_paren_depth below is reached on
  // errors too.
  raise_context_paren_depth();
  for (;;) {
    // Testing before each element lets a list be empty or end in a comma, as in {1, 2,}.
    if (closing != tok_error && current_token.kind == closing) break;
    operand o;
    if (single_cast)
      scan_expression_token(&o, nullptr, prec_unary, sef_paren_consumed);
    else
      scan_expression_token(&o, nullptr, closing == tok_error ? prec_unary : prec_whole,
                            sef_comma_ends);
    ++written;
    // An error is only noted and scanning goes on, so that the tokens up to the closing one are
    // still consumed.
    if (o.kind == ok_error || is_array_type(o.type)) {
      error = true;
    } else {
      apply_operand_conversions(&o, 0);
      if (is_error_type(o.type)) {
        error = true;
      } else if (is_incomplete_type(o.type)) {
        operand_error(70, &o);
        error = true;
      } else if (is_vector_or_vecreg_type(o.type)) {
        // A vector is left unconverted, as it is accepted only when it is the sole element.
        vector_element = true;
      } else {
        expr_context conversion_context;
        push_expr_context(&conversion_context, eck_evaluated);
        implicit_convert_operand(&o, element_type, 145, 0);
        pop_expr_context();
        if (o.kind == ok_error) error = true;
        if (o.kind != ok_constant) constant = false;
      }
    }
    // Elements past the sixteenth are counted but not stored. The size test below rejects such a
    // list, since even 1-byte elements then exceed 16 bytes, so the array is not read past its
    // end.
    if (count < 16) elements[count] = o;
    ++count;
    if (closing == tok_error || current_token.kind != tok_comma) break;
    next_token();
  }
  lower_context_paren_depth();
  if (closing != tok_error) require_token(closing, closing == tok_rbrace ? 67 : 18);
  if (written == 1 && vector_element && !error) {
    *result = elements[0];
    // "(V)(v)" is a cast of the vector (any vector of the same size);
    // "(V){v}" initializes and needs a vector V converts to implicitly.
    if (braced) implicit_convert_operand(result, vector_type, 145, 0);
    else convert_for_c_style_cast(vector_type, result, start, start);
    result->position = *start;
    return;
  }
  // Too many elements are an error, too few are not: with 4-byte elements 5 make 20 bytes and are
  // refused.
  if (!error && static_cast<uint64_t>(count) * element_size > 16) {
    expr_error_at(147, &error_position);
    error = true;
  }
  if (error || vector_element || count == 0) {
    make_error_operand(result);
    result->position = *start;
    return;
  }
  int capacity = static_cast<int>(16 / element_size);
  if (constant) {
    il_constant c;
    init_constant(&c, ck_vector);
    c.type = vector_type;
    std::memset(c.vector_bytes, 0, sizeof c.vector_bytes);
    for (int i = 0; i < capacity; ++i) {
      // Missing elements depend on the form. With 4-byte elements {1, 2} gives 1, 2, 0, 0, the
      // zeros coming from the memset, while (1, 2) repeats the last one and gives 1, 2, 2, 2.
      int from = i < count ? i : (braced ? -1 : count - 1);
      if (from < 0) break;
      store_element(c.vector_bytes, element_size, i, &elements[from].constant, floating);
    }
    make_constant_operand(result, &c);
  } else {
    il_constant* aggregate = alloc_constant(ck_aggregate);
    aggregate->type = vector_type;
    // The aggregate lists only the elements written, so the flag must record the braced form, on
    // which the filling of the rest depends.
    if (braced) aggregate->flags2 |= cf2_braced;
    for (int i = 0; i < count; ++i) {
      il_constant* element = alloc_constant(ck_error);
      if (elements[i].kind == ok_constant) {
        copy_constant(element, &elements[i].constant);
      } else {
        // A non-constant element, already converted to the element type, is kept as an expression
        // to be evaluated at run time; constant neighbours are copied as they are, in source
        // order.
        set_constant_kind(ck_dynamic_init, element);
        element->type = element_type;
        element->dynamic_init = make_expression_dynamic_init(operand_to_expr_node(&elements[i]));
      }
      append_aggregate_element(aggregate, element);
    }
    make_expression_operand(result, make_constant_node(aggregate));
  }
  result->position = *start;
}
