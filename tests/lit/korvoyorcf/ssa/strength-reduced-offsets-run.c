// A counter's value plus a literal is left alone while the counter has
// other readers; when the sum is the only reader outside the counter's
// cycle (i * K + C once i * K has a variable of its own), the variable
// starts C further on and the add leaves the loop (329). A table of loops,
// diffed with the reference at -O2 and -O3: sums stored, sums as indexes
// and stores through them, nested counters, signed and unsigned counters,
// counters read again after the loop or read besides the sum (which keep
// the add), and starts and steps where the sum wraps the word.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: powerpc-linux-gnu-gcc -std=gnu99 -O0 -w -static -mlong-double-64 -fsigned-char -funsigned-bitfields -Wl,--no-warn-mismatch -o %t/ref %s
// RUN: qemu-ppc %t/ref > %t/ref.out
// RUN: for f in "-O2" "-O3"; do \
// RUN:   sh -c "KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS='$f' %S/../../../e2e/run-c.sh %s" > %t/ours || exit 1; \
// RUN:   diff %t/ref.out %t/ours || exit 1; \
// RUN: done
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -w -I%S/../../../e2e/include -tt33,0x10 -s %t/o.s %s > %t/opt.out
// RUN: FileCheck --check-prefix=ASM %s < %t/o.s
// RUN: FileCheck --check-prefix=OPT %s < %t/opt.out
// OPT-DAG: fill_bytes/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [329:new_strength_reduced_add(
// OPT-DAG: fill_unsigned/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [329:new_strength_reduced_add(
#include <stdio.h>
unsigned char bytes[300];
int words[700];
short grid[20][40];

// i * K + C stored: the sum is the only reader of i * K.
__attribute__((noinline)) void fill_bytes(int n) {
  for (int i = 0; i < n; i++) bytes[i] = (unsigned char)(i * 167 + 13);
}
// The loop stores the variable and steps it: no add of 13 is left.
// ASM-LABEL: .fill_bytes:
// ASM:      addi [[V:%r[0-9]+]],0,13
// ASM:      ..L.[[LOOP:[0-9]+]]:
// ASM-NEXT: stb [[V]],0(%r{{[0-9]+}})
// ASM-NEXT: addi [[V]],[[V]],167
// ASM-NEXT: addi
// ASM-NEXT: bdnz 0, ..L.[[LOOP]]
// An unsigned counter, a subtracted constant.
__attribute__((noinline)) void fill_unsigned(unsigned n) {
  for (unsigned i = 0; i < n; i++) words[i] = (int)(i * 7u - 5u);
}
// i * K + C as an index.
__attribute__((noinline)) long sum_index(int n) {
  long s = 0;
  for (int i = 0; i < n; i++) s += words[i * 3 + 2];
  return s;
}
// Stores through i * K + C.
__attribute__((noinline)) void store_index(int n) {
  for (int i = 0; i < n; i++) words[i * 5 + 4] = i;
}
// Nested: the inner counter's sum, the outer one's product.
__attribute__((noinline)) void nested(void) {
  for (int r = 0; r < 20; r++)
    for (int c = 0; c < 40; c++) grid[r][c] = (short)(r * 40 + c + 3);
}
// The counter read again after the loop: its cycle lives on.
__attribute__((noinline)) int read_after(int n) {
  int i, t = 0;
  for (i = 0; i < n; i++) t ^= i * 9 + 1;
  return t + i;
}
// The product read besides the sum: both stay.
__attribute__((noinline)) int two_readers(int n) {
  int t = 0;
  for (int i = 0; i < n; i++) t += (i * 11) ^ (i * 11 + 6);
  return t;
}
// Starts where the offset wraps the word: unsigned arithmetic.
__attribute__((noinline)) unsigned wrap_start(unsigned n) {
  unsigned t = 0;
  for (unsigned i = 0x7ffffff0u; i < 0x7ffffff0u + n; i++) t += (i + 100u) >> 20;
  return t;
}
// A counter that goes through zero and the signed limit in unsigned terms.
__attribute__((noinline)) unsigned through_limit(unsigned start, unsigned n) {
  unsigned t = 0;
  for (unsigned i = start; i != start + n; i++) t = t * 3 + ((i * 4u + 0x7ffffffdu) >> 28);
  return t;
}
// A variable start, counting down.
__attribute__((noinline)) long down_from(int hi) {
  long s = 0;
  for (int i = hi; i > 0; i--) s += (long)(i * 6 - 1);
  return s;
}
// A start near the signed limit: the product's first value is a literal
// the sum would take past it.
__attribute__((noinline)) unsigned literal_wrap(int n) {
  unsigned t = 0;
  for (unsigned i = 0x2aaaaaa0u; i < 0x2aaaaaa0u + n; i++) t += (i * 3u + 100u) >> 4;
  return t;
}
// A char counter: the sum of its promoted value.
__attribute__((noinline)) int char_counter(void) {
  int t = 0;
  for (signed char c = -100; c < 100; c += 3) t += (c * 2 + 9) * (t & 1 ? 1 : 2);
  return t;
}
// The sum as an address offset in the whole register.
__attribute__((noinline)) long via_pointer(const int *mid, int lo, int hi) {
  long s = 0;
  for (int i = lo; i < hi; i++) s += *(mid + (i * 2 - 3));
  return s;
}

int main(void) {
  fill_bytes(256);
  unsigned h = 0;
  for (int i = 0; i < 256; i++) h = h * 31 + bytes[i];
  fill_unsigned(600);
  for (int i = 0; i < 600; i++) h = h * 31 + (unsigned)words[i];
  printf("fill %u\n", h);
  for (int i = 0; i < 700; i++) words[i] = i * i - 300;
  printf("index %ld %ld\n", sum_index(200), sum_index(0));
  store_index(130);
  h = 0;
  for (int i = 0; i < 700; i++) h = h * 31 + (unsigned)words[i];
  printf("store %u\n", h);
  nested();
  h = 0;
  for (int r = 0; r < 20; r++)
    for (int c = 0; c < 40; c++) h = h * 31 + (unsigned)grid[r][c];
  printf("nested %u\n", h);
  printf("after %d %d\n", read_after(17), read_after(0));
  printf("two %d\n", two_readers(50));
  printf("wrap %u %u\n", wrap_start(40), wrap_start(0));
  printf("limit %u %u %u\n", through_limit(0xfffffff0u, 40), through_limit(0x7ffffff0u, 40), through_limit(5, 0));
  printf("down %ld %ld\n", down_from(100), down_from(-3));
  printf("char %d\n", char_counter());
  printf("literal %u\n", literal_wrap(30));
  for (int i = 0; i < 700; i++) words[i] = i - 350;
  printf("ptr %ld %ld\n", via_pointer(words + 350, -100, 100), via_pointer(words + 350, 3, 3));
  return 0;
}
