// Routines with the ifunc attribute in C++: the resolver runs at the first
// call (there is no loader support), its answer serves the later calls
// and the routine's address.
#include <stdio.h>
typedef int (*int_routine)(int);
typedef void (*void_routine)();
static int resolved;
static int fast(int x) { return x * 2; }
static void hello_impl() { printf("hello\n"); }
extern "C" {
static int_routine pick(void) {
  ++resolved;
  printf("resolve\n");
  return fast;
}
static void_routine pick_hello(void) { return hello_impl; }
}
int twice(int x) __attribute__((ifunc("pick")));
void hello() __attribute__((ifunc("pick_hello")));
int main() {
  printf("%d %d\n", twice(3), twice(4));
  int (*p)(int) = &twice;
  printf("%d %d\n", p(5), resolved);
  hello();
  hello();
  return 0;
}
