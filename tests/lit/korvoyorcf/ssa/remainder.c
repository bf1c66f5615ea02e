// Remainders beside quotients: a % b after or before a / b of the same
// operands is a - q * b with the one quotient (30), by a variable as by a
// constant; operands that differ keep both divides.  A division or
// remainder by a constant in a loop reads its magic number from a register
// loaded before the loop (159), at 32 and 64 bits, and a remainder by a
// constant divides nowhere.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -tt33,0x10 -s %t.s %s > %t.out
// RUN: FileCheck --check-prefix=OPT %s < %t.out
// RUN: FileCheck --check-prefix=ASM %s < %t.s

unsigned quotient_first(unsigned a, unsigned b, unsigned *r) {
  unsigned q = a / b;
  *r = a % b;
  return q;
}
// OPT: opt: {{ *[0-9]+}} quotient_first/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [30:remainder computed from the quotient({{[0-9]+}})]
// ASM-LABEL: .quotient_first:
// ASM: divwu
// ASM-NOT: divwu
// ASM: bclr

int remainder_first(int a, int b, int *q) {
  int r = a % b;
  *q = a / b;
  return r;
}
// ASM-LABEL: .remainder_first:
// ASM: divw
// ASM-NOT: divw
// ASM: bclr

int different(int a, int b, int *q) {
  int r = a % b;
  *q = b / a;
  return r;
}
// ASM-LABEL: .different:
// ASM: divw
// ASM: divw
// ASM: bclr

void digits(unsigned *d, unsigned v, int n) {
  for (int i = 0; i < n; i++) {
    d[i] = v % 10;
    v /= 10;
  }
}
// OPT: opt: {{ *[0-9]+}} digits/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [159:divisor magic number loaded before the loop({{[0-9]+}})]
// ASM-LABEL: .digits:
// ASM: addis
// ASM: ..L.[[LOOP:[0-9]+]]:
// ASM-NOT: {{addis|divwu}}
// ASM: mulhwu
// ASM-NOT: {{addis|divwu}}
// ASM: bdnz 0, ..L.[[LOOP]]

unsigned long long carry(unsigned *d, unsigned long long c, int n) {
  for (int i = 0; i < n; i++) {
    c += d[i];
    d[i] = (unsigned)(c % 10000);
    c /= 10000;
  }
  return c;
}
// ASM-LABEL: .carry:
// ASM: ..L.[[LOOP:[0-9]+]]:
// ASM-NOT: {{addis|oris|divdu}}
// ASM: mulhdu
// ASM-NOT: {{addis|oris|divdu}}
// ASM: bdnz 0, ..L.[[LOOP]]
