// Values live across rare calls only (calls of routines marked cold, or
// entered in under 3 % of the profile's counted entries) keep registers
// the calls destroy: the routine saves no preserved register for them, and
// the block of the rare call stores them before it and loads them after.
// A block with an ordinary call as well still keeps its values in
// preserved registers.  Each case that goes wrong gives its own exit
// status; 42 means all agreed.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -s %t/prog.s %s
// RUN: FileCheck %s < %t/prog.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../e2e/crt0.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -s %t/prog.o %s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O3 -s %t/prog3.o %s
// RUN: %fixrelocs %t/prog3.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog3 %t/crt0.o %t/prog3.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog3; test $? -eq 42'
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xreg=2 -Xmopt=1 -s %t/progr.o %s
// RUN: %fixrelocs %t/progr.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/progr %t/crt0.o %t/progr.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/progr; test $? -eq 42'

#pragma pgo "often"; 1000
#pragma pgo "seldom"; 10

volatile int sink;
int log_count;

// Destroys the call-clobbered registers of both files.
__attribute__((noinline)) int churn(int a, int b) {
  int v[12];
  double d = a;
  for (int i = 0; i < 12; ++i) v[i] = a * i + b;
  for (int i = 0; i < 12; ++i) d = d * 0.5 + v[i];
  sink = (int)d;
  return v[3] ^ v[11];
}

__attribute__((cold, noinline)) void report(int s, int i) {
  ++log_count;
  sink = churn(s ^ i, i);
}
__attribute__((noinline)) int seldom(int x) { return churn(x, x + 1) & 1; }
__attribute__((noinline)) int often(int x) { return churn(x, 3) & 1; }

// Values enter, cross the rare call and leave: the loop's values stay in
// volatile registers and no preserved register is saved.
// CHECK-LABEL: {{^}}.sum_report:
// CHECK-NOT: std %r{{(1[4-9]|2[0-9]|3[01])}},
// CHECK: bge
// CHECK: st{{[wd]}} %r{{[0-9]+}},{{[0-9]+}}(%sp)
// CHECK: bl .report
// CHECK-NEXT: nop
// CHECK-NEXT: l{{wa|wz|d}} %r{{[0-9]+}},{{[0-9]+}}(%sp)
// CHECK-NOT: std %r{{(1[4-9]|2[0-9]|3[01])}},
// CHECK: .size .sum_report
int sum_report(const int *a, int n, int k) {
  int s = 0;
  for (int i = 0; i < n; i++) {
    s += a[i] * k;
    if (a[i] < 0) report(s, i);
  }
  return s;
}

// Defined in the block of the rare calls, before them, and read after
// them; two rare calls in a row (the value made between them is the local
// allocator's); a float value stored once and loaded after both calls.
// CHECK-LABEL: {{^}}.mixed_values:
// CHECK-NOT: stfd %f{{(1[4-9]|2[0-9]|3[01])}},
// CHECK: stfd %f1,{{[0-9]+}}(%sp)
// CHECK-NEXT: bl .report
// CHECK: bl .report
// CHECK: lfd %f1,{{[0-9]+}}(%sp)
// CHECK-NOT: stfd %f{{(1[4-9]|2[0-9]|3[01])}},
// CHECK: .size .mixed_values
double mixed_values(const int *a, int n) {
  double f = 0.25;
  int t = 0;
  for (int i = 0; i < n; i++) {
    int u = a[i] + 0x12345;
    if (a[i] == 7) {
      int w = u * 3;
      report(w, i);
      report(i, w);
      t += w;
    }
    f += u;
    t += u;
  }
  return f + t;
}

// A callee entered in under 3 % of the profile's entries is rare; one
// entered often is not, and a block holding it keeps its values in
// preserved registers.
// CHECK-LABEL: {{^}}.by_profile:
// CHECK-NOT: std %r{{(1[4-9]|2[0-9]|3[01])}},
// CHECK: bl .seldom
// CHECK: .size .by_profile
int by_profile(const int *a, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) {
    s += a[i];
    if (a[i] > 100) s += seldom(s);
  }
  return s;
}
// CHECK-LABEL: {{^}}.by_profile_often:
// CHECK: std %r{{(1[4-9]|2[0-9]|3[01])}},
// CHECK: .size .by_profile_often
int by_profile_often(const int *a, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) {
    s += a[i];
    if (a[i] > 100) s += often(s) + seldom(i);
  }
  return s;
}

int main(void) {
  int a[40];
  for (int i = 0; i < 40; ++i) a[i] = (i % 9 == 4) ? -i : i * 3 - 7;
  int s = 0, negative = 0;
  for (int i = 0; i < 40; ++i) {
    s += a[i] * 5;
    negative += a[i] < 0;
  }
  if (sum_report(a, 40, 5) != s) return 1;
  if (log_count != negative) return 2;
  for (int i = 0; i < 40; ++i) a[i] = i % 7;
  double f = 0.25;
  int t = 0;
  for (int i = 0; i < 40; ++i) {
    int u = a[i] + 0x12345;
    f += u;
    t += u;
  }
  if (mixed_values(a, 40) != f + t) return 3;
  for (int i = 0; i < 40; ++i) a[i] = i == 9 ? 7 : i % 7 == 0 ? 1 : i % 7;
  f = 0.25;
  t = 0;
  for (int i = 0; i < 40; ++i) {
    int u = a[i] + 0x12345;
    if (a[i] == 7) t += u * 3;
    f += u;
    t += u;
  }
  if (mixed_values(a, 40) != f + t) return 4;
  for (int i = 0; i < 40; ++i) a[i] = i % 5 == 0 ? 150 + i : i;
  s = 0;
  int s2 = 0;
  for (int i = 0; i < 40; ++i) {
    s += a[i];
    if (a[i] > 100) s += seldom(s);
    s2 += a[i];
    if (a[i] > 100) s2 += often(s2) + seldom(i);
  }
  if (by_profile(a, 40) != s) return 5;
  if (by_profile_often(a, 40) != s2) return 6;
  return 42;
}
