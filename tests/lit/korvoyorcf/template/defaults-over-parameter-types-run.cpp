// A function template's default argument that names none of the template's
// parameters but is converted to a parameter type over them is read by
// each instance whose call uses it, in that instance's type: a member
// class of the enclosing class template through enable_if (as the
// library's std::tr1::function constructor has it), a class the type
// names only in an instance, a conversion by constructor, a default over
// the enclosing class's parameter in a member template. It stopped with
// "default arguments that depend on template parameters is not available
// yet"; the output is g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: diff %t/ref.out %t/ours.out
#include <stdio.h>
template <bool, class T> struct enable_if {};
template <class T> struct enable_if<true, T> { typedef T type; };
template <class T> struct is_int { static const bool value = false; };
template <> struct is_int<int> { static const bool value = true; };

template <class R> struct function {
  struct Useless {};
  template <class F> function(F f, typename enable_if<!is_int<F>::value, Useless>::type = Useless());
  function(int) : p(0) {}
  R (*p)();
};
template <class R> template <class F>
function<R>::function(F f, typename enable_if<!is_int<F>::value, Useless>::type) : p(f) {}

struct C { int v; C(int x) : v(x + 100) {} };
template <class T> T one(T x = 0) { return x; }
template <class T> T two(T x = T(5)) { return x; }
template <class T> struct Box {
  struct Tag { int k; Tag() : k(9) {} };
  template <class U> static int take(U u, typename Box<U>::Tag t = typename Box<U>::Tag()) { return (int)u + t.k; }
  template <class U> int mix(U u, T t = 3) { return (int)u * 10 + (int)t; }
};

int seven() { return 7; }
int main() {
  function<int> f(seven);
  function<int> g(3);
  printf("%d %d\n", f.p(), g.p == 0);
  printf("%d %d %d\n", one<int>(), one<C>().v, (int)one<double>());
  printf("%d %d\n", two<int>(), two<C>().v);
  printf("%d\n", Box<char>::take(1));
  Box<long> b;
  printf("%d %d\n", b.mix(2), b.mix(2.5, 7));
  return 0;
}
