// A word whose upper half the code generator knows clear (a shift left or
// a mask under rlwinm leaves it so) loses its zero extension to 64 bits
// there; when the register allocator then spills the word between the two,
// the reload must clear the upper half again, whatever type the word's
// home has (these are ints: their homes reload with lwa, which filled the
// upper half with ones for 0x80000008, and the unsigned 64-bit value
// printed as ffffffff80000008). The signed 64-bit value of the same word
// still comes back sign-extended.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-O2" "-O3"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs
// RUN: FileCheck --check-prefix=OUT %s < %t/ref

// RAN: -O2: same
// RAN-NEXT: -O3: same
// OUT: shift 80000008 ffffffff80000008
// OUT-NEXT: mask fff00000 fffffffffff00000

#include <stdio.h>

volatile int src[40];
volatile int sink;

// The word is made first and read last, with forty values live in between:
// it is the one the allocator spills.
#define PRESSURE_THEN(T, RESULT)                                                                        \
  int a0 = src[0], a1 = src[1], a2 = src[2], a3 = src[3], a4 = src[4], a5 = src[5], a6 = src[6];       \
  int a7 = src[7], a8 = src[8], a9 = src[9], b0 = src[10], b1 = src[11], b2 = src[12], b3 = src[13];   \
  int b4 = src[14], b5 = src[15], b6 = src[16], b7 = src[17], b8 = src[18], b9 = src[19];              \
  int c0 = src[20], c1 = src[21], c2 = src[22], c3 = src[23], c4 = src[24], c5 = src[25];              \
  int c6 = src[26], c7 = src[27], c8 = src[28], c9 = src[29], d0 = src[30], d1 = src[31];              \
  int d2 = src[32], d3 = src[33], d4 = src[34], d5 = src[35], d6 = src[36], d7 = src[37];              \
  int d8 = src[38], d9 = src[39];                                                                      \
  sink = a0 * a1 + a2 * a3 + a4 * a5 + a6 * a7 + a8 * a9 + b0 * b1 + b2 * b3 + b4 * b5 + b6 * b7 +    \
         b8 * b9 + c0 * c1 + c2 * c3 + c4 * c5 + c6 * c7 + c8 * c9 + d0 * d1 + d2 * d3 + d4 * d5 +     \
         d6 * d7 + d8 * d9;                                                                            \
  sink = a0 ^ a1 ^ a2 ^ a3 ^ a4 ^ a5 ^ a6 ^ a7 ^ a8 ^ a9 ^ b0 ^ b1 ^ b2 ^ b3 ^ b4 ^ b5 ^ b6 ^ b7 ^     \
         b8 ^ b9 ^ c0 ^ c1 ^ c2 ^ c3 ^ c4 ^ c5 ^ c6 ^ c7 ^ c8 ^ c9 ^ d0 ^ d1 ^ d2 ^ d3 ^ d4 ^ d5 ^     \
         d6 ^ d7 ^ d8 ^ d9;                                                                            \
  sink = a0 - a1 - a2 - a3 - a4 - a5 - a6 - a7 - a8 - a9 - b0 - b1 - b2 - b3 - b4 - b5 - b6 - b7 -     \
         b8 - b9 - c0 - c1 - c2 - c3 - c4 - c5 - c6 - c7 - c8 - c9 - d0 - d1 - d2 - d3 - d4 - d5 -     \
         d6 - d7 - d8 - d9;                                                                            \
  sink = a0 | a1 | a2 | a3 | a4 | a5 | a6 | a7 | a8 | a9 | b0 | b1 | b2 | b3 | b4 | b5 | b6 | b7 |     \
         b8 | b9 | c0 | c1 | c2 | c3 | c4 | c5 | c6 | c7 | c8 | c9 | d0 | d1 | d2 | d3 | d4 | d5 |     \
         d6 | d7 | d8 | d9;                                                                            \
  return RESULT(T)

#define UNSIGNED64(t) (unsigned long long)(unsigned)(t)
#define SIGNED64(t) (unsigned long long)(long long)(t)

__attribute__((noinline)) unsigned long long shift_u(int i) { int t = i << 3; sink = t; PRESSURE_THEN(t, UNSIGNED64); }
__attribute__((noinline)) unsigned long long shift_s(int i) { int t = i << 3; sink = t; PRESSURE_THEN(t, SIGNED64); }
__attribute__((noinline)) unsigned long long mask_u(int i) { int t = i & 0xfff00000; sink = t; PRESSURE_THEN(t, UNSIGNED64); }
__attribute__((noinline)) unsigned long long mask_s(int i) { int t = i & 0xfff00000; sink = t; PRESSURE_THEN(t, SIGNED64); }

int main(void) {
  for (int k = 0; k < 40; ++k) src[k] = k * 3 + 1;
  printf("shift %llx %llx\n", shift_u(0x10000001), shift_s(0x10000001));
  printf("mask %llx %llx\n", mask_u(-5), mask_s(-5));
  return 0;
}
