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

// In a chain of subscripts each level outside an index out of range warns
// again, at its own subscript; indexes one past the end (m[2][0][0],
// m[1][2][4]) do not warn.
int m[2][3][4];
int chained(void) {
  return m[5][1][0] + m[1][7][2] + m[2][0][0] + m[1][2][4] + m[0][0][3];
}
// CHECK: ([[@LINE-2]],10): warning 176: subscript out of range
// CHECK: ([[@LINE-3]],13): warning 176: subscript out of range
// CHECK: ([[@LINE-4]],16): warning 176: subscript out of range
// CHECK: ([[@LINE-5]],26): warning 176: subscript out of range
// CHECK: ([[@LINE-6]],29): warning 176: subscript out of range
// CHECK: ([[@LINE-7]],9): warning 176: subscript out of range
// CHECK: ([[@LINE-8]],22): warning 176: subscript out of range
int *ends(void) { return &m[1][2][4]; }
