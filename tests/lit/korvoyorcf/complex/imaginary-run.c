// Imaginary types (strict C99, where __I__ is the imaginary unit of type
// float _Imaginary): an imaginary value is the real value of its
// imaginary part; the product of two is the negated real product, a real
// value divided by one the negated quotient, one divided by another the
// plain real quotient, and a real and an imaginary value added make a
// complex value part by part. Conversions between real and imaginary
// values give zero.
// REQUIRES: qemu-ppc64
// RUN: sh -c 'KORVO_E2E_CFLAGS="-Xc=ansi+c99 -w" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' | FileCheck %s
int printf(const char *, ...);

static void show(const char *what, double _Complex z) {
  union { double _Complex z; double part[2]; } u;
  u.z = z;
  printf("%s %g %g\n", what, u.part[0], u.part[1]);
}
// The imaginary part as a real value: y / i.
static double im(double _Imaginary y) { return y / (1.0 * __I__); }

int main(void) {
  double _Imaginary y = 2.0 * __I__, w = -0.5 * __I__;
  float _Imaginary f = y;
  double x = 3.0;
  // CHECK: size 8 4 y 2 f 2
  printf("size %d %d y %g f %g\n", (int)sizeof y, (int)sizeof f, im(y), im(f));
  // CHECK-NEXT: products -4 1 -6
  printf("products %g %g %g\n", y * y, y * w, y * (x * __I__));
  // CHECK-NEXT: quotients -0.5 -4 1.5
  printf("quotients %g %g %g\n", im(1.0 / y), y / w, im(y / 4.0 * 3.0));
  // CHECK-NEXT: sums 1.5 2.5
  printf("sums %g %g\n", im(y + w), im(y - w));
  // CHECK-NEXT: x+y 3 2
  show("x+y", x + y);
  // CHECK-NEXT: y+x 3 2
  show("y+x", y + x);
  // CHECK-NEXT: x-y 3 -2
  show("x-y", x - y);
  // CHECK-NEXT: y-x -3 2
  show("y-x", y - x);
  double _Complex z = x + y;
  // CHECK-NEXT: z*y -4 6
  show("z*y", z * y);
  // CHECK-NEXT: real of imaginary 0 imaginary of real 0
  printf("real of imaginary %g imaginary of real %g\n", (double)y, im((double _Imaginary)x));
  // CHECK-NEXT: imaginary of complex 2 complex of imaginary 0 2
  printf("imaginary of complex %g ", im((double _Imaginary)z));
  show("complex of imaginary", (double _Complex)y);
  // CHECK-NEXT: compare 1 0
  printf("compare %d %d\n", z == x + y, z == y);
  // Compound assignments keep the imaginary type, or work in the complex
  // one for a complex left operand.
  y *= 2.0;
  y += w;
  z += y;
  // CHECK-NEXT: assigned 3.5 z 3 5.5
  printf("assigned %g ", im(y));
  show("z", z);
  return 0;
}
