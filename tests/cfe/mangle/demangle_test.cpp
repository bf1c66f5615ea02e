// The demangler against the GNU c++filt texts of names this compiler
// writes (and a few it will write for classes and templates), and the
// status conventions of its entry.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "cfe/mangle/demangle.h"

namespace {

// Turns both outcomes into one string, so that tables can compare them directly. The status starts
// at 1, a value not expected by the tests here, so a call that failed to set it would show. With
// no buffer passed, the text is allocated for the caller and is freed after copying.
std::string readable(const char* mangled) {
  int status = 1;
  char* text = demangle(mangled, nullptr, nullptr, &status);
  if (!text) return "<status " + std::to_string(status) + ">";
  std::string out = text;
  std::free(text);
  return out;
}

TEST(Demangle, NamesReadAsCxxfiltReadsThem) {
  // Substitutions count the components seen so far: in _Z2s3PFiiES0_PFddE, S_ is the function type
  // int (int) and S0_ the pointer to it, so the second parameter repeats the first. A return type
  // is encoded, and printed, only for the template instance mx<int>.
  const struct {
    const char* mangled;
    const char* text;
  } rows[] = {
      {"_Z3f_vv", "f_v()"},
      {"_Z3f_ziz", "f_z(int, ...)"},
      {"_Z2p6PKPKc", "p6(char const* const*)"},
      {"_Z2a2RA2_A3_i", "a2(int (&) [2][3])"},
      {"_Z2a3PA5_Ki", "a3(int const (*) [5])"},
      {"_Z2s3PFiiES0_PFddE", "s3(int (*)(int), int (*)(int), double (*)(double))"},
      {"_Z3fp4PFPFilEcE", "fp4(int (*(*)(char))(long))"},
      {"_Z3fp5PFvizE", "fp5(void (*)(int, ...))"},
      {"_Z2r4RVd", "r4(double volatile&)"},
      {"_Z1hPVKi", "h(int const volatile*)"},
      {"_ZN1N1M1gENS_1EES1_", "N::M::g(N::E, N::E)"},
      {"_ZN1N1kEPNS_1EERKS0_", "N::k(N::E*, N::E const&)"},
      {"_ZN12_GLOBAL__N_16anon_fEi", "(anonymous namespace)::anon_f(int)"},
      {"_ZN1NL2svE", "N::sv"},
      {"_ZSt2sfi", "std::sf(int)"},
      {"_Zpl5Colori", "operator+(Color, int)"},
      {"_Zng5Color", "operator-(Color)"},
      {"_ZL4sfuni", "sfun(int)"},
      {"_Z2mxIiET_S0_S0_", "int mx<int>(int, int)"},
      {"_ZNK1A3getEv", "A::get() const"},
      {"_ZN1AC1Ev", "A::A()"},
      {"_ZN1AD2Ev", "A::~A()"},
      {"_ZZ4mainE1x", "main::x"},
      {"_ZGVZ4mainE1x", "guard variable for main::x"},
      {"_ZTV1A", "vtable for A"},
      {"_Z1fM1AKFivE", "f(int (A::*)() const)"},
      {"_Z1fPFivE", "f(int (*)())"},
  };
  for (const auto& row : rows) EXPECT_EQ(readable(row.mangled), row.text) << row.mangled;
}

TEST(Demangle, InvalidNamesAndArguments) {
  // Each name breaks off or goes wrong in its own way: _Z3fv promises three characters and has
  // two, _Z1fS_ refers to a substitution before there is one, and _Z1fPFiv lacks the E that closes
  // the function type.
  for (const char* bad : {"_Z", "_Z1", "_Z3fv", "_Z1fS_", "_ZN1a1bE_junk", "_Z1fPFiv"})
    EXPECT_EQ(readable(bad), "<status -2>") << bad;
  int status = 1;
  char buffer[8];
  // A buffer without a length is an argument error, -3, even though the name itself is valid.
  EXPECT_EQ(demangle("_Z1fv", buffer, nullptr, &status), nullptr);
  EXPECT_EQ(status, -3);
  EXPECT_EQ(demangle_name("main", 9), nullptr);
}

TEST(Demangle, CallerBufferGrowsWhenTooSmall) {
  size_t length = 4;
  // The buffer must come from malloc, because demangle may reallocate it. The text has 19
  // characters, so 4 bytes are too few and the length comes back as 20, terminator included.
  char* buffer = static_cast<char*>(std::malloc(length));
  int status = 1;
  char* out = demangle("_ZN1N1M1gENS_1EES1_", buffer, &length, &status);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(status, 0);
  EXPECT_STREQ(out, "N::M::g(N::E, N::E)");
  EXPECT_EQ(length, std::strlen(out) + 1);
  // Frees the result and not the original pointer, which is no longer valid if growing moved the
  // block.
  std::free(out);
}

}  // namespace
