// Operators on VMX vectors through the binary, every element checked
// against the values the reference compiler (with the vector unit) gives
// for the same program: multiplies of every element size (the word
// multiply has no single instruction), division and remainder, shifts,
// float multiply and divide, negation (-0.0 from +0.0 in float lanes),
// complement, increments, literals with run-time and missing elements,
// word and float compares, element reads and writes, casts between vector
// types, vectors passed to and returned from routines, GNU vector types.
// Under qemu the exit status is 42 when every element is right, and so it
// is for the reference build of the same program.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/prog.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'
// RUN: powerpc-linux-gnu-gcc -maltivec -mabi=altivec -std=gnu99 -O0 -w -static -mlong-double-64 -fsigned-char -funsigned-bitfields -Wl,--no-warn-mismatch -o %t/ref %s
// RUN: sh -c 'qemu-ppc -cpu 7450 %t/ref; test $? -eq 42'
typedef vector signed int vsi;
typedef vector unsigned int vui;
typedef vector signed short vss;
typedef vector unsigned char vuc;
typedef vector float vf;
typedef int v4si __attribute__((vector_size(16)));
typedef float v4sf __attribute__((vector_size(16)));

vsi a = {1, -2, 300000, 4}, b = {7, 5, -3, 2}, ri;
vui ua = {1, 0xffffffffu, 3, 0x80000000u}, ub = {2, 2, 2, 2};
vss sa = {1, -2, 3, 4, 100, 200, -300, 7}, sb = {3, 3, 3, 3, 2, 2, 2, 2}, rs;
vuc ca = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 255}, cb = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, rc;
vf fa = {1.5f, -2.0f, 0.0f, 8.0f}, fb = {0.5f, 4.0f, 2.0f, -2.0f}, rf;

static int words(const int *w) {
  const int *p = (const int *)&ri;
  return p[0] == w[0] && p[1] == w[1] && p[2] == w[2] && p[3] == w[3];
}
static int halves(const short *w) {
  const short *p = (const short *)&rs;
  for (int i = 0; i < 8; i++)
    if (p[i] != w[i]) return 0;
  return 1;
}
static int bytes(const unsigned char *w) {
  const unsigned char *p = (const unsigned char *)&rc;
  for (int i = 0; i < 16; i++)
    if (p[i] != w[i]) return 0;
  return 1;
}
static int floats(const float *w) {
  const unsigned *p = (const unsigned *)&rf;
  const unsigned *q = (const unsigned *)w;  // bit for bit: -0.0 is not +0.0
  return p[0] == q[0] && p[1] == q[1] && p[2] == q[2] && p[3] == q[3];
}
__attribute__((noinline)) vsi twice(vsi v) { return v + v; }

int main(void) {
  static const int mul[4] = {7, -10, -900000, 8}, div[4] = {0, 0, -100000, 2}, mod[4] = {1, -2, 0, 0};
  if (!(ri = a * b, words(mul))) return 1;
  if (!(ri = a / b, words(div))) return 2;
  if (!(ri = a % b, words(mod))) return 3;
  static const int shl[4] = {2, -8, 2400000, 64}, shr[4] = {0, -1, 150000, 2};
  if (!(ri = a << (vsi){1, 2, 3, 4}, words(shl))) return 4;
  if (!(ri = a >> (vsi){1, 1, 1, 1}, words(shr))) return 5;
  static const int ushr[4] = {0, 0x3fffffff, 0, 0x20000000};
  if (!(ri = (vsi)(ua >> ub), words(ushr))) return 6;
  static const short smul[8] = {3, -6, 9, 12, 200, 400, -600, 14};
  if (!(rs = sa * sb, halves(smul))) return 7;
  static const unsigned char cmul[16] = {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 254};
  if (!(rc = ca * cb, bytes(cmul))) return 8;
  static const float fmul[4] = {0.75f, -8.0f, 0.0f, -16.0f}, fdiv[4] = {3.0f, -0.5f, 0.0f, -4.0f};
  if (!(rf = fa * fb, floats(fmul))) return 9;
  if (!(rf = fa / fb, floats(fdiv))) return 10;
  static const float fneg[4] = {-1.5f, 2.0f, -0.0f, -8.0f};
  if (!(rf = -fa, floats(fneg))) return 11;
  static const int neg[4] = {-1, 2, -300000, -4}, not[4] = {-2, 1, -300001, -5};
  if (!(ri = -a, words(neg))) return 12;
  if (!(ri = ~a, words(not))) return 13;
  static const int inc[4] = {2, -1, 300001, 5};
  ri = a;
  ri++;
  if (!words(inc)) return 14;
  static const short sdec[8] = {0, -3, 2, 3, 99, 199, -301, 6};
  rs = sa;
  --rs;
  if (!halves(sdec)) return 15;
  static const float finc[4] = {2.5f, -1.0f, 1.0f, 9.0f};
  rf = fa;
  ++rf;
  if (!floats(finc)) return 16;
  int k = 11;
  static const int lit[4] = {9, 8, 7, 6}, dyn[4] = {11, 2, 12, 0}, one[4] = {11, 0, 0, 0};
  if (!(ri = (vsi){9, 8, 7, 6}, words(lit))) return 17;
  if (!(ri = (vsi){k, 2, k + 1}, words(dyn))) return 18;
  if (!(ri = (vsi){k}, words(one))) return 19;
  static const int eq[4] = {-1, 0, 0, 0}, gt[4] = {0, 0, -1, -1}, fle[4] = {0, -1, -1, 0};
  if (!(ri = a == (vsi){1, 0, 0, 0}, words(eq))) return 20;
  if (!(ri = a > b, words(gt))) return 21;
  if (!(ri = (vsi)(fa <= fb), words(fle))) return 22;
  static const int ugt[4] = {0, -1, -1, -1};
  if (!(ri = (vsi)(ua > ub), words(ugt))) return 23;
  if (a[0] != 1 || a[2] != 300000 || sa[6] != -300 || ca[15] != 255 || fa[1] != -2.0f) return 24;
  int i = 3;
  if (a[i] != 4 || sa[i + 2] != 200) return 25;
  ri = a;
  ri[i - 1] = 77;
  static const int put[4] = {1, -2, 77, 4};
  if (!words(put)) return 26;
  static const int dbl[4] = {2, -4, 600000, 8};
  if (!(ri = twice(a), words(dbl))) return 27;
  static const int bits[4] = {0x3fc00000, (int)0xc0000000, 0, 0x41000000};
  if (!(ri = (vsi)fa, words(bits))) return 28;
  // GNU vector types are the VMX ones.
  v4si g = {1, 2, 3, 4};
  static const int gnu[4] = {2, 5, 10, 17};
  if (!(ri = g * g + (v4si){1, 1, 1, 1}, words(gnu))) return 29;
  v4sf h = {1.0f, 2.0f, 3.0f, 4.0f};
  static const float gf[4] = {-0.5f, -1.0f, -1.5f, -2.0f};
  if (!(rf = -h / (v4sf){2.0f, 2.0f, 2.0f, 2.0f}, floats(gf))) return 30;
  return 42;
}
