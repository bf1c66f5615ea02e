// EXCEPTIONS
// Function templates whose bodies are function-try-blocks: in a namespace,
// qualified, and as friends defined in their class (found by argument-
// dependent lookup); the handlers catch what the body throws.
#include <stdio.h>
struct Bad { int code; };
template <class T> T checked(T v) try {
  if (v < 0) throw Bad{(int)v};
  return v * 2;
} catch (const Bad& b) {
  printf("caught %d\n", b.code);
  return 0;
} catch (...) {
  return -1;
}
namespace N {
template <class T> int size_of(T) try { return (int)sizeof(T); } catch (...) { return -1; }
template <class T> int twice(T v);
}
template <class T> int N::twice(T v) try {
  if (v > 100) throw v;
  return (int)v * 2;
} catch (T big) {
  return -(int)big;
}
struct A {
  int k;
  template <class T> friend int scaled(T v, A a) try {
    if (a.k == 0) throw a;
    return (int)v * a.k;
  } catch (A& e) {
    printf("zero scale for %d\n", (int)v);
    return e.k - 1;
  }
};
int main() {
  printf("%d %d\n", checked(4), checked(-3));
  printf("%g\n", checked(-1.5));
  printf("%d %d\n", N::size_of('c'), N::size_of(2.0));
  printf("%d %d\n", N::twice(21), N::twice(500));
  printf("%d %d\n", scaled(3, A{5}), scaled(7L, A{0}));
  return 0;
}
