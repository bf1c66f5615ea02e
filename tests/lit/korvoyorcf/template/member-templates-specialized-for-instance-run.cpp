// "template<> template<class U> int O<int>::g(U) {...}": the member function
// template g of the one instance O<int> defined afresh (still a template
// over U); O<char>'s instances keep the template's definition. Member
// templates defined in the class and outside it, constructor templates,
// static members, members of a class nested in the instance, a declaration
// before the use and the definition after it. Before, each stopped ("... is
// not available yet"). Symbols as g++ names them.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours
// RUN: diff %t/ref %t/ours
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 -s %t/ours.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | FileCheck %s
// CHECK-DAG: W _ZN1OIiE1gIcEEiT_
// CHECK-DAG: W _ZN1OIiE1gIdEEiT_
// CHECK-DAG: W _ZN1OIcE1gIiEEiT_
// CHECK-DAG: W _ZN1OIiEC2IcEET_
// CHECK-DAG: W _ZN1OIiE1hIdEEiT_
// CHECK-DAG: W _ZN1OIiE1sIdEEiT_
// CHECK-DAG: W _ZN1OIiE1N1kIiEEiT_
// CHECK-DAG: W _ZN1OIlE1hIcEEiT_
extern "C" int printf(const char*, ...);
template <class T> struct O {
  int v;
  O() : v(1) {}
  template <class U> O(U u) : v(2) {}
  template <class U> int g(U u) { return 1; }
  template <class U> int h(U u);
  template <class U> static int s(U) { return 5; }
  struct N { template <class U> int k(U) { return 6; } };
};
template <class T> template <class U> int O<T>::h(U u) { return 3; }
// O<int> is made before its members are specialized.
O<int> early;
template <> template <class U> O<int>::O(U u) : v(20 + sizeof(U)) {}
template <> template <class U> int O<int>::g(U u) { return 10 + sizeof(U); }
template <> template <class U> int O<int>::h(U u) { return 30 + sizeof(U); }
template <> template <class U> int O<int>::s(U) { return 50 + sizeof(U); }
template <> template <class U> int O<int>::N::k(U) { return 60 + sizeof(U); }
// Declared, used, then defined.
template <> template <class U> int O<long>::h(U u);
int use_before_definition() { return O<long>().h('c'); }
template <> template <class U> int O<long>::h(U u) { return 70 + sizeof(U); }
int main() {
  O<int> a('c'), b(1.0);
  O<char> c(2);
  printf("%d %d %d %d\n", a.v, b.v, c.v, early.v);
  printf("%d %d %d\n", a.g('c'), a.g(1.0), c.g(2));
  printf("%d %d %d %d\n", a.h(1), a.h('c'), c.h(1), early.h(2.0));
  printf("%d %d %d\n", O<int>::s(1), O<char>::s(1), O<int>::s(1.0));
  O<int>::N n;
  O<char>::N m;
  printf("%d %d\n", n.k(1), m.k(1));
  printf("%d %d %d\n", use_before_definition(), O<long>().h(1.0), O<short>().h(1));
}
