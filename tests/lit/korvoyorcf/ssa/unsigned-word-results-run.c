// Every way a routine makes an unsigned word result leaves the whole
// result register zero-extended, at each optimisation level: the callees
// (another unit, built as the program is) are called through their own
// type for the value, which must equal the reference build's, and here
// also through a function type returning unsigned long long, which reads
// the upper word the callee left; a set upper word prints a line the
// reference build does not.
// UNIT: Inputs/unsigned-word-results-callees.c
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O0" %S/../../../e2e/run-c.sh %s' > %t/o0
// RUN: diff %t/ref %t/o0
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O1" %S/../../../e2e/run-c.sh %s' > %t/o1
// RUN: diff %t/ref %t/o1
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O2" %S/../../../e2e/run-c.sh %s' > %t/o2
// RUN: diff %t/ref %t/o2
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O3" %S/../../../e2e/run-c.sh %s' > %t/o3
// RUN: diff %t/ref %t/o3
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-Os" %S/../../../e2e/run-c.sh %s' > %t/os
// RUN: diff %t/ref %t/os
#include <stdio.h>

typedef unsigned (*ufn)(unsigned, unsigned, int, long long);
typedef unsigned long long (*wide_fn)(unsigned, unsigned, int, long long);

#define FORMS X(u_arg) X(u_sub) X(u_add) X(u_neg) X(u_not) X(u_mul) X(u_mulc) X(u_div) X(u_mod) X(u_shl) \
    X(u_shlc) X(u_shr) X(u_rotl) X(u_rotv) X(u_andwrap) X(u_and) X(u_or) X(u_orc) X(u_xor) X(u_int) \
    X(u_intsum) X(u_schar) X(u_short) X(u_ll) X(u_llsum) X(u_llhi) X(u_llshr) X(u_const) X(u_constm1) X(u_sel) \
    X(u_selc) X(u_min) X(u_selint) X(u_phi) X(u_phill) X(u_loop) X(u_load) X(u_sload) X(u_fwd) X(u_fwdint) \
    X(u_ptr) X(u_call) X(u_callu) X(u_callll) X(u_tail) X(u_asm) X(u_asmadd) X(u_bf_mid) X(u_bf_hi) X(u_bf_s) \
    X(u_bf_w) X(u_bf_full) X(u_bf_sfull) X(u_bf_sum) X(u_bf_ssum) X(u_bf_wsum) X(u_bf_store) X(u_bswap) \
    X(u_clz) X(u_abs) X(u_double) X(u_cmp) X(u_switch) X(u_divc) X(u_modc) X(u_sdivc) X(u_sra) X(u_ineg) \
    X(u_imul) X(u_llmul) X(u_wmul) X(u_mulhi) X(u_ins) X(u_instop) X(u_insbot) X(u_field) X(u_bfset) X(u_incr) \
    X(u_dec) X(u_char) X(u_ushort) X(u_rot8) X(u_rotsub) X(u_srsub) X(u_andsub) X(u_selsub) X(u_instop2) \
    X(u_instopc) X(u_instop8) X(u_instopsub) X(u_insphi) X(u_bftop) X(u_bftop2) X(u_twice) X(u_llins) \
    X(u_llhalf) X(u_pun) X(u_punsum) X(u_repun) X(u_hash) X(u_spill) X(u_spillsum) X(p_fwd) X(p_fwdsub) \
    X(p_sum) X(p_index) X(p_load) X(p_volatile) X(u_ptrdiff)
#define X(name) unsigned name(unsigned, unsigned, int, long long);
FORMS
#undef X
unsigned long u_ulong(unsigned, unsigned, int, long long);

static const struct {
  const char *name;
  ufn fn;
} forms[] = {
#define X(name) {#name, name},
    FORMS
#undef X
    {"u_ulong", (ufn)u_ulong},
};

static const unsigned uargs[] = {0, 1, 5, 0x7fffffffu, 0x80000000u, 0xfffffff8u, 0xffffffffu, 0x12345678u};
static const int iargs[] = {-1, 0, 3, -7, 6};
static const long long llargs[] = {-1, 0x123456789LL, 5, -0x80000001LL, 0xffffffffLL};
#define N(a) (int)(sizeof a / sizeof a[0])

int main(void) {
  for (int f = 0; f < N(forms); f++) {
    unsigned long long sum = 0;
    for (int k = 0; k < N(uargs) * N(uargs); k++) {
      unsigned a = uargs[k % N(uargs)], b = uargs[k / N(uargs)];
      int i = iargs[k % N(iargs)];
      long long ll = llargs[k % N(llargs)];
      unsigned v = forms[f].fn(a, b, i, ll);
      sum = sum * 31 + v;
#ifdef __YOR__
      unsigned long long w = ((wide_fn)forms[f].fn)(a, b, i, ll);
      if (w >> 32)
        printf("%s(%#x, %#x, %d, %lld): upper word set: %#llx\n", forms[f].name, a, b, i, ll, w);
#endif
    }
    // An address differs from the reference build's: "p_" rows only check
    // the upper word.
    if (forms[f].name[0] != 'p') printf("%s %llu\n", forms[f].name, sum);
  }
  return 0;
}
