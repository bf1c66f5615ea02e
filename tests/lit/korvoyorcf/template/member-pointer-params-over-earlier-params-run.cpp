// A non-type parameter of pointer-to-member type over an earlier type
// parameter ("class T, int T::*M", "class T, int (T::*F)() const"): a
// function template given its arguments explicitly ("read<P, &P::x>(p)"
// gave "no instance of function template matches the argument list"),
// with a default over the earlier parameter, a member function pointer,
// and a class template over such a parameter. The values are g++'s; so
// are the mangled names.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool --c++11 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -fno-exceptions -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\(_Z[_A-Za-z0-9]*\)$/\1/p' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \(_Z[_A-Za-z0-9]*\)$/\1/p' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 -DBAD -s %t/bad.o %s 2>&1 | FileCheck --check-prefix=BAD %s
extern "C" int printf(const char*, ...);
struct P { int x, y; long z; int get() const { return x * 10; } int twice(int k) { return k * 2 + y; } };
struct Q { int x; };
template <class T, int T::*M> int read(const T& t) { return t.*M; }
template <class T, int(T::*M)> int read_parenthesized(const T& t) { return t.*M; }
template <class T, int T::*M = &T::x> int read_default(const T& t) { return t.*M + 1; }
template <class T, int (T::*F)() const> int call(const T& t) { return (t.*F)(); }
template <class T, class R, R (T::*F)(int)> R call_with(T& t, int k) { return (t.*F)(k); }
template <class T, int T::*M> struct Field {
  static int of(const T& t) { return t.*M; }
};
#ifdef BAD
// BAD: ([[@LINE+1]],{{[0-9]+}}): error: no instance of function template "read" matches the argument list
int wrong_class(const P& p) { return read<Q, &P::x>(Q()); }
#endif
int main() {
  P p = {3, 4, 5};
  Q q = {7};
  printf("%d %d %d\n", read<P, &P::x>(p), read<P, &P::y>(p), read_parenthesized<P, &P::y>(p));
  printf("%d %d %d\n", read_default(p), read_default(q), read_default<P, &P::y>(p));
  printf("%d %d\n", call<P, &P::get>(p), call_with<P, int, &P::twice>(p, 6));
  printf("%d %d\n", Field<P, &P::y>::of(p), Field<Q, &Q::x>::of(q));
  return 0;
}
