#include <cstring>

#include "cfe/decl/decl_modes.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/expr/expr_scanner.h"
#include "cfe/expr/expr_support.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_routines.h"
#include "cfe/names/identifiers.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/operand.h"
#include "cfe/operand/operand_conversions.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/stmt/expression_context.h"
#include "cfe/stmt/statement_state.h"
#include "cfe/stmt/statements.h"

// GNU asm statements: "asm [volatile|inline|goto] ( template [: outputs
// [: inputs [: clobbers [: labels]]]] );". The operands are kept on the
// asm entry for the code generator; the template is not interpreted here.

namespace {

template <typename T>
T* new_record() {
  return static_cast<T*>(make_zeroed_record(static_cast<int>((sizeof(T) + sizeof(uintptr_t) - 1) / sizeof(uintptr_t))));
}

// A string literal (adjacent literals are already joined) as text, or null
// after message 195 ("expected an asm string").
const char* scan_asm_string() {
  if (current_token.kind != tok_string_literal) {
    error_at(195, &current_token.position);
    return nullptr;
  }
  il_constant* c = make_il_copy_of_constant(&current_token.constant);
  next_token();
  return c->string.text;
}

il_expr_node* scan_asm_operand_expression(bool output) {
  statement_expression_context context;
  operand o;
  scan_expression_token(&o, nullptr, prec_whole, sef_comma_ends);
  if (!output) apply_operand_conversions(&o, 0);
  return operand_is_error(&o) ? make_error_node() : operand_to_expr_node(&o);
}

// One list of operands: [ "[" name "]" ] "constraint" ( expression ), ...
il_asm_operand* scan_asm_operands(bool output) {
  il_asm_operand* first = nullptr;
  il_asm_operand** link = &first;
  if (current_token.kind == tok_colon || current_token.kind == tok_rparen ||
      current_token.kind == tok_colon_colon)
    return nullptr;
  for (;;) {
    auto* op = new_record<il_asm_operand>();
    if (accept_token(tok_lbracket)) {
      if (current_token.kind == tok_identifier) {
        op->name = current_token.locator.identifier->name;
        next_token();
      } else {
        error_at(40, &current_token.position);
      }
      require_token(tok_rbracket, 17);
    }
    op->constraint = const_cast<char*>(scan_asm_string());
    require_token(tok_lparen, 126);
    raise_stop_token(tok_rparen);
    op->operand = scan_asm_operand_expression(output);
    lower_stop_token(tok_rparen);
    require_token(tok_rparen, 18);
    *link = op;
    link = &op->next;
    if (!accept_token(tok_comma)) break;
  }
  return first;
}

}  // namespace

void scan_asm_statement() {
  source_position position = statement_start_position();
  warn_if_unreachable(&position);
  raise_stop_token(tok_semicolon);
  next_token();
  uint8_t flags = 0;
  while (current_token.kind == tok_volatile || current_token.kind == tok_inline || current_token.kind == tok_goto) {
    if (current_token.kind == tok_volatile) flags |= 0x01;
    if (current_token.kind == tok_goto) flags |= 0x02;
    next_token();
  }
  il_asm_entry* entry = make_asm_entry();
  entry->header.position = position;
  entry->asm_flags = flags;
  if (require_token(tok_lparen, 126)) {
    raise_stop_token(tok_rparen);
    il_constant* text = nullptr;
    if (current_token.kind == tok_string_literal) {
      text = make_il_copy_of_constant(&current_token.constant);
      next_token();
    } else {
      error_at(195, &current_token.position);
      text = make_error_constant();
    }
    entry->text = text;
    // "::" separates two empty parts.
    int part = 0;
    il_asm_operand** operand_tail = &entry->operands;
    while ((current_token.kind == tok_colon || current_token.kind == tok_colon_colon) && part < 4) {
      int steps = current_token.kind == tok_colon_colon ? 2 : 1;
      next_token();
      part += steps;
      if (part > 4) {
        error_at(18, &current_token.position);
        break;
      }
      if (part <= 2) {
        il_asm_operand* list = scan_asm_operands(part == 1);
        *operand_tail = list;
        while (*operand_tail) operand_tail = &(*operand_tail)->next;
      } else if (part == 3) {
        il_asm_clobber** link = &entry->clobbers;
        while (current_token.kind == tok_string_literal) {
          auto* c = new_record<il_asm_clobber>();
          c->word = reinterpret_cast<uintptr_t>(scan_asm_string());
          *link = c;
          link = &c->next;
          if (!accept_token(tok_comma)) break;
        }
      } else {
        il_asm_label** link = &entry->labels;
        while (current_token.kind == tok_identifier) {
          auto* l = new_record<il_asm_label>();
          l->label = lookup_or_declare_label(0);
          next_token();
          *link = l;
          link = &l->next;
          if (!accept_token(tok_comma)) break;
        }
      }
    }
    lower_stop_token(tok_rparen);
    require_token(tok_rparen, 18);
  }
  il_statement* s = make_statement_here(stmk_asm, &position);
  s->asm_entry = entry;
  lower_stop_token(tok_semicolon);
  require_token(tok_semicolon, 65);
}
