#include <cstring>

#include "cfe/decl/decl_modes.h"
#include "cfe/decl/special_decls.h"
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
  source_position start = current_token.position;
  scan_expression_token(&o, nullptr, prec_whole, sef_comma_ends);
  if (operand_is_error(&o)) return make_error_node();
  // An output is written by the asm: it must designate an object.
  if (output && !operand_is_lvalue(&o)) {
    error_at(138, &start);
    return make_error_node();
  }
  if (!output) apply_operand_conversions(&o, 0);
  return operand_to_expr_node(&o);
}

// The constraint letters of this target: r and b general registers, f and
// d floating registers, v vector registers, m, o and Q memory, i and n
// immediates, I to P immediates of a range (the code generator checks the
// value), g a register or an immediate, a digit the operand matched
// (inputs only, alone in its alternative); the modifiers = and + (outputs
// only, first), & and %. Commas separate alternatives, each of which
// needs a letter.
bool check_asm_constraint(const char* c, bool output, int outputs_before, const source_position* pos) {
  if (!c) return false;
  bool letter = false, out_mod = false;
  const char* alternative = c;
  for (const char* p = c;; ++p) {
    if (!*p || *p == ',') {
      if (!letter) {
        error_at(1136, pos);
        return false;
      }
      if (!*p) break;
      letter = false;
      alternative = p + 1;
      continue;
    }
    switch (*p) {
      case '=': case '+':
        if (!output || p != c) {
          error_at(1134, pos);
          return false;
        }
        out_mod = true;
        break;
      case '&': case '%': break;
      case 'r': case 'b': case 'f': case 'd': case 'v': case 'm': case 'o': case 'Q':
      case 'i': case 'n': case 'g':
      case 'I': case 'J': case 'K': case 'L': case 'M': case 'N': case 'O': case 'P':
        letter = true;
        break;
      default: {
        const bool alone = p == alternative && (!p[1] || p[1] == ',');
        if (*p >= '0' && *p <= '9' && !output && *p - '0' < outputs_before && alone) {
          letter = true;
          break;
        }
        error_at(1135, pos);
        return false;
      }
    }
  }
  if (output && !out_mod) {
    error_at(1137, pos);
    return false;
  }
  return true;
}

// The stack pointer, the TOC pointer and the thread pointer: no asm
// statement may take them away from the routine.
bool fixed_register(const char* name) {
  static const char* const fixed[] = {"r1", "1", "sp", "r2", "2", "r13", "13"};
  for (const char* f : fixed)
    if (!std::strcmp(name, f)) return true;
  return false;
}

// A register or pseudo-register an asm statement may clobber.
bool known_clobber(const char* name) {
  static const char* const words[] = {"memory", "cc", "lr", "ctr", "xer", "fpscr", "vrsave", "vscr"};
  for (const char* w : words)
    if (!std::strcmp(name, w)) return true;
  const char* digits = nullptr;
  int limit = 31;
  if ((name[0] == 'r' || name[0] == 'f' || name[0] == 'v') && name[1]) digits = name + 1;
  else if (name[0] == 'c' && name[1] == 'r' && name[2]) digits = name + 2, limit = 7;
  else if (name[0] >= '0' && name[0] <= '9') digits = name;
  if (!digits) return false;
  int n = 0;
  for (const char* p = digits; *p; ++p) {
    if (*p < '0' || *p > '9' || p - digits > 1) return false;
    n = n * 10 + (*p - '0');
  }
  return n <= limit;
}

// One list of operands: [ "[" name "]" ] "constraint" ( expression ), ...
il_asm_operand* scan_asm_operands(bool output, int outputs_before) {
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
    source_position at = current_token.position;
    op->constraint = const_cast<char*>(scan_asm_string());
    op->word = output ? 1 : 0;
    if (op->constraint) check_asm_constraint(op->constraint, output, outputs_before, &at);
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
        int outputs = 0;
        for (il_asm_operand* o = entry->operands; o; o = o->next) ++outputs;
        il_asm_operand* list = scan_asm_operands(part == 1, outputs);
        *operand_tail = list;
        while (*operand_tail) operand_tail = &(*operand_tail)->next;
      } else if (part == 3) {
        il_asm_clobber** link = &entry->clobbers;
        while (current_token.kind == tok_string_literal) {
          auto* c = new_record<il_asm_clobber>();
          source_position at = current_token.position;
          const char* name = scan_asm_string();
          if (name && fixed_register(name)) error_at(1145, &at);
          else if (name && !known_clobber(name)) error_at_str(1132, &at, name);
          c->word = reinterpret_cast<uintptr_t>(name);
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

// A Microsoft __asm block: the declaration parser makes its entry from the
// text the lexer gathered; the statement holds it as any plain asm.
void scan_ms_asm_statement() {
  source_position position = statement_start_position();
  warn_if_unreachable(&position);
  raise_stop_token(tok_semicolon);
  il_asm_entry* entry = parse_asm_declaration(false, nullptr, true, true);
  lower_stop_token(tok_semicolon);
  il_statement* s = make_statement_here(stmk_asm, &position);
  s->asm_entry = entry;
}
