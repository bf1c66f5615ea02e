// The GNU builtins of the C99 complex routines that <complex> calls
// (__builtin_cabsf, __builtin_csqrt, ...): each is the C library routine
// of the same name, of its own complex type. Before, "identifier
// __builtin_cabsf is undefined". The output is compared with the GNU
// build of the same source.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_E2E_CFLAGS=-Xgnuversion=470 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: %korvoyorcf -Xc=cp+gnu_ext+bool --c++11 -Xgnuversion=470 --no_code_gen -DTYPES %s 2>&1 | FileCheck --allow-empty --check-prefix=TYPES %s
// TYPES-NOT: error
extern "C" int printf(const char*, ...);
__complex__ float zf = {3.0f, 4.0f};
__complex__ double zd = {6.0, 8.0};
__complex__ long double zl = {5.0, 12.0};
#ifdef TYPES
int sizes[sizeof(__builtin_csqrtf(zf)) == 8 && sizeof(__builtin_cexp(zd)) == 16 && sizeof(__builtin_cabsf(zf)) == 4 &&
          sizeof(__builtin_cpowl(zl, zl)) == sizeof(zl) && sizeof(__builtin_cargl(zl)) == sizeof(long double) ? 1 : -1];
#endif
int main() {
  // (No long double call: the reference links the C library's 128-bit
  // long double routines into its 64-bit long double program.)
  printf("%g %g\n", (double)__builtin_cabsf(zf), __builtin_cabs(zd));
  return 0;
}
