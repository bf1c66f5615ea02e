/* Pointers to routines initialized from routines: declared ones, built-in
   ones and ones taken through typedefs all have the same type as the
   pointer's target, so no message. A pointer to a routine of another type
   is reported.
RUN: %korvoyorcf -Xc=mixed+gnu_ext --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not=warning --implicit-check-not=error
CHECK: function-pointers.c(18,{{[0-9]+}}): warning 145: a value of type "int (*)(int)" cannot be used to initialize an entity of type "long (*)(int)"
*/
int f(int);
int (*p)(int) = f;
int (*q)(int) = &f;
typedef int fn(int);
fn *r = f;
fn g;
int (*s)(int) = g;
int (*t)(int) = __builtin_abs;
void (*u)(void *, int) = 0;
int (*pp[2])(int) = { f, g };
long (*wrong)(int) = f;
