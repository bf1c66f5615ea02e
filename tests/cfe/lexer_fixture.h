// A front end ready to scan: memory, IL, identifiers, diagnostics captured
// in a string, and the lexer set up for one unit over files written to a
// temporary directory.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "cfe/diag/diag_catalogue.h"
#include "cfe/diag/diag_control.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/pp/directives.h"
#include "cfe/names/identifiers.h"
#include "cfe/pp/if_conditions.h"
#include "cfe/lex/lexer_hooks.h"
#include "cfe/lex/lexer_setup.h"
#include "cfe/diag/line_map.h"
#include "cfe/lex/line_reader.h"
#include "cfe/pp/macro_defs.h"
#include "cfe/pp/macro_expand.h"
#include "cfe/pp/operator_macros.h"
#include "cfe/pp/pp_output.h"
#include "cfe/pp/pragmas.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/source_files.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/names/symbols.h"
#include "cfe/types/target_desc.h"
#include "cfe/lex/token_cache.h"
#include "cfe/lex/token_routines.h"
#include "cfe/lex/tokens.h"
#include "com/driver/controls.h"
#include "cfe/il_fixture.h"

class LexerFixture : public IlFixture {
 public:
  void SetUp() override {
    init_ctrl_table("korvoyorcf");
    IlFixture::SetUp();
    init_diagnostics_module();
    reset_diagnostics();
    init_diagnostics_for_tu();
    reset_line_map();
    line_sequence_number = 0;
    error_position = null_source_position;
    init_symbol_table_run();
    init_symbol_table_module(false);
    init_symbol_table_for_tu();
    init_char_kind_sizes();
    set_sized_integer_kinds();
    display_error_number = 1;
    lexer_hooks = lexer_hook_table{};
    fe_settings.std_version = 199901;
    fe_settings.include_list.clear();
    buffer_ = nullptr;
    size_ = 0;
    consumed_ = 0;
    stream_ = open_memstream(&buffer_, &size_);
    diag_stream = stream_;
    char pattern[] = "/tmp/korvo_lexXXXXXX";
    dir_ = mkdtemp(pattern);
    start_lexer();
  }
  void TearDown() override {
    reset_source_stack();
    init_token_caches_for_tu();  // tokens still pushed back or replayed
    diag_stream = stderr;
    display_error_number = 0;
    reporting_threshold = ds_warning;
    std::fclose(stream_);
    std::free(buffer_);
    std::string cmd = "rm -rf '" + dir_ + "'";
    if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "cannot remove " << dir_;
    lexer_hooks = lexer_hook_table{};
    IlFixture::TearDown();
  }

  // Sets the lexer up for a unit with the current front-end settings,
  // with the preprocessor that the scanner calls.
  void start_lexer() {
    init_lexer_module();
    reset_lexer_module();
    init_lexer_for_tu();
    init_macro_definitions_for_tu();
    init_macro_expansion_for_tu();
    init_operator_macros_for_tu();
    init_directive_module_for_tu();
    init_if_conditions_for_tu();
    init_pragmas_for_tu();
    init_pp_output_for_tu();
  }
  // Changes settings, then starts the lexer again.
  void configure(const std::function<void(front_end_settings&)>& change) {
    change(fe_settings);
    start_lexer();
  }

  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  std::string write_file(const std::string& name, const std::string& text) {
    std::string p = path(name);
    std::string directory = p.substr(0, p.rfind('/'));
    std::string cmd = "mkdir -p '" + directory + "'";
    if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "cannot make " << directory;
    std::FILE* f = std::fopen(p.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    return p;
  }
  // Writes the text as the primary file and opens it.
  void open_source(const std::string& text, const std::string& name = "main.c") {
    std::string p = write_file(name, text);
    primary_path_ = p;
    ASSERT_TRUE(open_include_file(false, false, primary_path_.c_str(), false, false, false, false, false, nullptr));
    read_source_line(true, false);
  }
  // Every token to the end of the source.
  std::vector<token_kind> scan_all(std::vector<std::string>* texts = nullptr) {
    std::vector<token_kind> kinds;
    for (int guard = 0; guard < 100000; ++guard) {
      token_kind k = next_token();
      if (k == tok_end_of_source) break;
      kinds.push_back(k);
      if (texts) texts->push_back(token_text());
    }
    return kinds;
  }
  // The current token's spelling.
  static std::string token_text() {
    if (current_token.text_start && current_token.text_end)
      return std::string(current_token.text_start, current_token.text_end + 1);
    if (current_token.kind == tok_identifier && current_token.locator.identifier)
      return current_token.locator.identifier->name;
    return token_names[current_token.kind];
  }
  // Everything printed since the last call.
  std::string output() {
    std::fflush(stream_);
    std::string s(buffer_ + consumed_, size_ - consumed_);
    consumed_ = size_;
    return s;
  }
  // Remarks are printed too.
  static void show_remarks() {
    reporting_threshold = ds_remark;
    ctrl_table[CTRL_diag].cur.num = 2;
  }
  // Whether message n was printed since the last call of output().
  bool reported(int n) {
    std::string out = output();
    std::string a = " " + std::to_string(n) + ":", b = " " + std::to_string(n) + "-D:";
    return out.find(a) != std::string::npos || out.find(b) != std::string::npos;
  }
  // A keyword entered as the keyword table does.
  static void keyword(const char* text, token_kind kind) { enter_keyword(text, kind); }

  std::string dir_;
  std::string primary_path_;
  char* buffer_ = nullptr;
  std::size_t size_ = 0;
  std::size_t consumed_ = 0;
  std::FILE* stream_ = nullptr;
};
