// A sum that strength reduction gives a variable of its own (329) is read
// in the whole register when it is an address: an int offset the loop
// sign-extends must start the new variable extended too, or a negative
// offset from a pointer into the middle of an array leaves the 32-bit
// address space. Zero trips, negative and positive starts, diffed with the
// reference.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: powerpc-linux-gnu-gcc -std=gnu99 -O0 -w -static -mlong-double-64 -fsigned-char -funsigned-bitfields -Wl,--no-warn-mismatch -o %t/ref %s
// RUN: qemu-ppc %t/ref > %t/ref.out
// RUN: for f in "-O2" "-O2 -tc165" "-O3"; do \
// RUN:   sh -c "KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS='$f -Xfusedmadd=0' %S/../../../e2e/run-c.sh %s" > %t/ours || exit 1; \
// RUN:   diff %t/ref.out %t/ours || exit 1; \
// RUN: done
#include <stdio.h>

// The offset in bytes, scaled by hand.
__attribute__((noinline)) int scan_bytes(const char *base, int i, int n) {
  int k = i * 4;
  while (i < n && *(const int *)(base + k) != 0) {
    i++;
    k = i * 4;
  }
  return k;
}

// An int index added to a pointer, summed.
__attribute__((noinline)) long sum_from(const int *mid, int lo, int hi) {
  long s = 0;
  for (int i = lo; i < hi; i++) s += *(mid + i);
  return s;
}

// A char index, counting down through negative offsets.
__attribute__((noinline)) int count_down(const char *mid, int i, int stop) {
  int c = 0;
  while (i > stop && mid[i] != 'x') {
    c += mid[i];
    i -= 2;
  }
  return c + i;
}

int data[12] = {5, 4, 3, 0, 2, 1, 0, 9, 9, 9, 9, 0};
char text[] = "abxdefghijklmnopqrstuvwxyz";

int main(void) {
  const char *mid = (const char *)(data + 6);
  printf("scan %d %d %d %d\n", scan_bytes(mid, -2, 5), scan_bytes(mid, -5, 5), scan_bytes(mid, 1, 5),
         scan_bytes(mid, -6, -6));
  printf("sum %ld %ld %ld\n", sum_from(data + 6, -6, 6), sum_from(data + 6, -3, -1), sum_from(data + 6, 2, 2));
  printf("down %d %d %d\n", count_down(text + 13, 12, -14), count_down(text + 13, -1, -14), count_down(text + 13, 3, 3));
  return 0;
}
