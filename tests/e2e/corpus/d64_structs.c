/* Structures with the d64_abi attribute travel member by member: the
   caller and the callee (both compiled here) agree on every shape, in
   arguments and results, direct and through a pointer, whether float
   members take floating registers (-Xfp=1) or not. The reference compiler
   does not know the attribute and passes them as plain structures: the
   output is the same. */
#include <stdarg.h>
#include <stdio.h>

/* Passes structures of varied sizes and member types by value, returns them, and prints sums that
   depend on their members. The make_ functions build results from a small integer, and the sum_
   functions fold arguments into one number, often with weights so that swapped members would show.
   main calls them directly, through a function pointer, variadically and with results fed straight
   into other calls. */
#define D64 __attribute__((d64_abi))

struct D64 ID { int a; double d; };
struct D64 FFI { float x, y; int n; };
struct D64 C1 { char c; };
struct D64 C3 { char c[3]; };
struct D64 CS { char c; short h; };
struct D64 S6 { short a, b, c; };
struct D64 C7 { char c[7]; };
struct D64 Nest { struct CS in; float f; char tail[5]; };
struct D64 BIG { long long w[5]; };
struct D64 Mixed { double d[3]; int i[3]; float f; };

/* noinline keeps a real call, so the arguments really are passed. Scaling by 10 and 4 keeps the
   fractions used here before the cast to int: 2.5 gives 25 and -3.5 gives -14. */
__attribute__((noinline)) static int sum_id(struct ID p, int k, struct FFI q, struct CS s) {
  return p.a + (int)(p.d * 10) + k + (int)(q.x * 4) + (int)(q.y * 4) + q.n + s.c + s.h;
}

__attribute__((noinline)) static long long sum_small(struct C1 a, struct C3 b, struct S6 c, struct C7 d) {
  long long r = a.c;
  /* Multiplying before each addition makes position count: 120 becomes 361, 1081, then 3246 for
     {1, -2, 3}. */
  for (int i = 0; i < 3; i++) r = r * 3 + b.c[i];
  r = r * 7 + c.a + c.b * 2 + c.c * 3;
  for (int i = 0; i < 7; i++) r = r * 5 + d.c[i];
  return r;
}

/* The structure after big shows whether arguments following a large one are still found. */
__attribute__((noinline)) static long long sum_big(int a, int b, int c, int d, struct BIG big, struct CS after) {
  long long r = a + b + c + d;
  for (int i = 0; i < 5; i++) r = r * 3 + big.w[i];
  return r + after.c + after.h;
}

__attribute__((noinline)) static double sum_mixed(struct Mixed m, struct Nest n, double last) {
  double r = m.d[0] + m.d[1] * 2 + m.d[2] * 3 + m.i[0] + m.i[1] + m.i[2] + m.f;
  r += n.in.c + n.in.h + n.f;
  for (int i = 0; i < 5; i++) r += n.tail[i] * (i + 1);
  return r + last;
}

__attribute__((noinline)) static struct FFI make_ffi(int k) {
  struct FFI r = {k * 0.5f, -k * 0.25f, k * 3};
  return r;
}
__attribute__((noinline)) static struct CS make_cs(int k) {
  /* The casts are needed because k + 'a' and -k * 1000 are int; k = 2 gives 'c' and -2000. */
  struct CS r = {(char)(k + 'a'), (short)(-k * 1000)};
  return r;
}
__attribute__((noinline)) static struct ID make_id(int k) {
  struct ID r = {k - 100, k * 1.5};
  return r;
}
__attribute__((noinline)) static struct C3 make_c3(int k) {
  struct C3 r = {{(char)k, (char)(k + 1), (char)(k + 2)}};
  return r;
}
__attribute__((noinline)) static struct Nest make_nest(int k) {
  struct Nest r = {{(char)k, (short)(k * 7)}, k / 4.0f, {1, 2, 3, 4, (char)k}};
  return r;
}
/* Changes only its own copy, so the caller's n keeps f = 3 and tail[0] = 1 while the result has 6
   and 9. */
__attribute__((noinline)) static struct Nest pass_nest(struct Nest n) {
  n.f *= 2;
  n.tail[0] = 9;
  return n;
}

/* Through the ellipsis they travel as any variadic argument. */
__attribute__((noinline)) static double sum_va(int n, ...) {
  va_list ap;
  va_start(ap, n);
  double t = 0;
  /* n counts ID and FFI pairs, not arguments, and the va_arg types must follow that alternating
     order. */
  for (int i = 0; i < n; i++) {
    struct ID x = va_arg(ap, struct ID);
    struct FFI y = va_arg(ap, struct FFI);
    t += x.a + x.d + y.x + y.y + y.n;
  }
  va_end(ap);
  return t;
}

int main(void) {
  struct ID p = {-5, 2.5};
  struct FFI q = {1.25f, -3.5f, 77};
  struct CS s = {'z', -1234};
  printf("sum_id %d\n", sum_id(p, 9, q, s));
  /* The call through fp differs only in k, 10 instead of 9, so it prints -1014 after -1015. */
  int (*fp)(struct ID, int, struct FFI, struct CS) = sum_id;
  printf("through a pointer %d\n", fp(p, 10, q, s));

  struct C1 c1 = {'x'};
  struct C3 c3 = {{1, -2, 3}};
  struct S6 s6 = {-7, 8, 300};
  struct C7 c7 = {{1, 2, 3, 4, 5, 6, 7}};
  printf("sum_small %lld\n", sum_small(c1, c3, s6, c7));

  struct BIG big = {{11, -22, 33, 0x123456789abcdefLL, -55}};
  printf("sum_big %lld\n", sum_big(1, 2, 3, 4, big, s));

  struct Mixed m = {{1.5, 2.5, -3.25}, {4, 5, -6}, 0.125f};
  struct Nest n = make_nest(12);
  /* m contributes -0.125, n 189 and last 0.5, giving 189.3750. */
  printf("sum_mixed %.4f\n", sum_mixed(m, n, 0.5));

  for (int k = 1; k <= 3; k++) {
    struct FFI f = make_ffi(k);
    struct CS c = make_cs(k);
    struct ID i = make_id(k);
    struct C3 t = make_c3(k);
    printf("results %g %g %d | %c %d | %d %g | %d %d %d\n", f.x, f.y, f.n, c.c, c.h, i.a, i.d, t.c[0], t.c[1], t.c[2]);
  }
  struct Nest back = pass_nest(n);
  printf("nest %d %d %g %d %d\n", back.in.c, back.in.h, back.f, back.tail[0], back.tail[4]);
  /* The pairs add 72.25 and -77.75, giving -5.5. */
  printf("variadic %g\n", sum_va(2, p, q, make_id(5), make_ffi(3)));
  /* Returned structures become arguments directly, and make_cs(2).h reads a member of a temporary,
     passing -2000 as k; the sum is -6934. */
  printf("chained %d\n", sum_id(make_id(3), make_cs(2).h, make_ffi(4), make_cs(5)));
  return 0;
}
