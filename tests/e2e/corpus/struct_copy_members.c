/* Structure copies of every shape the member-by-member copy and the unit
   copy choose between: members of mixed sizes, array members, nested
   structures with and without holes, floating members holding NaN bit
   patterns, copies onto themselves, through pointers and in arrays. */
#include <stdio.h>
#include <string.h>

struct Mixed { int a; short b; char c; };
struct Arr { int n[3]; short t, u; };
struct Inner { short x, y; };
struct Outer { struct Inner in; int z; };
struct Holey { char c; int i; };
struct HasHoley { struct Holey h; char d; };
struct Fl { float f; double d; };
struct Many { char a, b, c, d, e, f, g, h; };
union Bits { float f; unsigned u; };
union DBits { double d; unsigned long long u; };

static unsigned char pattern(const void *p, size_t n) {
  unsigned char s = 0;
  for (size_t i = 0; i < n; ++i) s = (unsigned char)(s * 31 + ((const unsigned char *)p)[i]);
  return s;
}

void copy_mixed(struct Mixed *d, const struct Mixed *s) { *d = *s; }
struct Outer pass_outer(struct Outer o) { o.z += 1; return o; }

int main(void) {
  struct Mixed m = {-5, -300, 'q'}, m2;
  copy_mixed(&m2, &m);
  printf("mixed %d %d %c\n", m2.a, m2.b, m2.c);

  struct Arr a = {{1, -2, 3}, 4, -5}, b;
  b = a;
  printf("arr %d %d %d %d %d\n", b.n[0], b.n[1], b.n[2], b.t, b.u);

  struct Outer o = {{7, 8}, 9}, p = pass_outer(o);
  printf("outer %d %d %d / %d\n", p.in.x, p.in.y, p.z, o.z);

  struct HasHoley h = {{'h', 77}, 'd'}, h2;
  h2 = h;
  printf("holey %c %d %c\n", h2.h.c, h2.h.i, h2.d);

  union Bits nan_bits = {.u = 0x7fa00001u};   /* a signalling NaN's pattern */
  union DBits dnan = {.u = 0x7ff4000000000123ull};
  struct Fl f = {nan_bits.f, dnan.d}, g;
  g = f;
  union Bits back;
  union DBits dback;
  back.f = g.f;
  dback.d = g.d;
  printf("float bits %08x %016llx\n", back.u, dback.u);

  struct Many k = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'}, l;
  l = k;
  printf("many %.8s\n", &l.a);

  struct Mixed arr[4] = {{1, 2, 'a'}, {3, 4, 'b'}, {5, 6, 'c'}, {7, 8, 'd'}};
  for (int i = 3; i > 0; --i) arr[i] = arr[i - 1];
  arr[2] = arr[2];
  printf("array %d %d %c %d %c\n", arr[0].a, arr[1].b, arr[2].c, arr[3].a, arr[3].c);

  struct Mixed *pm = &arr[1];
  *pm = *(pm + 2);
  printf("pointer %d %d %c %u\n", arr[1].a, arr[1].b, arr[1].c, pattern(&arr[1].a, sizeof arr[1].a));
  return 0;
}
