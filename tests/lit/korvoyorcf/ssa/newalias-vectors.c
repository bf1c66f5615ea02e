// -Xnewalias: after its rounds the SSA optimiser rebuilds the alias
// vectors of the memory TNs from its access records. The accesses fall
// into classes (one place: the same address nodes, offset and size; each
// call its own); -tt33,0x20 prints the matrix of the classes that may
// alias ("x " both ways, blank when they are apart) with each class's
// first node, -Xprogress=utime the cycles the pairwise test took, and
// each vector set counts as transformation 382 ("set_alias_vector").
// The alias analysis before the optimiser then takes processing order 0.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xnewalias=1 -Xprogress=utime -tt33,0x4021 -tr8 -c %s -s %t.o > %t.out 2>&1
// RUN: FileCheck %s < %t.out
// Refused by the gate, every vector is the conservative one (no count).
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xnewalias=1 -Xopt_disable=382 -tt33,0x4000 -c %s -s %t2.o | FileCheck --check-prefix=OFF %s
// Without -Xnewalias (or with 0) nothing is rebuilt.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xnewalias=0 -tt33,0x1 -c %s -s %t3.o | FileCheck --check-prefix=NONE %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -tt33,0x1 -c %s -s %t4.o | FileCheck --check-prefix=NONE %s
// RUN: cmp %t3.o %t4.o

int g1, g2;
volatile int vg;
void h(void);

int f(int *p) {
  g1 = 1;
  g2 = 2;
  *p = 3;
  h();
  return g1 + g2 + vg;
}

// CHECK: alias_processing_order= 0
// CHECK: rebuild_ostrel_alias_vectors
// CHECK-NEXT: alias analysys: {{[0-9]+}} clocks
// CHECK-NEXT: {{^}}@     x x x OP_LOAD(TN{{[0-9]+}},"vg") =TN{{[0-9]+}} 4{{$}}
// CHECK-NEXT: {{^}}  @   x x x OP_LOAD(TN{{[0-9]+}},"g2") =TN{{[0-9]+}} 4{{$}}
// CHECK-NEXT: {{^}}    @ x x x OP_LOAD(TN{{[0-9]+}},"g1") =TN{{[0-9]+}} 4{{$}}
// CHECK-NEXT: {{^}}x x x @ x x OP_VCALL(".h") =TN{{[0-9]+}} 4{{$}}
// CHECK-NEXT: {{^}}x x x x @ x OP_INITCALL() =TN{{[0-9]+}} 4{{$}}
// CHECK-NEXT: {{^}}x x x x x @ OP_STORE(TN{{[0-9]+}},TN{{[0-9]+}}) =TN{{[0-9]+}} 4{{$}}
// CHECK-NEXT: divisor_magic_before_loops
// CHECK: OPT 382 8 # "set_alias_vector"

// OFF: FUNCTION f
// OFF-NOT: "set_alias_vector"
// NONE-NOT: rebuild_ostrel_alias_vectors
