// The members of a partial specialization of the member class template P
// of the one instance O<int> ("template<> template<class U> struct
// O<int>::P<U*> {...}") defined outside it: a member function and a static
// data member, made for O<int>'s instances read from it only. Before, they
// stopped ("... is not available yet").
// g++ 12 passes over the partial specialization (every instance is read
// from O's own declarations), so the values are checked as the rules give
// them, and the symbols against g++'s names.
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' | FileCheck --check-prefix=OUT %s
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 -s %t/ours.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | FileCheck %s
// RUN: not %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 --display_error_number --no_code_gen -DBAD %s 2>&1 | FileCheck --check-prefix=BAD %s
// CHECK-DAG: W _ZN1OIiE1PIPdE1fEv
// CHECK-DAG: W _ZN1OIiE1PIiE1fEv
// CHECK-DAG: W _ZN1OIcE1PIPiE1fEv
// CHECK-DAG: V _ZN1OIiE1PIPdE1cE
// CHECK-DAG: V _ZN1OIiE1PIcE1cE
extern "C" int printf(const char*, ...);
template <class T> struct O {
  template <class U> struct P {
    int f() { return 2; }
    static int c;
  };
};
template <class T> template <class U> int O<T>::P<U>::c = 1;
template <> template <class U> struct O<int>::P<U*> {
  int f();
  int g() { return 40 + sizeof(U); }
  static int c;
};
template <> template <class U> int O<int>::P<U*>::f() { return 20 + sizeof(U); }
template <> template <class U> int O<int>::P<U*>::c = 7 + sizeof(U);
#ifdef BAD
// No partial specialization of O<long>::P has the pattern P<U*>.
template <> template <class U> int O<long>::P<U*>::f() { return 0; }
// BAD: ([[@LINE-1]],{{[0-9]+}}): error 500: template argument list must match the parameter list
#endif
int main() {
  O<int>::P<double*> p;
  O<int>::P<int> q;
  O<char>::P<int*> s;
  // OUT: 28 48 2 2
  printf("%d %d %d %d\n", p.f(), p.g(), q.f(), s.f());
  // OUT: 15 1 1
  printf("%d %d %d\n", O<int>::P<double*>::c, O<int>::P<char>::c, O<char>::P<char*>::c);
}
