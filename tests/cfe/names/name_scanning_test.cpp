// Qualified names scanned from source text and looked up at the current
// token, over declarations made by hand.
#include "cfe/names/qualified_names.h"

#include "cfe/il/il_decls.h"
#include "cfe/lexer_fixture.h"
#include "cfe/names/class_lookup.h"
#include "cfe/names/lookup_options.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/template_ids.h"
#include "cfe/names/token_lookup.h"
#include "cfe/names/using_directives.h"

namespace {

// Joins the lexer to a symbol table with an open file scope. Tests declare names through the
// helpers first and then read the text, so that scanning the qualifier can resolve it against
// those declarations.
class NameScanning : public LexerFixture {
 protected:
  void SetUp() override {
    LexerFixture::SetUp();
    use(true);
  }
  // Resets the symbol tables for the chosen language before the file scope is pushed, because the
  // helpers enter their symbols in that scope. A test may call it again to change the language,
  // and must do so before declaring anything it wants found.
  void use(bool cplusplus) {
    configure([&](front_end_settings& s) {
      s.language_dialect = cplusplus ? dialect_cpp : dialect_c;
      s.std_version = cplusplus ? 199711L : 199901L;
    });
    type_modes.cplusplus = cplusplus;
    init_symbol_table_module(cplusplus);
    init_symbol_table_for_tu();
    lexer_hooks = lexer_hook_table{};
    for (auto [text, kind] : {std::pair{"new", tok_new}, {"delete", tok_delete}, {"operator", tok_operator},
                              {"template", tok_template}, {"__super", tok_super}, {"int", tok_int}})
      keyword(text, kind);
    push_file_scope(false);
  }
  // Scopes are popped until the depth falls below 0, the file scope included, before the base
  // fixture takes down what they rest on.
  void TearDown() override {
    while (scope_stack_depth >= 0) pop_scope();
    LexerFixture::TearDown();
  }
  static identifier_entry* id(const char* s) { return intern_identifier(s, std::strlen(s)); }
  // Enters the symbol in the innermost scope, so a call made while a namespace is open declares a
  // member of that namespace.
  fe_symbol* declare_here(const char* name, symbol_kind kind, void* data = nullptr) {
    fe_symbol* s = alloc_symbol(kind, id(name), source_position{1, 1});
    s->data = data;
    enter_symbol(scope_stack_depth, s, false);
    return s;
  }
  il_type* class_named(const char* name, bool complete = true) {
    il_type* t = make_type(tk_struct);
    fe_symbol* s = declare_here(name, sk_class_or_struct, t);
    t->header.symbol = s;
    // With complete set to false the flag stays as make_type left it; the "Inc::x" row depends on
    // that to get message 70 instead of a missing-member message.
    if (complete) t->type_flags &= static_cast<uint8_t>(~tf_incomplete);
    return t;
  }
  // The parent class must be set before the symbol is entered: depth -1 is no level of the scope
  // stack, so the class is what says where the member belongs.
  fe_symbol* member_of(il_type* cls, const char* name, symbol_kind kind) {
    fe_symbol* s = alloc_symbol(kind, id(name), source_position{1, 1});
    set_member_parent_class(s, nullptr, cls);
    enter_symbol(-1, s, true);
    return s;
  }
  // The symbol, its supplement and the namespace are linked to each other before the scope is
  // pushed. The parent is always the file scope, whatever scope is innermost at the call.
  il_namespace* namespace_named(const char* name) {
    il_namespace* ns = make_namespace_entry(false);
    fe_symbol* s = declare_here(name, sk_namespace, ns);
    ns->header.symbol = s;
    static_cast<symbol_namespace_supplement*>(s->supplement)->entity = ns;
    ns->header.parent_scope = scope_stack[0].scope;
    push_namespace_scope(ns);
    pop_scope();
    return ns;
  }
  // Opens the text and reads its first token.
  void read(const std::string& text) {
    open_source(text, "main.cpp");
    next_token();
  }
  std::string name() const {
    return current_token.locator.identifier ? current_token.locator.identifier->name : "";
  }
};

TEST_F(NameScanning, NestedQualifierBecomesOneIdentifierToken) {
  il_namespace* n = namespace_named("N");
  // Reopening N makes class_named declare C inside it, so C can be reached as N::C.
  push_namespace_scope(n);
  il_type* c = class_named("C");
  pop_scope();
  fe_symbol* x = member_of(c, "x", sk_field);
  // The leading blanks move N away from the first column, so the column check below would notice a
  // position that was reset or taken from x.
  read("  N::C::x ;");
  source_position start = current_token.position;
  ASSERT_EQ(scan_qualified_name(0, nullptr), 1);
  EXPECT_EQ(current_token.kind, tok_identifier);
  EXPECT_EQ(name(), "x");
  EXPECT_EQ(current_token.locator.qualifier, c);
  EXPECT_TRUE(current_token.locator.qual_flags & lqf_qualified);
  EXPECT_TRUE(current_token.locator.name_flags & lnf_class_qualified);
  EXPECT_EQ(current_token.position.column, start.column) << "the token starts where N does";
  EXPECT_EQ(scan_qualified_name(0, nullptr), 1) << "a second scan consumes nothing";
  EXPECT_EQ(name(), "x");
  bool error = false;
  // The lookup takes the class from the token's locator, which is how x is found although no scope
  // on the stack declares it.
  EXPECT_EQ(lookup_token_name(0, lkc_expression, &error), x);
  EXPECT_FALSE(error);
  EXPECT_EQ(next_token(), tok_semicolon);
  EXPECT_EQ(output(), "");
}

// The scan has to look past "::" to decide, and must then give back what it read: the result is 0,
// "::" is still current, and the next token is the one that was peeked at. The last next_token of
// each pass steps over the semicolon to the following "::".
TEST_F(NameScanning, GlobalScopeBeforeNewDeleteOrStarIsNoQualifier) {
  read(":: new ; :: delete ; :: * ;");
  for (token_kind after : {tok_new, tok_delete, tok_star}) {
    EXPECT_EQ(scan_qualified_name(0, nullptr), 0) << token_names[after];
    EXPECT_EQ(current_token.kind, tok_colon_colon) << token_names[after];
    EXPECT_EQ(next_token(), after);
    EXPECT_EQ(next_token(), tok_semicolon);
    next_token();
  }
}

// The failed qualifier still folds "A::B" into one token, marked in error. The later lookup sees
// the mark and fails without a message of its own, and parsing can go on at the semicolon.
TEST_F(NameScanning, VariableBeforeScopeIsAnErrorAndTheNameIsConsumed) {
  declare_here("A", sk_variable);
  read("A::B ;");
  ASSERT_EQ(scan_qualified_name(0, nullptr), 1);
  EXPECT_TRUE(current_token.locator.state_flags & nls_in_error);
  EXPECT_TRUE(reported(277));
  bool error = false;
  EXPECT_EQ(lookup_token_name(0, lkc_expression, &error), nullptr);
  EXPECT_TRUE(error);
  EXPECT_EQ(next_token(), tok_semicolon);
  // The message was already read by the check above, so a true answer here would mean that the
  // lookup reported it again.
  EXPECT_FALSE(reported(277)) << "reported once";
}

TEST_F(NameScanning, ClassQualifierBeforeStarIsAPointerToMember) {
  il_type* c = class_named("C");
  read("C::* p");
  // The result is 0 because no identifier follows, yet the qualifier is kept in the locator for
  // whoever parses the pointer to member.
  EXPECT_EQ(scan_qualified_name(0, nullptr), 0);
  EXPECT_EQ(current_token.kind, tok_ptr_to_member);
  EXPECT_EQ(current_token.locator.qualifier, c);
}

TEST_F(NameScanning, IgnoreStdQualifiesByTheGlobalNamespace) {
  namespace_named("std");
  fe_switch(opt_ignore_std) = 1;
  read("std::x");
  ASSERT_EQ(scan_qualified_name(0, nullptr), 1);
  // A null qualifier together with lqf_global_only stands for the global namespace, so std::x is
  // treated like ::x.
  EXPECT_EQ(current_token.locator.qualifier, nullptr);
  EXPECT_TRUE(current_token.locator.qual_flags & lqf_global_only);
}

// The "has no member" messages by qualifier and context.
TEST_F(NameScanning, MissingMemberMessagesByContext) {
  il_namespace* n = namespace_named("N");
  class_named("C");
  class_named("Inc", false);
  struct row {
    const char* text;
    int context;
    int message;
  } rows[] = {
      {"::undeclared", lkc_expression, 283},
      {"::undeclared", lkc_tag, 472},
      {"::undeclared", lkc_class, 1033},
      {"N::undeclared", lkc_expression, 136},
      {"N::undeclared", lkc_tag, 473},
      {"C::undeclared", lkc_base_class, 1032},
      {"Inc::x", lkc_expression, 70},
  };
  (void)n;
  // One text can give different messages: "::undeclared" yields 283 in an expression, 472 for a
  // tag and 1033 for a class.
  for (const row& r : rows) {
    read(r.text);
    bool error = false;
    EXPECT_EQ(lookup_token_name(0, r.context, &error), nullptr) << r.text;
    EXPECT_TRUE(error) << r.text;
    EXPECT_TRUE(reported(r.message)) << r.text << " context " << r.context;
    // The text is opened again because the first lookup leaves its token marked in error, and the
    // quiet lookup would then be silent for the wrong reason.
    read(r.text);
    EXPECT_EQ(lookup_token_name(qnf_quiet, r.context, &error), nullptr) << r.text;
    EXPECT_EQ(output(), "") << "quiet: " << r.text;
  }
}

TEST_F(NameScanning, LookedUpAgainWithoutASecondMessage) {
  read("::gone");
  bool error = false;
  lookup_token_name(0, lkc_expression, &error);
  EXPECT_TRUE(reported(283));
  // No token is read in between, so this call meets the same locator. It must repeat the failure
  // through its result and the error flag, with no new output.
  EXPECT_EQ(lookup_token_name(0, lkc_expression, &error), nullptr);
  EXPECT_TRUE(error);
  EXPECT_EQ(output(), "");
}

TEST_F(NameScanning, CfrontPeriodServesAsQualifier) {
  fe_settings.cfront_3_0_mode = 1;
  il_type* c = class_named("A");
  fe_symbol* b = member_of(c, "B", sk_static_data_member);
  read("A.B ;");
  ASSERT_EQ(scan_qualified_name(0, nullptr), 1);
  EXPECT_EQ(current_token.locator.qualifier, c);
  // The period is accepted with diagnostic 525, but the token is not put in error, so the lookup
  // below still finds the member.
  EXPECT_TRUE(reported(525));
  bool error = false;
  EXPECT_EQ(lookup_token_name(0, lkc_expression, &error), b);
}

TEST_F(NameScanning, PlainNameBeforeLessStaysWhenAsked) {
  fe_symbol* x = declare_here("x", sk_variable);
  read("x<3");
  bool error = false;
  // The flag keeps "<" out of the name: x comes back alone and "<" is the next token, as the
  // comparison needs.
  EXPECT_EQ(lookup_token_name(qnf_plain_name_before_less, lkc_expression, &error), x);
  EXPECT_FALSE(error);
  EXPECT_EQ(next_token(), tok_less);
}

TEST_F(NameScanning, CLooksTheIdentifierUp) {
  // The switch comes before v is declared, so that v is entered in the tables set up for C.
  use(false);
  fe_symbol* v = declare_here("v", sk_variable);
  read("v");
  EXPECT_EQ(scan_qualified_name(0, nullptr), 1);
  bool qualified_error = false;
  EXPECT_FALSE(scan_qualified_member_name(0, lkc_expression, &qualified_error));
  bool error = false;
  EXPECT_EQ(lookup_token_name(0, lkc_expression, &error), v);
}

}  // namespace
