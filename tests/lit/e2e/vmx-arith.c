// Vector intrinsic calls resolved by their argument types in C: vec_add,
// vec_sub, vec_and, vec_madd, vec_sel, vec_perm, vec_cmpeq, vec_cmpgt and
// vec_splat on each element kind (signed, unsigned, bool, float), with bool
// operands mixed in; the element kind picks the instruction (vec_cmpgt of
// unsigned bytes compares them unsigned). Each check returns its own number
// when it fails; under qemu the exit status is 42 when every lane is right.
// The reference program is the gcc -maltivec build with its own <altivec.h>.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/prog.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'
// RUN: powerpc-linux-gnu-gcc -maltivec -mabi=altivec -include altivec.h -std=gnu99 -O0 -w -static -mlong-double-64 -fsigned-char -funsigned-bitfields -Wl,--no-warn-mismatch -o %t/ref %s
// RUN: sh -c 'qemu-ppc -cpu 7450 %t/ref; test $? -eq 42'
typedef vector signed char Vsc;
typedef vector unsigned char Vuc;
typedef vector bool char Vbc;
typedef vector signed short Vss;
typedef vector unsigned short Vus;
typedef vector signed int Vsi;
typedef vector unsigned int Vui;
typedef vector bool int Vbi;
typedef vector float Vf;

union bytes { Vuc v; unsigned char e[16]; };
union sbytes { Vsc v; signed char e[16]; };
union halves { Vus v; unsigned short e[8]; };
union shalves { Vss v; short e[8]; };
union words { Vsi v; int e[4]; };
union uwords { Vui v; unsigned e[4]; };
union floats { Vf v; float e[4]; };

// Operands come from memory so nothing is folded.
volatile int seed = 1;

int check_bytes(void) {
  union sbytes a, r;
  union bytes u, w, p;
  for (int i = 0; i < 16; ++i) {
    a.e[i] = (signed char)(i * 9 - 70 + seed);
    u.e[i] = (unsigned char)(i * 17 + seed);
    p.e[i] = (unsigned char)(31 - 2 * i);
  }
  Vbc all = (Vbc)vec_cmpeq(u.v, u.v);
  r.v = vec_add(a.v, a.v);
  for (int i = 0; i < 16; ++i)
    if (r.e[i] != (signed char)(a.e[i] * 2)) return 1;
  w.v = vec_sub(u.v, all);  // bool all ones: u + 1
  for (int i = 0; i < 16; ++i)
    if (w.e[i] != (unsigned char)(u.e[i] + 1)) return 2;
  w.v = (Vuc)vec_cmpgt(u.v, vec_splat(u.v, 8));  // unsigned compare
  for (int i = 0; i < 16; ++i)
    if (w.e[i] != (u.e[i] > u.e[8] ? 0xff : 0)) return 3;
  r.v = vec_perm(a.v, a.v, p.v);
  for (int i = 0; i < 16; ++i)
    if (r.e[i] != a.e[(31 - 2 * i) & 15]) return 4;
  r.v = vec_add(all, a.v);  // bool + signed: a - 1
  for (int i = 0; i < 16; ++i)
    if (r.e[i] != (signed char)(a.e[i] - 1)) return 5;
  return 0;
}

int check_halves(void) {
  union shalves a, r;
  union halves u, w;
  for (int i = 0; i < 8; ++i) {
    a.e[i] = (short)(i * 1000 - 3000 + seed);
    u.e[i] = (unsigned short)(i * 9000 + seed);
  }
  r.v = vec_sub(a.v, vec_splat(a.v, 0));
  for (int i = 0; i < 8; ++i)
    if (r.e[i] != (short)(a.e[i] - a.e[0])) return 6;
  w.v = vec_madd(u.v, u.v, u.v);  // modular multiply-add
  for (int i = 0; i < 8; ++i)
    if (w.e[i] != (unsigned short)(u.e[i] * u.e[i] + u.e[i])) return 7;
  w.v = vec_and(u.v, (Vus)vec_cmpgt(a.v, vec_splat(a.v, 3)));
  for (int i = 0; i < 8; ++i)
    if (w.e[i] != (a.e[i] > a.e[3] ? u.e[i] : 0)) return 8;
  return 0;
}

int check_words(void) {
  union words a, b, r;
  union uwords u, w;
  for (int i = 0; i < 4; ++i) {
    a.e[i] = i * 100000 - 150000 + seed;
    b.e[i] = 7 - i * 3;
    u.e[i] = 0xfffffff0u + (unsigned)i * 8 + (unsigned)seed;
  }
  Vbi m = vec_cmpgt(a.v, b.v);
  r.v = vec_sel(b.v, a.v, m);  // the greater of each pair
  for (int i = 0; i < 4; ++i)
    if (r.e[i] != (a.e[i] > b.e[i] ? a.e[i] : b.e[i])) return 9;
  w.v = vec_add(u.v, u.v);
  for (int i = 0; i < 4; ++i)
    if (w.e[i] != u.e[i] * 2) return 10;
  w.v = vec_and(u.v, m);  // unsigned and bool
  for (int i = 0; i < 4; ++i)
    if (w.e[i] != (a.e[i] > b.e[i] ? u.e[i] : 0)) return 11;
  r.v = vec_splat(a.v, 2);
  for (int i = 0; i < 4; ++i)
    if (r.e[i] != a.e[2]) return 12;
  w.v = (Vui)vec_cmpeq(u.v, vec_splat(u.v, 1));
  for (int i = 0; i < 4; ++i)
    if (w.e[i] != (i == 1 ? 0xffffffffu : 0)) return 13;
  return 0;
}

int check_floats(void) {
  union floats a, b, c, r;
  for (int i = 0; i < 4; ++i) {
    a.e[i] = (float)(i + seed) * 1.5f;
    b.e[i] = 2.0f - (float)i;
    c.e[i] = 0.25f * (float)i;
  }
  r.v = vec_madd(a.v, b.v, c.v);
  for (int i = 0; i < 4; ++i)
    if (r.e[i] != a.e[i] * b.e[i] + c.e[i]) return 14;
  r.v = vec_add(a.v, b.v);
  for (int i = 0; i < 4; ++i)
    if (r.e[i] != a.e[i] + b.e[i]) return 15;
  r.v = vec_sel(a.v, b.v, vec_cmpgt(b.v, a.v));  // the greater of each pair
  for (int i = 0; i < 4; ++i)
    if (r.e[i] != (b.e[i] > a.e[i] ? b.e[i] : a.e[i])) return 16;
  return 0;
}

int main(void) {
  int failed = check_bytes();
  if (!failed) failed = check_halves();
  if (!failed) failed = check_words();
  if (!failed) failed = check_floats();
  return failed ? failed : 42;
}
