// Value ranges and bits used. A byte load's value, a mask and a sum of
// known ranges are held extended in their registers: their extensions
// go (123, 125). A counter read only by a compare and a multiply needs
// only its low word: its extension goes (122). A product of two unknown values may wrap and is
// returned whole: its extension stays. The graph checks are on.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -Xreg=2 -Xmopt=1 %ssa_level6 -tt33,0x119 -s %t.s %s > %t.out
// RUN: FileCheck --check-prefix=OPT %s < %t.out
// RUN: FileCheck --check-prefix=ASM %s < %t.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -Xreg=2 -Xmopt=1 %ssa_level6+57+58+122+123+125 -s %t2.s %s
// RUN: FileCheck --check-prefix=OFF %s < %t2.s
// With -Xfastmath a loaded integer converted to a float and stored asks
// for a VMX register (23), for the vectoriser; without it nothing asks.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -Xreg=2 -Xmopt=1 %ssa_level6 -Xfastmath -tt33,0x110 -s %t3.s %s > %t3.out
// RUN: FileCheck --check-prefix=VEC %s < %t3.out
// RUN: FileCheck --check-prefix=NOVEC %s < %t.out

int sum_bytes(unsigned char *p) { return p[0] + p[1]; }
// OPT-LABEL: sum_bytes: -tt33=
// OPT: calc_min_max passes=1
// OPT: opt: {{ *[0-9]+}} sum_bytes/TN{{[0-9]+ *}}/BB1   [123:limited_sign_extend_replaced_with_copy({{[0-9]+}})]
// OPT: calc_num_bits_used sanity={{[0-9]+}}
// ASM-LABEL: .sum_bytes:
// ASM-NOT: extsw
// ASM: ..LCRET.sum_bytes:
// OFF-LABEL: .sum_bytes:
// OFF: extsw
// OFF: ..LCRET.sum_bytes:

int masked(unsigned x) { return (int)(x & 0xff) + 1; }
// OPT: opt: {{ *[0-9]+}} masked/TN{{[0-9]+ *}}/BB1   [125:limited_zero_extend_replaced_with_copy({{[0-9]+}})]
// ASM-LABEL: .masked:
// ASM: rlwinm %r3,%r3,0,24,31
// ASM-NEXT: addi %r3,%r3,1
// ASM-NEXT: ..LCRET.masked:

// An int counter's extension on each step: the compare and the multiply
// read only the low word.
int count(int n, int k) {
  int s = 0;
  for (int i = 0; i < n; i++) s += i * k;
  return s;
}
// OPT: opt: {{ *[0-9]+}} count/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [122:masked_sign_extend_replaced_with_copy({{[0-9]+}})]
// ASM-LABEL: .count:
// ASM: addi [[I:%r[0-9]+]],[[I]],1
// ASM-NEXT: cmpw 0,[[I]],%r3
// OFF-LABEL: .count:
// OFF: addi [[I:%r[0-9]+]],[[I]],1
// OFF-NEXT: extsw [[I]],[[I]]

long long product(int a, int b) { return a * b; }
// ASM-LABEL: .product:
// ASM-NEXT: mullw [[P:%r[0-9]+]],%r3,%r4
// ASM-NEXT: extsw %r3,[[P]]

void convert(int *p, float *q) { *q = (float)*p; }
// VEC: opt: {{ *[0-9]+}} convert/TN{{[0-9]+ *}}/BB1   [23:requesting vecreg({{[0-9]+}})]
// NOVEC-NOT: [23:
