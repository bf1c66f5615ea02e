// The __sync family on 4- and 8-byte objects: reservation loops
// (lwarx/stwcx., ldarx/stdcx.) that return the old or the new value, the
// exchange, both compare-and-swap forms (taken and not taken) and the
// release (a barrier, then a zero of the object's width). The result
// register may be the address or operand register: the loops work in
// r11/r0. Under qemu the exit status is 42 when every value is right.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/prog.s %s
// RUN: FileCheck %s < %t/prog.s
// RUN: sed -e 's/\.TOC\.@tocbase32/0/' %t/prog.s > %t/gnu.s
// RUN: powerpc64-linux-gnu-as -a64 -many -o %t/gnu.o %t/gnu.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/prog.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'

// CHECK-LABEL: .fetch_add:
// CHECK: sync
// CHECK-NEXT: 0: lwarx %r11,0,%r{{[0-9]+}}
// CHECK-NEXT: add %r0,%r11,%r{{[0-9]+}}
// CHECK-NEXT: stwcx. %r0,0,%r{{[0-9]+}}
// CHECK-NEXT: bne 0b
// CHECK-NEXT: isync
// CHECK-NEXT: extsw %r{{[0-9]+}},%r11
// CHECK-LABEL: .cas64:
// CHECK: ldarx %r11
// CHECK: cmpd %cr0,%r11
// CHECK: stdcx.

int w = 10;
unsigned u = 0xf0f0f0f0u;
long long d = 0x100000000LL;
__attribute__((noinline)) int fetch_add(int *p, int v) { return __sync_fetch_and_add(p, v); }
__attribute__((noinline)) long long cas64(long long *p, long long o, long long n) {
  return __sync_val_compare_and_swap(p, o, n);
}

int main(void) {
  if (fetch_add(&w, 5) != 10 || w != 15) return 1;
  if (__sync_fetch_and_sub(&w, 20) != 15 || w != -5) return 2;
  if (__sync_add_and_fetch(&w, 7) != 2 || w != 2) return 3;
  if (__sync_sub_and_fetch(&w, 3) != -1 || w != -1) return 4;
  if (__sync_fetch_and_and(&u, (int)0xff00ff00u) != 0xf0f0f0f0u || u != 0xf000f000u) return 5;
  if (__sync_or_and_fetch(&u, 0x0f) != 0xf000f00fu) return 6;
  if (__sync_fetch_and_xor(&u, -1) != 0xf000f00fu || u != 0x0fff0ff0u) return 7;
  if (__sync_xor_and_fetch(&u, 0x0ff0u) != 0x0fff0000u) return 8;
  if (__sync_fetch_and_nand(&u, 0x00ff0000u) != 0x0fff0000u || u != 0xff00ffffu) return 9;
  if (__sync_nand_and_fetch(&u, -1) != 0x00ff0000u) return 10;
  if (__sync_fetch_and_or(&u, 1) != 0x00ff0000u || __sync_and_and_fetch(&u, 0xff) != 1) return 11;
  if (__sync_lock_test_and_set(&w, 99) != -1 || w != 99) return 12;
  if (__sync_val_compare_and_swap(&w, 98, 1) != 99 || w != 99) return 13;
  if (__sync_val_compare_and_swap(&w, 99, 1) != 99 || w != 1) return 14;
  if (__sync_bool_compare_and_swap(&w, 2, 3) || w != 1) return 15;
  if (!__sync_bool_compare_and_swap(&w, 1, 3) || w != 3) return 16;
  // Doublewords: carries cross the word boundary.
  if (__sync_fetch_and_add(&d, 0xffffffffLL) != 0x100000000LL || d != 0x1ffffffffLL) return 17;
  if (__sync_sub_and_fetch(&d, 0x200000000LL) != -1 || d != -1) return 18;
  if (__sync_and_and_fetch(&d, 0x7fffffff00000000LL) != 0x7fffffff00000000LL) return 19;
  if (cas64(&d, 0x7fffffff00000000LL, 5) != 0x7fffffff00000000LL || d != 5) return 20;
  if (cas64(&d, 0x100000005LL, 6) != 5 || d != 5) return 21;
  if (!__sync_bool_compare_and_swap(&d, 5LL, 0x500000000LL) || d != 0x500000000LL) return 22;
  if (__sync_bool_compare_and_swap(&d, 0LL, 1LL) || d != 0x500000000LL) return 23;
  if (__sync_lock_test_and_set(&d, 7LL) != 0x500000000LL || d != 7) return 24;
  if (__sync_fetch_and_nand(&d, 3LL) != 7 || d != ~3LL) return 25;
  // The release stores a zero of the object's width.
  long long pair[2] = {-1, -1};
  int words[2] = {-1, -1};
  __sync_lock_release((int *)&pair[0]);
  __sync_lock_release(&pair[1]);
  __sync_lock_release(&words[1]);
  if (pair[0] != 0xffffffffLL || pair[1] != 0 || words[0] != -1 || words[1] != 0) return 26;
  return 42;
}
