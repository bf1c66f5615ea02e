/* Transparent-union parameters taking each member type. */
#include <stdio.h>
struct sa { int fam; char data[6]; };
struct sb { int fam; int port; };
/* The attribute lets a caller pass any member's type directly, without building the union. */
typedef union { struct sa *a; struct sb *b; const void *v; } __attribute__((transparent_union)) addr_arg;
/* Reading fam through a also works for a struct sb because both structures begin with that int;
   takes(2, &b) gives 2 + 9 = 11. */
static int takes(int n, addr_arg u) { return n + u.a->fam; }
typedef union { int i; unsigned u; long l; } __attribute__((transparent_union)) num_arg;
static long num(num_arg x) { return x.l * 2; }
int main(void) {
  struct sa a = {7, "abc"}; struct sb b = {9, 80};
  printf("%d %d %d\n", takes(1, &a), takes(2, &b), takes(3, (void *)&a));
  int i = -4; unsigned u = 5u;
  printf("%ld %ld\n", num(i), num(u));
  addr_arg direct; direct.b = &b; printf("%d\n", takes(0, direct));
  return 0;
}
