// The C library's character functions passed to the library's algorithms
// with <sstream> (so <locale>, whose std::tolower and std::toupper
// templates overload them in std) and <cmath> included: "::tolower",
// "::toupper", "::isdigit" and plain "tolower" are the C functions alone,
// as in g++ (GNU C++ mode's own "using namespace std" adds nothing to a
// name the global namespace declares). The output is g++'s.
// CXX_LIBRARY
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: FileCheck %s < %t/ours.out
// CHECK: hello, world 42
// CHECK-NEXT: HELLO, WORLD 42
// CHECK-NEXT: digits 2 alpha 10 upper 10
// CHECK-NEXT: mixed case
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
int main() {
  std::string s = "Hello, World 42";
  std::transform(s.begin(), s.end(), s.begin(), ::tolower);
  std::printf("%s\n", s.c_str());
  std::transform(s.begin(), s.end(), s.begin(), ::toupper);
  std::printf("%s\n", s.c_str());
  std::printf("digits %d alpha %d upper %d\n", (int)std::count_if(s.begin(), s.end(), ::isdigit),
              (int)std::count_if(s.begin(), s.end(), ::isalpha),
              (int)std::count_if(s.begin(), s.end(), isupper));
  std::string t = "MiXeD CaSe";
  std::transform(t.begin(), t.end(), t.begin(), tolower);
  std::printf("%s\n", t.c_str());
  return std::abs(-3) + ::abs(-1) - 4;
}
