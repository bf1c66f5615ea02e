// A default member initializer of a class template instance is read only
// where a constructor that uses it is: "T t{};" of a T without a default
// constructor, in an instance built through another constructor (the
// library's unordered_map over a stateful allocator, whose hash table
// helper holds one so), was an error at the instance. The values are g++'s;
// with -DBAD each use of a constructor that needs the initializer is an
// error at that use, and the initializer's own error is given at the
// initializer, as g++ gives it (a default constructor it leaves unusable
// is 1945 after it).
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen -I%S/../../../e2e/include -DBAD %s 2>&1 | FileCheck %s
#include <stdio.h>
struct A {
  explicit A(int* p) : q(p) {}
  int* q;
};
// Defaulted default constructor, implicit one, user one not naming the member.
template <class T> struct H {
  H() = default;
  template <class U> H(U&& u) : t(u) {}
  T t{};
  int n = 7;
};
template <class T> struct I {
  T t{};
};
template <class T> struct K {
  K() = default;
  K(long) {}
  explicit K(const T& v) : t(v) {}
  T t{};
};
// The same templates over a type the initializers suit.
struct D {
  int v = 40;
};
int x;
int main() {
  A a(&x);
  H<A> h(a);
  K<A> k(a);
  H<D> hd;
  I<D> id;
  K<D> kd(1L);
  printf("%d %d %d %d %d %d\n", h.t.q == &x, h.n, k.t.q == &x, hd.t.v + hd.n, id.t.v, kd.t.v);
#ifdef BAD
  // CHECK: read-on-use-run.cpp(25,5): error 290: no instance of constructor "A::A" matches the argument list
  // CHECK: error 1945: the default constructor of "H<A>" cannot be referenced
  H<A> bad1;
  // CHECK: read-on-use-run.cpp(29,5): error 290: no instance of constructor "A::A" matches the argument list
  // CHECK: error 1945: the default constructor of "I<A>" cannot be referenced
  I<A> bad2;
  // CHECK-NOT: read-on-use-run.cpp(29,5)
  // CHECK: error 1945: the default constructor of "I<A>" cannot be referenced
  I<A> bad4;
  // CHECK: error 290: no instance of constructor "A::A" matches the argument list
  K<A> bad3(2L);
#endif
  return 0;
}
