// Declaration specifiers and declarators of C declarations: the types they
// build, shown as type text, and the messages of bad combinations.
#include <string>

#include "cfe/decl_fixture.h"
#include "cfe/il/il_text.h"
#include "cfe/types/type_text.h"
#include "cfe/driver/nesting.h"

namespace {

// Parses C declarations and checks either the type they build, rendered as text, or the message
// number they print. type_text runs the type display with a control block whose output callback,
// append, adds each piece to the string behind user_data. The nesting test also walks the type
// nodes directly, because it has to count levels.
void append(const char* text, il_display_control* block) {
  static_cast<std::string*>(block->user_data)->append(text);
}

std::string type_text(const il_type* type) {
  std::string text;
  il_display_control block;
  clear_il_display_control(&block);
  block.output_text = append;
  // append casts this pointer back to std::string, so it must point to one that lives until
  // display_type returns.
  block.user_data = &text;
  block.c99_bool_spelling = true;
  display_type(type, &block);
  return text;
}

class Declarators : public DeclFixture {};

TEST_F(Declarators, TypesOfDeclaratorsInCUnits) {
  struct row {
    const char* source;
    const char* name;
    const char* type;
  };
  // The expected text is a normal form, not the source spelling: "long unsigned int const *" reads
  // back as "const unsigned long *", and redundant parentheses disappear.
  const row rows[] = {
      {"int *p;", "p", "int *"},
      {"char **const *q;", "q", "char **const *"},
      {"int (*fp)(void);", "fp", "int (*)(void)"},
      {"int (*(*f)(int))(char);", "f", "int (*(*)(int))(char)"},
      {"extern const volatile unsigned long long u;", "u", "const volatile unsigned long long"},
      {"long unsigned int const *lp;", "lp", "const unsigned long *"},
      {"signed char sc;", "sc", "signed char"},
      {"short int si;", "si", "short"},
      {"unsigned un;", "un", "unsigned int"},
      {"long double ld;", "ld", "long double"},
      {"double _Complex dc;", "dc", "double _Complex"},
      {"_Bool b;", "b", "_Bool"},
      {"int *restrict rp;", "rp", "int *restrict"},
      {"typedef int T; T const *tp;", "tp", "const T *"},
      {"int ((((pp))));", "pp", "int"},
      {"int (*ap)[];", "ap", "int (*)[]"},
      {"int *fa(void (*)(int), ...);", "fa", "int *(void (*)(int), ...)"},
      {"void knr();", "knr", "void ()"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.source);
    use_c(201112);
    EXPECT_EQ(parse(r.source), "");
    fe_symbol* s = find(r.name);
    ASSERT_NE(s, nullptr);
    // data is untyped, so the symbol kind picks the cast. Anything that is not a routine is read
    // as a variable, so a row may name only a function or an object, not a typedef or tag.
    const il_type* t = s->kind == sk_routine ? static_cast<il_routine*>(s->data)->type
                                             : static_cast<il_variable*>(s->data)->type;
    EXPECT_EQ(type_text(t), r.type);
  }
}

TEST_F(Declarators, SignalTakesAndReturnsAHandler) {
  EXPECT_EQ(parse("void (*signal(int, void (*)(int)))(int);"), "");
  il_routine* r = routine("signal");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(type_text(r->type), "void (*(int, void (*)(int)))(int)");
}

TEST_F(Declarators, BadSpecifierCombinations) {
  struct row {
    const char* source;
    int message;
  };
  const row rows[] = {
      {"long long long x;", 85},     {"signed float x;", 85},     {"short double x;", 85},
      {"unsigned _Bool x;", 85},     {"char int x;", 85},          {"static extern int x;", 82},
      {"typedef static int x;", 82}, {"void x;", 70},             {"int f(void)[];", 92},
      {"int g[](void);", 89},        {"int h(void)(void);", 91},  {"void a[];", 90},
      {"extern int aa[][];", 99},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.source);
    use_c(201112);
    std::string out = parse(r.source);
    // The space and colon pin the whole number, so 182 does not pass for 82. Only presence is
    // checked; a row may print other messages too.
    EXPECT_NE(out.find(" " + std::to_string(r.message) + ":"), std::string::npos) << out;
  }
}

// Each nesting level of a declarator costs the parser a recursion; a
// thousand levels of each kind must go through.
TEST_F(Declarators, ThousandLevelsOfNesting) {
  const int depth = 1000;
  std::string pointers = "int " + std::string(depth, '*') + "p;";
  std::string parens = "int " + std::string(depth, '(') + "q" + std::string(depth, ')') + ";";
  std::string functions = "int ";
  // Each "(*" is closed later by a ")(void)". Depth 2 would give "int (*(*f)(void))(void);", a
  // pointer to a function returning a pointer to a function returning int.
  for (int i = 0; i < depth; ++i) functions += "(*";
  functions += "f";
  for (int i = 0; i < depth; ++i) functions += ")(void)";
  functions += ";";
  EXPECT_EQ(parse(pointers + "\n" + parens + "\n" + functions), "");
  const il_type* t = variable("p")->type;
  int levels = 0;
  while (t && t->kind == tk_pointer) {
    t = t->pointer.pointee;
    ++levels;
  }
  EXPECT_EQ(levels, depth);
  // Parentheses add no type node, so a thousand of them still leave a plain int.
  EXPECT_EQ(type_text(variable("q")->type), "int");
  const il_type* f = variable("f")->type;
  // One step passes through a pointer and the function it points to, landing on the return type.
  // The pointee is read as a routine without a kind test, which holds because every pointer in
  // this type points to a function. The walk ends at int.
  for (levels = 0; f && f->kind == tk_pointer; ++levels) f = f->pointer.pointee->routine.return_type;
  EXPECT_EQ(levels, depth);
}

}  // namespace
