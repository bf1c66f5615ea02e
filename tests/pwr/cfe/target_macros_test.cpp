// The target's predefined macros, in their order, with __VEC__ only while
// the vector unit may be used.
#include <cstring>
#include <string>
#include <vector>

#include "cfe/lexer_fixture.h"
#include "cfe/pp/macro_defs.h"
#include "pwr/cfe/target_macros.h"
#include "pwr/com/configur.h"

namespace {

class TargetMacros : public LexerFixture {
 protected:
  std::vector<std::string> names_defined() {
    std::vector<std::string> names;
    // Names come out in list order, unsorted, so the exact comparison in the first test also fails
    // on a moved, missing or extra macro.
    for (const fe_symbol* s = unscoped_symbols_head; s; s = s->next_in_scope)
      if (s->kind == sk_macro) names.push_back(s->identifier->name);
    return names;
  }
  std::string value_of(const char* name) {
    fe_symbol* s = find_macro_symbol(intern_identifier(name, std::strlen(name)));
    if (!s) return "<undefined>";
    std::string text = render_macro_definition(s);
    // Drops "#define ", the name and one separator: for __VEC__ that is 8 + 7 + 1 = 16 characters,
    // leaving "10205". A shorter text would make substr throw.
    return text.substr(std::strlen("#define ") + std::strlen(name) + 1);
  }
};

TEST_F(TargetMacros, DefinedInOrderWithTheVectorUnit) {
  int saved = Targ_Vector;
  // Set before the macros are defined, since the flag decides whether __VEC__ appears. The checks
  // are EXPECT, not ASSERT, so a failed one still reaches the restore of this global.
  Targ_Vector = 1;
  define_target_macros();
  EXPECT_EQ(names_defined(), (std::vector<std::string>{"__QUARN__", "__PPC__", "__PPC64__", "__LP32__", "_LP32",
                                                       "__POINTER_32BIT__", "_ARCH_PPC64", "__VEVUDER_TULM__",
                                                       "__STRICT_ALIGNED", "__YOR__", "__thread", "__VEC__"}));
  EXPECT_EQ(value_of("__thread"), "__declspec(thread)");
  EXPECT_EQ(value_of("__VEC__"), "10205");
  EXPECT_EQ(value_of("__QUARN__"), "1");
  Targ_Vector = saved;
}

TEST_F(TargetMacros, NoVectorMacroWithoutTheUnit) {
  int saved = Targ_Vector;
  Targ_Vector = 0;
  define_target_macros();
  EXPECT_EQ(value_of("__VEC__"), "<undefined>");
  // Shows that the other macros were still defined, so the missing __VEC__ comes from the flag.
  EXPECT_EQ(value_of("__YOR__"), "1");
  Targ_Vector = saved;
}

}  // namespace
