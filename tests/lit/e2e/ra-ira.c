// Inter-procedural register use (-Xira at -Xreg=2): a file-local routine
// compiled before its caller tells the caller which call-clobbered
// registers it leaves alone, and the caller keeps values there across the
// call instead of saving preserved registers.  A routine that calls one
// without a record (an external one, a pointer, itself) counts as
// destroying every call-clobbered register, and so do its own callers.
// Each case that goes wrong gives its own exit status; 42 means all agreed.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xreg=2 -Xmopt=1 -Xira -s %t/prog.s %s
// RUN: FileCheck %s < %t/prog.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xreg=2 -Xmopt=1 -s %t/off.s %s
// RUN: FileCheck --check-prefix=OFF %s < %t/off.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xreg=2 -Xmopt=1 -Xira -s %t/prog.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'

// File-local routines are compiled at the end of the file, in the order
// they are defined: each callee below comes before its callers.
static int twice(int x) { return x + x; }

// Many values at once in the call-clobbered registers.
static int busy(int a, int b, int c, int d) {
  int e = a * b, f = b * c, g = c * d, h = d * a, i = a + c, j = b + d;
  return (e ^ f) + (g ^ h) + (i ^ j) + e * j - f * i;
}

int ext_counter;
int external(int x);  // no record: defined in no routine of this file
int external(int x) { return x + ext_counter++; }

static int (*volatile fp)(int) = twice;

static int calls_twice(int a, int b, int c) {
  int s = a * 3 + b;
  int t = twice(c);
  return s + t + a + b;
}
// Values across a call of a routine that uses many registers.
static int calls_busy(int a, int b, int c) {
  int s = a * 5 - b, u = b * 7 + c, v = c - a;
  int t = busy(a, b, c, s);
  return s + t + u * v + a - b + c;
}
// A routine whose callee calls a routine without a record.
static int via_external(int a) { return external(a) + 1; }
static int calls_via_external(int a, int b) {
  int s = a * 9 + b, w = b - a;
  int t = via_external(b);
  return s + t + w * a;
}
// Through a pointer nothing is known.
static int calls_pointer(int a, int b) {
  int s = a * 11 + b;
  int t = fp(b);
  return s + t + a * b;
}
static int recurse(int n, int acc) {
  int keep = acc * 3 + n;
  if (n == 0) return acc;
  return recurse(n - 1, keep) + keep - acc * 3 - n;
}
// A loop around a call: values live around the loop and across the call.
static int loop_calls(int n) {
  int sum = 0, prod = 1;
  for (int i = 0; i < n; ++i) {
    sum += twice(i) + prod;
    prod = prod * 3 % 1000;
  }
  return sum + prod;
}

int main(void) {
  if (calls_twice(2, 3, 4) != 2 * 3 + 3 + 8 + 2 + 3) return 1;
  {
    int a = 3, b = 4, c = 5, s = a * 5 - b;
    int want = s + busy(a, b, c, s) + (b * 7 + c) * (c - a) + a - b + c;
    if (calls_busy(a, b, c) != want) return 2;
  }
  ext_counter = 0;
  if (calls_via_external(2, 5) != (2 * 9 + 5) + (5 + 0 + 1) + 3 * 2) return 3;
  if (calls_pointer(2, 5) != 2 * 11 + 5 + 10 + 10) return 4;
  if (recurse(5, 1) != 790) return 5;
  {
    int sum = 0, prod = 1;
    for (int i = 0; i < 20; ++i) {
      sum += 2 * i + prod;
      prod = prod * 3 % 1000;
    }
    if (loop_calls(20) != sum + prod) return 6;
  }
  return 42;
}

// With -Xira the caller of twice keeps its values in call-clobbered
// registers and saves no preserved one; without it, it saves them.
// CHECK-LABEL: .calls_twice:
// CHECK-NOT: std {{%r(1[4-9]|2[0-9]|3[01])}},
// CHECK: bl .twice
// CHECK: .size .calls_twice
// CHECK-LABEL: .calls_via_external:
// CHECK: std {{%r(1[4-9]|2[0-9]|3[01])}},
// CHECK: bl .via_external
// CHECK: .size .calls_via_external
// OFF-LABEL: .calls_twice:
// OFF: std {{%r(1[4-9]|2[0-9]|3[01])}},
// OFF: bl .twice
