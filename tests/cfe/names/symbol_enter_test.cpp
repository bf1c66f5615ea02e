/*
 * Checks how declarations enter the binding chain of an identifier, which conflicts are reported
 * and what is left when scopes close. The fixture opens a file scope at depth 0 and sends
 * diagnostics to a temporary file; the tests declare symbols in the scope on top and then inspect
 * binding, next_binding and error_count directly. A second fixture switches to C++ and follows
 * namespace members, which stay reachable through member_binding after their scope has closed. The
 * symbol tables and the scope stack are global state, so SetUp initialises them before the file
 * scope is pushed.
 */
#include "cfe/names/symbol_enter.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "cfe/diag/diag_issue.h"
#include "cfe/names/identifiers.h"
#include "cfe/il/il_decls.h"
#include "cfe/names/scope_stack.h"
#include "cfe/il_fixture.h"

namespace {

// A unit with its file scope open; diagnostics go to a temporary file that
// the tests read back.
class SymbolScopes : public IlFixture {
 protected:
  // The order matters: the tables and the empty stack must exist before push_file_scope, and the
  // diagnostics are redirected before it so that they are captured from the first scope on.
  void SetUp() override {
    IlFixture::SetUp();
    init_symbol_table_run();
    init_symbol_table_module(false);
    init_symbol_table_for_tu();
    reset_scope_stack();
    captured = std::tmpfile();
    diag_stream = captured;
    push_file_scope(false);
  }
  // The scopes are popped while the temporary file is still open, because a pop can itself report
  // unused names.
  void TearDown() override {
    while (scope_stack_depth >= 0) pop_scope();
    // The stream is put back before the file is closed, so that no later message goes to a closed
    // file.
    diag_stream = stderr;
    std::fclose(captured);
    IlFixture::TearDown();
  }
  // Returns the whole text captured since SetUp, not just what is new since the last call, because
  // the file is rewound and never emptied. The flush is needed before switching from writing to
  // reading.
  std::string diagnostics() {
    std::fflush(captured);
    std::rewind(captured);
    std::string out;
    char buf[512];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, captured)) > 0) out.append(buf, n);
    return out;
  }
  static identifier_entry* id(const char* s) { return intern_identifier(s, std::strlen(s)); }
  fe_symbol* declare(const char* name, symbol_kind kind, uint32_t line = 1) {
    return declare_symbol(id(name), source_position{line, 1}, kind, scope_stack_depth, false);
  }
  // The type is stored before the symbol is entered, since the redeclaration check compares the
  // types of the two typedefs. That is why this does not go through declare.
  fe_symbol* typedef_symbol(const char* name, il_type* t, uint32_t line = 1) {
    fe_symbol* s = alloc_symbol(sk_type, id(name), source_position{line, 1});
    s->data = t;
    enter_symbol(scope_stack_depth, s, false);
    return s;
  }
  std::FILE* captured = nullptr;
};

TEST_F(SymbolScopes, InnerDeclarationsHideAndOuterOnesReappear) {
  fe_symbol* outer = declare("x", sk_variable);
  EXPECT_EQ(id("x")->binding, outer);
  push_block_scope();
  fe_symbol* inner = declare("x", sk_variable, 2);
  EXPECT_EQ(id("x")->binding, inner);
  EXPECT_EQ(inner->next_binding, outer);
  // A block that declares no x leaves the binding alone, so the x of the middle block is still
  // found.
  push_block_scope();
  EXPECT_EQ(id("x")->binding, inner);
  pop_scope();
  pop_scope();
  EXPECT_EQ(id("x")->binding, outer);
  EXPECT_EQ(error_count, 0);
}

// A declaration of an outer scope entered while an inner one is open goes
// behind the inner scope's symbols in the chain.
TEST_F(SymbolScopes, ChainStaysOrderedByDepth) {
  push_block_scope();
  fe_symbol* inner = declare("y", sk_variable);
  // The scope is given as depth 0 although depth 1 is on top. The chain for y becomes inner, then
  // file_level, and popping the block leaves file_level in front.
  fe_symbol* file_level = declare_symbol(id("y"), source_position{3, 1}, sk_variable, 0, false);
  EXPECT_EQ(id("y")->binding, inner);
  EXPECT_EQ(inner->next_binding, file_level);
  pop_scope();
  EXPECT_EQ(id("y")->binding, file_level);
}

TEST_F(SymbolScopes, RedeclarationInTheSameBlockIsError102) {
  push_block_scope();
  fe_symbol* first = declare("v", sk_variable, 4);
  declare("v", sk_variable, 5);
  EXPECT_EQ(error_count, 1);
  EXPECT_EQ(id("v")->binding, first);  // the first stays the one found
  EXPECT_NE(diagnostics().find("\"v\" has already been declared in the current scope"),
            std::string::npos);
  pop_scope();
}

TEST_F(SymbolScopes, TypedefRedeclaredAsAnotherTypeIsError257) {
  typedef_symbol("T", get_integer_type(ik_int), 3);
  // The conflict comes from the types, int against float; repeating a typedef with the same type
  // is accepted in the C++ test further down.
  typedef_symbol("T", get_float_type(fk_float), 4);
  EXPECT_EQ(error_count, 1);
  EXPECT_NE(diagnostics().find("invalid redeclaration of type name \"T\""), std::string::npos)
      << diagnostics();
}

TEST_F(SymbolScopes, SilentEntryReportsNothing) {
  declare("s", sk_variable);
  fe_symbol* again = alloc_symbol(sk_variable, id("s"), source_position{2, 1});
  // enter_symbol_in_scope is called directly here, so the symbol has to be given its scope first.
  set_symbol_scope(scope_stack_depth, again);
  // With the last argument true a conflict shows only in the false result, so a caller has to look
  // at it.
  EXPECT_FALSE(enter_symbol_in_scope(again, scope_stack_depth, true));
  EXPECT_EQ(error_count, 0);
}

TEST_F(SymbolScopes, TagsAndVariablesInC) {
  // C: tags live apart from ordinary names.
  fe_symbol* tag = declare("s", sk_class_or_struct);
  // The later variable goes in front of the tag, and the tag stays reachable behind it through
  // next_binding.
  fe_symbol* var = declare("s", sk_variable);
  EXPECT_EQ(error_count, 0);
  EXPECT_EQ(id("s")->binding, var);
  EXPECT_EQ(var->next_binding, tag);
}

TEST_F(SymbolScopes, TagAndFunctionCoexistInCxxWithTheFunctionFound) {
  type_modes.cplusplus = true;
  // The name space classes are a table of their own, apart from type_modes.cplusplus, so both have
  // to be switched before the first declaration.
  set_symbol_name_spaces(true);
  fe_symbol* tag = declare("f", sk_class_or_struct);
  fe_symbol* fn = declare("f", sk_routine);
  EXPECT_EQ(error_count, 0);
  EXPECT_EQ(id("f")->binding, fn);
  // The other order: the function stays first.
  fe_symbol* fn2 = declare("g", sk_routine);
  declare("g", sk_class_or_struct);
  EXPECT_EQ(error_count, 0);
  EXPECT_EQ(id("g")->binding, fn2);
  (void)tag;
}

TEST_F(SymbolScopes, SameTypeTypedefMayBeRepeatedInCxx) {
  type_modes.cplusplus = true;
  set_symbol_name_spaces(true);
  typedef_symbol("U", get_integer_type(ik_int));
  // The second declaration names the same int type, so it counts as a repetition and not as a
  // conflict.
  typedef_symbol("U", get_integer_type(ik_int));
  EXPECT_EQ(error_count, 0);
}

TEST_F(SymbolScopes, FileScopeKeepsAMemberTable) {
  fe_symbol* a = declare("alpha", sk_variable);
  name_list_header* names = entry_names(&scope_stack[0]);
  EXPECT_EQ(find_symbol_in_scope_table(names, id("alpha")), a);
  EXPECT_EQ(names->first, a);
  // Removal has to undo three records: the entry in the member table, the list that starts at
  // names->first and the binding of the identifier. One left behind would keep the removed symbol
  // reachable.
  remove_symbol(a);
  EXPECT_EQ(find_symbol_in_scope_table(names, id("alpha")), nullptr);
  EXPECT_EQ(names->first, nullptr);
  EXPECT_EQ(id("alpha")->binding, nullptr);
}

TEST_F(SymbolScopes, FunctionScopesGetARegionAndIndexGlobals) {
  il_routine* r = make_routine();
  int before = current_region;
  il_scope* fs = push_function_scope(r);
  ASSERT_NE(fs, nullptr);
  EXPECT_EQ(fs->kind, sck_function);
  // The routine records the region that the push made current. It differs from the file scope's
  // region, and the former one is current again after the pop.
  EXPECT_EQ(r->region, current_region);
  EXPECT_NE(current_region, file_scope_region);
  EXPECT_EQ(function_scope_depth, scope_stack_depth);
  EXPECT_EQ(current_function_scope, fs);
  EXPECT_EQ(fs->depth, scope_stack_depth);
  il_scope* block = push_block_scope();
  ASSERT_NE(block, nullptr);
  // The parent link is set as soon as the block is pushed, whereas the function's nested_scopes is
  // checked only after both pops.
  EXPECT_EQ(block->parent, fs);
  pop_scope();
  pop_scope();
  // Blocks made inside the function go to its scope when it closes.
  EXPECT_EQ(fs->nested_scopes, block);
  // A depth of -1 marks a scope that is no longer on the stack; function_scope_depth uses the same
  // value for no open function.
  EXPECT_EQ(fs->depth, -1);
  EXPECT_EQ(function_scope_depth, -1);
  EXPECT_EQ(current_function_scope, nullptr);
  EXPECT_EQ(current_region, before);
}

TEST_F(SymbolScopes, BlockNumbersAreNewUnlessGiven) {
  push_block_scope();
  int32_t n = scope_stack[scope_stack_depth].number;
  EXPECT_GT(n, 0);
  pop_scope();
  // The same -1 that gives a block a new number is stored unchanged for a namespace extension.
  push_scope(-1, sck_namespace_extension, nullptr, nullptr, nullptr, nullptr, nullptr, 0);
  EXPECT_EQ(scope_stack[scope_stack_depth].number, -1);
  pop_scope();
}

TEST_F(SymbolScopes, StackGrowsPastThirtyEntries) {
  fe_symbol* outer = declare("deep", sk_variable);
  // The blocks take depths 1 to 40 above the file scope at 0, so the stack holds 41 entries. The
  // outer binding must survive that growth and be found again after 40 pops.
  for (int i = 0; i < 40; ++i) push_block_scope();
  fe_symbol* inner = declare("deep", sk_variable);
  EXPECT_EQ(scope_stack_depth, 40);
  EXPECT_EQ(id("deep")->binding, inner);
  for (int i = 0; i < 40; ++i) pop_scope();
  EXPECT_EQ(id("deep")->binding, outer);
}

TEST_F(SymbolScopes, KeywordsAndUnscopedSymbols) {
  fe_symbol* k = enter_keyword("while", 101);
  EXPECT_EQ(id("while")->binding, k);
  // The token number is stored in the data pointer itself, so data must not be dereferenced for a
  // keyword.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(k->data), 101u);
  EXPECT_EQ(k->scope_number, -1);
  EXPECT_EQ(unscoped_symbols_tail, k);
  // The error symbol is made once per identifier: the second call returns the same one, so an
  // undeclared name does not gather new symbols.
  fe_symbol* e1 = error_symbol_for_identifier(id("undeclared"), null_source_position);
  EXPECT_EQ(error_symbol_for_identifier(id("undeclared"), null_source_position), e1);
  EXPECT_EQ(e1->kind, sk_undefined);
}

}  // namespace

namespace {

class NamespaceScopes : public SymbolScopes {
 protected:
  void SetUp() override {
    // The base SetUp comes first because it initialises the tables; the switch to C++ then happens
    // with the file scope already open but nothing declared by the test.
    SymbolScopes::SetUp();
    type_modes.cplusplus = true;
    set_symbol_name_spaces(true);
  }
};

TEST_F(NamespaceScopes, BuiltinNamespaceIsDeclaredAndOpenedOnce) {
  fe_symbol* std_ns = declare_std_namespace();
  EXPECT_EQ(id("std")->binding, std_ns);
  auto* ns = static_cast<il_namespace*>(std_ns->data);
  // The namespace has its scope from the declaration on, although that scope is already closed
  // again and the depth is back at 0.
  ASSERT_NE(ns->namespace_scope, nullptr);
  EXPECT_EQ(ns->namespace_scope->kind, sck_namespace);
  EXPECT_EQ(ns->namespace_scope->associated_entity, ns);
  EXPECT_EQ(file_scope_il_scope->namespaces, ns);
  EXPECT_EQ(scope_stack_depth, 0);  // closed again
}

TEST_F(NamespaceScopes, NamesOfANamespaceStayOnTheSecondChainAfterItCloses) {
  fe_symbol* std_ns = declare_std_namespace();
  auto* ns = static_cast<il_namespace*>(std_ns->data);
  push_namespace_extension_scopes(ns, false);
  fe_symbol* inner = declare("size_t", sk_type);
  // A namespace opened before keeps its names on the member chain.
  EXPECT_EQ(id("size_t")->member_binding, inner);
  // Re-entering the namespace on top only counts.
  push_namespace_extension_scopes(ns, false);
  // Two pushes of the same namespace give depth 1, not 2, and the first pop below only takes back
  // the count.
  EXPECT_EQ(scope_stack_depth, 1);
  pop_namespace_scopes();
  EXPECT_EQ(scope_stack_depth, 1);
  pop_namespace_scopes();
  EXPECT_EQ(scope_stack_depth, 0);
  // After the real close the ordinary binding is gone, while member_binding still leads to the
  // symbol.
  EXPECT_EQ(id("size_t")->binding, nullptr);
  EXPECT_EQ(id("size_t")->member_binding, inner);
  // Reopening finds the namespace's names in its member table.
  push_namespace_scope(ns);
  EXPECT_EQ(find_symbol_in_scope_table(entry_names(&scope_stack[scope_stack_depth]), id("size_t")),
            inner);
  // The namespace already has a scope, so opening it again makes an extension entry and not a
  // second sck_namespace one.
  EXPECT_EQ(scope_stack[scope_stack_depth].kind, sck_namespace_extension);
  pop_scope();
}

}  // namespace
