// Explicit specializations and instantiations of constructor templates
// ("template<> S::S(char c) : v(c + 1000) {}", "template S::S(short);",
// "template<> template<> X<int>::X(char)", "template X<int>::X(short);"),
// with mem-initializers and function-try-blocks, and braced
// mem-initializers in templates' constructors ("S<T>::S(U) : v{u}, w{2}
// {}", "B{a}...", "Bases{args}..."): the "{" after an initializer's name is
// no body. Before, the specializations were refused (495, 486, 148) and a
// braced mem-initializer ended the template's declaration (170, expected a
// "{").
// A constructor template that no specialization matches is 495, one after
// its use 1464 (g++ refuses both).
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen --display_error_number -DBAD %s > %t/bad.out 2>&1
// RUN: FileCheck %s < %t/bad.out --implicit-check-not='): error'
// RUN: not powerpc-linux-gnu-g++ -std=c++11 -fsyntax-only -DBAD %s > %t/gxx-bad.out 2>&1
// RUN: grep -q 'S::S(int, int).*does not match any template declaration' %t/gxx-bad.out
// RUN: grep -q 'U = double.*after instantiation' %t/gxx-bad.out
extern "C" int printf(const char*, ...);
struct S {
  int v;
  template <class U> S(U u) : v(static_cast<int>(u)) {}
};
#ifdef BAD
template <> S::S(int, int) : v{1} {}
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 495: no instance of function template "S" matches the specified type
S used(1.0);
template <> S::S(double) try : v{2} {} catch (...) {}
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 1464: explicit specialization of function "S::S(double)" must precede its first use
int after;
#else
template <> S::S(char c) : v(c + 1000) {}
template <> S::S(long l) { v = static_cast<int>(l) * 2; }
template <> S::S(unsigned u) : v{static_cast<int>(u) + 3} {}
template S::S(short);
template <class T> struct X {
  T t;
  int w;
  template <class U> X(U u);
  X() : t(), w() {}
};
template <class T> template <class U> X<T>::X(U u) : t{static_cast<T>(u)}, w{2} {}
template <> template <> X<int>::X(char c) : t(c + 2000), w{4} {}
template X<int>::X(short);
struct A { int a; };
struct B { int b; };
template <class... Bases> struct M : Bases... {
  template <class U> M(U u) : Bases{static_cast<int>(u)}... {}
};
// The function parameter pack expanded with the bases' ("Bases{args}...");
// before, "args" was out of scope after the first "}" (error 20).
template <class... Bases> struct P : Bases... {
  template <class... Args> P(Args... args) : Bases{args}... {}
};
int main() {
  S a(1), b('a'), c(5L), d(static_cast<short>(4)), e(7u);
  X<int> f('b'), g(7), h(static_cast<short>(3));
  M<A, B> m(5L);
  P<A, B> p(8, 9);
  printf("%d %d %d %d %d\n", a.v, b.v, c.v, d.v, e.v);
  printf("%d %d %d %d %d %d\n", f.t, f.w, g.t, g.w, h.t, h.w);
  printf("%d %d %d %d\n", m.a, m.b, p.a, p.b);
  return 0;
}
#endif
