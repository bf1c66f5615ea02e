/* Routines with the constructor and destructor attributes run before main
   and at exit: in the order of their priorities, those without one in the
   order defined (destructors in the opposite order), a static one as well
   as an external one; exit() called by the program runs them too. */
#include <stdio.h>
#include <stdlib.h>

static int order;

__attribute__((constructor)) static void first(void) { printf("first %d\n", order++); }
__attribute__((constructor)) void second(void) { printf("second %d\n", order++); }
__attribute__((constructor(200))) void at200(void) { printf("at200 %d\n", order++); }
__attribute__((constructor(101))) void at101(void) { printf("at101 %d\n", order++); }
__attribute__((destructor)) static void last(void) { printf("last %d\n", order++); }
__attribute__((destructor)) void before_last(void) { printf("before_last %d\n", order++); }
__attribute__((destructor(150))) void at150(void) { printf("at150 %d\n", order++); }
__attribute__((destructor(300))) void at300(void) { printf("at300 %d\n", order++); }
__attribute__((constructor, destructor)) void both(void) { printf("both %d\n", order++); }

int main(int argc, char **argv) {
  (void)argv;
  printf("main %d\n", order++);
  if (argc > 1) exit(3);
  return 0;
}
