/* Locals with known constant values, and the cases where a value must not
   be carried across: a second constant, an address taken, a pointer that
   may write the local, a loop or a label between, an asm operand, a
   volatile, a routine that calls setjmp. Compiled with -Xxopt=5 -Xmopt=3
   the constants are propagated and forward-substituted on the tree and
   nested self-referencing assignments are split; the results stay those
   of the plain program. */
#include <setjmp.h>

#include "kout.h"

int g;
int sink[8];

/* Both arms store the same constant, so x is 5 at the join whichever way is taken: 16 for k = 1,
   15 for k = 0. */
int two_paths(int k) {
  int x;
  if (k) x = 5;
  else x = 5;
  return x * 3 + k;
}

/* Here the arms differ, so neither constant may pass the join. */
int two_values(int k) {
  int x = 5;
  if (k > 2) x = 6;
  return x;
}

/* The store through p changes x only when k is nonzero; otherwise it sets g and x stays 1. The two
   calls in main give 71 and leave g at 7. */
int through_pointer(int k) {
  int x = 1;
  int *p = k ? &x : &g;
  *p = 7;
  return x;
}

static void set_it(int *p, int v) { *p = v; }

int passed_by_address(void) {
  int x = 4;
  set_it(&x, 9);
  return x + 1;
}

/* a takes x before the loop changes it, so for n = 5 the result is 1 * 1000 + 10. */
int loop_changes(int n) {
  int x = 0, a, i;
  a = x + 1;
  for (i = 0; i < n; i++) x += i;
  return a * 1000 + x;
}

/* x is not written in the loop, so the constant 3 holds in each round. */
int loop_reads(int n) {
  int x = 3, s = 0, i;
  for (i = 0; i < n; i++) s += x * i;
  return s;
}

int do_while(void) {
  int x = 0;
  do {
    x++;
  } while (x < 3);
  return x;
}

/* The label is reached with x as 1 through the goto or 10 from above, so neither value holds for
   both. */
int label_between(int k) {
  int x = 1;
  if (k) goto again;
  x = 10;
again:
  return x + k;
}

/* Case 1 runs on into case 2 and returns 20, while entering at 2 returns 10. */
int switch_fall(int k) {
  int x = 1;
  switch (k) {
    case 1: x = 2; /* fall through */
    case 2: return x * 10;
    default: break;
  }
  return x;
}

int asm_output(int in) {
  int y = 1;
  __asm__("addi %0,%1,1" : "=r"(y) : "r"(in));
  return y;
}

/* The + in the constraint makes y both input and output: the 5 must be in the register before the
   asm, and 6 is read back. */
int asm_in_out(void) {
  int y = 5;
  __asm__("addi %0,%0,1" : "+r"(y));
  return y;
}

int volatile_local(void) {
  volatile int v = 3;
  int r = v;
  v = r + 4;
  return v;
}

jmp_buf jb;
static void jump(void) { longjmp(jb, 2); }

/* The longjmp makes setjmp return a second time, with 2. a is not changed after the first return,
   so it still holds 1 and the result is 102. */
int after_longjmp(void) {
  int a = 1;
  int r = setjmp(jb);
  if (r) return a * 100 + r;
  jump();
  return -1;
}

int type_pun(void) {
  int i = 0;
  *(unsigned *)&i = 0x80000000u;
  return i < 0;
}

/* The store through the other type replaces all of u; for -1 the top four bits give 15. */
long long pun_wide(long long v) {
  unsigned long long u = 0;
  *(long long *)&u = v;
  return (long long)(u >> 60);
}

/* The byte 200 reads back as -56 in a signed char. */
int pun_char(void) {
  signed char c = 0;
  *(unsigned char *)&c = 200;
  return c;
}

int pun_read(unsigned u0) {
  unsigned u = u0;
  return *(int *)&u;
}

/* The assignment's value is used and i is read again, so both must see the store: the result is 2v
   + 1 modulo 2^32. */
unsigned pun_value(int v) {
  int i = 0;
  unsigned r = (*(unsigned *)&i = (unsigned)v) + 1;
  return r + (unsigned)i;
}

int null_pointer(int k) {
  int *p = 0;
  if (k) p = 0;
  return p ? 1 : 2;
}

/* The constants must be narrowed before use: 70000 becomes 4464 and 200 becomes -56, so the sum is
   4463 + 200 = 4663. */
int narrow_constants(void) {
  short s = (short)70000;
  signed char c = (signed char)200;
  unsigned char u = 255;
  return s + c + u;
}

/* With *p = 1, x and q become 7; then q becomes 8 and x becomes 7 * 7 + 8 = 57. The result is 65. */
int nested_self(int *p) {
  int x = 2, q;
  q = x = x * 3 + *p;
  sink[0] = q;
  sink[1] = x = x * x + (q = q + 1);
  return x + q;
}

int comma_value(void) {
  int x;
  int a = (x = 3, x + 1);
  return a * x;
}

/* Dividing by zero exposes the sign: -0.0 gives minus infinity and 0.0 plus infinity, so the two
   zeros must not be treated as one constant. */
double signed_zero(int k) {
  double z = -0.0;
  if (k) z = 0.0;
  return 1.0 / z;
}

int same_select(int k) {
  int x = k ? 5 : 5;
  int y = 7;
  y = y * 2;
  return x + y;
}

/* t has two constants per round, and the last one leaves the loop: three rounds give 15 + 1 = 16,
   while n = 0 gives 0. */
int reset_in_loop(int n) {
  int t = 0, i, s = 0;
  for (i = 0; i < n; i++) {
    t = 4;
    s += t;
    t = 1;
    s += t;
  }
  return s + t;
}

int main(void) {
  int one = 1;
  out_kv("two_paths", two_paths(1) + two_paths(0));
  out_kv("two_values", two_values(1) * 10 + two_values(3));
  out_kv("through_pointer", through_pointer(1) * 10 + through_pointer(0));
  /* Must follow the through_pointer calls, which set g. */
  out_kv("g", g);
  out_kv("passed_by_address", passed_by_address());
  out_kv("loop_changes", loop_changes(5));
  out_kv("loop_reads", loop_reads(4));
  out_kv("do_while", do_while());
  out_kv("label_between", label_between(0) * 100 + label_between(1));
  out_kv("switch_fall", switch_fall(1) * 10000 + switch_fall(2) * 100 + switch_fall(3));
  out_kv("asm_output", asm_output(41));
  out_kv("asm_in_out", asm_in_out());
  out_kv("volatile_local", volatile_local());
  out_kv("after_longjmp", after_longjmp());
  out_kv("type_pun", type_pun());
  out_kv("pun_wide", pun_wide(-1LL));
  out_kv("pun_char", pun_char());
  out_kv("pun_read", pun_read(0xFFFFFFFFu));
  out_kv("pun_value", pun_value(-7));
  out_kv("null_pointer", null_pointer(1) * 10 + null_pointer(0));
  out_kv("narrow_constants", narrow_constants());
  out_kv("nested_self", nested_self(&one));
  out_kv("sink0", sink[0]);
  out_kv("sink1", sink[1]);
  out_kv("comma_value", comma_value());
  out_kv("signed_zero", (signed_zero(0) < 0) + (signed_zero(1) < 0) * 2);
  out_kv("same_select", same_select(1) + same_select(0));
  out_kv("reset_in_loop", reset_in_loop(3));
  return 0;
}
