// A function type over a pack given as an explicit template argument in a
// template's body ("make<R(A...)>()", std::packaged_task's state) or in a
// declaration that a tentative parse reads ahead over ("R (*p)(A...)"):
// each element of the pack is one parameter. Before, a pack of two or
// more elements stopped at "expected a type specifier" (the tokens put
// back after the look-ahead had lost all elements but the first).
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: FileCheck %s < %t/ours.out
// CHECK: 1 0 2
// CHECK: 2 1 4
// CHECK: 3 2 6
// CHECK: 4 3 8
extern "C" int printf(const char*, ...);
template <class S> struct Arity;
template <class R, class... A> struct Arity<R(A...)> { static const int n = sizeof...(A); };
template <class S> int make() { return Arity<S>::n; }
int add(int a, char b, long c) { return a + b + (int)c; }
template <class R, class... A> int sum(A... a) {
  R (*p)(A...) = 0;
  R (*q)(A..., int) = 0;
  return make<R(int, A...)>() + (p == 0) + make<void(A..., short)>() * (q == 0) - 1;
}
template <class R, class... A> void show(A... a) { printf("%d %d %d\n", 1 + (int)sizeof...(A), make<R(A...)>(), sum<R, A...>(a...)); }
int main() {
  show<int>();
  show<int>(1);
  show<int>(1, 'c');
  show<long>(1, 'c', 2L);
  int (*f)(int, char, long) = add;
  return make<decltype(add)>() == 3 && f ? 0 : 1;
}
