// va_arg of a structure larger than a slot: callers store it from the start
// of its first slot, so va_arg must read it there, not right-justified in
// its last slot as a narrower value is (sizes 9 to 15, 20, 28 and 36 read
// 8 - size % 8 bytes too far on; sizes up to 8 and multiples of 8 were right).
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -I%S/../../e2e/include -s %t/prog.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -Xmopt=1 -I%S/../../e2e/include -s %t/prog1.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/prog1.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog1 %t/crt0.o %t/prog1.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'
// RUN: sh -c 'qemu-ppc64 %t/prog1; test $? -eq 42'

#include <stdarg.h>

#define S(n) struct C##n { unsigned char c[n]; };
S(3) S(8) S(9) S(12) S(15) S(16) S(20) S(28) S(36)
struct M { double d; int i; };           // 12 bytes, aligned 8
struct L { long long l; short s[3]; };   // 16 bytes with padding: a multiple of 8

// Checks n bytes against 1, 2, 3... from `start`.
static int bytes_ok(const unsigned char *p, int n, int start) {
  for (int i = 0; i < n; i++)
    if (p[i] != (unsigned char)(start + i)) return 0;
  return 1;
}

// Fetches the arguments described by `kinds`; each structure is followed by
// an int that must equal its size, so a shifted read also shows in the int.
static int fetch(const char *kinds, ...) {
  va_list ap;
  va_start(ap, kinds);
  int bad = 0;
  for (const char *k = kinds; *k; k++) {
    int size = 0, ok = 1;
    switch (*k) {
#define F(ch, n) case ch: { struct C##n s = va_arg(ap, struct C##n); ok = bytes_ok(s.c, n, n); size = n; break; }
    F('a', 3) F('b', 8) F('c', 9) F('d', 12) F('e', 15) F('f', 16) F('g', 20) F('h', 28) F('i', 36)
    case 'm': { struct M m = va_arg(ap, struct M); ok = m.d == 2.5 && m.i == -7; size = 12; break; }
    case 'l': { struct L l = va_arg(ap, struct L); ok = l.l == -5000000000LL && l.s[2] == 99; size = 16; break; }
    case 'x': { double d = va_arg(ap, double); ok = d == 0.25; size = -1; break; }
    }
    int tag = va_arg(ap, int);
    if (!ok || tag != size) bad = bad * 8 + 1 + (int)(k - kinds);
  }
  va_end(ap);
  return bad;
}

#define MAKE(n, v) struct C##n v; for (int k = 0; k < n; k++) v.c[k] = (unsigned char)(n + k)

int main(void) {
  MAKE(3, a); MAKE(8, b); MAKE(9, c); MAKE(12, d); MAKE(15, e); MAKE(16, f); MAKE(20, g); MAKE(28, h); MAKE(36, i);
  struct M m = {2.5, -7};
  struct L l = {-5000000000LL, {1, 2, 99}};
  // Each size alone, in register words and on the stack.
  if (fetch("c", c, 9)) return 1;
  if (fetch("d", d, 12)) return 2;
  if (fetch("e", e, 15)) return 3;
  if (fetch("g", g, 20)) return 4;
  if (fetch("h", h, 28)) return 5;
  if (fetch("i", i, 36)) return 6;
  if (fetch("m", m, 12)) return 7;
  // Mixed with narrower values and past the register words.
  if (fetch("abcdefghi", a, 3, b, 8, c, 9, d, 12, e, 15, f, 16, g, 20, h, 28, i, 36)) return 8;
  if (fetch("xgxmxlxhx", 0.25, -1, g, 20, 0.25, -1, m, 12, 0.25, -1, l, 16, 0.25, -1, h, 28, 0.25, -1)) return 9;
  return 42;
}
