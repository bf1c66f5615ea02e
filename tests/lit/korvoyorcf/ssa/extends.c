// Extension removal: a sign extension of a value that is already sign
// extended (an extension, a literal, a product of known values) becomes a
// copy and goes; the extension of a multiply's result stays.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -Xreg=2 -Xmopt=1 %ssa_level6 -tt33,0x11 -s %t.s %s > %t.out
// RUN: FileCheck --check-prefix=OPT %s < %t.out
// RUN: FileCheck --check-prefix=ASM %s < %t.s
// Disabled, the extension stays.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -Xreg=2 -Xmopt=1 %ssa_level6+18+123 -s %t2.s %s
// RUN: FileCheck --check-prefix=OFF %s < %t2.s

int g(int);
int twelve(void) {
  int a = 3, b = 4;
  return a * b;
}
// The product of two known values has a known range: its extension goes
// before the multiply is folded.
// OPT: remove_extends pass 1: min/max
// OPT: opt: {{.*}} twelve/TN{{[0-9]+ *}}/BB1   [123:limited_sign_extend_replaced_with_copy({{[0-9]+}})]
// OPT: opt: {{.*}} twelve/TN{{[0-9]+ *}}/BB1   [103:multiply replaced with constant({{[0-9]+}})]
// ASM-LABEL: .twelve:
// ASM-NEXT: addi %r3,0,12
// ASM-NEXT: ..LCRET.twelve:
// OFF-LABEL: .twelve:
// OFF: extsw

int mul(int x, int y) { return x * y; }
// OPT-NOT: mul/{{.*}}[18:
// ASM-LABEL: .mul:
// ASM: mullw [[R:%r[0-9]+]]
// ASM-NEXT: extsw %r3,[[R]]
