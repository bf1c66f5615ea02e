// The count of a function template's own parameter pack as a template
// argument of its signature ("-> I<sizeof...(t)>", "I<sizeof...(t) + 1>"):
// it stopped with "sizeof... in the declaration of a template is not
// available yet". It is read for each instance, as an array bound over the
// function's parameters is; the instances are named as g++ names them
// (sZfp_) and their values are g++'s.
// REQUIRES: qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 -c %s -s %t/names.o
// RUN: powerpc64-linux-gnu-nm %t/names.o | FileCheck --check-prefix=NAMES %s
// NAMES-DAG: W _Z1hIJEE1IIXsZfp_EEDpT_
// NAMES-DAG: W _Z1hIJcdEE1IIXsZfp_EEDpT_
// NAMES-DAG: W _Z1hIJiiiEE1IIXsZfp_EEDpT_
// NAMES-DAG: W _Z1kIJiiEE1IIXplsZfp0_Li1EEEiDpT_
extern "C" int printf(const char*, ...);
template <int N> struct I { int get() const { return N; } };
template <class... T> auto h(T... t) -> I<sizeof...(t)> { return I<sizeof...(t)>(); }
template <class... T> auto k(int a, T... t) -> I<sizeof...(t) + 1> { return I<sizeof...(t) + 1>(); }
int main() {
  printf("%d %d %d %d\n", h(1, 2, 3).get(), h().get(), h('a', 2.0).get(), k(1, 2, 3).get());
  return 0;
}
