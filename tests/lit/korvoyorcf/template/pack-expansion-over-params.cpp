// A pack expanded into template parameters that are no pack
// ("impl<0, U...>" for "template<int, class, class> struct impl", and
// "X<U...>" whose first parameter is no pack): the list stays as written
// until an instance's pack is known, deduction matches it flat against the
// argument's class, and the instance is checked then (too few arguments
// for a member of H<int>). It was "too few arguments for class template".
// The values and the external names are g++'s.
// REQUIRES: powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -w -I%S/../../../e2e/include -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\(_Z.*\)$/\1/p' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \(_Z.*\)$/\1/p' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt
// RUN: not %korvoyorcf -Xc=cp --c++11 --display_error_number --no_code_gen -I%S/../../../e2e/include -DTOO_FEW %s > %t/err.out 2>&1
// RUN: FileCheck %s < %t/err.out
#include <stdio.h>
template <int I, class A, class B> struct impl { A a; B b; };
template <class... U> int f(const impl<0, U...>& x) { return sizeof...(U) * 10 + x.a; }
template <class A, class... B> struct X { int n() const { return 1 + sizeof...(B); } };
template <class... U> int g(X<U...> x) { return x.n() * 100 + sizeof...(U); }
template <int A, int B> struct seq { int s() const { return A * 10 + B; } };
template <int... N> int h(const seq<N...>& q) { return q.s() + sizeof...(N); }
template <class... U> struct holder { impl<1, U...> m; };
template <class... U> using impl2 = impl<2, U...>;
template <class T> int k(impl2<T, T> v) { return v.a + v.b; }
template <class T> int f(const T&) { return 5; }
template <class... U> int q(impl<0, U...>*) { return 1; }
template <class T> int q(T*) { return 2; }
#ifdef TOO_FEW
// CHECK: ([[@LINE-7]],{{[0-9]+}}): error 444: too few arguments for class template "impl"
// CHECK: detected during instantiation of class template "holder<int>"
holder<int> too_few;
#endif
int main() {
  impl<0, int, char> x{3, 'c'};
  holder<char, long> hd{{'a', 7}};
  impl2<int, int> w{4, 5};
  impl<0, int, int> ii{1, 2};
  printf("%d %d %d %d %d %d\n", f(x), g(X<int, char, long>()), g(X<int>()), h(seq<4, 5>()), (int)hd.m.b, k(w));
  // A candidate whose pack gives the instance too few arguments fails.
  printf("%d %d %d\n", f(impl<1, int, char>()), q(&ii), q<int, int>(&ii));
  return 0;
}
