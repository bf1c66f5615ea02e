// Under -tc224 a pointer a loop steps by c and accesses at displacement d
// gets a phi of the access's address of the iteration before (389): the
// access then reads the phi plus c, the shape of an updating load or store.
// Loads and stores, steps up and down, zero trips; every result is diffed
// with the reference, and the displacement is the step.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: powerpc-linux-gnu-gcc -std=gnu99 -O0 -w -static -mlong-double-64 -fsigned-char -funsigned-bitfields -Wl,--no-warn-mismatch -o %t/ref %s
// RUN: qemu-ppc %t/ref > %t/ref.out
// RUN: for f in "-O2 -tc224" "-O2 -tc224 -tc165" "-O3 -tc224" "-O2 -tc224 -tt33,0x100"; do \
// RUN:   sh -c "KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS='$f -Xfusedmadd=0' %S/../../../e2e/run-c.sh %s" > %t/ours || exit 1; \
// RUN:   diff %t/ref.out %t/ours || exit 1; \
// RUN: done
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -tc224 -tt33,0x10 -I%S/../../../e2e/include -s %t/a.s %s > %t/opt.out
// RUN: FileCheck --check-prefix=OPT %s < %t/opt.out
// RUN: FileCheck --check-prefix=ASM %s < %t/a.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -tt33,0x10 -I%S/../../../e2e/include -s %t/b.s %s > %t/off.out
// RUN: FileCheck --check-prefix=OFF %s < %t/off.out
#include <stdio.h>

int a[40];
short c[40];
double d[24];

__attribute__((noinline)) int sum_odd_index(int n) {
  int s = 0;
  for (int i = 0; i < n; i++) s += a[2 * i + 1];
  return s;
}
// OPT: sum_odd_index/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [389:phi_change_to_help_update_instructions
// ASM-LABEL: .sum_odd_index:
// ASM: lwa {{%r[0-9]+}},8(
// OFF-NOT: [389:

__attribute__((noinline)) void fill(int n) {
  for (int i = 0; i < n; i++) c[i] = (short)(i * 11 - 90);
}
// OPT: fill/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [389:phi_change_to_help_update_instructions
// ASM-LABEL: .fill:
// ASM: sth {{%r[0-9]+}},2(

__attribute__((noinline)) double down(int n) {
  double s = 0;
  for (int i = n - 1; i >= 0; i--) s = s * 0.5 + d[i];
  return s;
}

int main(void) {
  for (int i = 0; i < 40; i++) a[i] = i * i - 7;
  for (int i = 0; i < 24; i++) d[i] = i * 1.25 - 3;
  fill(40);
  printf("%d %d %d\n", sum_odd_index(20), sum_odd_index(0), sum_odd_index(1));
  fill(0);
  int t = 0;
  for (int i = 0; i < 40; i++) t = t * 7 + c[i];
  printf("%d %.4f %.4f\n", t, down(24), down(0));
  return 0;
}
