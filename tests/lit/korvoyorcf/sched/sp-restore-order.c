// Giving back a variable-length array (or moving the stack pointer for
// alloca) keeps every earlier memory access before it: the scheduler used
// to lift the restore of the stack pointer above the last loads from the
// array, so they read memory below the stack pointer, beyond the 288
// bytes a signal handler leaves alone. In each block below no write of sp
// precedes the loads, and after the last restore (not the epilogue's from
// r11) no load follows. The same at -O2 and -O3; -Xsched=0 keeps the
// order the code generator made.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -s %t.o2.s %s
// RUN: FileCheck %s < %t.o2.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O3 -s %t.o3.s %s
// RUN: FileCheck %s < %t.o3.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xsched=0 -s %t.s0.s %s
// RUN: FileCheck %s < %t.s0.s

int vla_last(int n, int k) {
  int a[n];
  for (int i = 0; i < n; i++) a[i] = i * k;
  int s = 0;
  for (int i = 0; i < n; i++) s += a[i];
  return s + a[n - 1];
}
// CHECK-LABEL: .vla_last:
// CHECK: lwaux
// CHECK: bdnz
// CHECK-NOT: or %sp,
// CHECK: lwa {{%r[0-9]+}},0(%r{{[0-9]+}})
// CHECK: {{or %sp,%r([02-9]|1[02-9]|2[0-9]|30),}}
// CHECK-NOT: lwa
// CHECK: bclr

// alloca's block lives to the return: the loads stay above the epilogue.
int alloca_last(int n, int k) {
  int *a = __builtin_alloca(n * sizeof(int));
  for (int i = 0; i < n; i++) a[i] = i + k;
  return a[0] + a[n - 1];
}
// CHECK-LABEL: .alloca_last:
// CHECK: bdnz
// CHECK-NOT: or %sp,
// CHECK: lwa
// CHECK: lwa
// CHECK-NOT: or %sp,
// CHECK: or %sp,%r11,%r11
// CHECK-NEXT: bclr

// One array's scope closes, then another is made and read in a loop.
long long vla_scopes(int n, int k) {
  long long t = 0;
  {
    int b[n];
    for (int i = 0; i < n; i++) b[i] = i ^ k;
    for (int i = 0; i < n; i++) t += b[i];
    t += b[n / 2];
  }
  int c[n + 1];
  for (int i = 0; i <= n; i++) c[i] = (int)t + i;
  for (int i = 0; i <= n; i++) t += c[i] * 3;
  return t + c[n];
}
// CHECK-LABEL: .vla_scopes:
// CHECK: bdnz
// CHECK: bdnz
// CHECK-NOT: or %sp,
// CHECK: lwa {{%r[0-9]+}},0(%r{{[0-9]+}})
// CHECK: {{or %sp,%r([02-9]|1[02-9]|2[0-9]|30),}}
// CHECK: {{or %sp,%r([02-9]|1[02-9]|2[0-9]|30),}}
// CHECK: lwa
// CHECK: lwa
// CHECK: {{or %sp,%r([02-9]|1[02-9]|2[0-9]|30),}}
// CHECK-NOT: lwa
// CHECK: bclr

// alloca inside an array's scope is given back with it.
int alloca_in_scope(int n, int k) {
  int r;
  {
    int v[n];
    int *a = __builtin_alloca((n + 2) * sizeof(int));
    for (int i = 0; i < n; i++) { v[i] = i; a[i] = i * k; }
    r = a[n - 1] + v[n - 1];
  }
  return r;
}
// CHECK-LABEL: .alloca_in_scope:
// CHECK: bdnz
// CHECK-NOT: or %sp,
// CHECK: lwa
// CHECK: lwa
// CHECK: {{or %sp,%r([02-9]|1[02-9]|2[0-9]|30),}}
// CHECK-NOT: lwa
// CHECK: bclr
