// A constexpr function's reference parameter bound to a variable of the
// caller's block that is no constant (not constexpr, a parameter): the call
// is a constant as long as the function never reads it ("count_of(local)"
// over "const T (&)[N]", sizeof of the parameter); a read is still no
// constant (2563). They were all 2563. g++ -std=c++11 -pedantic-errors
// -fsyntax-only accepts and rejects the same lines.
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s < %t --implicit-check-not='): error'
template <class T, unsigned N> constexpr unsigned count_of(const T (&)[N]) { return N; }
template <class T, unsigned N> constexpr unsigned bytes_of(const T (&a)[N]) { return sizeof a; }
constexpr int three(const int&) { return 3; }
constexpr int plus_one(const int& r) { return r + 1; }
struct Pt { int x, y; };
constexpr bool is_pt(const Pt&) { return true; }
int global[4];
static_assert(count_of(global) == 4, "");
void f(int param) {
  int raw[] = {1, 2, 3};
  static_assert(count_of(raw) == 3 && bytes_of(raw) == 3 * sizeof(int), "");
  int x = 0;
  Pt p = {1, 2};
  static_assert(three(x) == 3 && three(param) == 3 && is_pt(p), "");
  static int s[5];
  static_assert(count_of(s) == 5, "");
  // CHECK: (26,24): error 2563: function call must have a constant value in a constant expression
  static_assert(plus_one(x) == 1, "");
  (void)raw;
}
