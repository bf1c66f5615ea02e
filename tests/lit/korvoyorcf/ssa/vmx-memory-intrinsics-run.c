// The vector unit's loads and stores (vec_ld, vec_st, vec_ste) as loads
// and stores of the SSA optimiser, with the accesses that must not be
// taken as the same bytes, or as different ones: a scalar store into the
// 16 bytes between two vec_ld of them (the second reloads), through a
// pointer of another type; vec_ld and vec_st at addresses that are not
// 16-byte aligned (they touch the aligned 16 bytes holding the address,
// also bytes below it); vec_ste of each element size, at addresses that
// are not aligned for the element (it writes the aligned element that
// holds the address), read back by scalar and vector loads; stores
// overwritten with and without a read between. Diffed with the reference
// build at -O0, -O2 and -O2 at level 6 with the vector steps.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: powerpc-linux-gnu-gcc -maltivec -mabi=altivec -DREF -std=gnu99 -O0 -w -static -mlong-double-64 -fsigned-char -funsigned-bitfields -Wl,--no-warn-mismatch -o %t/ref %s
// RUN: qemu-ppc -cpu 7450 %t/ref > %t/ref.out
// RUN: for f in "-O0" "-O2 -tt33,0x100" "-O2 %ssa_vec6" "-O2 -Xoptintrinsics=0"; do \
// RUN:   sh -c "KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS='$f' %S/../../../e2e/run-c.sh %s" > %t/ours || exit 1; \
// RUN:   diff %t/ref.out %t/ours || exit 1; \
// RUN: done
#ifdef REF
#include <altivec.h>
#endif
#include <stdio.h>

#define NI __attribute__((noinline))
typedef vector signed int vsi;
typedef vector signed short vss;
typedef vector signed char vsc;
typedef vector float vf;

static int words[16] __attribute__((aligned(16)));
static float floats[8] __attribute__((aligned(16)));

static void show(const char *what, vsi v) {
  const int *e = (const int *)&v;
  printf("%s %d %d %d %d\n", what, e[0], e[1], e[2], e[3]);
}
static void reset(void) {
  for (int i = 0; i < 16; i++) words[i] = 100 + i;
  for (int i = 0; i < 8; i++) floats[i] = i + 0.5f;
}

// Two loads of one address with a scalar store into their bytes between.
NI vsi reload(int *p) {
  vsi a = vec_ld(0, p);
  p[2] = 7;
  return vec_add(a, vec_ld(0, p));
}
// The same through an int store into floats: the intrinsic's bytes meet
// an access of any type.
NI vf reload_punned(float *f, int *i) {
  vf a = vec_ld(0, f);
  i[1] = 0x40000000;
  return vec_add(a, vec_ld(0, f));
}
// Two loads of one address, nothing between: one lvx.
NI vsi twice(int *p) { return vec_add(vec_ld(0, p), vec_ld(0, p)); }
// lvx of p + 4: the 16 bytes from p; a store to p[0] lies below the
// address and in those bytes.
NI vsi masked(int *p) {
  vsi a = vec_ld(4, p);
  p[0] = 9;
  return vec_sub(vec_ld(4, p), a);
}
// stvx at p + 8 writes p[0..3]; the scalar load of p[1] reads v[1].
NI int masked_store(int *p, vsi v) {
  p[1] = 5;
  vec_st(v, 8, p);
  return p[1];
}
// A store then a load of its bytes: the stored vector; a load through
// another address of the same 16 bytes.
NI vsi store_load(int *p, vsi v) {
  vec_st(v, 0, p);
  vsi a = vec_ld(0, p);
  vsi b = vec_ld(12, p);
  return vec_add(a, b);
}
// A store overwritten by a second: only the second stays; with a read
// between, both.
NI void overwritten(int *p, vsi v, vsi w) {
  vec_st(v, 0, p);
  vec_st(w, 0, p);
}
NI int read_between(int *p, vsi v, vsi w) {
  vec_st(v, 0, p);
  int x = p[3];
  vec_st(w, 0, p);
  return x;
}
// Element stores of each size, one at an address that is not aligned for
// its element, read back by scalar loads and by a vector load.
NI int elements(int *p, vsi v) {
  vsc c = vec_splat_s8(-3);
  vss s = vec_splat_s16(11);
  vec_ste(c, 5, (signed char *)p);
  vec_ste(s, 10, (short *)p);
  vec_ste(v, 13, p);  // writes the word at 12
  return p[1] * 1000 + p[2] + p[3];
}
NI vsi element_then_load(int *p, vsi v) {
  vsi a = vec_ld(0, p);
  vec_ste(v, 4, p);
  return vec_sub(vec_ld(0, p), a);
}
NI int element_overwrites(int *p, vsi v) {
  p[2] = 1;
  vec_ste(v, 8, p);
  int x = p[2];
  p[2] = x + 1;
  return x;
}

int main(void) {
  vsi v = {11, 12, 13, 14}, w = {21, 22, 23, 24};
  reset();
  show("reload", reload(words + 4));
  reset();
  vf f = reload_punned(floats, (int *)floats);
  const float *fe = (const float *)&f;
  printf("punned %g %g %g %g\n", fe[0], fe[1], fe[2], fe[3]);
  reset();
  show("twice", twice(words));
  reset();
  show("masked", masked(words + 8));
  reset();
  printf("masked_store %d\n", masked_store(words, v));
  reset();
  show("store_load", store_load(words + 4, v));
  reset();
  overwritten(words, v, w);
  show("overwritten", vec_ld(0, words));
  reset();
  printf("read_between %d", read_between(words, v, w));
  show("", vec_ld(0, words));
  reset();
  printf("elements %d\n", elements(words, v));
  show("elements", vec_ld(0, words));
  reset();
  show("element_then_load", element_then_load(words, v));
  reset();
  printf("element_overwrites %d %d\n", element_overwrites(words, v), words[2]);
  return 0;
}
