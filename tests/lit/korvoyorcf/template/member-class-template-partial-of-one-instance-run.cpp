// "template<> template<class U> struct O<int>::I<U*> {...}": a partial
// specialization of the member class template I of the one instance
// O<int>. It takes part in choosing the pattern of O<int>::I<X> beside the
// primary and O's own partial specializations (the most specialised wins);
// O<long>::I<X*> keeps O's declarations. One that has the pattern of a
// partial specialization O declares (in its body or outside it) is that
// specialization explicitly specialized for O<int>: it stands in for it
// there, and the others are still chosen from. Before, such a declaration
// stopped ("... is not available yet").
// g++ 12 passes over these declarations (every instance is read from O's
// own declarations), so the values are checked as the rules give them.
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' | FileCheck %s
// RUN: not %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 --display_error_number --no_code_gen -DBAD %s 2>&1 | FileCheck --check-prefix=BAD %s
extern "C" int printf(const char*, ...);
template <class T> struct O {
  template <class U> struct I {
    static const int v = 1;
    int f() const { return 10; }
  };
};
template <> template <class U> struct O<int>::I<U*> {
  static const int v = 2;
  U u;
  int f() const { return 20 + sizeof(U) + u; }
};
template <class T> struct A {
  template <class U> struct B { static const int v = 1; };
  template <class U> struct B<U*> { static const int v = 2; };
};
template <class T> template <class U> struct A<T>::B<const U> { static const int v = 6; };
// A's own B<U*> and B<const U>, explicitly specialized for A<int>.
template <> template <class U> struct A<int>::B<U*> { static const int v = 3 + sizeof(U) * 10; };
template <> template <class W> struct A<int>::B<const W> { static const int v = 7; };
// New patterns for A<long>: B<U*> and B<const U> still count there.
template <> template <class U> struct A<long>::B<U&> { static const int v = 4; };
template <> template <class U> struct A<long>::B<U**> { static const int v = 5; };
// The primary member template specialized for A<short>: A's partial
// specializations are not its, the new one is.
template <> template <class U> struct A<short>::B { static const int v = 8; };
template <> template <class U> struct A<short>::B<U&> { static const int v = 9; };
namespace ns {
template <class T> struct P { template <class U, class V = T> struct Q { static const int v = 1; }; };
template <> template <class U> struct P<char>::Q<U*> { static const int v = 2 + sizeof(U); };
}  // namespace ns
template <> template <class U> struct ns::P<double>::Q<U, U> { static const int v = 3; };
template <class T> int made_in_template() { return O<T>::template I<T*>().f(); }
int main() {
  O<int>::I<short*> i;
  i.u = 5;
  printf("O %d %d %d %d %d\n", O<int>::I<char*>::v, O<long>::I<char*>::v, O<int>::I<char>::v, i.f(),
         O<long>::I<char*>().f());
  // CHECK: O 2 1 1 27 10
  printf("A %d %d %d %d %d\n", A<int>::B<char*>::v, A<char>::B<int*>::v, A<int>::B<int>::v, A<int>::B<const int>::v,
         A<char>::B<const int>::v);
  // CHECK-NEXT: A 13 2 1 7 6
  printf("long %d %d %d %d %d\n", A<long>::B<int&>::v, A<long>::B<int*>::v, A<long>::B<int**>::v,
         A<long>::B<const int>::v, A<char>::B<int&>::v);
  // CHECK-NEXT: long 4 2 5 6 1
  printf("short %d %d %d\n", A<short>::B<int*>::v, A<short>::B<int&>::v, A<short>::B<const int>::v);
  // CHECK-NEXT: short 8 9 8
  printf("ns %d %d %d %d %d\n", ns::P<char>::Q<int*>::v, ns::P<int>::Q<int*>::v, ns::P<char>::Q<int*, int>::v,
         ns::P<double>::Q<double>::v, ns::P<double>::Q<int>::v);
  // CHECK-NEXT: ns 6 1 1 3 1
  printf("made %d %d\n", made_in_template<int>(), made_in_template<char>());
  // CHECK-NEXT: made 24 10
  return 0;
}
#ifdef BAD
template <> template <class U> struct O<int>::J<U*> {};
// BAD: ([[@LINE-1]],{{[0-9]+}}): error 136: class template "O<int>" has no member "J"
template <class T> struct Declared;
template <> template <class U> struct Declared<int>::I<U*> {};
// BAD: ([[@LINE-1]],{{[0-9]+}}): error 70: incomplete type is not allowed
template <> template <class V> struct O<int>::I<V*> {};
// BAD: ([[@LINE-1]],{{[0-9]+}}): error 248: class template "I" has already been defined
template <> template <class U> struct O<int>::I<U*, int> {};
// BAD: ([[@LINE-1]],{{[0-9]+}}): error 445: too many arguments for class template "I"
int used = O<char>::I<const int>::v;
template <> template <class U> struct O<char>::I<const U> {};
// BAD: ([[@LINE-1]],{{[0-9]+}}): error 847: this partial specialization would have been used to instantiate class template "O<char>::I<const int>"
// BAD-NOT: error
#endif
