// The common return (-Xretpts, on by default): a routine with several
// return blocks keeps one epilogue, after the label "..LCRET.<routine>",
// and every other return block branches there; at -Xmopt=1 and below even
// a single return block carries the label. -Xretpts=0 gives every return
// block its own epilogue.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t.s %s
// RUN: FileCheck %s < %t.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -Xretpts=0 -s %t.off.s %s
// RUN: FileCheck --check-prefix=OFF %s < %t.off.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t.o %s
// RUN: powerpc64-linux-gnu-objdump -d %t.o | FileCheck --check-prefix=OBJ %s

int sel(int a, int b) {
  if (a > b) return a * 2;
  if (a < 0) return -a;
  return b;
}
// CHECK-LABEL: .sel:
// CHECK:       b ..LCRET.sel
// CHECK-NOT:   bclr
// CHECK:       b ..LCRET.sel
// CHECK-NOT:   bclr
// CHECK:       ..LCRET.sel:
// CHECK-NEXT:  ld %r30,
// CHECK:       bclr 20,0
// CHECK-NEXT:  .size .sel

int one(int a) { return a + 1; }
// CHECK-LABEL: .one:
// CHECK:       ..LCRET.one:
// CHECK-NEXT:  ld %r31,
// CHECK-NEXT:  addi %sp,%sp,
// CHECK-NEXT:  bclr 20,0

// OFF-NOT: LCRET
// OFF-LABEL: .sel:
// OFF-COUNT-3: bclr 20,0
// OFF: .size .sel

// Both branches reach the one return instruction of sel.
// OBJ-LABEL: <.sel>:
// OBJ:     b {{.*}} <.sel+0x[[RET:[0-9a-f]+]]>
// OBJ:     b {{.*}} <.sel+0x[[RET]]>
// OBJ-NOT: blr
// OBJ:     [[RET]]: {{.*}} ld r30,
// OBJ:     blr
// OBJ-NOT: blr
// OBJ:     <.one>:
