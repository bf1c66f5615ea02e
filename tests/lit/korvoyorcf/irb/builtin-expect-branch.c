// A condition under __builtin_expect is branched on directly: the
// comparison (or each leg of && / ||) sets the condition register once and
// is not first turned into a 0/1 value that a second block tests again.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t.O0.s %s
// RUN: FileCheck %s < %t.O0.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -s %t.O1.s %s
// RUN: FileCheck %s < %t.O1.s

int g(int);

int rare(int x) { if (__builtin_expect(x > 3, 0)) return g(x); return 7; }
// CHECK-LABEL: .rare:
// CHECK:       cmpwi 0,%r{{[0-9]+}},3
// CHECK-NEXT:  ble 0,
// CHECK-NOT:   cmp
// CHECK:       bl .g

int both(int x, int y) { if (__builtin_expect(x > 3 && y < 2, 1)) return g(x); return 7; }
// CHECK-LABEL: .both:
// CHECK:       cmpwi 0,%r{{[0-9]+}},3
// CHECK-NEXT:  ble 0, [[OUT:..L.[0-9]+]]
// CHECK-NOT:   cmp
// CHECK:       cmpwi 0,%r{{[0-9]+}},2
// CHECK-NEXT:  bge 0, [[OUT]]
// CHECK-NOT:   cmp
// CHECK:       bl .g

int either(int x, int y) { if (!__builtin_expect(x < 0 || y == 5, 0)) return g(y); return 7; }
// CHECK-LABEL: .either:
// CHECK:       cmpwi 0,%r{{[0-9]+}},0
// CHECK-NEXT:  blt 0,
// CHECK-NOT:   cmp
// CHECK:       cmpwi 0,%r{{[0-9]+}},5
// CHECK-NEXT:  beq 0,
// CHECK-NOT:   cmp
// CHECK:       bl .g

// A plain value is still tested against zero once.
int value(int x) { if (__builtin_expect(x, 0)) return g(x); return 7; }
// CHECK-LABEL: .value:
// CHECK:       cmpwi 0,%r{{[0-9]+}},0
// CHECK-NEXT:  beq 0,
// CHECK-NOT:   cmp
// CHECK:       bl .g
