// After the full allocators, a routine whose code addresses nothing in its
// frame (every value lives in registers) gives its locals no frame space:
// a leaf gets no frame at all, a caller only its linkage and outgoing
// argument areas. A routine with a local in memory keeps its frame, and
// -O0 (the simple allocator) always has one. The locals' offsets count
// from the frame's bottom, linkage and argument areas included, so the
// frame is as big as the last local's end (with the saves above it), not
// that plus the areas again.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xreg=1 -Xmopt=1 -s %t1.s %s
// RUN: FileCheck %s < %t1.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xreg=2 -Xmopt=1 -s %t2.s %s
// RUN: FileCheck %s < %t2.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xreg=3 -Xmopt=2 -s %t3.s %s
// RUN: FileCheck %s < %t3.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t0.s %s
// RUN: FileCheck --check-prefix=O0 %s < %t0.s

int add(int a, int b) { return a + b; }
// CHECK-LABEL: .add:
// CHECK-NOT:   %sp
// CHECK:       bclr
// O0-LABEL:    .add:
// O0:          stdu %sp,

int addressed(int a) {
  int x[4] = {a, a + 1, a + 2, a + 3};
  volatile int i = 2;
  return x[i];
}
// CHECK-LABEL: .addressed:
// CHECK:       stdu %sp,-{{[0-9]+}}(%sp)
// CHECK:       stw {{%r[0-9]+}},{{[0-9]+}}(%sp)
// CHECK:       addi %sp,%sp,

int h(int);
int call(int a) { return h(a) + 1; }
// CHECK-LABEL: .call:
// CHECK:       stdu %sp,-112(%sp)
// CHECK:       addi %sp,%sp,112
// At -O0: linkage 48 and arguments 64, `a` at 112..116, rounded to 128,
// then the save of r31: 144.
// O0-LABEL:    .call:
// O0:          stdu %sp,-144(%sp)
// O0:          std %r31,136(%sp)
// O0:          stw %r3,112(%sp)
// O0:          addi %sp,%sp,144
