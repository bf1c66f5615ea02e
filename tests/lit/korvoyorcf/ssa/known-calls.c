// Known library calls: with -Xfastmath (or -tc176) a call of sqrtf
// becomes the square-root instruction (284); the result, which arrives as
// its bits in a general register, is stored as the value itself. Without
// the setting the call stays.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -Xreg=2 -Xmopt=1 %ssa_level6 -tc176 -tt33,0x110 -s %t.s %s > %t.out
// RUN: FileCheck --check-prefix=OPT %s < %t.out
// RUN: FileCheck --check-prefix=ASM %s < %t.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -Xreg=2 -Xmopt=1 %ssa_level6 -Xfastmath -s %t1.s %s
// RUN: FileCheck --check-prefix=ASM %s < %t1.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -Xreg=2 -Xmopt=1 %ssa_level6 -s %t2.s %s
// RUN: FileCheck --check-prefix=OFF %s < %t2.s

float sqrtf(float);
float root2(float x) { return sqrtf(x) * 2.0f; }
// OPT: opt: {{ *[0-9]+}} root2/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [284:sqrtf converted to fast version({{[0-9]+}})]
// ASM-LABEL: .root2:
// ASM-NOT: bl .sqrtf
// ASM: ..LCRET.root2:
// OFF-LABEL: .root2:
// OFF: bl .sqrtf
