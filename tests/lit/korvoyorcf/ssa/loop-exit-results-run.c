// Values a loop's exit merges that are one computation of an iterator's
// values (the offset of v[i] from the test before the loop and from the
// last iteration) are made after the loop from the iterator's value there
// (161): the loop keeps only the walk its loads need, not a second scaled
// variable stepped for the use after the loop. The value after the loop is
// diffed with the reference for zero trips, one trip, many trips, early
// exits, counting down, and merges that are not one computation (the break
// path's value differs; a phi of the same node on both ways).
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: powerpc-linux-gnu-gcc -std=gnu99 -O0 -w -static -mlong-double-64 -fsigned-char -funsigned-bitfields -Wl,--no-warn-mismatch -o %t/ref %s
// RUN: qemu-ppc %t/ref > %t/ref.out
// RUN: for f in "-O2" "-O2 -tc165" "-O2 -tc165 -Xopt_disable=161" "-O2 -Xmopt=3 -tc165"; do \
// RUN:   sh -c "KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS='$f -Xfusedmadd=0' %S/../../../e2e/run-c.sh %s" > %t/ours || exit 1; \
// RUN:   diff %t/ref.out %t/ours || exit 1; \
// RUN: done
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -tc165 -tt33,0x10 -I%S/../../../e2e/include -s %t/a.s %s > %t/opt.out
// RUN: FileCheck --check-prefix=OPT %s < %t/opt.out
// RUN: FileCheck --check-prefix=ASM %s < %t/a.s
// A value the loop still tests (a character's zero extension in the
// tokenizer's blank skipping) is not made again after the loop:
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -tc165 -tt33,0x10 -I%S/../../../e2e/include -w -s %t/j.s %S/../../../bench/programs/json_tokenize.c > %t/json.out
// RUN: FileCheck --check-prefix=KEPT %s < %t/json.out
// KEPT: primary
// KEPT-NOT: [161:
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -tc165 -Xopt_disable=161 -I%S/../../../e2e/include -s %t/off.s %s
// RUN: FileCheck --check-prefix=OFF %s < %t/off.s
#include <stdio.h>

// The partition step of a quicksort: the global optimiser keeps v[i]'s
// offset from the tests for the swap after the loops.
__attribute__((noinline)) int partition(int *v, int i, int j, int p) {
  while (i <= j) {
    while (v[i] < p) i++;
    while (v[j] > p) j--;
    if (i <= j) { int t = v[i]; v[i] = v[j]; v[j] = t; i++; j--; }
  }
  return i * 1000 + j;
}
// OPT: partition/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [161:Iterated variable result hoisted
// OPT: partition/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [161:Iterated variable result hoisted
// Each inner loop steps the counter and the load's walk, nothing else.
// ASM-LABEL: .partition:
// ASM:      addi
// ASM-NEXT: addi
// ASM-NEXT: lwa
// ASM-NEXT: cmpw
// ASM-NEXT: blt 0,
// ASM:      addi
// ASM-NEXT: addi
// ASM-NEXT: lwa
// ASM-NEXT: cmpw
// ASM-NEXT: bgt 0,
// OFF-LABEL: .partition:
// OFF:      bge 0,
// OFF:      ..L.[[L1:[0-9]+]]:
// OFF-NEXT: addi
// OFF:      extsw
// OFF:      blt 0, ..L.[[L1]]

// The byte offset of the first negative element, kept by hand; the counter
// is not read after the loop (its phi there is made for the offset).
__attribute__((noinline)) int first_negative(const short *v, int i, int n) {
  int at = i * 2;
  while (i < n && v[i] >= 0) at = ++i * 2;
  return at;
}
// OPT: first_negative/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [161:Iterated variable result hoisted

// Two ways out of the loop with the same computation, counting down.
__attribute__((noinline)) long two_exits(const short *v, int i, int stop) {
  long off = (long)(i << 3);
  while (i > 0) {
    if (v[i] == stop) break;
    i--;
    off = (long)(i << 3);
    if (v[i] < 0) break;
  }
  return off + i;
}

// The break's value is not the counter's computation: nothing merges.
__attribute__((noinline)) int different_on_break(const int *v, int i, int n) {
  int k = i * 4;
  while (i < n) {
    if (v[i] == 7) { k = i * 8; break; }
    i++;
    k = i * 4;
  }
  return k;
}

// The same offset on both ways while the counter differs: the merge is
// that one value, not the counter's computation.
__attribute__((noinline)) int same_node(const int *v, int i, int n) {
  int k = i * 4, j = i;
  if (v[0] > 0) {
    while (j < n && v[j] != 0) j++;
  }
  return k + j;
}

int arr[40];
short sv[40];

int main(void) {
  for (int r = 0; r < 3; r++) {
    for (int x = 0; x < 40; x++) arr[x] = (x * 37 + r * 11) % 23 - 11;
    printf("partition %d %d %d\n", partition(arr, 0, 39, arr[19]), partition(arr, 5, 5, arr[5]), partition(arr, 7, 3, 0));
    for (int x = 0; x < 40; x++) printf("%d%c", arr[x], x == 39 ? '\n' : ' ');
  }
  for (int x = 0; x < 40; x++) sv[x] = (short)((x * 13) % 17 - 3);
  // Zero trips (stops at once or starts at n), early stop, runs to n.
  printf("first %d %d %d %d\n", first_negative(sv, 0, 40), first_negative(sv, 1, 40), first_negative(sv, 5, 9),
         first_negative(sv, 7, 7));
  printf("two %ld %ld %ld %ld\n", two_exits(sv, 39, 5), two_exits(sv, 39, 100), two_exits(sv, 0, 1), two_exits(sv, 2, -3));
  int w[10] = {1, 2, 7, 3, 4, 5, 7, 0, 0, 0};
  printf("break %d %d %d\n", different_on_break(w, 0, 10), different_on_break(w, 3, 5), different_on_break(w, 9, 4));
  printf("same %d %d %d\n", same_node(w, 0, 10), same_node(w, 4, 9), same_node(w + 3, 1, 5));
  return 0;
}
