// Pointers taken as aligned for what they point to (-Xassumecorrectalignment,
// on by default), run against the reference build: structs of char, short,
// int and double members reached through pointers loaded from memory,
// packed structs (their pointers promise nothing), pointers made from char
// buffers at aligned offsets, lvsl of such pointers, and words stored as a
// float or an integer and read back as the other kind before being stored
// again (the second store stores the first value). Every value is printed
// and diffed; the same with the control off.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: powerpc-linux-gnu-gcc -maltivec -mabi=altivec -DREF -std=gnu99 -O0 -w -static -mlong-double-64 -fsigned-char -funsigned-bitfields -Wl,--no-warn-mismatch -o %t/ref %s
// RUN: qemu-ppc -cpu 7450 %t/ref > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O2" %S/../../../e2e/run-c.sh %s' > %t/o2
// RUN: diff %t/ref.out %t/o2
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O3" %S/../../../e2e/run-c.sh %s' > %t/o3
// RUN: diff %t/ref.out %t/o3
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O2 -Xassumecorrectalignment=0" %S/../../../e2e/run-c.sh %s' > %t/off
// RUN: diff %t/ref.out %t/off
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O2 -Xvectorize" %S/../../../e2e/run-c.sh %s' > %t/vec
// RUN: diff %t/ref.out %t/vec
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O0" %S/../../../e2e/run-c.sh %s' > %t/o0
// RUN: diff %t/ref.out %t/o0
#ifdef REF
#include <altivec.h>
#endif
#include <stdio.h>
#include <string.h>

typedef vector unsigned char vuc;

struct mixed { char c; short s; int i; double d; char tail[3]; };
struct packed { char c; int i; short s; double d; } __attribute__((packed));
struct vec16 { vector float v; int extra; };
struct holder { struct mixed *m; struct packed *p; int *ip; short *sp; double *dp; struct vec16 *vp; };

// 16-byte aligned, so that lvsl of their addresses gives the same in both
// builds.
struct mixed ms[4] __attribute__((aligned(16)));
struct packed ps[4] __attribute__((aligned(16)));
struct vec16 vs[2];
union { char bytes[64]; double align; } buf __attribute__((aligned(16)));
char raw[80] __attribute__((aligned(16)));
struct holder h;
volatile int sink;

static void show_b(const char *what, vuc v) {
  const unsigned char *p = (const unsigned char *)&v;
  printf("%s:", what);
  for (int i = 0; i < 16; i++) printf(" %d", p[i]);
  printf("\n");
}

__attribute__((noinline)) int sum_mixed(int n) {
  int s = 0;
  for (int k = 0; k < n; k++) {
    struct mixed *m = h.m + k;
    s += m->c + m->s + m->i + (int)m->d + m->tail[2];
  }
  return s;
}
__attribute__((noinline)) void bump_mixed(int k) {
  struct mixed *m = &h.m[k];
  m->c++, m->s += 3, m->i *= 2, m->d += 0.5, m->tail[1] = m->c;
}
__attribute__((noinline)) int sum_packed(int n) {
  int s = 0;
  for (int k = 0; k < n; k++) {
    struct packed *p = h.p + k;
    s += p->c + p->i + p->s + (int)p->d;
  }
  return s;
}
__attribute__((noinline)) void bump_packed(int k) {
  struct packed *p = &h.p[k];
  p->i = p->i * 3 + 1, p->s -= 2, p->d *= 2.0;
}
// Pointers into the char buffer at offsets aligned for their types.
__attribute__((noinline)) int through_buffer(void) {
  int s = 0;
  for (int k = 0; k < 4; k++) s += h.ip[k] + h.sp[k] + (int)h.dp[k];
  h.ip[1] = s, h.sp[3] = (short)s, h.dp[2] = s * 0.25;
  return s + h.ip[1] + h.sp[3] + (int)h.dp[2];
}
// lvsl of pointers read from memory: 16-byte aligned (known), packed
// members and char buffers at odd places (not known: computed at run time).
__attribute__((noinline)) vuc lvs_aligned(void) { return vec_lvsl(0, (unsigned char *)h.vp); }
__attribute__((noinline)) vuc lvs_aligned_next(void) { return vec_lvsl(0, (unsigned char *)(h.vp + 1)); }
__attribute__((noinline)) vuc lvs_int(void) { return vec_lvsl(0, (unsigned char *)h.ip); }
__attribute__((noinline)) vuc lvs_packed(void) { return vec_lvsl(0, (unsigned char *)&h.p->i); }
__attribute__((noinline)) vuc lvs_mixed(void) { return vec_lvsl(4, (unsigned char *)h.m); }
__attribute__((noinline)) float vec_sum(void) {
  vector float v = h.vp->v;
  float *f = (float *)&v;
  return f[0] + f[1] + f[2] + f[3];
}

// A word stored as one kind, read as the other and stored again.
__attribute__((noinline)) void float_to_int(float f, int *a, int *b) {
  *(float *)a = f;
  *b = *a;
}
__attribute__((noinline)) void int_to_float(int i, float *a, float *b) {
  *(int *)a = i;
  *b = *a;
}
__attribute__((noinline)) unsigned float_to_int_read(float f, int *a, int *b, int n) {
  *(float *)a = f;
  int v = *a;
  *b = v;
  unsigned s = 0;
  for (int k = 0; k < n; k++) s += (unsigned)*b + k;
  return s + (unsigned)*a;
}
__attribute__((noinline)) float int_to_float_read(int i, float *a, float *b, int c) {
  *(int *)a = i;
  float v = *a;
  if (c) *b = v;
  else *b = 1.0f;
  return *b * 2.0f + *a;
}
// The second store's place read again later, as its own type.
int gi;
float gf;
__attribute__((noinline)) int reread_after_branch(float f, int *a, int c) {
  *(float *)a = f;
  gi = *a;
  if (c) sink = 1;
  return gi;
}
__attribute__((noinline)) unsigned reread_in_loop(float f, int *a, int n) {
  *(float *)a = f;
  gi = *a;
  unsigned s = 0;
  for (int k = 0; k < n; k++) s += (unsigned)gi;
  return s;
}
__attribute__((noinline)) float reread_float(int i, float *a, int c) {
  *(int *)a = i;
  gf = *a;
  if (c) sink = 1;
  return gf;
}
// An access between the float store and the load decides.
__attribute__((noinline)) void overwritten_between(float f, int *a, int *b, int *c) {
  *(float *)a = f;
  *c = 7;  // may be *a
  *b = *a;
}
__attribute__((noinline)) void call_between(float f, int *a, int *b) {
  *(float *)a = f;
  sink = 1;
  memset(a, 0, 2);
  *b = *a;
}
// Stores into a packed struct's int: the int store stays an integer store.
__attribute__((noinline)) void float_to_packed(float f, int *a, struct packed *p) {
  *(float *)a = f;
  p->i = *a;
}
__attribute__((noinline)) void member_pun(struct mixed *m, float f) {
  *(float *)&m->i = f;
  m[1].i = m->i;
  m[2].i = m[1].i + 1;
}

int main(void) {
  for (int k = 0; k < 4; k++) {
    ms[k].c = (char)(k + 1), ms[k].s = (short)(100 * k - 7), ms[k].i = 1000 * k + 3, ms[k].d = k * 1.5;
    ms[k].tail[0] = 1, ms[k].tail[1] = 2, ms[k].tail[2] = (char)k;
    ps[k].c = (char)(k - 2), ps[k].i = -5000 * k + 11, ps[k].s = (short)(k * 33), ps[k].d = k * -2.25;
  }
  for (int k = 0; k < 2; k++) {
    float *f = (float *)&vs[k].v;
    for (int j = 0; j < 4; j++) f[j] = (float)(k * 4 + j) + 0.5f;
    vs[k].extra = k;
  }
  h.m = ms, h.p = ps, h.vp = vs;
  h.ip = (int *)(buf.bytes + 4), h.sp = (short *)(buf.bytes + 20), h.dp = (double *)(buf.bytes + 32);
  for (int k = 0; k < 4; k++) h.ip[k] = 11 * k - 4, h.sp[k] = (short)(5 * k - 3), h.dp[k] = k * 0.75;
  printf("sum_mixed %d\n", sum_mixed(4));
  bump_mixed(2);
  printf("sum_mixed %d\n", sum_mixed(4));
  printf("sum_packed %d\n", sum_packed(4));
  bump_packed(1);
  printf("sum_packed %d\n", sum_packed(4));
  printf("through_buffer %d\n", through_buffer());
  show_b("lvs_aligned", lvs_aligned());
  show_b("lvs_aligned_next", lvs_aligned_next());
  show_b("lvs_int", lvs_int());
  show_b("lvs_mixed", lvs_mixed());
  for (int k = 0; k < 4; k++) {
    h.p = (struct packed *)((char *)ps + k * 3);
    show_b("lvs_packed", lvs_packed());
    h.ip = (int *)(raw + 4 * k + 4);
    show_b("lvs_int", lvs_int());
  }
  h.p = ps;
  printf("vec_sum %g\n", (double)vec_sum());

  int a = 0, b = 0, c = 0;
  float fa = 0, fb = 0;
  const float floats[] = {1.5f, -0.0f, 3.4e38f, 1e-45f, 1.17549435e-38f, -7.25f};
  for (int k = 0; k < 6; k++) {
    float_to_int(floats[k], &a, &b);
    printf("float_to_int %08x %08x\n", (unsigned)a, (unsigned)b);
    printf("float_to_int_read %u %08x\n", float_to_int_read(floats[k], &a, &b, 3), (unsigned)b);
    overwritten_between(floats[k], &a, &b, &c);
    printf("overwritten_between %08x %08x\n", (unsigned)a, (unsigned)b);
    overwritten_between(floats[k], &a, &b, &a);
    printf("overwritten_between same %08x %08x\n", (unsigned)a, (unsigned)b);
    call_between(floats[k], &a, &b);
    printf("call_between %08x %08x\n", (unsigned)a, (unsigned)b);
    float_to_packed(floats[k], &a, &ps[k % 4]);
    printf("float_to_packed %08x\n", (unsigned)ps[k % 4].i);
    printf("reread %08x %08x\n", (unsigned)reread_after_branch(floats[k], &a, k & 1), reread_in_loop(floats[k], &a, 3));
    float rf = reread_float(a, &fa, k & 1);
    unsigned urf;
    memcpy(&urf, &rf, 4);
    printf("reread_float %08x\n", urf);
    member_pun(ms, floats[k]);
    printf("member_pun %08x %08x\n", (unsigned)ms[1].i, (unsigned)ms[2].i);
  }
  // Integer bit patterns, signalling and quiet NaNs among them, survive.
  const int ints[] = {0x3fc00000, 0x7f800001, 0x7fc00000, (int)0xff800000, 1, (int)0x80000000};
  for (int k = 0; k < 6; k++) {
    int_to_float(ints[k], &fa, &fb);
    unsigned ua, ub;
    memcpy(&ua, &fa, 4), memcpy(&ub, &fb, 4);
    printf("int_to_float %08x %08x\n", ua, ub);
    float r = int_to_float_read(ints[k], &fa, &fb, k & 1);
    unsigned ur;
    memcpy(&ub, &fb, 4), memcpy(&ur, &r, 4);
    // A NaN's payload is left out (how it was made may differ).
    if ((ur & 0x7f800000) == 0x7f800000 && (ur & 0x7fffff)) ur = 0x7fc00000;
    printf("int_to_float_read %08x %08x\n", ub, ur);
  }
  return 0;
}
