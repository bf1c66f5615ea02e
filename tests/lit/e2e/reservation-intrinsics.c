// The reservation, floating-status, fence, estimate and register-write
// intrinsics, run at two register settings; the privileged cache
// invalidation is only compiled (its text checked in the disassembly).
// The exit status is the number of the first failed check, 42 when all hold.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../e2e/crt0.s
// RUN: for o in "-O0" "-O0 -Xreg=2 -Xmopt=1"; do \
// RUN:   %korvoyorcf -Xc=mixed+gnu_ext+c99 $o -s %t/prog.o %s && \
// RUN:   %fixrelocs %t/crt0.o %t/prog.o %t/exit.o && \
// RUN:   powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o && \
// RUN:   { qemu-ppc64 %t/prog; echo "$o: $?"; }; \
// RUN: done > %t/runs.txt
// RUN: FileCheck --check-prefix=STATUS %s < %t/runs.txt
// STATUS-COUNT-2: : 42
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/cache.o -DCACHE_ONLY %s
// RUN: powerpc64-linux-gnu-objdump -d %t/cache.o | FileCheck --check-prefix=CACHE %s
// CACHE: dcbi r{{[0-9]+}},r{{[0-9]+}}
// CACHE: dcbtds r{{[0-9]+}},r{{[0-9]+}}

#ifdef CACHE_ONLY
void flush(char *p) {
  __builtin_dcbi(p, 0);
  __builtin_dcbt3(p, 0, 8);
}
#else
void exit(int);

int word = 10;
long long dword = 1LL << 40;

// An increment by hand: reserve, add, store conditionally, retry.
int add_reserved(int *p, int v) {
  unsigned old;
  do old = __builtin_lwarx(p, 0);
  while (!__builtin_stwcx((int)old + v, p, 0));
  return (int)old;
}
long long add_reserved64(long long *p, long long v) {
  long long old;
  do old = __builtin_ldarx(p, 0);
  while (!__builtin_stdcx(old + v, p, 0));
  return old;
}

int main(void) {
  int cells[4] = {1, 2, 3, 4};
  if (add_reserved(&word, 5) != 10 || word != 15) exit(1);
  if (add_reserved(&cells[2], -3) != 3 || cells[2] != 0 || cells[3] != 4) exit(2);
  if (add_reserved64(&dword, 2) != (1LL << 40) || dword != (1LL << 40) + 2) exit(3);

  // The platform's library atomics: the old value comes back.
  word = 7;
  if (__builtin_mirelAtomicIncr32(&word) != 7 || word != 8) exit(4);
  if (__builtin_mirelAtomicDecr32(&word) != 8 || word != 7) exit(5);
  if (__builtin_mirelAtomicNop32(&word) != 7 || word != 7) exit(6);
  if (__builtin_mirelAtomicTestAndDecr32(&word) != 7 || word != 6) exit(7);
  word = 0;
  if (__builtin_mirelAtomicTestAndDecr32(&word) != 0 || word != 0) exit(8);
  dword = -1;
  if (__builtin_mirelAtomicIncr64(&dword) != -1 || dword != 0) exit(9);
  if (__builtin_mirelAtomicDecr64(&dword) != 0 || dword != -1) exit(10);
  if (__builtin_mirelAtomicTestAndDecr64(&dword) != -1 || dword != -2) exit(11);
  if (__builtin_mirelAtomicNop64(&dword) != -2) exit(12);
  // A held reservation lets the conditional store through (0); a lost one
  // (another store conditional took it) does not (1).
  word = 20;
  if (__builtin_mirelAtomicLockLine32(&word) != 20) exit(13);
  if (__builtin_mirelAtomicStoreConditional32(&word, 21) != 0 || word != 21) exit(14);
  if (__builtin_mirelAtomicStoreConditional32(&word, 99) != 1 || word != 21) exit(15);
  dword = 5;
  if (__builtin_mirelAtomicLockLine64(&dword) != 5) exit(16);
  if (__builtin_mirelAtomicStoreConditional64(&dword, 6) != 0 || dword != 6) exit(17);

  // The floating-point status: the rounding mode (bits 30-31) set by
  // setflm, mtfsf and mtfsfi changes how 2.5 converts.
  volatile double half = 2.5;
  union { double d; unsigned long long u; } status;
  status.d = __builtin_mffs();
  status.u = (status.u & ~3ULL) | 1;  // toward zero
  double before = __builtin_setflm(status.d);
  union { double d; unsigned long long u; } now;
  now.d = __builtin_mffs();
  if ((now.u & 3) != 1) exit(19);
  union { double d; unsigned long long u; } old = {before};
  if ((old.u & 3) != 0) exit(20);
  __builtin_mtfsfi(7, 2);  // toward +infinity
  now.d = __builtin_mffs();
  if ((now.u & 3) != 2) exit(21);
  __builtin_mtfsf(0xff, before);
  now.d = __builtin_mffs();
  if ((now.u & 3) != 0) exit(22);

  // stfiwx stores the low word of a floating register: the integer fctiw
  // made (round to nearest: 2.5 -> 2).
  int stored = -1;
  __builtin_stfiwx(__builtin_fctiw(half), &stored, 0);
  if (stored != 2) exit(23);

  // Estimates: within their documented error of the exact values.
  double r = __builtin_fre(4.0);
  if (r < 0.2499 || r > 0.2501) exit(24);
  float q = __builtin_frsqrtes(16.0f);
  if (q < 0.2499f || q > 0.2501f) exit(25);

  // The TOC pointer is the one r2 holds.
  if (__builtin_get_toc() != __reg(2) || __builtin_get_toc() == 0) exit(26);

  // Fences order and change no value.
  word = 3;
  __builtin_fence();
  __builtin_mb();
  if (word != 3) exit(27);

  // Register writes read back at once.
  __setreg(14, 1234);
  if (__reg(14) != 1234) exit(28);
  __setfreg(20, 2.75);
  if (__freg(20) != 2.75) exit(29);
  vector unsigned int lanes = {1, 2, 3, 0x80000000u};
  __setvreg(21, lanes);
  vector unsigned int back = __vreg(21);
  unsigned *l = (unsigned *)&back;
  if (l[0] != 1 || l[1] != 2 || l[2] != 3 || l[3] != 0x80000000u) exit(30);
  exit(42);
  return 0;
}
#endif
