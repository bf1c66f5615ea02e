/* Globals with initialisers of every kind: scalars, constant expressions,
   addresses with offsets, strings, nested aggregates, designators, partial
   lists, and statics inside routines. */
#include "kout.h"

int gi = 6 * 7;
unsigned gu = ~0u >> 4;
long long gll = -(1LL << 40) + 3;
double gd = 1.0 / 3;
float gf = 2.5f * 4;
char gc = 'A' + 2;
/* Skips the first character, so the string is "ello". */
const char *gs = "hello" + 1;
char garr[] = "text";
char gbuf[10] = "ab";
int table[2][3] = {{1, 2, 3}, {4}};
int *gp = &table[1][0];
int *gp2 = &table[0][0] + 2;
/* The designator [3] makes the array four long. Element 2 is all zero with a null name, which is
   why main tests the name before printing it. */
struct pt { short x; int y; const char *name; } pts[] = {{1, 2, "one"}, {.y = 7, .name = "two"}, [3] = {9}};
struct { int a[3]; struct pt p; } wrap = {{5, 6}, {8, 9, "w"}};
int sizes[] = {sizeof pts / sizeof pts[0], sizeof garr, sizeof gbuf};
/* GREEN follows RED as 4 and BLUE is 30, so main prints 34. */
enum color { RED = 3, GREEN, BLUE = RED * 10 } gcol = GREEN;
static int counter = 100;

/* Both statics keep their values between calls, and counter is read before it is incremented. The
   first call returns 51 + 100 = 151, the second 53 + 101 = 154. */
int next(void) {
  static int calls;
  static int base = 50;
  calls++;
  base += calls;
  return base + counter++;
}

int main(void) {
  int i;
  out_kv("gi", gi);
  out_kv("gu", gu);
  out_kv("gll", gll);
  out_d(gd); putchar('\n');
  out_f(gf); putchar('\n');
  out_kv("gc", gc);
  out_s(gs); putchar('\n');
  out_s(garr); putchar('\n');
  out_s(gbuf); out_kv(" len9", gbuf[9]);
  for (i = 0; i < 6; ++i) out_kv("table", table[i / 3][i % 3]);
  /* gp points at the 4 that starts row 1 and gp2 at the 3 that ends row 0: 4 + 30 = 34. */
  out_kv("gp", *gp + gp2[0] * 10);
  for (i = 0; i < 4; ++i) {
    out_kv("pt.x", pts[i].x);
    out_kv("pt.y", pts[i].y);
    out_s(pts[i].name ? pts[i].name : "(null)");
    putchar('\n');
  }
  out_kv("wrap", wrap.a[0] + wrap.a[1] * 10 + wrap.a[2] * 100 + wrap.p.y * 1000);
  out_s(wrap.p.name); putchar('\n');
  for (i = 0; i < 3; ++i) out_kv("size", sizes[i]);
  out_kv("color", gcol + BLUE);
  for (i = 0; i < 4; ++i) out_kv("next", next());
  return gi;
}
