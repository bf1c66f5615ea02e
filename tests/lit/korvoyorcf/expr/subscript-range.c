// A constant subscript beyond the end of a known array in an address
// constant warns (176), as pointer arithmetic past it does (171); the
// address one past the end is fine.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s < %t --implicit-check-not=warning --implicit-check-not=error
int a[10];
int *p = &a[11];
// CHECK: ([[@LINE-1]],11): warning 176: subscript out of range
int *q = a + 11;
// CHECK: ([[@LINE-1]],11): warning 171: pointer points outside of underlying object
int *r = &a[10];
int *s = &a[9];
