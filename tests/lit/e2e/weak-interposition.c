// A weak definition may be replaced by another unit's strong one at link
// time: its calls are not inlined, and its body tells nothing of what a
// call answers (a 0-or-1 result) or leaves behind. The strong unit's
// routines answer other values; the exit status is the number of the
// first failed check, 42 when all hold.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -s %t/weak.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -s %t/strong.o %S/Inputs/weak-interposition-strong.c
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/weak.o %t/strong.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/weak.o %t/strong.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'
// The weak unit alone: its own definitions answer.
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/alone %t/crt0.o %t/weak.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/alone; test $? -eq 43'

__attribute__((weak)) int pick(int a) { return a + 1; }
__attribute__((weak)) int positive(int a) { return a > 0; }
#pragma weak counted
int counted(int a) { return a * 2; }
__attribute__((weak)) int weak_value = 1;
extern int absent __attribute__((weak));

int strong_unit_linked(void) __attribute__((weak));

int main(void) {
  if (!strong_unit_linked) {
    // Without the strong unit the weak bodies run.
    if (pick(1) != 2 || positive(5) != 1 || counted(3) != 6 || weak_value != 1) return 1;
    return &absent ? 2 : 43;
  }
  if (pick(1) != 101) return 1;
  if (positive(5) != 2) return 2;
  if (counted(3) != 300) return 3;
  if (weak_value != 7) return 4;
  if (&absent == 0 || absent != 9) return 5;
  return 42;
}
