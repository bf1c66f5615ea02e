// Bit-fields and calls, run: signed and unsigned fields, fields across
// bytes and across the word, 33- and 40-bit fields, compound assignment,
// increments and the value of an assignment to a field (wrapped to the
// field); results of char and short routines extended by their type
// before use, 64-bit arguments and results, unsigned wrap. The same
// program built by the reference compiler must agree (its exit status is
// 42 too), so the expected values are not ours alone.
// REQUIRES: qemu-ppc64, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/prog.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/../../e2e/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'
// RUN: powerpc-linux-gnu-gcc -mlong-double-64 -fsigned-char -funsigned-bitfields -static -O0 -w -o %t/ref %s
// RUN: sh -c 'qemu-ppc %t/ref; test $? -eq 42'

struct B {
  unsigned a : 3;
  signed int b : 5;
  unsigned c : 12;   // crosses a byte
  signed int d : 20;        // crosses bytes and the word
  unsigned long long e : 40;
  signed long long f : 33;
  unsigned char g : 1;
  signed char h : 7;
};
struct B gb;
int bits(int x) {
  struct B s;
  s.a = 7; s.b = -16; s.c = 4095; s.d = -524288; s.e = 0xfedcba9876ULL; s.f = -4294967296LL; s.g = 1; s.h = -64;
  if (s.a != 7 || s.b != -16 || s.c != 4095 || s.d != -524288) return 1;
  if (s.e != 0xfedcba9876ULL || s.f != -4294967296LL || s.g != 1 || s.h != -64) return 2;
  s.a += 2;          // wraps to 1
  s.b -= 1;          // wraps to 15
  s.c *= 2;          // 8190 & 4095 = 4094
  s.d |= 3;
  s.e += 0x10;
  s.f ^= 1;
  if (s.a != 1 || s.b != 15 || s.c != 4094 || s.d != -524285) return 3;
  if (s.e != 0xfedcba9886ULL || s.f != -4294967295LL) return 4;
  s.a++; ++s.c; s.b--;
  if (s.a != 2 || s.c != 4095 || s.b != 14) return 5;
  gb.c = x; gb.d = -x; gb.b = x;
  if (gb.c != (unsigned)x || gb.d != -x || gb.b != (x & 31) - ((x & 16) ? 32 : 0)) return 6;
  int v = s.b + s.d;          // signed fields read as signed
  if (v != 14 - 524285) return 7;
  unsigned u = s.c << 20;     // unsigned field promoted to int
  if (u != 4095u << 20) return 8;
  if ((s.a = 9) != 1) return 9;   // value of an assignment is the stored value
  return 0;
}
signed char sc(int x) { return x; }
unsigned char uc(int x) { return x; }
short ss(int x) { return x; }
unsigned short us(int x) { return x; }
long long ll(long long a, int b) { return a * b; }
unsigned int ui(unsigned a) { return a + 1; }
int add3(int a, int b, int c) { return a * 100 + b * 10 + c; }
int apply(int a) { return add3(a, a + 1, a + 2); }
int calls(int x) {
  if (sc(x) != -56) return 1;           // 200 as signed char
  if (uc(x + 100) != 44) return 2;      // 300 as unsigned char
  if (ss(x * 200) != -25536) return 3;  // 40000 as short
  if (us(-x) != 65336) return 4;
  int s = sc(x) + uc(x);                // extension before the sum
  if (s != -56 + 200) return 5;
  if (ll(0x100000000LL, 3) != 0x300000000LL) return 6;
  if (ui(0xffffffffu) != 0) return 7;
  if (apply(1) != 123) return 8;
  if (add3(sc(x), uc(x), ss(x)) != -5600 + 2000 + 200) return 11;
  return 0;
}
int main(void) {
  int r = bits(11);
  if (r) return r;
  r = calls(200);
  if (r) return 20 + r;
  return 42;
}
