// The target's intrinsics through the binary: each check of the program
// returns its own number when it fails; under qemu the exit status is 42
// when every intrinsic gave the value the instruction defines. The text
// is also assembled by GNU as (the platform's descriptor relocation
// ".TOC.@tocbase32", which GNU lacks, becomes 0).
// REQUIRES: qemu-ppc64, powerpc64-linux-gnu-as
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/prog.s %s
// RUN: FileCheck %s < %t/prog.s
// RUN: sed 's/\.TOC\.@tocbase32/0/' %t/prog.s > %t/gnu.s
// RUN: powerpc64-linux-gnu-as -a64 -many -o %t/gnu.o %t/gnu.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/prog.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'

// A leaf reads the link register; any other routine the saved one.
// CHECK-LABEL: .leaf_ra:
// CHECK: mflr %r{{[0-9]+}}
// CHECK-LABEL: .size .leaf_ra
// CHECK-LABEL: .calling_ra:
// CHECK: ld [[CHAIN:%r[0-9]+]],0(%sp)
// CHECK-NEXT: ld %r{{[0-9]+}},16([[CHAIN]])
// CHECK-LABEL: .size .calling_ra

// The constant operands stay constants; a missing offset is the zero in
// the base field.
// CHECK-LABEL: .main:
// CHECK-DAG: mfspr %r{{[0-9]+}},268
// CHECK-DAG: mftb %r{{[0-9]+}}
// CHECK-DAG: lwbrx %r{{[0-9]+}},%r{{[0-9]+}},%r{{[0-9]+}}
// CHECK-DAG: stdbrx %r{{[0-9]+}},%r{{[0-9]+}},%r{{[0-9]+}}
// CHECK-DAG: dcbt 0,%r{{[0-9]+}}
// CHECK-DAG: fsel %f{{[0-9]+}},%f{{[0-9]+}},%f{{[0-9]+}},%f{{[0-9]+}}
// CHECK-DAG: eieio
// CHECK: .size .main

static unsigned char buf[32] __attribute__((aligned(16)));
static unsigned char line[256] __attribute__((aligned(128)));
union bits { double d; long long l; };

// The floating status and control register's rounding mode (bits 30-31).
static int rounding_mode(void) {
  union bits u;
  u.d = __builtin_mffs();
  return (int)(u.l & 3);
}
static long long low_word_of(double d) {
  union bits u;
  u.d = d;
  return (int)u.l;
}
static void *volatile sink;

__attribute__((noinline)) unsigned leaf_ra(void) { return (unsigned)__builtin_return_address(0); }
__attribute__((noinline)) unsigned calling_ra(void) {
  sink = buf;  // a call follows: the link register is saved
  (void)leaf_ra();
  return (unsigned)__builtin_return_address(0);
}
// The instruction before a return address is the call (bl: 18 in the
// opcode field, LK set).
static int after_a_call(unsigned ra) {
  return ra >= 0x10000000u && ra < 0x11000000u && (*(unsigned *)(ra - 4) & 0xfc000003u) == 0x48000001u;
}

int main(void) {
  volatile unsigned u = 0x00f00000u;
  volatile unsigned long long ull = 0x0000000100000000ull;
  volatile int zero = 0;
  if (__cntlzw(u) != 8) return 1;
  if (__cntlzw(zero) != 32) return 2;
  if (__cntlzd(ull) != 31) return 3;
  if (__builtin_clz(u) != 8 || __builtin_clzl(1ul) != 31 || __builtin_clzll(ull) != 31) return 4;
  buf[0] = 0x11; buf[1] = 0x22; buf[2] = 0x33; buf[3] = 0x44;
  buf[4] = 0x55; buf[5] = 0x66; buf[6] = 0x77; buf[7] = 0x88;
  if (__builtin_lwbrx(buf, zero) != 0x44332211u) return 5;
  if (__builtin_lhbrx(buf, 2) != 0x4433) return 6;  // zero-extended
  if (__builtin_ldbrx(buf, 0) != 0x8877665544332211ull) return 7;
  __builtin_stwbrx(0xa1b2c3d4u, buf, 8);
  if (buf[8] != 0xd4 || buf[11] != 0xa1) return 8;
  __builtin_sthbrx(0xbeef, buf + 12, zero);
  if (buf[12] != 0xef || buf[13] != 0xbe) return 9;
  __builtin_stdbrx(0x0102030405060708ull, buf, 16);
  if (buf[16] != 8 || buf[23] != 1) return 10;
  volatile int a = -7, b = 0x40000000;
  if (__builtin_mulhw(a, b) != -2) return 11;
  if (__builtin_mulhwu(0x80000000u, 6u) != 3u) return 12;
  volatile long long c = -3, d = 0x4000000000000000ll;
  if (__builtin_mulhd(c, d) != -1) return 13;
  if (__builtin_mulhdu(0x8000000000000000ull, 10ull) != 5ull) return 14;
  volatile double x = -2.5, y = 4.0, z = 1.5;
  if (__fsel(x, y, z) != 1.5 || __builtin_fsel(y, y, z) != 4.0) return 15;
  if (__builtin_fabs(x) != 2.5 || __fabs(x) != 2.5 || __builtin_fnabs(y) != -4.0) return 16;
  if (__builtin_fmadd(x, y, z) != -8.5 || __builtin_fmsub(x, y, z) != -11.5) return 17;
  if (__builtin_fnmadd(x, y, z) != 8.5 || __builtin_fnmsub(x, y, z) != 11.5) return 18;
  volatile float fx = -3.0f, fy = 2.0f;
  if (__builtin_fabsf(fx) != 3.0f || __builtin_fmadds(fx, fy, fy) != -4.0f) return 19;
  if (__builtin_fsqrt(y) != 2.0 || __fsqrts(fy * fy) != 2.0f) return 20;
  if (__builtin_expect(a, -7) != -7) return 21;
  if (__builtin_expect(a == -7, 1)) {
  } else {
    return 22;
  }
  // The time base: never 0, never backwards, read both ways.
  unsigned long long t0 = __builtin_raw_mftb();
  unsigned long long t1 = __mfspr(268);
  if (t1 < t0 || t0 == 0) return 23;
  __builtin_sync(); __builtin_lwsync(); __builtin_eieio(); __builtin_isync(); __nop();
  __builtin_dcbt(buf, 0); __builtin_dcbst(buf, 0); __builtin_dcbf(buf, 16); __builtin_icbi(buf, 0);
  __builtin_prefetch(buf + 8);
  if (buf[16] != 8) return 24;
  // Register 1 is the stack pointer, the frame address of level 0.
  if ((unsigned)__reg(1) != (unsigned)__builtin_frame_address(0)) return 25;
  // The caller's frame is one step up the back chain.
  if (*(unsigned long long *)__builtin_frame_address(0) != (unsigned long long)(unsigned)__builtin_frame_address(1))
    return 26;
  if (!after_a_call(leaf_ra()) || !after_a_call(calling_ra())) return 27;
  if (leaf_ra() == calling_ra()) return 28;
  // Conversions that keep their integer in a floating register.
  volatile double h = 2.5, m = -2.7, e = 3.5;
  if (low_word_of(__builtin_fctiw(h)) != 2 || low_word_of(__builtin_fctiwz(m)) != -2) return 30;
  union bits v;
  v.d = __builtin_fctid(e);
  if (v.l != 4) return 31;
  v.d = __builtin_fctidz(m);
  if (v.l != -2) return 32;
  v.l = -5;
  if (__builtin_fcfid(v.d) != -5.0) return 33;
  // The rounding mode set and cleared bit by bit, and its effect.
  if (rounding_mode() != 0) return 34;
  __builtin_mtfsb1(31);
  if (rounding_mode() != 1 || low_word_of(__builtin_fctiw(e)) != 3) return 35;
  __builtin_mtfsb0(31);
  if (rounding_mode() != 0 || low_word_of(__builtin_fctiw(e)) != 4) return 36;
  // Estimates: within the instruction's precision.
  float r = __builtin_fres(fy);
  if (r < 0.498f || r > 0.502f) return 37;
  double q = __builtin_frsqrte(y);
  if (q < 0.48 || q > 0.52) return 38;
  if (__builtin_fsels(fx, fy, fx) != -3.0f || __builtin_fnmsubs(fx, fy, fy) != 8.0f) return 39;
  if (__builtin_fnabsf(fy) != -2.0f || __builtin_fsqrts(fy * fy) != 2.0f) return 40;
  // A cache block cleared: its first 32 bytes at least, nothing before it.
  for (int i = 0; i < 256; ++i) line[i] = 0xff;
  __builtin_dcbz(line, 128);
  for (int i = 0; i < 32; ++i)
    if (line[128 + i] != 0) return 41;
  if (line[127] != 0xff) return 43;
  __builtin_prefetch(line, 1);
  __builtin_dcbtst(line, 0);
  __assume(a < 0);
  if (__builtin_mftb() == 0 || __mftb() == 0) return 44;
  return 42;
}
