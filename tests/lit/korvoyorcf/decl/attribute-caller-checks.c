// Calls of routines whose attributes ask something of the caller, as the
// GNU C compiler warns of them: the result of a warn_unused_result routine
// discarded (an expression statement, either operand of a comma, a cast to
// void, a parenthesized call; a call through a pointer whose type carries
// it) gives 1749; a null pointer passed for a parameter marked nonnull
// (0, 0L, a null pointer macro, a cast of 0 to a pointer) gives 1721. A
// used result, a variable holding null and an unmarked parameter are quiet.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not=warning
#define NULL ((void *)0)
__attribute__((warn_unused_result)) int f(void);
int g(void);
typedef int (*fp)(void) __attribute__((warn_unused_result));
__attribute__((nonnull)) void take(char *p, int n);
__attribute__((nonnull(2))) void second(int n, char *p, char *q);

int t(int c, fp q) {
  // CHECK: attribute-caller-checks.c([[@LINE+1]],{{[0-9]+}}): warning 1749: result of call is not used
  f();
  // CHECK: attribute-caller-checks.c([[@LINE+1]],{{[0-9]+}}): warning 1749: result of call is not used
  (void)f();
  // CHECK: attribute-caller-checks.c([[@LINE+1]],{{[0-9]+}}): warning 1749: result of call is not used
  f(), g();
  // CHECK: attribute-caller-checks.c([[@LINE+1]],{{[0-9]+}}): warning 1749: result of call is not used
  g(), f();
  // CHECK: attribute-caller-checks.c([[@LINE+1]],{{[0-9]+}}): warning 1749: result of call is not used
  (f());
  // CHECK: attribute-caller-checks.c([[@LINE+1]],{{[0-9]+}}): warning 1749: result of call is not used
  q();
  int used = f() + q();
  if (f()) ++used;
  // CHECK: attribute-caller-checks.c([[@LINE+1]],{{[0-9]+}}): warning 1721: null argument provided for parameter marked with attribute "nonnull"
  take(0, 1);
  // CHECK: attribute-caller-checks.c([[@LINE+1]],{{[0-9]+}}): warning 1721: null argument
  take(NULL, 1);
  // CHECK: attribute-caller-checks.c([[@LINE+1]],{{[0-9]+}}): warning 1721: null argument
  take((char *)0, 1);
  // CHECK: attribute-caller-checks.c([[@LINE+1]],{{[0-9]+}}): warning 1721: null argument
  take(0L, 1);
  // CHECK: attribute-caller-checks.c([[@LINE+1]],{{[0-9]+}}): warning 1721: null argument
  second(1, 0, 0);
  char *z = 0;
  take(z, c);
  second(1, z, 0);
  return used;
}
