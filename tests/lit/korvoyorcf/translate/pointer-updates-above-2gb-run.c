// Pointers at or above 2 GB (the object is linked at 0x90000000 and reached
// by its address only: a 16-bit address pair cannot name it there). The
// value of a pointer update (*++p, *--p, *(p = p + 2), *(p += 3)) addressed
// memory through the sign-extended word the signed word arithmetic left in
// the register, 4 GB below the object, and faulted; it is zero-extended as
// the stored copy is. A failed check exits with its own number, 42 when
// all hold.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/../../e2e/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../../e2e/crt0.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/p0.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -s %t/p2.o %s
// RUN: %fixrelocs %t/crt0.o %t/exit.o %t/p0.o %t/p2.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --section-start=.high=0x90000000 --no-opd-optimize -o %t/prog0 %t/crt0.o %t/p0.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog0; test $? -eq 42'
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --section-start=.high=0x90000000 --no-opd-optimize -o %t/prog2 %t/crt0.o %t/p2.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog2; test $? -eq 42'
int high_storage[16] __attribute__((section(".high"), used));
volatile unsigned high_address = 0x90000000u;
#define high ((int *)(unsigned long)high_address)
__attribute__((noinline)) int *pre(int *p, int n) { for (int i = 0; i < n; i++) *++p = i + 1; return p; }
__attribute__((noinline)) int *pre_dec(int *p, int n) { for (int i = 0; i < n; i++) *--p = i + 10; return p; }
__attribute__((noinline)) int *assign(int *p, int v) { *(p = p + 2) = v; return p; }
__attribute__((noinline)) int *compound(int *p, int v) { *(p += 3) = v; return p; }
__attribute__((noinline)) int get_pre(int *p) { return *++p; }
__attribute__((noinline)) int get_post(int *p) { int *q = p++; return *p + *q; }
extern void exit(int);
int main(void) {
  high[3] = 9;
  if (high[3] != 9) exit(7);
  if (get_post(high + 2) != 9) exit(8);
  int *e = pre(high, 4);
  if (e != high + 4 || high[1] != 1 || high[4] != 4) exit(1);
  e = pre_dec(high + 10, 2);
  if (e != high + 8 || high[9] != 10 || high[8] != 11) exit(2);
  e = assign(high, 77);
  if (e != high + 2 || high[2] != 77) exit(3);
  e = compound(high + 8, 88);
  if (e != high + 11 || high[11] != 88) exit(4);
  if (get_pre(high + 10) != 88) exit(5);
  if (get_post(high + 1) != 78) exit(6);
  exit(42);
}
