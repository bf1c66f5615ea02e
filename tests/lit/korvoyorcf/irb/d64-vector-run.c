// D64 structures with vector members (-Xaltivec=1): the vectors travel in
// vector registers, in arguments and results, caller and callee compiled
// here, with and without floating registers for the floats; a result's
// image is kept where its vector can be read as a quadword. The exit status
// is the number of the first failed check, 42 when all hold.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/../../e2e/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../../e2e/crt0.s
// RUN: for o in "-O0 -Xfp=0" "-O0 -Xfp=1" "-O1 -Xfp=1" "-O1 -Xreg=2 -Xmopt=1 -Xfp=1"; do \
// RUN:   %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xaltivec=1 $o -s %t/prog.o %s && \
// RUN:   %fixrelocs %t/crt0.o %t/prog.o %t/exit.o && \
// RUN:   powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o && \
// RUN:   { qemu-ppc64 %t/prog; echo "$o: $?"; }; \
// RUN: done > %t/runs.out
// RUN: FileCheck %s < %t/runs.out
// CHECK:      -O0 -Xfp=0: 42
// CHECK-NEXT: -O0 -Xfp=1: 42
// CHECK-NEXT: -O1 -Xfp=1: 42
// CHECK-NEXT: -O1 -Xreg=2 -Xmopt=1 -Xfp=1: 42

struct __attribute__((d64_abi)) VI { vector signed int v; int n; float f; };
struct __attribute__((d64_abi)) VV { vector float a, b; };

__attribute__((noinline)) static int take(int k, struct VI a, struct VI b) {
  return k + a.v[0] + a.v[3] + a.n + (int)a.f + b.v[1] + b.n + (int)(b.f * 2);
}
__attribute__((noinline)) static struct VI make(int k) {
  struct VI r = {{k, k + 1, k + 2, k + 3}, k * 10, k * 0.5f};
  return r;
}
__attribute__((noinline)) static struct VV swap(struct VV x) {
  struct VV r = {x.b, x.a};
  return r;
}

int main(void) {
  struct VI a = make(4), b = make(7);
  if (a.v[0] != 4 || a.v[3] != 7 || a.n != 40 || a.f != 2.0f) return 1;
  if (b.v[2] != 9 || b.n != 70 || b.f != 3.5f) return 2;
  if (take(100, a, b) != 100 + 4 + 7 + 40 + 2 + 8 + 70 + 7) return 3;
  if (take(1, make(1), make(2)) != 1 + 1 + 4 + 10 + 0 + 3 + 20 + 2) return 4;
  struct VV x = {{1, 2, 3, 4}, {5, 6, 7, 8}};
  struct VV y = swap(x);
  if (y.a[0] != 5 || y.a[3] != 8 || y.b[0] != 1 || y.b[2] != 3) return 5;
  return 42;
}
