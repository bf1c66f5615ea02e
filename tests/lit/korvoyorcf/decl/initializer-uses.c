// Names used in the initializers of local declarations count as referenced:
// no false "declared but never referenced" for k, whichever way one
// initializer uses it; a variable nothing uses is still reported. (gcc
// -Wunused-variable agrees.)
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not=warning --implicit-check-not=error
int plain(void) { int k = 1; int m = k; return m; }
int parenthesized(void) { int k = 1; long m = (k); return (int)m; }
int address(void) { int k = 1; int *p = &k; return *p; }
int braced(void) { int k = 1; int a[1] = {k}; return a[0]; }
int unused(void) {
  int n = 3;
  // CHECK: ([[@LINE-1]],6): warning 178: variable "n" was declared but never referenced
  return 0;
}
