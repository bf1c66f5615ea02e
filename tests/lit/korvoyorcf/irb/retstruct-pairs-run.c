// -Xretstruct=2 returns a structure of 9 to 16 bytes in two registers, its
// first and second doublewords: the callee sets both and the caller takes
// both (the second was left unset by a callee at -O0, and a caller stopped
// with an internal error). Callees and callers at -O0 and -O2 in each
// pairing; sizes 9 to 16 with byte, halfword, word, float, double and mixed
// members. The exit status is the number of the first failed check, 42
// when all hold.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/../../e2e/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../../e2e/crt0.s
// RUN: for o in "-O0 -O0" "-O0 -O2" "-O2 -O0" "-O2 -O2"; do \
// RUN:   set -- $o; %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xretstruct=2 $1 -I%S/Inputs -s %t/callees.o %S/Inputs/retstruct-pair-callees.c && \
// RUN:   %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xretstruct=2 $2 -I%S/Inputs -s %t/prog.o %s && \
// RUN:   %fixrelocs %t/crt0.o %t/prog.o %t/callees.o %t/exit.o && \
// RUN:   powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/callees.o %t/exit.o && \
// RUN:   { qemu-ppc64 %t/prog; echo "callees $1, caller $2: $?"; }; \
// RUN: done > %t/runs.out
// RUN: FileCheck %s < %t/runs.out
// CHECK:      callees -O0, caller -O0: 42
// CHECK-NEXT: callees -O0, caller -O2: 42
// CHECK-NEXT: callees -O2, caller -O0: 42
// CHECK-NEXT: callees -O2, caller -O2: 42
#include "retstruct-pairs.h"

#define CHECK_BYTES(T, N, code)                                   \
  {                                                               \
    struct T r = make_##T(code * 10);                             \
    for (int i = 0; i < N; ++i)                                   \
      if (r.c[i] != (char)(code * 10 + i)) return code;           \
  }

// A routine of this unit returning a pair, called through a pointer.
struct I16 own_I16(int v) { struct I16 r = {v, -v, v * 2, -v * 2}; return r; }
struct I16 (*pointer_I16)(int) = own_I16;

int main(void) {
  CHECK_BYTES(C9, 9, 1)
  CHECK_BYTES(C11, 11, 2)
  CHECK_BYTES(C13, 13, 3)
  CHECK_BYTES(C15, 15, 4)
  struct S10 s10 = make_S10(7);
  for (int i = 0; i < 5; ++i)
    if (s10.s[i] != 7 + i) return 5;
  struct S14 s14 = make_S14(3);
  for (int i = 0; i < 7; ++i)
    if (s14.s[i] != 300 + i) return 6;
  struct I12 i12 = make_I12(20);
  if (i12.a != 20 || i12.b != 21 || i12.c != 22) return 7;
  struct I16 i16 = make_I16(30);
  if (i16.a != 30 || i16.b != 31 || i16.c != 32 || i16.d != 33) return 8;
  struct F12 f12 = make_F12(4);
  if (f12.x != 4.5f || f12.y != 5.5f || f12.z != 6.5f) return 9;
  struct D16 d16 = make_D16(8);
  if (d16.x != 8.25 || d16.y != 9.25) return 10;
  struct DI di = make_DI(2);
  if (di.d != 2.75 || di.i != 3) return 11;
  struct FIF fif = make_FIF(6);
  if (fif.f != 6.5f || fif.i != 7 || fif.g != 8.5f) return 12;
  if (make_I12(make_I16(40).d).c != 45 || make_F12(1).z != 3.5f) return 13;
  struct I16 p = pointer_I16(5);
  if (p.a != 5 || p.b != -5 || p.c != 10 || p.d != -10) return 14;
  return 42;
}
