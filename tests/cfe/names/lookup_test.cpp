#include "cfe/names/lookup.h"

#include "cfe/names/class_lookup.h"
#include "cfe/names/lookup_results.h"
#include "cfe/names/namespace_lookup.h"
#include "cfe/names/names_fixture.h"

namespace {

class CLookup : public NamesFixture {
 protected:
  void SetUp() override {
    NamesFixture::SetUp();
    start(false);
  }
};

class CxxLookup : public NamesFixture {
 protected:
  void SetUp() override {
    NamesFixture::SetUp();
    start(true);
  }
};

// C keeps tags apart from ordinary names: "struct s" and the variable s
// both stand and each lookup finds its own.
TEST_F(CLookup, TagsAndOrdinaryNamesAreSeparate) {
  fe_symbol* t = tag("s");
  fe_symbol* v = var("s");
  EXPECT_EQ(find("s"), v);
  EXPECT_EQ(find("s", lkf_tag), t);
  push_block_scope();
  fe_symbol* inner_tag = tag("s", sk_union);
  EXPECT_EQ(find("s", lkf_tag), inner_tag);
  EXPECT_EQ(find("s"), v) << "an inner tag does not hide an outer variable";
  pop_scope();
  EXPECT_EQ(find("s", lkf_tag), t);
  EXPECT_EQ(error_count, 0);
}

// Hiding and reappearance over a stack of blocks: each row declares the
// name at a depth; after each pop the innermost remaining one is found.
TEST_F(CLookup, HidingAndReappearanceAcrossNestedBlocks) {
  const bool declares[] = {true, false, true, true, false, true};
  fe_symbol* at_depth[7] = {};
  at_depth[0] = var("x");
  for (int i = 0; i < 6; ++i) {
    push_block_scope();
    if (declares[i]) at_depth[scope_stack_depth] = var("x");
    fe_symbol* expected = nullptr;
    for (int d = scope_stack_depth; d >= 0 && !expected; --d) expected = at_depth[d];
    EXPECT_EQ(find("x"), expected) << "depth " << scope_stack_depth;
  }
  for (int d = scope_stack_depth; d > 0; --d) {
    pop_scope();
    at_depth[d] = nullptr;
    fe_symbol* expected = nullptr;
    for (int e = scope_stack_depth; e >= 0 && !expected; --e) expected = at_depth[e];
    EXPECT_EQ(find("x"), expected) << "after popping depth " << d;
  }
}

TEST_F(CLookup, ErrorLocatorsAndFoundSymbolsAnswerWithoutSearching) {
  fe_symbol* v = var("y");
  name_locator l = locator("y");
  l.state_flags |= nls_in_error;
  EXPECT_EQ(lookup_identifier(&l, 0), nullptr);
  name_locator m = locator("y");
  fe_symbol* other = var("z");
  m.symbol = other;
  EXPECT_EQ(lookup_identifier(&m, 0), other);
  name_locator n = locator("y");
  EXPECT_EQ(lookup_identifier(&n, 0), v);
  EXPECT_EQ(n.symbol, v);
}

// A block-scope extern kept after its block closed is reused with warning
// 678; under "strict" it is not found.
TEST_F(CLookup, OutOfScopeExternTraceIsFoundOnlyOutsideStrictMode) {
  push_block_scope();
  name_locator l = locator("ext");
  fe_symbol* trace = alloc_symbol(sk_extern_variable, id("ext"), source_position{2, 1});
  trace->data = alloc_in_region(sizeof(symbol_extern_record), 0);
  trace->next_binding = id("ext")->third_chain;
  id("ext")->third_chain = trace;
  pop_scope();
  EXPECT_EQ(find_out_of_scope_extern(&l, 0), trace);
  EXPECT_EQ(find_out_of_scope_extern(&l, lkf_tag), nullptr) << "not a tag";
  fe_settings.strict_mode = 1;
  EXPECT_EQ(find("ext"), nullptr);
}

TEST_F(CxxLookup, TagAndFunctionOfOneScopeStandTogether) {
  fe_symbol* s = tag("S");
  fe_symbol* f = function("S");
  EXPECT_EQ(find("S"), f);
  EXPECT_EQ(find("S", lkf_tag), s);
  EXPECT_EQ(error_count, 0);
}

TEST_F(CxxLookup, BlockVariableHidesNamespaceFunction) {
  fe_symbol* f = function("g");
  push_block_scope();
  fe_symbol* v = var("g");
  EXPECT_EQ(find("g"), v);
  pop_scope();
  EXPECT_EQ(find("g"), f);
}

// The acceptance rule for names before "::" and after a class key.
TEST_F(CxxLookup, AcceptanceRulesByOptionWord) {
  fe_symbol* t = typedef_of("T", get_integer_type(ik_int));
  struct row {
    int microsoft;
    int gnu;
    uint32_t w;
    bool found;
  } rows[] = {
      {0, 0, lkf_qualifier, true},   // a typedef of int may qualify by default
      {1, 0, lkf_qualifier, false},  // Microsoft mode skips it
      {0, 1, lkf_qualifier, false},  // so does g++ 3.4
      {0, 0, lkf_tag, false},        // not a tag
      {0, 0, lkf_class_only, false},
      {0, 0, lkf_namespace_only, false},
      {0, 0, 0, true},
  };
  for (const row& r : rows) {
    fe_settings.microsoft_mode = r.microsoft;
    fe_settings.gnu_cpp_mode = r.gnu;
    fe_settings.gnu_version = 30400;
    load_lookup_mode_settings();
    name_locator l = locator("T");
    EXPECT_EQ(lookup_identifier(&l, r.w) == t, r.found) << "microsoft " << r.microsoft << " gnu "
                                                        << r.gnu << " word " << r.w;
  }
}

TEST_F(CxxLookup, HiddenFriendIsFoundOnlyByDeclarationLookups) {
  fe_symbol* f = tag("Hidden");
  f->flags4 |= sf4_hidden;
  EXPECT_EQ(find("Hidden"), nullptr);
  EXPECT_EQ(find("Hidden", lkf_redeclaration), f);
  EXPECT_EQ(find("Hidden", lkf_declaration), f);
}

}  // namespace
