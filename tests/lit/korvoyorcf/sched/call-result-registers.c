// The scheduler keeps the reads of a call's further result registers (the
// second word of a d64_abi structure comes back in r4) right after the call:
// an instruction moved above them could be given r4 while it still holds
// the result (it was: "addi r4,sp,136" then "std r4,144(sp)").
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -Xsched=1 -s %t.s %s
// RUN: FileCheck %s < %t.s

struct __attribute__((d64_abi)) Two { int a, b, c, d; };

__attribute__((noinline)) struct Two make(int k) {
  struct Two r = {k, k + 1, k + 2, k + 3};
  return r;
}

int use(void) {
  struct Two t = make(5);
  int *p = &t.a;
  return p[0] * 1000 + p[3];
}
// CHECK-LABEL: .use:
// CHECK:       bl .make
// CHECK-NEXT:  nop
// CHECK-NEXT:  std %r3,136(%sp)
// CHECK-NEXT:  std %r4,144(%sp)
