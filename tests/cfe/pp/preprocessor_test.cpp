// The preprocessor's records and tables seen from inside: the item form
// of replacement lists, the redefinition rules, include-guard detection,
// the keywords each language mode enters and the operator spellings.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "cfe/il/il_shared_types.h"
#include "cfe/lex/keywords.h"
#include "cfe/pp/macro_defs.h"
#include "cfe/lexer_fixture.h"

namespace {

class Preprocessor : public LexerFixture {
 protected:
  // Scans a source; answers the tokens' texts.
  std::vector<std::string> texts_of(const std::string& source) {
    open_source(source);
    std::vector<std::string> texts;
    scan_all(&texts);
    return texts;
  }
  static const macro_definition* macro(const char* name) {
    fe_symbol* s = find_macro_symbol(intern_identifier(name, std::strlen(name)));
    return s ? macro_of(s) : nullptr;
  }
  static std::string items(const macro_definition* d) { return std::string(reinterpret_cast<const char*>(d->replacement), d->replacement_size); }
};

TEST_F(Preprocessor, ReplacementListItems) {
  texts_of("#define J(a, b) a ## b + #a\n");
  const macro_definition* d = macro("J");
  ASSERT_NE(d, nullptr);
  // Raw a, "##", raw b, the text (0,4) " +" (0,4) " ", "#a", the end.
  const std::string expected = std::string("\x03\x01\x00\x00", 4) + std::string("\x02\x00\x00\x00", 4) +
                               std::string("\x03\x02\x00\x00", 4) + std::string("\x01\x07\x00\x00", 4) +
                               std::string("\x00\x04 +\x00\x04 ", 7) + std::string("\x04\x01\x00\x00", 4) +
                               std::string("\x00", 1);
  EXPECT_EQ(items(d), expected);
  EXPECT_FALSE(d->flags & mdf_object_like);
  ASSERT_NE(d->parameters, nullptr);
  EXPECT_FALSE(d->parameters->used_expanded);
  EXPECT_FALSE(d->parameters->next->used_expanded);
  EXPECT_STREQ(render_macro_definition(find_macro_symbol(intern_identifier("J", 1))), "#define J(a,b) a ## b + #a");
  // "F (x)" is object-like; a parameter used plainly is expanded first.
  texts_of("#define F (x)\n#define G(x) [x]\n");
  EXPECT_TRUE(macro("F")->flags & mdf_object_like);
  EXPECT_TRUE(macro("G")->parameters->used_expanded);
}

TEST_F(Preprocessor, RedefinitionRules) {
  struct Case {
    const char* second;
    bool reported;  // message 47
    const char* value;
  };
  const Case cases[] = {
      {"#define M a + b\n", false, "a + b"},
      {"#define M  a   +  b /* c */\n", false, "a + b"},
      {"#define M a+b\n", true, "a+b"},
      {"#define M(x) a + b\n", true, "a + b"},
  };
  for (const Case& c : cases) {
    start_lexer();
    std::string text = std::string("#define M a + b\n") + c.second +
                       (std::strstr(c.second, "M(x)") ? "M([x])\n" : "M\n");
    std::vector<std::string> tokens = texts_of(text);
    std::string joined;
    for (const std::string& t : tokens) joined += t;
    std::string expected = c.value;
    expected.erase(std::remove(expected.begin(), expected.end(), ' '), expected.end());
    EXPECT_EQ(joined, expected) << c.second;
    EXPECT_EQ(reported(47), c.reported) << c.second;
  }
  // A predefined name keeps its meaning outside the GNU modes.
  start_lexer();
  define_predefined_macro("1", "P", true, false, false);
  EXPECT_EQ(texts_of("#define P 2\nP\n"), std::vector<std::string>{"1"});
  EXPECT_TRUE(reported(46));
}

TEST_F(Preprocessor, IncludeGuardsAreDetected) {
  write_file("g.h", "/* guard */\n#ifndef G_H\n#define G_H\ng_body\n#endif\n");
  write_file("n.h", "#ifndef N_H\n#define N_H\n#endif\nafter_guard\n");
  write_file("d.h", "#if !defined(D_H)\n#define D_H\nd_body\n#endif\n");
  fe_settings.include_list = {{dir_, false, false}};
  start_lexer();
  EXPECT_EQ(texts_of("#include \"g.h\"\n#include \"n.h\"\n#include \"d.h\"\n#include \"g.h\"\n#include \"d.h\"\n"),
            (std::vector<std::string>{"g_body", "after_guard", "d_body"}));
  file_info_record* g = find_file_info((dir_ + "/g.h").c_str(), false, false);
  file_info_record* n = find_file_info((dir_ + "/n.h").c_str(), false, false);
  file_info_record* d = find_file_info((dir_ + "/d.h").c_str(), false, false);
  ASSERT_TRUE(g && n && d);
  EXPECT_TRUE(g->flags & fi_guarded);
  EXPECT_TRUE(g->flags & fi_ifndef_guard);
  EXPECT_STREQ(g->guard_macro, "G_H");
  EXPECT_FALSE(n->flags & fi_guarded);
  EXPECT_TRUE(d->flags & fi_guarded);
  EXPECT_STREQ(d->guard_macro, "D_H");
}

// Which spellings are keywords: a keyword scans as its own kind, any other
// name as an identifier.
class Keywords : public Preprocessor {
 protected:
  std::vector<token_kind> kinds(const std::string& words) {
    // A fresh identifier table: only this mode's keywords are bound.
    init_symbol_table_run();
    init_symbol_table_module(fe_settings.language_dialect == dialect_cpp);
    init_symbol_table_for_tu();
    derive_keyword_switches();
    enter_keywords();
    open_source(words + "\n");
    return scan_all();
  }
};

TEST_F(Keywords, CStandardsAndGnuC) {
  struct Case {
    long version;
    bool gnu;
    std::vector<token_kind> expected;  // inline _Bool _Complex __func__ _Imaginary
  };
  const Case cases[] = {
      {199000, false, {tok_identifier, tok_identifier, tok_identifier, tok_identifier, tok_identifier}},
      {199901, false, {tok_inline, tok_c_bool, tok_complex, tok_func, tok_imaginary}},
      {199000, true, {tok_inline, tok_c_bool, tok_complex, tok_func, tok_identifier}},
  };
  for (const Case& c : cases) {
    configure([&](front_end_settings& s) {
      s.std_version = c.version;
      s.gnu_c_mode = c.gnu;
      s.gnu_version = 40300;
    });
    EXPECT_EQ(kinds("inline _Bool _Complex __func__ _Imaginary"), c.expected) << c.version << c.gnu;
  }
  configure([](front_end_settings& s) { s.std_version = 201112; });
  EXPECT_EQ(kinds("_Static_assert _Generic _Noreturn _Alignas _Alignof static_assert"),
            (std::vector<token_kind>{tok_static_assert, tok_Generic, tok_Noreturn, tok_alignas, tok_alignof,
                                     tok_identifier}));
  // typeof only with nonstd_gnu_keywords; its underscore forms always.
  configure([](front_end_settings& s) {
    s.gnu_c_mode = 1;
    s.sw[opt_nonstd_gnu_keywords] = 0;
  });
  EXPECT_EQ(kinds("typeof __typeof __typeof__"), (std::vector<token_kind>{tok_identifier, tok_typeof, tok_typeof}));
}

TEST_F(Keywords, CppAndMicrosoft) {
  configure([](front_end_settings& s) {
    s.language_dialect = dialect_cpp;
    s.std_version = 199711;
    s.sw[opt_rtti] = 0;
    s.sw[opt_alternative_tokens] = 1;
  });
  show_remarks();
  // typeid is reserved without RTTI: an identifier with message 562, once.
  EXPECT_EQ(kinds("typeid typeid and bitand"),
            (std::vector<token_kind>{tok_identifier, tok_identifier, tok_amp_amp, tok_amp}));
  std::string out = output();
  ASSERT_NE(out.find(" 562:"), std::string::npos);
  EXPECT_EQ(out.find(" 562:", out.find(" 562:") + 1), std::string::npos);
  // Alternative tokens count inside #if.
  start_lexer();
  kinds("");
  open_source("#if 1 and 1\nyes\n#endif\n");
  std::vector<std::string> texts;
  scan_all(&texts);
  EXPECT_EQ(texts, std::vector<std::string>{"yes"});
  // Microsoft 1400: "default" is no keyword; "_cdecl" and "cdecl" are
  // "__cdecl".
  configure([](front_end_settings& s) {
    s.language_dialect = dialect_cpp;
    s.microsoft_mode = 1;
    s.microsoft_version = 1400;
  });
  EXPECT_EQ(kinds("default _cdecl cdecl"), (std::vector<token_kind>{tok_identifier, tok_cdecl, tok_cdecl}));
  // GNU C++ before C++11: "__decltype" only.
  configure([](front_end_settings& s) {
    s.language_dialect = dialect_cpp;
    s.std_version = 199711;
    s.gnu_cpp_mode = 1;
    s.gnu_version = 40300;
  });
  EXPECT_EQ(kinds("decltype __decltype"), (std::vector<token_kind>{tok_identifier, tok_decltype}));
}

TEST(OperatorNames, SpellingsByOperatorKind) {
  init_operator_name_texts();
  EXPECT_STREQ(operator_name_texts[41], "()");
  EXPECT_STREQ(operator_name_texts[42], "[]");
  EXPECT_STREQ(operator_name_texts[3], "new[]");
  EXPECT_STREQ(operator_name_texts[4], "delete[]");
  EXPECT_STREQ(operator_name_texts[1], "new");
  EXPECT_STREQ(operator_name_texts[5], "+");
  EXPECT_STREQ(operator_name_texts[45], ">?");
  EXPECT_EQ(operator_kind_of_token[tok_arrow_star], 39);
  EXPECT_EQ(operator_kind_of_token[tok_identifier], 0);
}

}  // namespace

namespace {

TEST_F(Preprocessor, VectorTypesInTheirOrder) {
  declare_vector_types();
  const std::vector<il_type*>& v = builtin_vector_types;
  // Eleven vectors and a volatile one, five floating and void forms, ten
  // integers and size_t, eleven pointers to vectors, seven register types
  // with their pointers, three pointers, eleven pointers to integers and
  // eleven to const integers, two more pointers to const.
  ASSERT_EQ(v.size(), 80u);
  EXPECT_EQ(v[0], get_vector_type(vk_boolean_short));
  EXPECT_EQ(v[10], get_vector_type(vk_unsigned_char));
  EXPECT_EQ(v[11], make_qualified_type(get_vector_type(vk_unsigned_short), tq_volatile));
  EXPECT_EQ(v[12], get_float_type(fk_double));
  EXPECT_EQ(v[28 + 11], get_vecreg_type(vregk_signed_char));
  EXPECT_EQ(v[79], make_pointer_type(make_qualified_type(get_float_type(fk_float), tq_const)));
}

}  // namespace
