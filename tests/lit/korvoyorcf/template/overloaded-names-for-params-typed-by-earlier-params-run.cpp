// An overloaded function's name as the argument of a non-type parameter
// whose type is an earlier parameter ("class T, T F", "T* F", "T& F", a
// member pointer, a function template's explicit arguments, the list of
// another template's member read again in each instance): the member of
// the type the earlier arguments give is chosen, as for a parameter of a
// fixed type. Before, the run stopped ("overloaded function names as
// template arguments is not available yet"; with "T& F" the argument was
// an error read silently). A type no member has, and a reference to an
// object, are errors. The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: FileCheck %s < %t/ours.out
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 -DBAD -s %t/bad.o %s 2>&1 | FileCheck --check-prefix=BAD %s
// CHECK: 2 200 3 4 5 60 7 7
extern "C" int printf(const char*, ...);
template<class T, T F> struct X { int g() { return F(2); } };
template<class T, T F> int call() { return F(3); }
template<class T, T* F> struct P { int g() { return F(4); } };
template<class T, T& F> struct R { int g() { return F(5); } };
struct S { int m(int a) { return a * 10; } int m(double) { return -1; } };
template<class T, T M> struct PM { int g() { S s; return (s.*M)(6); } };
template<class U, class T, T F> struct X2 { int g() { return F(7); } };
int k(int a) { return a; }
int k(double) { return 0; }
long k(long a) { return a * 100; }
template<class T> struct W {
  R<T, k> r;
  X<T*, k> x;
  int g() { return r.g() + x.g(); }
};
template<int& V> struct Q {};
#ifdef BAD
// BAD: ([[@LINE+1]],{{[0-9]+}}): error: no instance of overloaded function "k" matches the required type
X<int(*)(char*), k> bad;
// BAD: ([[@LINE+1]],{{[0-9]+}}): error: no instance of overloaded function "k" matches the required type
R<int(char*), k> bad_reference;
// BAD: ([[@LINE+1]],{{[0-9]+}}): error: no instance of overloaded function "k" matches the required type
Q<k> object_reference;
#endif
X<int(*)(int), k> x;
X<long(*)(long), k> xl;
P<int(int), k> p;
R<int(int), k> r;
PM<int (S::*)(int), &S::m> pm;
X2<char, int(*)(int), k> x2;
W<int(int)> w;
int main() {
  printf("%d %ld %d %d %d %d %d %d\n", x.g(), (long)xl.g(), call<int(*)(int), k>(), p.g(), r.g(), pm.g(), x2.g(),
         w.g());
}
