// EXCEPTIONS
// Pack expansions in throw() lists ("throw(T...)", "throw(const T&...,
// long)"), of function templates and of members of class templates (also
// defined outside the class): each instance lists the pack's types, and an
// exception the list does not allow goes to the unexpected handler. A list
// whose packs are all empty allows anything, as g++ takes it. A plain
// "throw(T)" of a function template was not substituted (its instance's
// list kept T, and the unit stopped: "the lowering of type information of
// this type is not available yet"); a pack expansion stopped with "pack
// expansions in throw() lists is not available yet".
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours
// RUN: diff %t/ref %t/ours
#include <stdio.h>
#include <stdlib.h>

namespace std {
typedef void (*unexpected_handler)();
unexpected_handler set_unexpected(unexpected_handler) throw();
}

struct E1 {};
struct E2 {};
struct E3 {};

template <class... T> void f(int k) throw(T...) {
  if (k == 1) throw E1();
  if (k == 2) throw E2();
  if (k == 3) throw E3();
}
template <class T> void one(int k) throw(T) {
  if (k) throw T();
}
template <class... T> void refs(int k) throw(const T&..., long) {
  if (k == 1) throw E2();
  if (k == 2) throw 7L;
}
template <class... T> struct S {
  void g(int k) throw(T..., long);
  void h(int k) throw(T*...) {
    static E1 e;
    if (k) throw &e;
  }
};
template <class... T> void S<T...>::g(int k) throw(T..., long) {
  if (k == 1) throw 5L;
  if (k == 2) throw E1();
}

void on_unexpected() {
  printf("unexpected\n");
  exit(0);
}

int main() {
  std::set_unexpected(on_unexpected);
  try { f<E1, E2>(1); } catch (E1) { printf("E1\n"); }
  try { f<E1, E2>(2); } catch (E2) { printf("E2\n"); }
  try { f<>(3); } catch (E3) { printf("E3 through an empty list\n"); }
  try { one<E3>(1); } catch (E3) { printf("one E3\n"); }
  try { refs<E1, E2>(1); } catch (const E2&) { printf("refs E2\n"); }
  try { refs<>(2); } catch (long v) { printf("refs long %ld\n", v); }
  try { S<int>().g(1); } catch (long v) { printf("g long %ld\n", v); }
  try { S<E1, E2>().g(2); } catch (E1) { printf("g E1\n"); }
  try { S<E1>().h(1); } catch (E1*) { printf("h E1*\n"); }
  printf("%d %d %d\n", (int)noexcept(f<E1>(0)), (int)noexcept(f<>(0)), (int)noexcept(one<E1>(0)));
  fflush(stdout);
  f<E1, E2>(3);  // E3 is not in the list
  return 0;
}
