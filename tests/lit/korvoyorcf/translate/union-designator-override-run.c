// A union's braced initializer that names members more than once holds the
// last member named, as a later designator overrides an earlier one for any
// subobject; the parts of one member named twice are joined. Static images
// and automatic objects, against the reference compiler.
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s > %t/o0
// RUN: diff %t/ref %t/o0
// RUN: KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s > %t/o2
// RUN: diff %t/ref %t/o2
#include <stdio.h>
#include <string.h>

struct P { int x, y; };
union V { struct P p; long long l; char c; };
struct W { long long k; union V v; long long z; };

static union V s_other = {.c = 'a', .p = {3, 4}};
static union V s_chain = {.p.x = 1, .l = 2};
static union V s_back = {.l = -1, .c = 'b', .p.y = 5};
static union V s_parts = {.p.x = 6, .p.y = 7};
static struct W s_nested = {1, {.c = 'c', .l = 0x0102030405060708LL}, 9};
static struct W s_inner = {.v.p.x = 1, .v.l = 3, .z = 4};

static void dump(const char *name, const void *p, size_t n) {
  const unsigned char *b = p;
  printf("%s:", name);
  for (size_t i = 0; i < n; ++i) printf(" %02x", b[i]);
  printf("\n");
}

int main(void) {
  volatile int k = 2;
  union V a_other, a_chain, a_back, a_parts;
  struct W a_nested, a_inner;
  /* Clear first: the bytes an initializer leaves out are not printed alike. */
  memset(&a_other, 0, sizeof a_other);
  a_other = (union V){.c = 'a', .p = {3, k}};
  memset(&a_chain, 0, sizeof a_chain);
  a_chain = (union V){.p.x = k, .l = 2};
  memset(&a_back, 0, sizeof a_back);
  a_back = (union V){.l = -1, .c = 'b', .p.y = k};
  memset(&a_parts, 0, sizeof a_parts);
  a_parts = (union V){.p.x = k, .p.y = 7};
  a_nested = (struct W){1, {.c = 'c', .l = 0x0102030405060708LL + k}, 9};
  a_inner = (struct W){.v.p.x = k, .v.l = 3, .z = 4};
  dump("s_other", &s_other, sizeof s_other);
  dump("s_chain", &s_chain, sizeof s_chain);
  dump("s_back", &s_back, sizeof s_back);
  dump("s_parts", &s_parts, sizeof s_parts);
  dump("s_nested", &s_nested, sizeof s_nested);
  dump("s_inner", &s_inner, sizeof s_inner);
  dump("a_other", &a_other, sizeof a_other);
  dump("a_chain", &a_chain, sizeof a_chain);
  dump("a_back", &a_back, sizeof a_back);
  dump("a_parts", &a_parts, sizeof a_parts);
  dump("a_nested", &a_nested, sizeof a_nested);
  dump("a_inner", &a_inner, sizeof a_inner);
  return 0;
}
