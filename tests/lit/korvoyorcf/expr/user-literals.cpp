// User-defined literals whose suffix has no literal operator of the form:
// a number whose suffix names none, a string whose operator has no length
// parameter. g++ -std=c++11 -fsyntax-only rejects the same lines. Numbers
// written in a member function body (read again later) still find their
// operators, cooked and raw.
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s < %t --implicit-check-not='): error'
typedef decltype(sizeof 0) size_t;
int operator"" _s(const char* s);
int operator"" _a(unsigned long long);
int operator"" _a(const char*);
struct K { int f() { return 12_a + 1.5_a; } };
void g() {
  int a = 12_km;
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 2645: user-defined literal operator not found
  int b = "ab"_s;
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 2645: user-defined literal operator not found
  int e = 3_a + 0x10_a + 2.0_a;
}
