/* Fills automatic aggregates from full, partial and designated initializers, then hands each one's
   address to use. */
struct T { int a, b, c; };
void use(void *);
void f(int x) {
  int big[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  struct T t = { .b = x };
  struct { int a; short b; char c, d; } w = { x, .d = 1 };
  int z[11] = { x };
  char str[6] = "ab";
  char exact[3] = "abc";
  use(big); use(&t); use(&w); use(z); use(str); use(exact);
}
