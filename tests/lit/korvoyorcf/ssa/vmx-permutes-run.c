// VMX intrinsics through the SSA optimiser: each becomes an operation of
// its own (splats, merges, packs, shifts by bytes, immediate splats,
// constant lvsl/lvsr), and the vector steps fold what that exposes:
// chains of permutes into one, permutes of constants into constants,
// splats of splats into copies, a shared word swap below an element-wise
// operation. Every element is printed and diffed with the reference build
// (with the vector unit); a value that a fold moves past a redefinition of
// its register must not be read after it.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O1 %ssa_vec6" %S/../../../e2e/run-c.sh %s' > %t/ours
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O0" %S/../../../e2e/run-c.sh %s' > %t/ours0
// RUN: powerpc-linux-gnu-gcc -maltivec -mabi=altivec -DREF -std=gnu99 -O0 -w -static -mlong-double-64 -fsigned-char -funsigned-bitfields -Wl,--no-warn-mismatch -o %t/ref %s
// RUN: qemu-ppc -cpu 7450 %t/ref > %t/ref.out
// RUN: diff %t/ref.out %t/ours
// RUN: diff %t/ref.out %t/ours0
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O1 %ssa_vec6 -Xfastmath" %S/../../../e2e/run-c.sh %s' > %t/fast
// RUN: diff %t/ref.out %t/fast
// -Xoptintrinsics=0 leaves the intrinsics as they are.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 %ssa_vec6 -Xoptintrinsics=0 -I%S/../../../e2e/include -tt33,0x10 -s %t/off.s %s > %t/off.txt
// RUN: FileCheck --check-prefix=OFF %s < %t/off.txt
// OFF-NOT: [179:
// OFF-NOT: [181:
// OFF: main CG_Optimize
// With -Xfastmath vector constants fold, and the sign mask made by the
// shift idiom turns the xor into a negation.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 %ssa_vec6 -Xfastmath -I%S/../../../e2e/include -tt33,0x10 -s %t/fast.s %s > %t/fast.txt
// RUN: FileCheck --check-prefix=FAST %s < %t/fast.txt
// FAST-DAG: const_fold/{{.*}}[336:constant_fold_vector_op
// FAST-DAG: negate/{{.*}}[364:xor_minus_zero_to_negate
// The folds happen: one permute of the argument for the splat of a splat,
// a constant for the permute of constants, the swap below the add.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 %ssa_vec6 -I%S/../../../e2e/include -tt33,0x10 -s %t/prog.s %s > %t/opt.txt
// RUN: FileCheck --check-prefix=OPT %s < %t/opt.txt
// OPT-DAG: splat_of_splat/{{.*}}[367:remove_scalar_splat
// OPT-DAG: chain/{{.*}}[232:permute operation simplified
// OPT-DAG: constants/{{.*}}[232:permute operation simplified
// OPT-DAG: swapped/{{.*}}[406:sum between vector transpose
// OPT-DAG: lvs_known/{{.*}}[181:lvsl/lvsr converted to constant
// OPT-DAG: packs_words/{{.*}}[347:permute_converted_to_opscalartovector
// OPT-DAG: three_sources/{{.*}}[232:permute operation simplified
// OPT-DAG: gather/{{.*}}[155:input to cast converted to vmx expressions
// OPT-NOT: swapped_other/{{.*}}[406:
#ifdef REF
#include <altivec.h>
#endif
#include <stdio.h>

typedef vector signed int vsi;
typedef vector unsigned char vuc;
typedef vector signed short vss;
typedef vector float vf;

static void show_w(const char *what, vsi v) {
  const int *p = (const int *)&v;
  printf("%s: %d %d %d %d\n", what, p[0], p[1], p[2], p[3]);
}
static void show_b(const char *what, vuc v) {
  const unsigned char *p = (const unsigned char *)&v;
  printf("%s:", what);
  for (int i = 0; i < 16; i++) printf(" %d", p[i]);
  printf("\n");
}

__attribute__((noinline)) vsi splat_of_splat(vsi a) { return vec_splat(vec_splat(a, 1), 3); }
__attribute__((noinline)) vsi chain(vsi a, vsi b) {
  vsi m = vec_mergeh(a, b);
  vsi n = vec_mergel(m, m);
  return vec_sld(n, n, 4);
}
__attribute__((noinline)) vsi constants(void) {
  vsi k1 = vec_splat_s32(-7), k2 = vec_splat_s32(5);
  return vec_mergeh(vec_splat(k1, 0), k2);
}
__attribute__((noinline)) vsi swapped(vsi a, vsi b) {
  vsi x = vec_add(a, b), y = vec_sub(a, b);
  return vec_add(vec_perm(x, x, ((vuc){0, 1, 2, 3, 8, 9, 10, 11, 4, 5, 6, 7, 12, 13, 14, 15})),
                 vec_perm(y, y, ((vuc){0, 1, 2, 3, 8, 9, 10, 11, 4, 5, 6, 7, 12, 13, 14, 15})));
}
__attribute__((noinline)) vsi swapped_other(vsi a, vsi b) {
  // Two different controls: no common swap to move.
  vsi x = vec_add(a, b), y = vec_sub(a, b);
  return vec_add(vec_perm(x, x, ((vuc){0, 1, 2, 3, 8, 9, 10, 11, 4, 5, 6, 7, 12, 13, 14, 15})),
                 vec_perm(y, y, ((vuc){4, 5, 6, 7, 8, 9, 10, 11, 0, 1, 2, 3, 12, 13, 14, 15})));
}
__attribute__((noinline)) vsi redefined(vsi a, vsi b, int n) {
  // The inner splat reads a before it changes: a fold must not read the
  // new a.
  vsi t = vec_splat(a, 0);
  for (int i = 0; i < n; i++) a = vec_add(a, b);
  return vec_add(vec_splat(t, 1), a);
}
__attribute__((noinline)) vuc lvs(void) {
  static vuc buf[2];
  return vec_or(vec_lvsl(20, (unsigned char *)buf), vec_lvsr(4, (unsigned char *)buf));
}
// Known addresses: the shift controls are constants.
__attribute__((noinline)) vuc lvs_known(void) {
  return vec_perm(vec_lvsl(20, (unsigned char *)0), vec_lvsr(4, (unsigned char *)0), vec_lvsl(7, (unsigned char *)16));
}
__attribute__((noinline)) vss packs(vsi a, vsi b) { return (vss)vec_pack(a, b); }
__attribute__((noinline)) vf floats(vf a, vf b, vf c) {
  return vec_sub(vec_madd(a, b, c), vec_nmsub(a, b, vec_splat(c, 3)));
}
__attribute__((noinline)) vsi logic(vsi a, vsi b) {
  vsi s = vec_sl(a, (vector unsigned int)vec_splat_s32(3));
  vsi r = vec_sra(b, (vector unsigned int)vec_splat_s32(1));
  return vec_xor(vec_andc(s, r), vec_nor(vec_or(a, b), vec_and(a, b)));
}
__attribute__((noinline)) vuc bytes(vuc a, vuc b) {
  return vec_mergel(vec_splat(a, 15), vec_sld(a, b, 3));
}

__attribute__((noinline)) vsi const_fold(void) {
  vsi five = vec_splat_s32(5), minus3 = vec_splat_s32(-3);
  return vec_add(vec_sub(five, minus3), vec_sl(vec_splat_s32(1), (vector unsigned int)vec_splat_s32(4)));
}
__attribute__((noinline)) vf negate(vf a) {
  return vec_xor(a, (vf)vec_sl(vec_splat_s32(-1), (vector unsigned int)vec_splat_s32(-1)));
}
__attribute__((noinline)) int element(void) {
  vsi k = vec_mergeh(vec_splat_s32(7), vec_splat_s32(-9));
  return ((int *)&k)[1] + vec_extract(k, 2);
}

// At -O1 named vector variables live in memory: these folds are written
// as single expressions.
__attribute__((noinline)) vsi packs_words(int x, int y, int z) {
  return vec_mergel((vsi){x + 1, y + 2, z + 3, x + y}, (vsi){z * 2, 5, x - y, y * 3});
}
#define PLUS(x, k) vec_add(x, vec_splat_s32(k))
__attribute__((noinline)) vsi three_sources(vsi x) {
  return vec_mergel(vec_splat(vec_mergeh(vec_mergeh(PLUS(x, 1), PLUS(x, 2)), vec_mergel(PLUS(x, 3), PLUS(x, 4))), 1),
                    vec_mergeh(PLUS(x, 5), PLUS(x, 6)));
}

// Words read from vectors and constants packed in vector registers.
__attribute__((noinline)) vsi gather(vsi a, vsi b) {
  return (vsi){vec_extract(vec_add(a, b), 1), vec_extract(vec_sub(a, b), 3), 7, vec_extract(vec_add(a, b), 0)};
}

// A 4x4 transpose done twice gives the rows back: every permute folds away.
__attribute__((noinline)) vsi transposed_twice(vsi r0, vsi r1, vsi r2, vsi r3) {
  for (int k = 0; k < 2; k++) {
    vsi t0 = vec_mergeh(r0, r2), t1 = vec_mergeh(r1, r3), t2 = vec_mergel(r0, r2), t3 = vec_mergel(r1, r3);
    r0 = vec_mergeh(t0, t1), r1 = vec_mergel(t0, t1), r2 = vec_mergeh(t2, t3), r3 = vec_mergel(t2, t3);
  }
  return vec_sub(vec_add(r0, r1), vec_add(r2, vec_add(r3, r3)));
}

int main(void) {
  vsi a = {1, -2, 300000, 4}, b = {7, 5, -3, 2};
  vuc ca = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 255}, cb = {21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36};
  vf fa = {1.5f, -2.0f, 0.25f, 8.0f}, fb = {0.5f, 4.0f, 2.0f, -2.0f}, fc = {3.0f, 1.0f, -1.0f, 0.5f};
  show_w("splat_of_splat", splat_of_splat(a));
  show_w("chain", chain(a, b));
  show_w("constants", constants());
  show_w("swapped", swapped(a, b));
  show_w("swapped_other", swapped_other(a, b));
  show_w("redefined", redefined(a, b, 3));
  show_b("lvs", lvs());
  show_b("lvs_known", lvs_known());
  show_b("packs", (vuc)packs(a, b));
  vf f = floats(fa, fb, fc);
  const float *p = (const float *)&f;
  printf("floats: %g %g %g %g\n", p[0], p[1], p[2], p[3]);
  show_w("logic", logic(a, b));
  show_b("bytes", bytes(ca, cb));
  show_w("const_fold", const_fold());
  vf n = negate(fa);
  const unsigned *q = (const unsigned *)&n;
  printf("negate: %08x %08x %08x %08x\n", q[0], q[1], q[2], q[3]);
  printf("element: %d\n", element());
  show_w("packs_words", packs_words(3, -4, 1000));
  show_w("three_sources", three_sources(a));
  show_w("gather", gather(a, b));
  show_w("transposed_twice", transposed_twice(a, b, vec_add(a, b), vec_sub(a, b)));
  return 0;
}
