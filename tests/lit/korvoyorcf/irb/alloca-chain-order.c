// alloca and variable-length arrays move the back chain to the new stack
// top. The chain is written only once the stack pointer has moved: written
// first, it sat below the stack pointer, where a signal handler's frame may
// land (only 288 bytes there are kept, and a block is often larger). In each
// routine the chain loaded from 0(sp) is not stored before sp is written,
// and is stored at 0(sp) after; at -O0, -O2 and -O3, variable and constant
// sizes, a decrement too large for an immediate, a block made in a loop.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t.o0.s %s
// RUN: FileCheck %s < %t.o0.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -s %t.o2.s %s
// RUN: FileCheck %s < %t.o2.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O3 -s %t.o3.s %s
// RUN: FileCheck %s < %t.o3.s

extern void use(char *, int);

void var_size(int n) { use(__builtin_alloca(n), n); }
// CHECK-LABEL: .var_size:
// CHECK: ld [[C:%r[0-9]+]],0(%sp)
// CHECK-NOT: std [[C]],
// CHECK: {{^[[:space:]]*(or|add|addi|addis)[[:space:]]+%sp,}}
// CHECK-NOT: std [[C]],
// CHECK: std [[C]],0(%sp)
// CHECK: bl .use

void const_size(void) { use(__builtin_alloca(4000), 4000); }
// CHECK-LABEL: .const_size:
// CHECK: ld [[C:%r[0-9]+]],0(%sp)
// CHECK-NOT: std [[C]],
// CHECK: {{^[[:space:]]*(or|add|addi|addis)[[:space:]]+%sp,}}
// CHECK-NOT: std [[C]],
// CHECK: std [[C]],0(%sp)
// CHECK: bl .use

void huge_size(void) { use(__builtin_alloca(100000), 1); }
// CHECK-LABEL: .huge_size:
// CHECK: ld [[C:%r[0-9]+]],0(%sp)
// CHECK-NOT: std [[C]],
// CHECK: {{^[[:space:]]*(or|add|addi|addis)[[:space:]]+%sp,}}
// CHECK-NOT: std [[C]],
// CHECK: std [[C]],0(%sp)
// CHECK: bl .use

void vla(int n) {
  char v[n];
  use(v, n);
}
// CHECK-LABEL: .vla:
// CHECK: ld [[C:%r[0-9]+]],0(%sp)
// CHECK-NOT: std [[C]],
// CHECK: {{^[[:space:]]*(or|add|addi|addis)[[:space:]]+%sp,}}
// CHECK-NOT: std [[C]],
// CHECK: std [[C]],0(%sp)
// CHECK: bl .use

void in_loop(int n) {
  for (int i = 1; i < n; i++) use(__builtin_alloca(i * 100), i);
}
// CHECK-LABEL: .in_loop:
// CHECK: ld [[C:%r[0-9]+]],0(%sp)
// CHECK-NOT: std [[C]],
// CHECK: {{^[[:space:]]*(or|add|addi|addis)[[:space:]]+%sp,}}
// CHECK-NOT: std [[C]],
// CHECK: std [[C]],0(%sp)
// CHECK: bl .use

// The block's address is computed from the new sp's value, not read from
// sp: only the scheduler's rule for writes of sp keeps the block's stores
// and loads below the move.
int touch(int n) {
  char *p = __builtin_alloca(n);
  p[0] = 1;
  p[n - 1] = 2;
  use(p, n);
  return p[0] + p[n - 1];
}
// CHECK-LABEL: .touch:
// CHECK: ld [[C:%r[0-9]+]],0(%sp)
// CHECK-NOT: {{stb|lbz}}
// CHECK: {{^[[:space:]]*(or|add|addi|addis)[[:space:]]+%sp,}}
// CHECK-NOT: std [[C]],
// CHECK: std [[C]],0(%sp)
// CHECK: bl .use
