// A compound assignment or an increment of a _Bool stores 0 or 1: b += 2,
// b++, b <<= 1 and b *= 3 on a true b leave 1 (the sum was stored: 2, 3).
// A one-bit _Bool field kept the low bit of the sum (b += 2 left 0).
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -w -s %t/prog.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -w -s %t/exit.o %S/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'

_Bool g = 1;
struct S { _Bool m; char c; } s = {1, 5};

struct F { _Bool a : 1; _Bool b : 1; unsigned c : 6; };

static int as_int(_Bool b) { return b; }

static int fields(struct F* p) {
  struct F s = {0, 1, 9};
  s.a += 2; s.b *= 2;
  if (s.a != 1 || s.b != 1 || s.c != 9) return 1;
  s.a = 0; s.a++; s.b = 0; s.b -= 2;
  if (s.a != 1 || s.b != 1 || s.c != 9) return 2;
  s.a = 1; s.b = 0;
  int r = (s.a += 1), q = s.b++, n = ++s.b;
  if (r != 1 || q != 0 || n != 1 || s.a != 1 || s.b != 1 || s.c != 9) return 3;
  p->a = 0; p->a |= 2; p->b &= 2;
  if (p->a != 1 || p->b != 0 || p->c != 63) return 4;
  return 0;
}

int main(void) {
  _Bool t = 1, u = 1, v = 1, w = 1, x = 0, y = 1, *p = &y;
  t++; ++u; v += 1; w += 6; x += 2; (*p)++; g++; s.m++;
  _Bool r = 1, o = 1, h = 1, a = 1, z = 0, q = 1;
  r *= 3; o |= 2; h <<= 1; a &= 3; z -= 1; q ^= 3;
  const int all[] = {t, u, v, w, x, y, g, s.m, r, o, h, a, z, q};
  for (int i = 0; i < (int)(sizeof all / sizeof all[0]); ++i)
    if (all[i] != 1) return 1 + i;
  // Results used as values: the new value (pre) is 1, the old one (post) too.
  _Bool k = 1, m = 1, n = 1;
  if (++k != 1 || k++ != 1 || k != 1 || (m += 4) != 1 || as_int(n += 2) != 1) return 20;
  // Results that are 0 stay 0; the neighbour byte is untouched.
  _Bool f = 1;
  f &= 2;
  if (f != 0 || s.c != 5) return 21;
  struct F pf = {0, 1, 63};
  if (fields(&pf)) return 30 + fields(&pf);
  return 42;
}
