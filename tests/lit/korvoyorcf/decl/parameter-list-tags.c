/* The tags and enumerators of a parameter list are the body's only in a
   definition, and only for the function's own list: a prototype's stay in
   it, a parameter's own function type and the returned function type keep
   theirs, and the body's end closes them.
RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not=error
*/
int h(enum { C } x);
// CHECK: ([[@LINE+1]],{{[0-9]+}}): error 20: identifier "C" is undefined
int k = C;
void q(struct S { int x; } *p);
// CHECK: ([[@LINE+1]],{{[0-9]+}}): error 70: incomplete type is not allowed
int size = sizeof(struct S);
int f(enum { D = 1 } d) { return D + d; }
// CHECK: ([[@LINE+1]],{{[0-9]+}}): error 20: identifier "D" is undefined
int after = D;
// CHECK: ([[@LINE+1]],{{[0-9]+}}): error 20: identifier "Y" is undefined
int cb(int (*fp)(enum { Y = 9 } y)) { return Y; }
// CHECK: ([[@LINE+1]],{{[0-9]+}}): error 20: identifier "N" is undefined
int (*ret(enum { M = 2 } m))(enum { N = 4 } n) { return m == N ? 0 : 0; }
// A parameter named as an enumerator of its list is reported once.
// CHECK: ([[@LINE+1]],{{[0-9]+}}): error 102: "W" has already been declared in the current scope
int dup(enum { W } W) { return 0; }
