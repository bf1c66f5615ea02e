// A conditional, comma, assignment or prefix increment that designates a
// bit-field designates the bit-field itself: a reference to non-const
// cannot bind to it, nor can its address be taken (g++ refuses each too).
// Before, the conditional, assignment and increment forms were accepted
// and stopped in the lowering with "not available yet".
// RUN: not %korvoyorcf --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not='): error'
struct S { signed a : 3; signed b : 5; signed c : 5; } s;
// CHECK: bit-field-designator-reference-errors.cpp([[@LINE+1]],25): error 436: a reference of type "int &" (not const-qualified) cannot be initialized with a value of type "signed int"
int r1(int c) { int& r = (c ? s.b : s.c); return r; }
// CHECK: bit-field-designator-reference-errors.cpp([[@LINE+1]],25): error 436:
int r2(int c) { int& r = (c, s.b); return r; }
// CHECK: bit-field-designator-reference-errors.cpp([[@LINE+1]],25): error 436:
int r3(int c) { int& r = (s.b = c); return r; }
// CHECK: bit-field-designator-reference-errors.cpp([[@LINE+1]],25): error 436:
int r4(int c) { int& r = ((c ? s.b : s.c) += 1); return r; }
// CHECK: bit-field-designator-reference-errors.cpp([[@LINE+1]],25): error 436:
int r5(int c) { int& r = ++(c ? s.b : (s.c = 1)); return r; }
// CHECK: bit-field-designator-reference-errors.cpp([[@LINE+1]],24): error 140: taking the address of a bit field is not allowed
int* p1(int c) { return &(c ? s.b : s.c); }
// CHECK: bit-field-designator-reference-errors.cpp([[@LINE+1]],24): error 140:
int* p2(int c) { return &(s.a = c); }
// A reference to const binds to a copy; an arm that is not a bit-field
// does not make the conditional one (an rvalue here).
int k1(int c) { const int& r = (c ? s.b : s.c); const int& q = ((c, s.a) = 2); return r + q; }
int k2(int c, int i) { const int& r = (c ? s.b : i); return r; }
