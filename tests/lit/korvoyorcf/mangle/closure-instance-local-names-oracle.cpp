// Function template instances carry no internal-linkage mark ("L"): an
// instance over a closure of main is the unit's own, and an instance of a
// static function template is too, yet neither is named so; nor are the
// names local to them (nested closures' members, their static locals, a
// local class's members, virtual table and type information, a guarded
// static). Our object's symbols must be the reference compiler's.
// REQUIRES: powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++14 -w -I%S/../../../e2e/include -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++14 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -I%S/../../../e2e/include -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\([_A-Za-z].*\)$/\1/p' | grep -E '^(_Z|[a-z])' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \([_A-Za-z].*\)$/\1/p' | grep -E '^(_Z|[a-z])' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt
#include <typeinfo>
const char* nm;
struct Base { virtual int f() { return 1; } };
template <class F> int run(F f) {
  auto inner = [](int v) { static int calls = 0; return v + ++calls; };
  struct Loc : Base { int f() { return 7; } };
  Loc l;
  Base* b = &l;
  nm = typeid(l).name();
  static int first = f(1);
  return f(2) + inner(2) + b->f() + first;
}
template <class F> static int srun(F f) {
  auto inner = [](int v) { static int calls = 0; return v + ++calls; };
  return f(1) + inner(1);
}
template <class F> struct Holder { F f; int go() { static int z; auto g = [this] { return f(++z); }; return g(); } };
int main() {
  int k = 2;
  auto c = [k](int x) { return x + k; };
  Holder<decltype(c)> h{c};
  return run([](int x) { return x; }) + run(c) + h.go() + srun(c);
}
struct Q {};
namespace { struct A {}; }
template <class T> static int sother(T) { auto inner = [](int v) { return v; }; return inner(1); }
int others() { return sother(1) + sother(Q()) + sother(A()); }
