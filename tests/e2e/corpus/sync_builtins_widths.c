/* __sync builtins on 1-, 2- and 4-byte objects and structure members. */
#include <stdio.h>
/* x carries over from step to step, so the order fixes the output. The fetch_and forms return the
   value before the change, and the and_fetch forms the value after it. name must be a string
   literal because it is joined to the format. */
#define T(ty, name, init, v) do { \
  ty x = (ty)(init); ty r; \
  r = __sync_fetch_and_add(&x, (ty)v); printf(name " add %lld %lld\n", (long long)r, (long long)x); \
  r = __sync_fetch_and_sub(&x, (ty)(v * 3)); printf(name " sub %lld %lld\n", (long long)r, (long long)x); \
  r = __sync_fetch_and_or(&x, (ty)0x55); printf(name " or %lld %lld\n", (long long)r, (long long)x); \
  r = __sync_fetch_and_and(&x, (ty)0xF0F0); printf(name " and %lld %lld\n", (long long)r, (long long)x); \
  r = __sync_fetch_and_xor(&x, (ty)-1); printf(name " xor %lld %lld\n", (long long)r, (long long)x); \
  r = __sync_add_and_fetch(&x, (ty)v); printf(name " addf %lld %lld\n", (long long)r, (long long)x); \
  r = __sync_sub_and_fetch(&x, (ty)1); printf(name " subf %lld %lld\n", (long long)r, (long long)x); \
  r = __sync_or_and_fetch(&x, (ty)0x80); printf(name " orf %lld %lld\n", (long long)r, (long long)x); \
  r = __sync_and_and_fetch(&x, (ty)0x7F); printf(name " andf %lld %lld\n", (long long)r, (long long)x); \
  r = __sync_xor_and_fetch(&x, (ty)0x3); printf(name " xorf %lld %lld\n", (long long)r, (long long)x); \
  r = __sync_lock_test_and_set(&x, (ty)v); printf(name " tas %lld %lld\n", (long long)r, (long long)x); \
  \
  } while (0)
/* Narrow members sit beside wider ones, so an operation writing more than its own width would show
   in a neighbour's value. */
struct S { char c; short s; int i; long long l; unsigned char uc; unsigned short us; };
int main(void) {
  /* v * 3 = 300 narrows to 44 before the subtraction, so 95 becomes 51. */
  T(signed char, "sc", -5, 100);
  /* 250 + 10 wraps to 4, then subtracting 30 wraps to 230; r must show 250 and 4. */
  T(unsigned char, "uc", 250, 10);
  T(short, "ss", -30000, 5000);
  T(unsigned short, "us", 65530, 9);
  T(int, "i", 0x7ffffff0, 0x20);
  T(unsigned, "u", 0xF0000000u, 7);
  struct S s = {1, 2, 3, 4, 5, 6};
  /* uc goes from 5 to 255 by wrapping, and l is never touched and must still print 4. */
  __sync_fetch_and_add(&s.c, 10); __sync_fetch_and_add(&s.i, -10); __sync_fetch_and_add(&s.s, 300); __sync_fetch_and_sub(&s.uc, 6);
  __sync_fetch_and_or(&s.us, 0x8000);
  printf("%d %d %d %lld %d %d\n", s.c, s.s, s.i, s.l, s.uc, s.us);
  /* Releasing the lock stores 0, whatever the old value was. */
  unsigned rl = 7; __sync_lock_release(&rl); printf("%u\n", rl);
  int v = 5;
  printf("%d %d %d\n", __sync_bool_compare_and_swap(&v, 5, 9), __sync_val_compare_and_swap(&v, 9, 1), v);
  __sync_synchronize();
  return 0;
}
