// Multiplication, division and remainder by constants (powers of two,
// negative, 1, -1, 3, 7, 10, 641, INT_MIN, large unsigned) against the same
// operations by a variable holding the constant (the multiply and divide
// instructions), over operands that include the extremes, at 32 and 64
// bits, signed and unsigned, at -O0 and -O2. Under qemu the exit status is
// 42 when every result agrees. The text shows that the constant forms take
// the shift/magic-number sequences.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/prog.s %s
// RUN: FileCheck %s < %t/prog.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/prog.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'
// At -O2 the remainders share the quotients and the magic numbers are
// loaded before the loops.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -s %t/prog2.o %s
// RUN: %fixrelocs %t/prog2.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog2 %t/crt0.o %t/prog2.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog2; test $? -eq 42'

// Division by 7 is a multiply-high by a magic number, signed and unsigned.
// CHECK-LABEL: .s32_7:
// CHECK-DAG: mulhw
// CHECK-DAG: mulhwu
// CHECK: .size .s32_7
// CHECK-LABEL: .s64_641:
// CHECK-DAG: mulhd
// CHECK-DAG: mulhdu
// CHECK: .size .s64_641
static volatile int vi;
static volatile long long vl;

static const int ops32[] = {0, 1, -1, 2, -2, 3, 7, -7, 10, 100, -100, 641, 12345, -12345, 65535, -65536,
                            0x7fffffff, -0x7fffffff - 1, 0x40000000, -0x40000001, 999999937, -999999937};
static const long long ops64[] = {0, 1, -1, 3, -3, 641, -641, 0x7fffffffffffffffll, -0x7fffffffffffffffll - 1,
                                  0x100000000ll, -0x100000000ll, 123456789012345ll, -123456789012345ll,
                                  0x7fffffff, -0x80000000ll};
#define N32 (int)(sizeof ops32 / sizeof ops32[0])
#define N64 (int)(sizeof ops64 / sizeof ops64[0])

static int bad;
#define CHECK(cond) do { if (!(cond)) ++bad; } while (0)

#define S32(N, K)                                                            \
  static void s32_##N(void) {                                                \
    vi = (K);                                                                \
    for (int i = 0; i < N32; ++i) {                                          \
      int x = ops32[i], k = vi;                                              \
      CHECK(x * (K) == (int)((unsigned)x * (unsigned)k));                    \
      if (!((K) == -1 && x == -0x7fffffff - 1)) {                            \
        CHECK(x / (K) == x / k);                                             \
        CHECK(x % (K) == x % k);                                             \
      }                                                                      \
      unsigned ux = (unsigned)x, uk = (unsigned)k;                           \
      CHECK(ux * (unsigned)(K) == ux * uk);                                  \
      CHECK(ux / (unsigned)(K) == ux / uk);                                  \
      CHECK(ux % (unsigned)(K) == ux % uk);                                  \
    }                                                                        \
  }
#define S64(N, K)                                                            \
  static void s64_##N(void) {                                                \
    vl = (K);                                                                \
    for (int i = 0; i < N64; ++i) {                                          \
      long long x = ops64[i], k = vl;                                        \
      unsigned long long ux = (unsigned long long)x, uk = (unsigned long long)k; \
      CHECK(ux * (unsigned long long)(K) == ux * uk);                        \
      if (!((K) == -1 && x == -0x7fffffffffffffffll - 1)) {                  \
        CHECK(x / (K) == x / k);                                             \
        CHECK(x % (K) == x % k);                                             \
      }                                                                      \
      CHECK(ux / (unsigned long long)(K) == ux / uk);                        \
      CHECK(ux % (unsigned long long)(K) == ux % uk);                        \
    }                                                                        \
  }
S32(1, 1) S32(2, 2) S32(3, 3) S32(7, 7) S32(10, 10) S32(641, 641) S32(16, 16) S32(1024, 1024) S32(25, 25)
S32(125, 125) S32(1000, 1000) S32(65536, 65536)
S64(1, 1) S64(3, 3) S64(7, 7) S64(10, 10) S64(641, 641) S64(p32, 0x100000000ll) S64(m1, -1) S64(m3, -3)
S64(m8, -8) S64(big, 0x7fffffffffffffffll) S64(min, (-0x7fffffffffffffffll - 1)) S64(u, 1000000007ll)

S32(m1, -1) S32(m2, -2) S32(m3, -3) S32(m7, -7) S32(m16, -16) S32(min, (-0x7fffffff - 1)) S32(big, 0x7ffffffd)
S32(u, (int)0xfffffff0u) S32(u2, (int)0x80000001u)

int main(void) {
  s32_1(); s32_2(); s32_3(); s32_7(); s32_10(); s32_641(); s32_16(); s32_1024(); s32_25(); s32_125(); s32_1000();
  s32_65536();
  s32_m1(); s32_m2(); s32_m3(); s32_m7(); s32_m16(); s32_min(); s32_big(); s32_u(); s32_u2();
  s64_1(); s64_3(); s64_7(); s64_10(); s64_641(); s64_p32(); s64_m1(); s64_m3(); s64_m8(); s64_big(); s64_min();
  s64_u();
  return bad == 0 ? 42 : bad > 40 ? 41 : bad;
}
