// -Xretstruct=2 returns a structure of one scalar in the scalar's register
// (Inputs/retstruct-callees.c, called here as routines returning the
// scalar), one of 8 bytes as its doubleword, and one larger than two
// doublewords in memory (that was an internal error); -Xretstruct=1 uses
// registers only for one vector, 0 for none. This unit calls and defines
// routines of each kind, also through a pointer and nested, at every
// setting. The exit status is the number of the first failed check, 42
// when all hold.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/../../e2e/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../../e2e/crt0.s
// RUN: for o in "-O0 -Xretstruct=2" "-O2 -Xretstruct=2" "-O0 -Xretstruct=1" "-O2 -Xretstruct=0"; do \
// RUN:   set -- $o; %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xretstruct=2 $1 -s %t/callees.o %S/Inputs/retstruct-callees.c && \
// RUN:   %korvoyorcf -Xc=mixed+gnu_ext+c99 $o -s %t/prog.o %s && \
// RUN:   %fixrelocs %t/crt0.o %t/prog.o %t/callees.o %t/exit.o && \
// RUN:   powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/callees.o %t/exit.o && \
// RUN:   { qemu-ppc64 %t/prog; echo "$o: $?"; }; \
// RUN: done > %t/runs.out
// RUN: FileCheck %s < %t/runs.out
// CHECK:      -O0 -Xretstruct=2: 42
// CHECK-NEXT: -O2 -Xretstruct=2: 42
// CHECK-NEXT: -O0 -Xretstruct=1: 42
// CHECK-NEXT: -O2 -Xretstruct=0: 42

// (the structure copies of -O2 call it)
void *memcpy(void *to, const void *from, __SIZE_TYPE__ n) {
  char *t = to;
  const char *f = from;
  while (n--) *t++ = *f++;
  return to;
}

int make_int(int);
char *make_pointer(char *);
long long make_nested(long long);
short make_array(short);
float make_float(float);

struct I { int i; };
struct F { float f; };
struct FF { float x, y; };
struct Big { int w[6]; };
struct I own_int(int x) { struct I r = {x * 3}; return r; }
struct F own_float(float x) { struct F r = {x + 0.5f}; return r; }
struct FF own_pair(float x) { struct FF r = {x, -x}; return r; }
struct Big own_big(int x) { struct Big b = {{x, 0, 0, 0, 0, x * 5}}; return b; }
struct I (*int_pointer)(int) = own_int;
struct F (*float_pointer)(float) = own_float;

int main(void) {
  char text[] = "ab";
  if (make_int(8) != 7) return 1;
  if (make_pointer(text) != text + 1) return 2;
  if (make_nested(3) != 3LL << 33) return 3;
  if (make_array(9) != -9) return 4;
  if (make_float(1.25f) != 2.5f) return 5;
  if (own_big(2).w[5] != 10) return 11;
  if (own_int(own_int(2).i).i != 18 || int_pointer(5).i != 15) return 6;
  if (own_float(1.0f).f != 1.5f || float_pointer(own_float(2.0f).f).f != 3.0f) return 7;
  if (own_pair(1.5f).y != -1.5f) return 8;
  struct F fs[2];
  fs[1] = own_float(0.25f);
  if (fs[1].f != 0.75f) return 9;
  return 42;
}
