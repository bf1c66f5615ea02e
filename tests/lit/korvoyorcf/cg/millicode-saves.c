// -Xsaverestorefuncs: general and floating saves both go through the
// out-of-line routines. r12 points the general routine below the floating
// area (subic r12,sp,8*(32-f)); the general restore is called and the
// floating one entered by a branch, which returns in the routine's place
// (no blr, and the link register restore is left to it). Save offsets in
// the frame are those of the inline saves.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -Xsaverestorefuncs -s %t.s %s
// RUN: FileCheck %s < %t.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t.inline.s %s
// RUN: FileCheck --check-prefix=INLINE %s < %t.inline.s
// The step gates: a general save without the floating one stays in line
// (the general routine finds its slots only through r12); with the link
// register restore kept, it comes before the restore calls.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -Xsaverestorefuncs -Xmax_opts=7 -s %t.gate7.s %s
// RUN: FileCheck --check-prefix=INLINE %s < %t.gate7.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -Xsaverestorefuncs -Xmax_opts=9 -s %t.gate9.s %s
// RUN: FileCheck --check-prefix=GATE9 %s < %t.gate9.s

// CHECK:      {{^}}.f:
// CHECK-NEXT:   mflr %r0
// CHECK-NEXT:   subic %r12,%sp,16
// CHECK-NEXT:   bl ._savegpr1_29
// CHECK-NEXT:   bl ._savefpr_30
// CHECK-NEXT:   stdu %sp,-[[F:[0-9]+]](%sp)
// CHECK-NEXT:   std %r0,{{[0-9]+}}(%sp)
// CHECK-NOT:    {{std %r(29|30|31),|stfd %f(30|31),}}
// CHECK:        bl .g
// CHECK-NOT:    {{mtlr|blr}}
// CHECK:        addi %sp,%sp,[[F]]
// CHECK-NEXT:   subic %r12,%sp,16
// CHECK-NEXT:   bl ._restgpr1_29
// CHECK-NEXT:   b ._restfpr_30
// CHECK-NEXT:   .size .f,.-.f

// INLINE:     {{^}}.f:
// INLINE-NOT: _save
// INLINE:     stfd %f30,
// INLINE:     std %r29,
// INLINE-NOT: _rest
// INLINE:     bclr 20,0
// INLINE-NEXT: .size .f,.-.f

// GATE9:      bl ._savefpr_30
// GATE9:      mtlr %r0
// GATE9-NEXT: addi %sp,%sp,
// GATE9-NEXT: subic %r12,%sp,16
// GATE9-NEXT: bl ._restgpr1_29
// GATE9-NEXT: b ._restfpr_30

extern int g(int);
extern double h(double);
int f(int a, int b) {
  int x = g(a), y = g(b), z = g(x + y);
  double d = h(a), e = h(d);
  return x + y + z + g(z) + (int)(d + e);
}
