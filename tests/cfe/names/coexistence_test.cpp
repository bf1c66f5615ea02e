// The hiding rules between two declarations of one name in one scope, and
// the C++ checks made when a symbol is entered.
#include "cfe/diag/diag_control.h"
#include "cfe/names/class_lookup.h"
#include "cfe/names/names_fixture.h"

namespace {

class Coexistence : public NamesFixture {
 protected:
  // Makes a symbol with just enough data for its kind and does not enter it in a scope. A
  // parameter is a variable with param_type set, and its symbol ends up with kind sk_variable, so
  // the kind asked for and the kind of the result can differ. Kinds not handled here, such as
  // fields and namespaces, get no data.
  fe_symbol* make(symbol_kind kind, const char* name = "n") {
    fe_symbol* s = alloc_symbol(kind, id(name), source_position{3, 1});
    if (kind == sk_variable || kind == sk_parameter) {
      il_variable* v = make_variable(sc_auto);
      v->type = get_integer_type(ik_int);
      if (kind == sk_parameter) v->param_type = make_param_type(v->type);
      s->kind = sk_variable;
      s->data = v;
    } else if (kind == sk_type) {
      s->data = get_integer_type(ik_int);
    } else if (kind == sk_class_or_struct) {
      il_type* t = make_type(tk_struct);
      t->header.symbol = s;
      s->data = t;
    } else if (kind == sk_routine || kind == sk_member_function) {
      s->data = make_routine();
    }
    return s;
  }
  static bool has(const std::string& out, const char* text) { return out.find(text) != std::string::npos; }
};

TEST_F(Coexistence, PairsOfDeclarationsByMode) {
  // A row is entered as two symbols of one name in one block scope. Here coexist is the answer
  // expected from symbols_may_coexist, and a null message means that nothing at all may be
  // printed. A pair can coexist and still draw a message, as a K&R local that hides a parameter
  // does.
  struct row {
    const char* what;
    bool cplusplus;
    int mode;  // 0 none, 1 K&R C, 2 GNU C, 3 g++
    symbol_kind first, second;
    uint8_t first_flags5;
    bool coexist;
    const char* message;
  } rows[] = {
      {"two variables", false, 0, sk_variable, sk_variable, 0, false, "has already been declared"},
      {"two typedefs of int", true, 0, sk_type, sk_type, 0, true, nullptr},
      {"C: struct tag and variable", false, 0, sk_class_or_struct, sk_variable, 0, true, nullptr},
      {"C++: struct tag and function", true, 0, sk_class_or_struct, sk_routine, 0, true, nullptr},
      {"C++: typedef and struct tag", true, 0, sk_type, sk_class_or_struct, 0, false,
       "invalid redeclaration of type name"},
      {"K&R: a local hides a parameter", false, 1, sk_parameter, sk_variable, 0, true,
       "declaration of \"n\" hides function parameter"},
      {"GNU C: a field hides an anonymous member's", false, 2, sk_field, sk_field,
       sf5_anonymous_member_field, true, "this anonymous union/struct field is hidden by"},
      {"g++: a local hides a handler parameter", true, 3, sk_variable, sk_variable, sf5_handler_param,
       true, "declaration of \"n\" hides handler parameter"},
      {"C++: namespace and variable", true, 0, sk_namespace, sk_variable, 0, false,
       "has already been declared"},
  };
  for (const row& r : rows) {
    start(r.cplusplus);
    // The mode selects one dialect setting per row: 1 the K&R dialect, 2 the GNU C flag, 3 the g++
    // flag. Both flags are assigned in each round, so none carries over from the row before.
    fe_settings.language_dialect = r.cplusplus ? dialect_cpp : (r.mode == 1 ? dialect_knr_c : dialect_c);
    fe_settings.gnu_c_mode = r.mode == 2;
    fe_settings.gnu_cpp_mode = r.mode == 3;
    fe_settings.gnu_version = 40300;
    push_block_scope();
    fe_symbol* e = make(r.first);
    // The flag describes the earlier declaration and must be set before the second symbol is
    // compared with it.
    e->flags5 |= r.first_flags5;
    enter_symbol(scope_stack_depth, e, false);
    fe_symbol* s = make(r.second);
    fe_symbol* insert_after = nullptr;
    // Names in different name spaces do not compete, so the question is put only for a pair that
    // shares one. Both symbols are entered in either case.
    if (symbol_name_space[e->kind] == symbol_name_space[s->kind]) {
      EXPECT_EQ(symbols_may_coexist(e, s, &insert_after, scope_stack_depth, true), r.coexist) << r.what;
    }
    enter_symbol(scope_stack_depth, s, false);
    std::string out = diagnostics();
    if (r.message) {
      EXPECT_TRUE(has(out, r.message)) << r.what << ": " << out;
    } else {
      EXPECT_EQ(out, "") << r.what;
    }
    while (scope_stack_depth >= 0) pop_scope();
    // The row's messages have been read by now. Clearing the pointer keeps the closed stream from
    // being used or closed again.
    std::fclose(captured);
    captured = nullptr;
  }
}

TEST_F(Coexistence, UsingDeclarationReplacesTheDeclarationItNames) {
  start(true);
  push_block_scope();
  fe_symbol* e = make(sk_routine, "u");
  enter_symbol(scope_stack_depth, e, false);
  fe_symbol* p = make(sk_projection, "u");
  enter_symbol(scope_stack_depth, p, false);
  // The projection does not stand beside the routine but replaces it: the identifier is bound to
  // p, and the chain behind p is empty. An ordinary second declaration would be linked to the
  // first or reported.
  EXPECT_EQ(id("u")->binding, p);
  EXPECT_EQ(p->next_binding, nullptr) << "the replaced declaration left the chain";
  EXPECT_EQ(diagnostics(), "");
  pop_scope();
}

TEST_F(Coexistence, ConditionNamesMayNotBeRedeclaredInTheStatementsBlock) {
  start(true);
  push_function_scope(nullptr);
  push_scope_simple(sck_condition, nullptr, nullptr, -1);
  var("c");
  // This block lies directly inside the condition's scope, as the body of an if or while does. C++
  // does not let that outermost block redeclare a name from the condition, so the second c is an
  // error.
  push_block_scope();
  var("c");
  EXPECT_TRUE(has(diagnostics(), "declared in condition, may not be redeclared")) << diagnostics();
  // The remark is shown as a warning here.
  set_message_severity(ds_warning, 2508, 0);
  push_block_scope();
  var("c");
  EXPECT_TRUE(has(diagnostics(), "declaration hides variable \"c\"")) << "a deeper block only hides it";
  // Only the redeclaration in the statement's own block counts as an error. The deeper c draws
  // message 2508, shown as a warning, and leaves the count at 1.
  EXPECT_EQ(error_count, 1);
}

TEST_F(Coexistence, MemberNamedLikeItsClass) {
  start(true);
  il_type* cls = class_type("K");
  push_scope(-1, sck_class_struct_union, cls, nullptr, nullptr, nullptr, nullptr, 0);
  fe_symbol* field = make(sk_field, "K");
  enter_symbol(scope_stack_depth, field, false);
  // The field is refused because its name is that of the class: the message is printed and the
  // symbol stays unbound.
  EXPECT_TRUE(symbol_not_bound(field));
  EXPECT_TRUE(has(diagnostics(), "declaration of a member with the same name as its class"));
  fe_symbol* injected = make(sk_type, "K");
  // This mark sets the injected class name apart from an ordinary member, so it may carry the name
  // K that was just refused for the field.
  injected->extra = 1;
  enter_symbol(scope_stack_depth, injected, false);
  EXPECT_FALSE(symbol_not_bound(injected));
  // An empty result is possible because the check above has already taken the field's message;
  // diagnostics() returns only what is new.
  EXPECT_EQ(diagnostics(), "");
  pop_scope();
}

}  // namespace

namespace {

class SymbolMakers : public NamesFixture {};

TEST_F(SymbolMakers, FromLocatorsAndForClasses) {
  start(true);
  name_locator l = locator("made");
  // The flag is set beforehand to show that declaring clears it. Afterwards the locator holds the
  // new symbol and no longer counts as qualified.
  l.qual_flags |= lqf_qualified;
  fe_symbol* s = declare_symbol_for_locator(&l, sk_variable, scope_stack_depth, false);
  EXPECT_EQ(l.symbol, s);
  EXPECT_FALSE(l.qual_flags & lqf_qualified);
  EXPECT_EQ(find("made"), s);
  name_locator bad = locator("bad");
  bad.state_flags |= nls_in_error;
  // A locator in error still yields a symbol, so callers need not handle null, but it is not
  // entered in the scope and a later lookup of "bad" finds nothing.
  fe_symbol* b = declare_symbol_for_locator(&bad, sk_variable, scope_stack_depth, false);
  EXPECT_TRUE(symbol_not_bound(b));
  EXPECT_EQ(find("bad"), nullptr);
  il_type* cls = class_type("K");
  push_scope(-1, sck_class_struct_union, cls, nullptr, nullptr, nullptr, nullptr, 0);
  // The class scope must be current, because the name is entered there. A lookup of K from inside
  // then finds the injected name before the class symbol outside, and the supplement points to the
  // same symbol.
  fe_symbol* injected = declare_injected_class_name(cls->header.symbol);
  EXPECT_EQ(find("K"), injected);
  EXPECT_EQ(class_symbol_supplement(cls)->injected_name, injected);
  pop_scope();
  EXPECT_EQ(diagnostics(), "");
}

TEST_F(SymbolMakers, TypeNameInAPrototypeScopeIsNotVisibleOutside) {
  start(false);
  push_scope(-1, sck_func_prototype, nullptr, nullptr, nullptr, nullptr, nullptr, 0);
  name_locator l = locator("in_prototype");
  // In C, a type name first declared in a parameter list has prototype scope and ends with it. No
  // later declaration could name the same type, hence the message.
  declare_prototype_scope_name(&l, get_integer_type(ik_int));
  EXPECT_NE(diagnostics().find("declaration is not visible outside of function"), std::string::npos);
  pop_scope();
}

}  // namespace
