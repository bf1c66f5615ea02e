/* The address of a thread-local variable is no link-time constant (the
   word would hold the variable's offset in the thread's block, and every
   thread would read the same wrong pointer): an initializer of static data
   that needs it is an error at the variable's line, as the reference
   compiler says, and the compilation fails.
RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t.s %s > %t.out 2>&1
RUN: FileCheck --input-file=%t.out %s
CHECK:      address-constant-errors.c(15): error: address constant cannot be written as static data
CHECK-NEXT: address-constant-errors.c(16): error: address constant cannot be written as static data
CHECK-NEXT: address-constant-errors.c(18): error: address constant cannot be written as static data
CHECK-NOT:  error
*/
__thread int t;
int plain;
int *p = &t;
struct { int a; int *q; int b; } s = {1, &t + 1, 3};
int *ok = &plain;
int *f(void) { static int *lp = &t; return lp; }
