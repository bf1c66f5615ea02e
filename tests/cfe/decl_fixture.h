// Declarations parsed from source text: a C unit (or C++ when asked) with
// its keywords, the type, IL and operand modules set up for the unit, the
// unit's file scope, and the diagnostics captured with their numbers.
#pragma once

#include <cstring>
#include <string>

#include "cfe/decl/decl_loop.h"
#include "cfe/decl/decl_setup.h"
#include "cfe/driver/lang_modes.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_scope_lists.h"
#include "cfe/il/scope_lists.h"
#include "cfe/lexer_fixture.h"
#include "cfe/names/lookup.h"
#include "cfe/names/lookup_options.h"
#include "cfe/names/name_locator.h"
#include "cfe/names/scope_stack.h"
#include "cfe/operand/operand_layer.h"
#include "cfe/types/types_setup.h"
#include "pwr/cfe/target_builtins.h"

void derive_keyword_switches();
void enter_keywords();

class DeclFixture : public LexerFixture {
 protected:
  void SetUp() override {
    LexerFixture::SetUp();
    use_c(199901);
  }
  void TearDown() override {
    while (scope_stack_depth >= 0) pop_scope();
    LexerFixture::TearDown();
  }
  // A unit of the dialect at the standard level; GNU mode when asked.
  void use_language(int dialect, long std_version, bool gnu, long gnu_version = 40800) {
    while (scope_stack_depth >= 0) pop_scope();
    // Each unit starts with fresh identifiers: the file scope's symbols
    // stay bound after it ends.
    clear_identifier_table();
    configure([&](front_end_settings& s) {
      s.language_dialect = static_cast<decltype(s.language_dialect)>(dialect);
      s.std_version = std_version;
      s.strict_mode = 0;
      s.gnu_c_mode = gnu && dialect != dialect_cpp ? 1 : 0;
      if (gnu) s.gnu_version = gnu_version;
      settle_language_mode();
    });
    load_type_modes();
    finish_target_configuration();
    init_symbol_table_module(dialect == dialect_cpp);
    init_symbol_table_for_tu();
    init_types_modules();
    init_types_for_tu();
    init_il_module();
    init_il_module_for_tu();
    init_operand_layer_module();
    init_operand_layer_for_tu();
    init_declaration_modules();
    init_declarations_for_tu();
    derive_keyword_switches();
    enter_keywords();
    push_unit_file_scope();
    declare_target_builtins();
  }
  void use_c(long std_version, bool gnu = false) { use_language(dialect_c, std_version, gnu); }

  // Parses the text as a whole unit; answers the messages printed.
  std::string parse(const std::string& text) {
    open_source(text + "\n");
    tu_declaration_loop();
    return output();
  }

  static identifier_entry* id(const char* s) { return intern_identifier(s, std::strlen(s)); }
  // The symbol the name finds from the current scope (tags with tag).
  static fe_symbol* find(const char* name, bool tag = false) {
    name_locator l = empty_name_locator;
    l.identifier = id(name);
    return lookup_identifier(&l, tag ? static_cast<uint32_t>(lkf_tag) : 0u);
  }
  static il_variable* variable(const char* name) {
    fe_symbol* s = find(name);
    return s && s->kind == sk_variable ? static_cast<il_variable*>(s->data) : nullptr;
  }
  static il_routine* routine(const char* name) {
    fe_symbol* s = find(name);
    return s && s->kind == sk_routine ? static_cast<il_routine*>(s->data) : nullptr;
  }
  static il_type* tag_type(const char* name) {
    fe_symbol* s = find(name, true);
    return s ? static_cast<il_type*>(s->data) : nullptr;
  }
  static il_type* typedef_type(const char* name) {
    fe_symbol* s = find(name);
    return s && s->kind == sk_type ? static_cast<il_type*>(s->data) : nullptr;
  }
};
