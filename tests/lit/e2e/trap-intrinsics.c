// The trap and hint intrinsics: __builtin_trap and __builtin_stop trap
// always ("tw 31,%r0,%r0"), __builtin_snpause is its own trap form, and the
// thread-priority and delay hints are "or" of a register with itself,
// which change nothing. The run passes the hints and stops at the trap
// (SIGTRAP: status 133) at two register settings; GNU as takes the text.
// REQUIRES: qemu-ppc64, powerpc64-linux-gnu-as
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/prog.s %s
// RUN: FileCheck %s < %t/prog.s
// RUN: sed 's/\.TOC\.@tocbase32/0/' %t/prog.s > %t/gnu.s
// RUN: powerpc64-linux-gnu-as -a64 -many -o %t/gnu.o %t/gnu.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../e2e/crt0.s
// RUN: for o in "-O0" "-O0 -Xreg=2 -Xmopt=1"; do \
// RUN:   %korvoyorcf -Xc=mixed+gnu_ext+c99 $o -s %t/prog.o %s && \
// RUN:   %fixrelocs %t/crt0.o %t/prog.o %t/exit.o && \
// RUN:   powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o && \
// RUN:   { qemu-ppc64 %t/prog > /dev/null 2>&1; echo "$o: $?"; }; \
// RUN: done > %t/runs.txt
// RUN: FileCheck --check-prefix=STATUS %s < %t/runs.txt
// STATUS-COUNT-2: : 133

// CHECK-LABEL: .hints:
// CHECK: or %r1,%r1,%r1 # cctpl
// CHECK: or %r2,%r2,%r2 # cctpm
// CHECK: or %r3,%r3,%r3 # cctph
// CHECK: or %r28,%r28,%r28 # db8cyc
// CHECK: or %r29,%r29,%r29 # db10cyc
// CHECK: or %r30,%r30,%r30 # db12cyc
// CHECK: or %r31,%r31,%r31 # db16cyc
// CHECK: tw 31,%r1,%r1 # __builtin_snpause
// CHECK: tw 31,%r0,%r0 # __builtin_stop
// CHECK-LABEL: .main:
// CHECK: tw 31,%r0,%r0

void exit(int);
void hints(int stop) {
  __cctpl();
  __cctpm();
  __cctph();
  __db8cyc();
  __db10cyc();
  __db12cyc();
  __db16cyc();
  if (stop < 0) {
    __builtin_snpause();
    __builtin_stop();
  }
}
int main(void) {
  hints(1);
  __builtin_trap();
  exit(42);
  return 0;
}
