// Default arguments of the member functions of classes nested in a class
// template instance are read when a call uses them, as those of the
// instance's own members are: O<int>::I is made although "T::value" means
// nothing for int. A call that uses a default reads it with the instance's
// arguments (the class nested two deep and in a member class template's
// instance too), and an error in it is reported for the call that needs
// it. The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 -I%S/../../../e2e/include --no_code_gen -DBAD %s 2>&1 | FileCheck --check-prefix=BAD %s
// BAD: (30,18): error: name followed by "::" must be a class or namespace name
// BAD-NEXT: int f(int x = T::value) const { return x; }
// BAD: detected during instantiation of "int O<int>::I::f(int) const" at line 55
// BAD: (34,20): error: name followed by "::" must be a class or namespace name
// BAD: detected during instantiation of "int O<int>::I::J::h(int) const" at line 56
// BAD-NOT: error
#include <stdio.h>
int serial() {
  static int n = 0;
  return ++n;
}
struct V {
  static const int value = 7;
};
template <class T> struct O {
  struct I {
    int f(int x = T::value) const { return x; }
    int g(int y = T::value + 1, int z = sizeof(T)) const { return y * 10 + z; }
    int s(int n = serial()) const { return n; }
    struct J {
      int h(int w = T::value * 2) const { return w; }
    };
  };
  template <class U> struct M {
    struct K {
      int k(U u = U(T::value), int t = sizeof(T) + sizeof(U)) const { return int(u) + t; }
    };
  };
};
int main() {
  O<int>::I i;  // its defaults are never read
  O<int>::I::J j;
  O<int>::M<char>::K ik;
  O<V>::I v;
  O<V>::I::J vj;
  O<V>::M<long>::K vk;
  printf("%d %d %d %d\n", i.f(3), i.g(4, 5), j.h(6), ik.k(1, 2));
  printf("%d %d %d %d\n", v.f(), v.g(), v.g(2), vj.h());
  printf("%d %d\n", vk.k(), vk.k(3));
  printf("%d %d %d\n", v.s(), v.s(), i.s());
#ifdef BAD
  i.f();
  j.h();
#endif
  return 0;
}
