// Entity and type inserts of messages, rendered from real IL entries.
#include <cstdio>
#include <cstring>
#include <string>

#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/names/identifiers.h"
#include "cfe/il/il_decls.h"
#include "cfe/names/symbols.h"
#include "cfe/il_fixture.h"

namespace {

class IlInserts : public IlFixture {
 protected:
  void SetUp() override {
    IlFixture::SetUp();
    // The base has set up the IL by now, and the run-wide part of the symbol table comes before
    // the module part. The false asks for C and not C++.
    init_symbol_table_run();
    init_symbol_table_module(false);
    captured = std::tmpfile();
    diag_stream = captured;
  }
  void TearDown() override {
    // The stream is switched back before the file is closed, so no later message can write to a
    // closed file.
    diag_stream = stderr;
    std::fclose(captured);
    IlFixture::TearDown();
  }
  std::string output() {
    std::fflush(captured);
    // Each call starts again from the beginning, so the result also holds the earlier messages of
    // the case; the checks therefore search for a part of it. Reading on to the end of the file is
    // what allows the next message to be written to the same stream.
    std::rewind(captured);
    std::string out;
    char buf[512];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, captured)) > 0) out.append(buf, n);
    return out;
  }
  fe_symbol* routine_symbol(const char* name, il_type* type) {
    il_routine* r = make_routine();
    r->type = type;
    fe_symbol* s = alloc_symbol(sk_routine, intern_identifier(name, std::strlen(name)),
                                null_source_position);
    // A message reaches the type through the symbol's data, so the routine must be attached before
    // the symbol is used as an insert.
    s->data = r;
    return s;
  }
  std::FILE* captured = nullptr;
};

TEST_F(IlInserts, TypeInsertSpellsTheType) {
  // Prototyped routine types list their parameters.
  il_type* pf = make_pointer_type(make_routine_type(get_integer_type(ik_int),
                                                    get_float_type(fk_double), nullptr,
                                                    nullptr, nullptr, nullptr, true));
  error_at_type(1419, &null_source_position, pf);
  // The star needs its parentheses: without them the text would read as a function returning a
  // pointer.
  EXPECT_NE(output().find("pointer to member of type \"int (*)(double)\""), std::string::npos)
      << output();
}

TEST_F(IlInserts, EntityInsertKindWordNameAndFullForm) {
  il_variable* v = make_variable(sc_static);
  v->type = make_pointer_type(get_integer_type(ik_char));
  fe_symbol* var = alloc_symbol(sk_variable, intern_identifier("buf", 3), null_source_position);
  var->data = v;
  // The plain form gives kind word and name only; the pointer type set above must not appear.
  error_at_entity(115, &null_source_position, var);
  EXPECT_NE(output().find("variable \"buf\" was referenced but not defined"),
            std::string::npos)
      << output();

  fe_symbol* f = routine_symbol("f", make_routine_type(get_void_type(), get_integer_type(ik_int),
                                                       nullptr, nullptr, nullptr, nullptr, true));
  // For a function the plain form adds the parameters but not the result type, which appears only
  // in the declaration form below.
  error_at_entity(115, &null_source_position, f);
  EXPECT_NE(output().find("function \"f(int)\" was referenced"), std::string::npos) << output();

  // %nfd: the declaration form without the kind word.
  error_at_entity(148, &null_source_position, f);
  EXPECT_NE(output().find("declaration is incompatible with \"void f(int)\""), std::string::npos)
      << output();

  // %nod: no kind word.
  fe_symbol* t = alloc_symbol(sk_type, intern_identifier("T", 1), null_source_position);
  // A type symbol's data is the type itself, where a variable or routine symbol points to its IL
  // entry.
  t->data = get_integer_type(ik_int);
  error_at_entity(257, &null_source_position, t);
  EXPECT_NE(output().find("invalid redeclaration of type name \"T\""), std::string::npos)
      << output();
}

}  // namespace
