// A frame of more than 32 KB: the homes of values that cross blocks and the
// binder's spill homes lie beyond a 16-bit displacement from the stack
// pointer (above a 40 KB local array), so their loads and stores go through
// a scratch register.  The array is checked afterwards too: a home reached
// at the wrong address would overwrite an element.  42 means all agreed.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/prog.s %s
// RUN: FileCheck %s < %t/prog.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/prog.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'

// Spill stores and reloads off the stack pointer through an index register.
// CHECK-LABEL: big_sums:
// CHECK: {{stdx|stwx}} {{.*}},%sp,%r0
// CHECK: {{ldx|lwzx|lwax}} {{.*}},%sp,%r0

#define N 10240

int ti(int x) { return x * 3 + 1; }
long long tl(int x) { return (long long)x * 100000007LL - 5; }
double td(int x) { return x * 0.5 + 0.25; }

#define S4(f, b) f(b) + f(b + 1) + f(b + 2) + f(b + 3)
#define S40(f) S4(f, 0) + S4(f, 4) + S4(f, 8) + S4(f, 12) + S4(f, 16) + S4(f, 20) + S4(f, 24) + S4(f, 28) + \
               S4(f, 32) + S4(f, 36)

int big_sums(int k) {
  int a[N];
  int i, bad = 0;
  long long sl = 0, l;
  double sd = 0, d;
  int si = 0, s;
  for (i = 0; i < N; i++) a[i] = i ^ k;
  s = S40(ti);
  l = S40(tl);
  d = S40(td);
  for (i = 0; i < 40; i++) {
    si += ti(i);
    sl += tl(i);
    sd += td(i);
  }
  if (s != si) bad |= 1;
  if (l != sl) bad |= 2;
  if (d != sd) bad |= 4;
  for (i = 0; i < N; i++)
    if (a[i] != (i ^ k)) bad |= 8;
  return bad;
}

// Values that only cross blocks, no calls: their homes are above the array.
int big_loop(int k) {
  char buf[40000];
  int i, n = 0;
  for (i = 0; i < 40000; i++) buf[i] = (char)(i + k);
  for (i = 0; i < 40000; i += 1000) n += buf[i + k];
  return n;
}

int main(int argc, char **argv) {
  int k = argc + 2;  // 3: not known to the compiler
  int want = 0, i;
  (void)argv;
  for (i = 0; i < 40000; i += 1000) want += (char)(i + k + k);
  if (big_sums(k) != 0) return 1;
  if (big_loop(k) != want) return 2;
  return 42;
}
