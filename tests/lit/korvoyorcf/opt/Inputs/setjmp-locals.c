/* After longjmp, locals changed since setjmp and not volatile have
   indeterminate values: in memory (-O0) they keep the new ones, in
   registers the ones setjmp saw.  The bisection test uses it as a program
   that one step (colouring the locals into registers) changes. */
#include <stdio.h>
#include <setjmp.h>
static jmp_buf jb;
static void __attribute__((noinline)) jump(int v) { longjmp(jb, v); }
int main(void) {
  int i = 1, s = 0;
  if (setjmp(jb) == 0) {
    for (; i < 5; i++) s += i;   /* i and s change after setjmp: not volatile */
    jump(1);
  }
  printf("%d %d\n", i, s);
  return 0;
}
