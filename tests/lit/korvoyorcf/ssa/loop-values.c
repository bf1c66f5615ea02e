// Values a loop already has at hand at -O2.
// - The loads in the arms are the header's loads (199): each byte is
//   loaded once per iteration (b[i] through a's pointer and the distance
//   of the two, which step together).
// - The subtraction whose operands trade places between the arms stays in
//   the arms (314 would join it over phis of swapped values: copies in
//   both arms).
// - A named array's start plus an index whose upper word its operations
//   clear (a shift and mask) is read without the zero extension of the
//   sum, indexed (166): an access inside the object does not wrap.
// - A field of a local structure is read back from the register stored to
//   its frame slot: the stack pointer of a routine without alloca holds
//   one value, so the slot's load matches the store.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -tt33,0x10 -s %t.s %s > %t.out
// RUN: FileCheck --check-prefix=OPT %s < %t.out
// RUN: FileCheck --check-prefix=ASM %s < %t.s

int sad(const unsigned char *a, const unsigned char *b, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) s += a[i] > b[i] ? a[i] - b[i] : b[i] - a[i];
  return s;
}
// OPT: sad/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [199:load removed
// OPT-NOT: sad/{{.*}}[314:
// ASM-LABEL: .sad:
// ASM: mtctr
// ASM: ..L.[[LOOP:[0-9]+]]:
// ASM-NEXT: lbz
// ASM-NEXT: lbz{{x?}}
// ASM-NOT: lbz
// ASM: subf
// ASM-NOT: lbz
// ASM: subf
// ASM-NOT: lbz
// ASM: bdnz 0, ..L.[[LOOP]]

typedef struct { int op, arg; } Ins;
extern const Ins prog[];
int stack[256];
int run(void) {
  int sp = 0, pc = 0;
  for (;;) {
    Ins in = prog[pc++];
    switch (in.op) {
    case 0: stack[sp++] = in.arg; break;
    case 1: stack[sp++] = in.arg * 2; break;
    case 2: sp--; stack[sp - 1] += stack[sp]; break;
    case 3: return stack[sp - 1];
    }
  }
}
// ASM-LABEL: .run:
// ASM-NOT: {{lwa|lwz}} {{%r[0-9]+}},{{[0-9]+}}(%sp)
// ASM: bclr

unsigned sieve[6251];
void mark(int i, int limit) {
  for (int j = i * 2; j < limit; j += i) sieve[j >> 5] |= 1u << (j & 31);
}
// OPT: mark/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [166:zero extended address offset moved to the access
// ASM-LABEL: .mark:
// ASM: ..L.[[MARK:[0-9]+]]:
// ASM-NOT: rldicl
// ASM: lwzx [[V:%r[0-9]+]],[[B:%r[0-9]+]],[[I:%r[0-9]+]]
// ASM-NOT: rldicl
// ASM: stwx {{%r[0-9]+}},[[B]],[[I]]
// ASM-NEXT: blt 0, ..L.[[MARK]]
