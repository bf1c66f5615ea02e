// Argument-dependent lookup is left out only when ordinary lookup finds a
// block-scope function declaration; a set of functions brought by a
// using-directive (GNU C++'s implicit "using namespace std" at file scope)
// is no block declaration, though the set is gathered in the block: the
// operators of the operand's namespace stay candidates (a library
// iterator's "!="). g++ gives the same answers (it errors on h too).
// RUN: not %korvoyorcf -Xc=cp+gnu_ext+bool --c++11 --no_code_gen --display_error_number %s 2>&1 | FileCheck %s --implicit-check-not=error
namespace std {
template <class T> struct box {};
template <class T> bool operator!=(const box<T>&, const box<T>&) { return false; }
template <class T> bool operator!=(const box<T>&, int) { return false; }
template <class T> int g(box<T>) { return 0; }
template <class T> int g(box<T>, int) { return 0; }
}
namespace G {
struct it {};
bool operator!=(it, it) { return true; }
int g(it) { return 1; }
}
bool f(G::it a) { return a != a; }
int k(G::it a) { return g(a); }
int h(G::it a) {
  int g(int);
  return g(a);
  // CHECK: ([[@LINE-1]],11): error 415: no suitable conversion function from "G::it" to "int" exists
}
