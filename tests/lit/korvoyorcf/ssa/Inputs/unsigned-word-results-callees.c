// Callees returning an unsigned word, one a form of computing it: each
// must leave the whole register zero-extended (unsigned-word-results-run.c
// reads the register through a function type returning unsigned long long).
struct fields {
  unsigned lo : 3, mid : 20, hi : 9;
  signed int s : 5;
  unsigned long long w : 40;
  unsigned full : 32;
  signed int sfull : 32;
};
// The top bits of hi and full are set and s and sfull are negative, so a read with the wrong
// extension shows.
struct fields gbf = {5, 0xabcde, 0x1ff, -3, 0xfedcba9876ULL, 0xfffffffeu, -2};
// Four elements match the & 3 on every index. Functions below also write garr, gsarr and gbf, so
// later results depend on the order of calls.
unsigned garr[4] = {0xfffffff0u, 7, 0x80000000u, 0x12345678u};
int gsarr[4] = {-5, 9, -0x7fffffff - 1, 0x7fffffff};
unsigned gu = 0xfffffffeu;
// The pointer itself is volatile, not the word it points to: u_ptr must load it once for the store
// and again for the read.
unsigned *volatile gp = &gu;

typedef unsigned U;
// One signature for all of these, so a caller can reach each through the same function type.
#define F(name) __attribute__((noinline)) U name(U a, U b, int i, long long ll)
#define UNUSED (void)a, (void)b, (void)i, (void)ll

__attribute__((noinline)) int h_int(int i) { return i * 3; }
__attribute__((noinline)) U h_uns(U a, U b) { return a - b; }
__attribute__((noinline)) long long h_ll(long long ll) { return ll - 1; }

F(u_arg) { UNUSED; return a; }
F(u_sub) { UNUSED; return a - b; }
F(u_add) { UNUSED; return a + b; }
F(u_neg) { UNUSED; return -a; }
F(u_not) { UNUSED; return ~a; }
F(u_mul) { UNUSED; return a * b; }
F(u_mulc) { UNUSED; return a * 0x10001u; }
// A zero divisor returns a, so the caller may pass any b.
F(u_div) { UNUSED; return b ? a / b : a; }
F(u_mod) { UNUSED; return b ? a % b : a; }
F(u_shl) { UNUSED; return a << (b & 31); }
F(u_shlc) { UNUSED; return a << 4; }
F(u_shr) { UNUSED; return a >> (b & 31); }
F(u_rotl) { UNUSED; return (a << 5) | (a >> 27); }
// The outer & 31 matters when b & 31 is 0: the right shift is then 0 instead of 32, and the result
// is a | a.
F(u_rotv) { UNUSED; return (a << (b & 31)) | (a >> ((32 - (b & 31)) & 31)); }
// The mask's ones run from the top byte round into the bottom byte, one run if the word is taken
// as a ring.
F(u_andwrap) { UNUSED; return a & 0xff0000ffu; }
F(u_and) { UNUSED; return a & 0xfff0u; }
F(u_or) { UNUSED; return a | b; }
F(u_orc) { UNUSED; return a | 0x80000000u; }
F(u_xor) { UNUSED; return a ^ b; }
// A negative i is sign-extended in its register, but the result needs zeros above the word: -1
// must come back as 0xffffffff.
F(u_int) { UNUSED; return i; }
F(u_intsum) { UNUSED; return i + (int)b; }
F(u_schar) { UNUSED; return (signed char)a; }
F(u_short) { UNUSED; return (short)a; }
F(u_ll) { UNUSED; return (U)ll; }
// The sum is made in 64 bits and may carry past the word; only its low half is the result.
F(u_llsum) { UNUSED; return ll + a; }
F(u_llhi) { UNUSED; return ll >> 32; }
F(u_llshr) { UNUSED; return (unsigned long long)ll >> 8; }
F(u_const) { UNUSED; return 0x80000000u; }
F(u_constm1) { UNUSED; return 0xffffffffu; }
F(u_sel) { UNUSED; return i < 0 ? a - b : a; }
F(u_selc) { UNUSED; return i ? 0xffffffffu : 7u; }
F(u_min) { UNUSED; return a < b ? a : b; }
F(u_selint) { UNUSED; return a > b ? (U)i : a - b; }
F(u_phi) {
  UNUSED;
  U r;
  if (i > 0)
    r = garr[i & 3];
  else
    r = a - b;
  return r;
}
// The second test overrides the first: i = 3 takes both and returns 3, not the low word of ll.
F(u_phill) {
  UNUSED;
  U r = a;
  if (i & 1) r = (U)ll;
  if (i & 2) r = (U)i;
  return r;
}
F(u_loop) {
  UNUSED;
  U r = a;
  for (int k = 0; k < (i & 7); k++) r -= b;
  return r;
}
F(u_load) { UNUSED; return garr[b & 3]; }
F(u_sload) { UNUSED; return gsarr[b & 3]; }
F(u_fwd) {
  UNUSED;
  U *p = &garr[a & 3];
  *p = a - b;
  // Reads back the word just stored. The wrapped difference must be zero-extended whether it is
  // loaded or taken from the register.
  return *p;
}
F(u_fwdint) {
  UNUSED;
  int *p = &gsarr[a & 3];
  *p = i;
  return *p;
}
F(u_ptr) {
  UNUSED;
  *gp = a + b;
  return *gp;
}
F(u_call) { UNUSED; return h_int(i); }
F(u_callu) { UNUSED; return h_uns(a, b); }
F(u_callll) { UNUSED; return h_ll(ll); }
// The operands are swapped, so this gives b - a through a call in return position.
F(u_tail) { UNUSED; return u_sub(b, a, i, ll); }
F(u_asm) {
  UNUSED;
  U r;
  // Fills the whole register with ones, and the constraint says nothing of the upper half, so the
  // return has to clear it.
  __asm__("li %0,-1" : "=r"(r));
  return r;
}
F(u_asmadd) {
  UNUSED;
  U r;
  // Adds whole registers: with a negative i, the upper half of the sum need not be zero.
  __asm__("add %0,%1,%2" : "=r"(r) : "r"(a), "r"(i));
  return r;
}
F(u_bf_mid) { UNUSED; return gbf.mid; }
F(u_bf_hi) { UNUSED; return gbf.hi; }
F(u_bf_s) { UNUSED; return gbf.s; }
F(u_bf_w) { UNUSED; return gbf.w; }
F(u_bf_full) { UNUSED; return gbf.full; }
F(u_bf_sfull) { UNUSED; return gbf.sfull; }
F(u_bf_sum) { UNUSED; return gbf.mid - a; }
F(u_bf_ssum) { UNUSED; return gbf.s + a; }
F(u_bf_wsum) { UNUSED; return gbf.w + a; }
F(u_bf_store) {
  UNUSED;
  gbf.full = a - b;
  return gbf.full;
}
F(u_bswap) { UNUSED; return __builtin_bswap32(a); }
// The | 1 keeps the argument from being zero, for which the builtin's result is undefined.
F(u_clz) { UNUSED; return __builtin_clz(a | 1); }
F(u_abs) { UNUSED; return i < 0 ? -i : i; }
F(u_double) { UNUSED; return (U)((double)a / 3.0); }
F(u_cmp) { UNUSED; return a > b; }
// Each case brings a value of another form to the return: a wrapped difference, a signed int, a
// long long and a complement.
F(u_switch) {
  UNUSED;
  switch (b & 3) {
  case 0: return a - b;
  case 1: return i;
  case 2: return ll;
  default: return ~a;
  }
}
F(u_divc) { UNUSED; return a / 7u; }
F(u_modc) { UNUSED; return a % 10u; }
F(u_sdivc) { UNUSED; return i / 3; }
F(u_sra) { UNUSED; return i >> 3; }
F(u_ineg) { UNUSED; return -i; }
F(u_imul) { UNUSED; return i * 5; }
F(u_llmul) { UNUSED; return ll * 3; }
F(u_wmul) { UNUSED; return (unsigned long long)a * b; }
F(u_mulhi) { UNUSED; return ((unsigned long long)a * b) >> 32; }
// Puts the low byte of b in bits 8 to 15 of the difference: a = 0x12345678 and b = 0xab give
// 0x123455cd, then 0x1234abcd.
F(u_ins) { UNUSED; return ((a - b) & ~0xff00u) | ((b & 0xff) << 8); }
F(u_instop) { UNUSED; return ((a - b) & 0x7fffffffu) | (b << 31); }
F(u_insbot) { UNUSED; return ((a + b) & ~1u) | (b & 1); }
F(u_field) {
  UNUSED;
  // Works on a copy, so gbf is unchanged; mid keeps 20 bits of the difference and hi 9 bits of i.
  struct fields f = gbf;
  f.mid = a - b;
  f.hi = i;
  return f.mid + f.hi;
}
F(u_bfset) {
  UNUSED;
  gbf.hi = a;
  gbf.lo = b;
  // lo, mid and hi take 3 + 20 + 9 = 32 bits, so this word holds exactly those three, with mid as
  // it was.
  return *(U *)&gbf;
}
F(u_incr) {
  UNUSED;
  U r = 0;
  for (int k = 0; k < (i & 7); k++) r += b;
  return r;
}
F(u_dec) {
  UNUSED;
  U r = a;
  while (r > 0x7ffffff0u) r -= 0x10000000u;
  return r - 1;
}
F(u_char) { UNUSED; return (unsigned char)a - 1u; }
F(u_ushort) { UNUSED; return (unsigned short)a * 3u; }
F(u_rot8) { UNUSED; return (a >> 8) | (a << 24); }
F(u_rotsub) { UNUSED; U t = a - b; return (t << 3) | (t >> 29); }
F(u_srsub) { UNUSED; return (a - b) >> 1; }
F(u_andsub) { UNUSED; return (a - b) & 0xff0000ffu; }
F(u_selsub) { UNUSED; return i > 0 ? a - b : (U)i; }
F(u_instop2) { UNUSED; return ((a - b) & 0x7fffffffu) | (b & 0x80000000u); }
F(u_instopc) { UNUSED; return ((a - b) & 0x7fffffffu) | 0x80000000u; }
F(u_instop8) { UNUSED; return ((a - b) & 0x00ffffffu) | (b << 24); }
F(u_instopsub) { UNUSED; return ((a + b) & 0x0fffffffu) | ((a - b) << 28); }
F(u_insphi) {
  UNUSED;
  // Both arms clear bit 31, one by a mask and one by a pair of shifts, leaving it free for the low
  // bit of b.
  U t = a - b, r = i & 1 ? t & 0x7fffffffu : (t << 1) >> 1;
  return r | (b << 31);
}
struct top { unsigned low : 31, top : 1; };
struct top gtop;
F(u_bftop) {
  UNUSED;
  struct top t;
  *(U *)&t = a - b;
  // Only the low bit of b is kept; it replaces bit 31 or bit 0 as the target lays out bit-fields.
  t.top = b;
  return *(U *)&t;
}
F(u_bftop2) {
  UNUSED;
  gtop.low = a - b;
  gtop.top = i;
  return gtop.low + gtop.top;
}
F(u_twice) {
  UNUSED;
  U t = a - b;
  t = (t & ~0xff000000u) | ((b & 0xff) << 24);
  // Overwrites the byte the line above inserted, so b's byte must not remain: a = 5 and b = 3 give
  // 0x03000002, then 0x05000002.
  t = (t & ~0xff000000u) | ((a & 0xff) << 24);
  return t;
}
F(u_llins) { UNUSED; return (U)((ll & ~0xffULL) | (a & 0xff)); }
// The upper half of ll is merged in and then cut off by the conversion, so the result is just a -
// b.
F(u_llhalf) { UNUSED; return (U)(((unsigned long long)ll & 0xffffffff00000000ULL) | (a - b)); }
F(u_pun) {
  UNUSED;
  gsarr[a & 3] = i;
  return *(U *)&gsarr[a & 3];
}
F(u_punsum) {
  UNUSED;
  gsarr[a & 3] = i - (int)b;
  // The signed element is read as unsigned before the addition: a stored -1 gives 0xffffffff + 1,
  // which wraps to 0.
  return *(U *)&gsarr[a & 3] + 1;
}
F(u_repun) {
  UNUSED;
  garr[a & 3] = a - b;
  return *(int *)&garr[a & 3];
}
F(u_hash) {
  UNUSED;
  U r = 0;
  for (int k = 0; k < 4; k++) r = r * 0x9e3779b9u + garr[k] - b;
  return r;
}
// Values kept across a call and many others (spilled and reloaded).
F(u_spill) {
  UNUSED;
  U *p = &garr[a & 3];
  *p = a - b;
  U r = *p, v[24];
  // All 24 values and r are needed after the call to h_int, more than registers can be expected to
  // hold.
  for (int k = 0; k < 24; k++) v[k] = garr[k & 3] * (U)k + b;
  U s = (U)h_int(i);
  for (int k = 0; k < 24; k++) s += v[k] ^ (U)k;
  return (s & 1) ? r : r + s;
}
F(u_spillsum) {
  UNUSED;
  U r = a - b, t = a + b, w = a * b;
  // h_int triples its argument, so s is 9i + 9: i = 0 returns r, i = 1 returns t and i = 3 returns
  // w.
  U s = (U)h_int(i) + (U)h_int(i + 1) + (U)h_int(i + 2);
  return (s & 1) ? r : (s & 2) ? t : w;
}
// Addresses (their values differ from the reference build's: only their
// upper words are checked).
char gbuf[16];
char *gptr = gbuf;
char *volatile gvptr;
char *gptrs[2] = {gbuf + 3, gbuf + 12};
F(p_fwd) {
  UNUSED;
  char **pp = &gptr;
  *pp = &gbuf[8] + i % 8;
  U r = (U)(unsigned long)*pp;
  // Restores the pointer after its value is taken, so calls leave no trace in gptr.
  gptr = gbuf;
  return r;
}
F(p_fwdsub) {
  UNUSED;
  char **pp = &gptr;
  *pp = &gbuf[8] - (b & 7);
  U r = (U)(unsigned long)*pp;
  gptr = gbuf;
  return r;
}
F(p_sum) { UNUSED; return (U)(unsigned long)(&gbuf[8] + i % 8); }
F(p_index) { UNUSED; return (U)(unsigned long)&garr[b & 3]; }
F(p_load) { UNUSED; return (U)(unsigned long)gptrs[b & 1]; }
F(p_volatile) {
  UNUSED;
  // The smallest address is gbuf + 3 - 3, the start of the buffer. The return must load gvptr
  // again because it is volatile.
  gvptr = gptrs[a & 1] - (b & 3);
  return (U)(unsigned long)gvptr;
}
// The difference is signed: indices 1 and 2 give -1, returned as 0xffffffff.
F(u_ptrdiff) { UNUSED; return (U)(&gbuf[a & 7] - &gbuf[b & 7]); }
// Written out because its result type differs from F's; the subtraction still wraps as a word
// before it is widened.
unsigned long u_ulong(U a, U b, int i, long long ll) { UNUSED; return a - b; }
