/*
 * Gives small structs conversion functions and uses their objects where numbers, conditions or
 * pointers are needed, so the printed values show which conversion ran.
 */
#include <stdio.h>
struct I { int v; operator int() const { return v * 10; } };
struct B { int v; explicit operator bool() const { return v != 0; } };
struct P { int *p; operator int *() const { return p; } };
struct Two { operator int() const { return 1; } operator double() const { return 2.5; } };
struct Base { int v; operator long() const { return v + 100; } };
struct Derived : Base { int w; };
void takes_long(long l) { printf("long %ld\n", l); }
void over(int) { printf("over int\n"); }
void over(double) { printf("over double\n"); }
int main() {
  I i = {4};
  int x = i;
  printf("%d %d %d\n", x, i + 1, 2 * i);
  long l = i;
  double d = i;
  printf("%ld %.1f\n", l, d);
  B b = {3}, z = {0};
  if (b) printf("b true\n");
  if (!z) printf("z false\n");
  printf("%d %d\n", b && !z, z || b);
  int arr[3] = {7, 8, 9};
  P p = {arr};
  printf("%d %d\n", *p, p[2]);
  Two t;
  double s = (int)t + 0.5;
  // int needs no further conversion after operator int, so over(int) beats over(double).
  over(i);
  Derived dv;
  dv.v = 5;
  // Derived inherits operator long from Base, so 105 is passed.
  takes_long(dv);
  printf("%.1f\n", s);
  return 0;
}
