// The simple allocator (-O0, -O1) takes an incoming parameter register's
// store into a compiler temporary in the entry block for the entry code's
// homing of the register. A routine returning a structure in memory that
// first calls something and then returns the result of an inlined routine
// ("return copy_it(...)", the library's vector<bool>::_M_copy_aligned)
// stores its hidden result address into the inlined body's copy only after
// that call, when the register holds the call's result: the result went
// to the returned pointer (vector<bool>::resize past its capacity faulted
// at -O1). Such a register is homed at the entry. Diffed with the
// reference build at -O0, -O1 and at -O0 with -O1's inlining.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in -O0 -O1 "-O0 -Xinlinesize=16" -O2; do \
// RUN:   KORVO_E2E_CFLAGS="$o" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs
// RAN: -O0: same
// RAN-NEXT: -O1: same
// RAN-NEXT: -O0 -Xinlinesize=16: same
// RAN-NEXT: -O2: same
// CXX_LIBRARY
#include <cstdio>
#include <vector>

struct It { unsigned *p; unsigned off; };
__attribute__((noinline)) unsigned *cp(unsigned *a, unsigned *b, unsigned *d) {
  while (a != b) *d++ = *a++;
  return d;
}
__attribute__((noinline)) It mv(It f, It l, It r) {
  while (f.off != l.off) { r.p[0] ^= 1u << r.off; ++f.off; ++r.off; }
  return r;
}
inline It copy_it(It f, It l, It r) { return mv(f, l, r); }
// The inlined result straight back.
__attribute__((noinline)) It copy_aligned(It first, It last, It result) {
  unsigned *q = cp(first.p, last.p, result.p);
  It a = {last.p, 0}, b = {q, 0};
  return copy_it(a, last, b);
}
// The same through a named result (made in place).
__attribute__((noinline)) It copy_named(It first, It last, It result) {
  unsigned *q = cp(first.p, last.p, result.p);
  It a = {last.p, 0}, b = {q, 0};
  It r = copy_it(a, last, b);
  return r;
}
// No call before the inlined body: the register still holds the address.
__attribute__((noinline)) It copy_first(It first, It last, It result) { return copy_it(first, last, result); }

int main() {
  unsigned src[4] = {1, 2, 3, 4}, dst[4] = {0, 0, 0, 0};
  It f = {src, 0}, l = {src + 2, 5}, r = {dst, 0};
  It e = copy_aligned(f, l, r);
  std::printf("aligned %d %u %u %u %u\n", int(e.p - dst), e.off, dst[0], dst[1], dst[2]);
  e = copy_named(f, l, r);
  std::printf("named %d %u %u %u %u\n", int(e.p - dst), e.off, dst[0], dst[1], dst[2]);
  e = copy_first(It{src, 1}, It{src, 4}, It{dst + 3, 2});
  std::printf("first %d %u %u\n", int(e.p - dst), e.off, dst[3]);
  // Growing past the capacity copies the words through _M_copy_aligned.
  std::vector<bool> v(60, false);
  v.resize(70, true);
  v.resize(200, false);
  v[150] = true;
  int n = 0;
  for (std::size_t i = 0; i < v.size(); ++i) n += v[i];
  std::printf("bits %d of %d\n", n, int(v.size()));
  return 0;
}
