// The external names of closure members: the closure's "Ul" <parameter
// types> "E" [<number>] "_" numbered among the lambdas of its function (or
// of the enclosing lambda's call operator), "K" for a const call
// operator, the conversion to a function pointer and its static invoker
// "_FUN", closures as template arguments, and lambdas of main (named after
// main's bare name) and of inline member functions, and closures whose
// parameter types are classes (substitutions shared with the closure's
// name). Our object's symbols
// must be the reference compiler's.
// REQUIRES: powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\([_A-Za-z].*\)$/\1/p' | grep -E '^(_Z|[a-z])' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \([_A-Za-z].*\)$/\1/p' | grep -E '^(_Z|[a-z])' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt
template <class F> int apply(F f, int v) { return f(v); }
struct K {
  int base;
  int run(int n) {
    auto g = [this](int x) { return x + base; };
    auto h = [=](int x) { return x * n + base; };
    return g(n) + h(2);
  }
};
int local(int k) {
  auto a = [k](double d, char c) { return k + (int)d + c; };
  int (*p)(int) = [](int x) { return x; };
  return a(1.0, 'x') + p(2);
}
struct P { int v; };
template <class F> int pass(F f) { P p = {2}; return f(p, p).v; }
int with_classes() {
  P (*fp)(P) = [](P p) -> P { return p; };
  P one = {1};
  return fp(one).v + pass([](P a, const P& b) { P r = {a.v + b.v}; return r; });
}
int main() {
  int k = 3;
  auto f = [](int x) { return x + 1; };
  auto g = [k]() mutable { return ++k; };
  auto h = [&] { return k; };
  void (*v)() = [] {};
  v();
  auto nest = [=](int a) { return [=](int b) { return a + b + k; }(a); };
  K kk = {1};
  return f(1) + g() + h() + apply([&](int x) { return x * k; }, 2) + nest(1) + kk.run(2) + local(1) + with_classes();
}
