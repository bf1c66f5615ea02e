// A function template's noexcept condition is part of its instance only
// once the instance is used: a call candidate whose condition does not
// read for its arguments (int has no nope) is no error while another
// overload is chosen, and is read, with its message, when a call (or a
// noexcept operator) chooses it. The cross g++ accepts the unit without
// ERRORS (-std=c++11 -fsyntax-only -pedantic-errors) and gives the same
// error with it.
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen %s 2>&1 | FileCheck --allow-empty --check-prefix=OK %s
// OK-NOT: error
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen -DERRORS %s 2>&1 | FileCheck %s --implicit-check-not=error
template <class T> void g(T, int) noexcept(noexcept(T::nope()));
void g(int, long) {}
template <class T> void g(T, int) noexcept(noexcept(T::nope())) {}
struct W {
  static void nope() noexcept {}
};
struct L {
  static void nope() {}
};
static_assert(noexcept(g(W(), 1)), "");
static_assert(!noexcept(g(L(), 1)), "");
int main() {
  g(1, 2L);
  g(W(), 1);
#ifdef ERRORS
  // CHECK: error 277: name followed by "::" must be a class or namespace name
  g(1, 2);
#endif
  return 0;
}
