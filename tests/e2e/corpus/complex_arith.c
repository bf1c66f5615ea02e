/* C99 complex arithmetic in the three precisions: the four operations,
   mixed real and complex operands, negation and conjugation, equality,
   complex values as conditions, compound assignments, increments, and the
   parts as lvalues (operands with side effects are evaluated once). */
#include <complex.h>
#include <stdio.h>

static void show(const char *what, double _Complex z) { printf("%-10s %.10g %+.10gi\n", what, creal(z), cimag(z)); }
static void showf(const char *what, float _Complex z) { printf("%-10s %.6g %+.6gi\n", what, crealf(z), cimagf(z)); }
static void showl(const char *what, long double _Complex z) {
  printf("%-10s %.10g %+.10gi\n", what, (double)creall(z), (double)cimagl(z));
}

static int calls;
static double _Complex cell[4];
static double _Complex *next_cell(void) { return &cell[calls++]; }

int main(void) {
  double _Complex a = 1.5 + 2.0 * I, b = -3.0 + 0.5 * I;
  show("a+b", a + b);
  show("a-b", a - b);
  show("a*b", a * b);
  show("a/b", a / b);
  show("b/a", b / a);
  show("-a", -a);
  show("+a", +a);
  show("conj a", conj(a));
  show("~b", ~b);
  /* Mixed operands: the real one is converted. */
  show("a*2", a * 2);
  show("2/a", 2.0 / a);
  show("a-0.25", a - 0.25);
  show("7+a", 7 + a);
  show("a*I", a * I);
  show("I*I", I * I);

  float _Complex fa = 2.0f - 1.0f * I, fb = 0.5f + 4.0f * I;
  showf("fa*fb", fa * fb);
  showf("fa/fb", fa / fb);
  showf("fa+fb", fa + fb);
  showf("-fb", -fb);
  long double _Complex la = 3.0L + 4.0L * I, lb = 1.0L - 2.0L * I;
  showl("la*lb", la * lb);
  showl("la/lb", la / lb);
  showl("la-lb", la - lb);
  /* Mixed precisions: the wider one wins. */
  show("fa*a", fa * a);
  showl("fa+la", fa + la);

  printf("eq %d %d %d\n", a == b, a == 1.5 + 2.0 * I, fa == 2.0 - 1.0 * I);
  printf("ne %d %d\n", a != b, a != a);
  printf("real eq %d %d\n", (double _Complex)3.0 == 3.0, 3.0 + 0.0 * I == 3);

  /* Conditions: true when either part is nonzero. */
  double _Complex zero = 0, only_imag = 2.0 * I;
  printf("truth %d %d %d %d\n", !zero, !only_imag, zero ? 1 : 0, only_imag ? 1 : 0);
  printf("logic %d %d\n", zero || only_imag, zero && only_imag);
  int loops = 0;
  for (double _Complex c = 3.0 * I; c; c -= 1.0 * I) loops++;
  printf("loops %d\n", loops);
  double _Complex step = 2.0 + 1.0 * I;
  do step -= 1.0 * I; while (step != 2.0);
  while (step) step -= 1.0;
  show("step", step);
  if (only_imag) printf("if taken\n");
  while (zero) zero = 0;

  /* Compound assignments, with complex and real left operands. */
  double _Complex c = a;
  c += b; show("c+=b", c);
  c -= 1; show("c-=1", c);
  c *= b; show("c*=b", c);
  c /= 2.0 + 2.0 * I; show("c/=", c);
  c *= 2; show("c*=2", c);
  double d = 1.25;
  d += a; printf("d+=a %.10g\n", d);
  d *= b; printf("d*=b %.10g\n", d);
  fa += a; showf("fa+=a", fa);
  int n = 3;
  n *= a; printf("n*=a %d\n", n);

  /* Increments add 1 to the real part; postfix yields the old value. */
  c = a;
  show("c++", c++);
  show("after", c);
  show("++c", ++c);
  show("c--", c--);
  show("--c", --c);

  /* The parts as lvalues. */
  __real__ c = 10.0;
  __imag__ c = -20.0;
  show("parts", c);
  __real__ c += 0.5;
  __imag__ c *= 2;
  __imag__ c++;
  show("parts op", c);
  double *pr = &__real__ c;
  *pr = 4;
  show("via ptr", c);
  printf("parts of a %.10g %.10g %.10g\n", __real__ a, __imag__ a, __real__ (a * b));
  printf("parts of real %.10g %.10g\n", __real__ d, __imag__ d);

  /* Operands with side effects are evaluated once. */
  calls = 0;
  *next_cell() += 1.0 + 1.0 * I;
  (*next_cell())++;
  ++*next_cell();
  __real__ cell[calls] += 5;
  printf("calls %d\n", calls);
  for (int i = 0; i < 4; i++) show("cell", cell[i]);
  int i = 0;
  cell[i++] *= 2.0 * I;
  printf("i %d\n", i);
  show("cell0", cell[0]);
  return 0;
}
