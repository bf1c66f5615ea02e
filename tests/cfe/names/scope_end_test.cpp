/*
 * Checks what is reported when scopes close: unused variables of a block, labels of a function and
 * unreferenced static functions of the unit. The tests build symbols, set by hand the flags that
 * normal use would set, pop the scope and then search the captured diagnostics text. The flags
 * must be in place before the pop, because the checks run there; file-scope statics are the
 * exception and wait for an explicit call of end_scope_checks.
 */
#include "cfe/names/scope_end.h"

#include "cfe/names/names_fixture.h"

namespace {

class ScopeEnd : public NamesFixture {
 protected:
  void SetUp() override {
    NamesFixture::SetUp();
    start(false);
  }
  // Makes a label in the scope on top of the stack. A label counts as defined once its statement
  // is set, so an empty il_statement is enough; a reference is only a flag on the symbol.
  fe_symbol* label(const char* name, bool defined, bool referenced) {
    fe_symbol* s = alloc_symbol(sk_label, id(name), source_position{5, 1});
    il_label* l = make_label();
    if (defined) l->statement = static_cast<il_statement*>(alloc_in_region(sizeof(il_statement), 0));
    s->data = l;
    if (referenced) s->flags1 |= sf1_referenced;
    enter_symbol(scope_stack_depth, s, false);
    return s;
  }
  static bool has(const std::string& text, const char* what) { return text.find(what) != std::string::npos; }
};

// The checks at the pop of a block: a table of variables and what is said.
TEST_F(ScopeEnd, UnusedVariablesOfABlock) {
  struct row {
    const char* name;
    bool referenced;
    bool set;
    const char* message;  // null: nothing
  } rows[] = {
      {"unused", false, false, "\"unused\" was declared but never referenced"},
      {"set_only", false, true, "\"set_only\" was set but never used"},
      {"used", true, false, nullptr},
  };
  push_block_scope();
  for (const row& r : rows) {
    fe_symbol* v = var(r.name);
    if (r.referenced) v->flags1 |= sf1_referenced;
    if (r.set) v->set_flags |= ssf_set;
  }
  pop_scope();
  std::string out = diagnostics();
  for (const row& r : rows) {
    // The names are searched with their quotes, because a bare used would also match inside
    // "unused".
    if (r.message)
      EXPECT_TRUE(has(out, r.message)) << r.name << "\n" << out;
    else
      EXPECT_FALSE(has(out, (std::string("\"") + r.name + "\"").c_str())) << out;
  }
  EXPECT_TRUE(has(out, "warning")) << out;
  EXPECT_EQ(find("unused"), nullptr) << "unbound at the pop";
}

TEST_F(ScopeEnd, LabelsAtTheEndOfAFunction) {
  push_function_scope(nullptr);
  label("never_defined", false, true);
  label("never_used", true, false);
  label("fine", true, true);
  // The labels are checked as the function scope closes, so the messages can only be read after
  // this pop.
  pop_scope();
  std::string out = diagnostics();
  EXPECT_TRUE(has(out, "\"never_defined\" was referenced but not defined")) << out;
  EXPECT_TRUE(has(out, "\"never_used\" was declared but never referenced")) << out;
  EXPECT_FALSE(has(out, "\"fine\"")) << out;
}

// File-scope statics are checked once, in the end-of-unit pass, not at
// each pop of the file scope.
TEST_F(ScopeEnd, FileScopeStaticsAreCheckedAtTheEndOfTheUnit) {
  fe_symbol* f = function("helper", 0);
  static_cast<il_routine*>(f->data)->sclass = sc_static;
  static_cast<il_routine*>(f->data)->routine_flags[2] |= rf2_defined;
  fe_symbol* g = function("extern_helper", 0);
  // Like helper, this function is defined and never referenced; it differs only in lacking
  // sc_static, and that alone keeps it out of the report.
  static_cast<il_routine*>(g->data)->routine_flags[2] |= rf2_defined;
  pop_scope();
  EXPECT_EQ(diagnostics(), "");
  // The file scope was popped above without a message; it is opened again so that the end-of-unit
  // pass has a scope to work on.
  push_file_scope(true);
  end_scope_checks(&file_scope_names, file_scope_il_scope, sck_file, true, 0, nullptr);
  std::string out = diagnostics();
  EXPECT_TRUE(has(out, "\"helper\" was declared but never referenced")) << out;
  EXPECT_FALSE(has(out, "extern_helper")) << out;
}

// Ten thousand nested blocks are opened, searched and closed without
// recursion: each pop handles its own scope.
TEST_F(ScopeEnd, TenThousandNestedBlocks) {
  constexpr int depth = 10000;
  fe_symbol* outer = var("deep");
  outer->flags1 |= sf1_referenced;
  fe_symbol* every_hundredth = nullptr;
  for (int i = 1; i <= depth; ++i) {
    push_block_scope();
    // Depths 100, 200 and so on up to 10000 declare a deep of their own, so the last one belongs
    // to the innermost block and is the one found. The referenced flag keeps the pops silent,
    // which the final check on empty diagnostics needs.
    if (i % 100 == 0) {
      every_hundredth = var("deep");
      every_hundredth->flags1 |= sf1_referenced;
    }
  }
  EXPECT_EQ(scope_stack_depth, depth);
  EXPECT_EQ(find("deep"), every_hundredth);
  for (int i = depth; i >= 1; --i) pop_scope();
  EXPECT_EQ(scope_stack_depth, 0);
  EXPECT_EQ(find("deep"), outer);
  EXPECT_EQ(diagnostics(), "");
}

}  // namespace
