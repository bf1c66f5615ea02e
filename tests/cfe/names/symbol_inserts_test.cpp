// How symbols read in messages: the entity insert with its modifiers.
#include "cfe/diag/diag_catalogue.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/il/il_constants.h"
#include "cfe/names/names_fixture.h"

namespace {

// Issues real diagnostics and compares their text, so the tests cover the message templates
// together with the way the symbol is inserted.
class SymbolInserts : public NamesFixture {
 protected:
  void SetUp() override {
    NamesFixture::SetUp();
    start(true);
  }
  // The message text of n with the entity, without the position prefix.
  std::string render(int n, const fe_symbol* s) {
    // Reads away what earlier calls left behind, so that the text below belongs to this message
    // alone.
    diagnostics();
    diag_at_entity(ds_error, n, &error_position, s);
    std::string out = diagnostics();
    // Leaving out the first letter matches both "Error: " and "error: ". The searched text is 6
    // characters long, hence the colon + 6; without a match the output is kept whole.
    size_t colon = out.find("rror: ");
    out = colon == std::string::npos ? out : out.substr(colon + 6);
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
};

TEST_F(SymbolInserts, KindWordsAndModifiers) {
  fe_symbol* x = var("x");
  fe_symbol* handler = var("h");
  handler->flags5 |= sf5_handler_param;
  // A constant symbol reads as "nontype" when its value is a template parameter constant, so both
  // the symbol and the ck_template_param constant are needed.
  fe_symbol* nontype = alloc_symbol(sk_constant, id("N"), source_position{1, 1});
  il_constant* c = alloc_constant(ck_template_param);
  c->type = get_integer_type(ik_int);
  nontype->data = c;
  fe_symbol* generated = function("implicit_member");
  // The flag and the null position together describe a function without a place in the source; the
  // message then ends in "(declared implicitly)".
  static_cast<il_routine*>(generated->data)->routine_flags[2] |= rf2_compiler_generated;
  generated->position = null_source_position;
  struct row {
    int message;
    const fe_symbol* symbol;
    const char* text;
  } rows[] = {
      {178, x, "variable \"x\" was declared but never referenced"},
      {267, x, "\"x\" is ambiguous"},  // %no
      {178, handler, "handler parameter \"h\" was declared but never referenced"},
      {178, nontype, "nontype \"N\" was declared but never referenced"},
      {161, generated, "external name conflicts with external name of function \"implicit_member\" (declared implicitly)"},
  };
  for (const row& r : rows) EXPECT_EQ(render(r.message, r.symbol), r.text);
}

TEST_F(SymbolInserts, NamespaceMembersAreQualified) {
  il_namespace* n = namespace_named("Space");
  push_namespace_scope(n);
  fe_symbol* v = var("inner");
  pop_scope();
  il_variable* entity = static_cast<il_variable*>(v->data);
  // The qualifier comes from the variable's own header, so its name and parent scope are filled in
  // by hand before the message is rendered.
  entity->header.name = v->identifier->name;
  entity->header.parent_scope = n->namespace_scope;
  EXPECT_EQ(render(178, v), "variable \"Space::inner\" was declared but never referenced");
}

TEST_F(SymbolInserts, ArgumentsOfTheContextInstantiation) {
  fe_symbol* f = function("g");
  // The entry is never pushed on the stack; it is zeroed and serves only to carry the argument
  // list that the message prints as <int>.
  scope_stack_entry context{};
  il_template_arg* a = make_template_arg(tak_type);
  a->value = get_integer_type(ik_int);
  context.instantiation_args = a;
  diagnostics();
  clear_diag_inserts();
  // Index 1 in these three arrays describes one and the same insert, so entity, context and
  // position must be set together, after the clear and before the message is issued.
  diag_inserts.entities[1] = f;
  diag_inserts.context_scopes[1] = &context;
  diag_inserts.positions[1] = &f->position;
  issue_diagnostic(529, &error_position, ds_error, 0);
  std::string out = diagnostics();
  EXPECT_NE(out.find("instantiation of \"g\" based on template argument <int>"), std::string::npos) << out;
}

}  // namespace
