// Routines with the ifunc attribute in C: the resolver runs at the first
// call (there is no loader support), its answer serves the later calls
// and the routine's address (taken before or after the first call); a
// static routine, one returning void, one taking a structure. (The GNU
// loader runs the resolvers before main: only what both ways agree on is
// printed.)
// NO-LIBRARY-CHECK: the test library's start runs no ifunc resolvers (a static GNU link needs them run before main)
#include <stdio.h>

struct pair {
  int a, b;
};

static int resolved;
static int tripled(int x) { return x * 3; }
static void hello_impl(const char* who) { printf("hello %s\n", who); }
static long sum_impl(struct pair p, long k) { return p.a + p.b + k; }

static int (*pick(void))(int) {
  ++resolved;
  return tripled;
}
static void (*pick_hello(void))(const char*) { return hello_impl; }
static long (*pick_sum(void))(struct pair, long) { return sum_impl; }

int scaled(int x) __attribute__((ifunc("pick")));
static void hello(const char* who) __attribute__((ifunc("pick_hello")));
long sum(struct pair, long) __attribute__((ifunc("pick_sum")));

static int apply(int (*f)(int), int v) { return f(v); }

int main(void) {
  int (*early)(int) = scaled;
  printf("%d %d\n", scaled(3), scaled(4));
  int (*late)(int) = &scaled;
  printf("%d %d\n", early(5), late(5));
  printf("%d %d\n", apply(scaled, 6), resolved);
  hello("world");
  hello("again");
  struct pair p = {10, 20};
  printf("%ld\n", sum(p, 5));
  return 0;
}
