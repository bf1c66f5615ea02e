// A member class of a class template instance is made where a use needs
// it complete, not where it is named: X<int>::B, whose definition is
// ill-formed for int, is named by a pointer, a typedef, a parameter, a
// reference result and by the instance's own members, and never made; a
// member class only pointed to may still be explicitly specialized. A use
// that needs it complete (an object, sizeof) makes it, and an error in it
// names that use. The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 -I%S/../../../e2e/include --no_code_gen -DBAD %s 2>&1 | FileCheck --check-prefix=BAD %s
// BAD: (20,16): error: "type" is not a type name
// BAD: detected during instantiation of class "X<int>::B" at line 52
// BAD-NOT: error
#include <stdio.h>
template <class T> struct X {
  struct B {
    typename T::type m;  // ill-formed for X<int>
  };
  struct C {
    T v;
    int get() const { return int(v) + 1; }
  };
  B* first;  // naming B in the instance makes no B
  C* second;
  typedef B alias;
  static int count(B* p) { return p ? 1 : 0; }
};
struct W {
  typedef short type;
};
X<int>::B* p;  // a pointer: B need not be complete
typedef X<int>::B BT;
BT* q;
X<int>::alias* r;
int take(X<int>::B* b) { return b == 0; }
X<int>::B& ref(X<int>::B* b) { return *b; }
// Not made so far: it may still be specialized.
template <> struct X<char>::C { int get() const { return 42; } };
X<char>::C* early;
int main() {
  X<int> x = {0, 0};
  X<int>::C c = {4};
  X<W>::B w;
  w.m = 7;
  X<char>::C s;
  printf("%d %d %d %d %d\n", ::take(p), X<int>::count(q), c.get(), (int)sizeof(w), w.m);
  printf("%d %d %d\n", s.get(), x.first == r, early == 0);
#ifdef BAD
  return sizeof(X<int>::B);
#endif
  return 0;
}
