// "template<class T, class W> template<class U> struct A<T*, W>::In {...}":
// a member class template of a partial specialization defined outside both
// is made for the instances of that specialization only, with T and W bound
// to the specialization's arguments (T is double for A<double*, int>, not
// double*); the primary template's and another specialization's outside
// definitions stay theirs, and its members defined outside too. Before: T
// was bound to the enclosing instance's own arguments and every
// specialization took the first definition read; "ns::A<...>::In" was
// "expected an identifier". A member template written in such a class sees
// the enclosing template's parameters (W was undefined), and a member
// class of a member class template is defined outside both the same way.
// A member template of a class nested in a member class template's instance
// sees the parameters of every template around it (T was undefined).
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen -DBAD %s 2>&1 | FileCheck %s
extern "C" int printf(const char*, ...);
namespace ns {
template <class T, class W> struct A { template <class U> struct In; };
template <class T, class W> struct A<T*, W> { template <class U> struct In; };
template <class T> struct A<T, T> { template <class U> struct In; };
template <class T> struct B { struct None; };
}  // namespace ns
template <class T, class W> template <class U> struct ns::A<T, W>::In {
  int f() const { return 1000 + sizeof(T) * 10 + sizeof(U); }
};
// Named before its definition: made from it all the same.
ns::A<double*, int>::In<char>* named_early;
template <class T, class W> template <class U> struct ns::A<T*, W>::In {
  T t; U u;
  In(T a, U b) : t(a), u(b) {}
  int f() const;
  static int n;
  template <class V> V conv(V v) const { return v + t + u + sizeof(W); }
};
namespace ns {
template <class T> template <class U> struct A<T, T>::In { const char* f() const { return "same"; } };
}
template <class T, class W> template <class U> int ns::A<T*, W>::In<U>::f() const {
  return sizeof(T) * 10 + sizeof(U) + t;
}
template <class T, class W> template <class U> int ns::A<T*, W>::In<U>::n = sizeof(T) * 100 + sizeof(W);
template <class T> struct Q { template <class U> struct In { struct D; }; };
template <class T> template <class U> struct Q<T>::In<U>::D {
  int g() const { return sizeof(T) * 10 + sizeof(U); }
  template <class V> int h(V) const { return sizeof(T) * 100 + sizeof(V); }
};
template <class T> struct R {
  template <class U> struct In { struct D { template <class V> int h(V) const { return sizeof(T) * 100 + sizeof(U) * 10 + sizeof(V); } }; };
};
#ifdef BAD
// No partial specialization of that pattern, and one that declares no In.
template <class T> template <class U> struct ns::A<T&, T>::In {};
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 500: template argument list must match the parameter list
template <class T> template <class U> struct ns::B<T>::In {};
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 136: {{.*}}"In"
#endif
int main() {
  ns::A<double*, int>::In<char> x(1.5, 2);
  ns::A<char, int>::In<short> y;
  ns::A<short, short>::In<int> z;
  printf("%d %d %d %s %g\n", x.f(), ns::A<double*, int>::In<char>::n, y.f(), z.f(), x.conv(0.25));
  Q<short>::In<double>::D d;
  R<double>::In<short>::D r;
  printf("%d %d %d\n", d.g(), d.h('a'), r.h(1));
  named_early = &x;
  printf("%d\n", (int)sizeof(*named_early));
  return 0;
}
