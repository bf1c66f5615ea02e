/* C89 block order: a declaration after a statement of the same block is an
   error (gcc -std=c89 -pedantic-errors agrees), a declaration at the start
   of an inner block is not; a for-init declaration is not C89.
RUN: not %korvoyorcf -Xc=ansi --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not=error --implicit-check-not=warning
RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 --display_error_number --no_code_gen %s 2>&1 | count 0
*/
int f(int x)
{
  x++;
  {
    int y = x;
    x += y;
  }
  for (x = 0; x < 3; x++) ;
  return x;
}
int g(int x)
{
  x++;
  int y = x;
  return y;
}
int h(int n)
{
  for (int i = 0; i < n; i++) ;
  return n;
}
/*
CHECK: (20,2): error 269: declaration may not appear after executable statement in block
CHECK: (25,7): error 29: expected an expression
CHECK: (25,7): error 65: expected a ";"
CHECK: (25,18): error 20: identifier "i" is undefined
*/
