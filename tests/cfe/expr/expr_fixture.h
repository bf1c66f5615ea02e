// Expressions scanned from source text: a C unit with its keywords and file
// scope, the operand layer started, variables declared by hand, and the
// diagnostics captured.
#pragma once

#include <cstring>
#include <string>

#include "cfe/driver/nesting.h"
#include "cfe/expr/expr_scanner.h"
#include "cfe/il/il_decls.h"
#include "cfe/lexer_fixture.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/operand.h"
#include "cfe/operand/operand_layer.h"
#include "cfe/operand/pending_uses.h"

// The keyword table of a unit (lex/keywords.h).
void derive_keyword_switches();
void enter_keywords();

// One expression from the source just opened, in a context of the kind.
inline operand scan_opened_source(expr_context_kind kind, int min_precedence = prec_whole) {
  next_token();
  expr_context ctx;
  push_expr_context(&ctx, kind);
  operand result;
  scan_expression_token(&result, nullptr, min_precedence, 0);
  pop_expr_context();
  return result;
}

class ExprFixture : public LexerFixture {
 protected:
  void SetUp() override {
    LexerFixture::SetUp();
    use_c(199901);
  }
  void TearDown() override {
    curr_expr_context = nullptr;
    set_pending_use_queue(nullptr);
    while (scope_stack_depth >= 0) pop_scope();
    LexerFixture::TearDown();
  }
  // A C unit at the standard level, GNU C when asked.
  void use_c(long std_version, bool gnu = false) {
    configure([&](front_end_settings& s) {
      s.language_dialect = dialect_c;
      s.std_version = std_version;
      s.gnu_c_mode = gnu ? 1 : 0;
      s.sw[opt_designators] = 1;
      s.sw[opt_extended_designators] = gnu ? 1 : 0;
    });
    load_type_modes();
    init_symbol_table_module(false);
    init_symbol_table_for_tu();
    init_operand_layer_module();
    init_operand_layer_for_tu();
    derive_keyword_switches();
    enter_keywords();
    while (scope_stack_depth >= 0) pop_scope();
    push_file_scope(false);
  }
  static identifier_entry* id(const char* s) { return intern_identifier(s, std::strlen(s)); }
  // A variable of the type in the innermost scope.
  il_variable* variable(const char* name, il_type* type) {
    fe_symbol* s = alloc_symbol(sk_variable, id(name), source_position{1, 1});
    il_variable* v = make_variable(sc_static);
    v->type = type;
    v->header.name = s->identifier->name;
    s->data = v;
    v->header.symbol = s;
    enter_symbol(scope_stack_depth, s, false);
    return v;
  }
  // Scans the text as one expression of a context of the kind; the token
  // after it must be the end of the source.
  operand scan(const std::string& text, expr_context_kind kind = eck_evaluated,
               int min_precedence = prec_whole) {
    open_source(text + "\n");
    operand result = scan_opened_source(kind, min_precedence);
    left_over = current_token.kind;
    return result;
  }
  // The same on a thread with the compilation's large stack (deep nesting).
  operand scan_deep(const std::string& text) {
    open_source(text + "\n");
    next_token();
    struct job {
      operand result;
    } j;
    run_with_large_stack(
        [](void* arg) {
          expr_context ctx;
          push_expr_context(&ctx, eck_evaluated);
          scan_expression_token(&static_cast<job*>(arg)->result, nullptr, prec_whole, 0);
          pop_expr_context();
        },
        &j);
    left_over = current_token.kind;
    return j.result;
  }
  token_kind left_over = tok_error;
};

// The text of a type as diagnostics write it.
#include "cfe/il/il_text.h"
#include "cfe/types/type_text.h"
inline std::string type_text(const il_type* t) {
  std::string text;
  il_display_control block;
  clear_il_display_control(&block);
  block.user_data = &text;
  block.output_text = [](const char* s, il_display_control* b) {
    static_cast<std::string*>(b->user_data)->append(s);
  };
  display_type(t, &block);
  return text;
}
