// C99 complex values in C++: members of classes with constructors,
// references, templates and overloads on complex types, arrays made by
// new, dynamically initialized globals and local statics, and
// compound assignments through references and pointers.
#include <stdio.h>

// Builds complex values from two parts with cx, sends them through class, template, overload and
// lambda code, and prints the results with show. The namespace-scope global is computed before
// main runs, and unit reads it on its first call. In main, z is changed in place by grow and then
// through pz, so later lines depend on that order.
static double _Complex cx(double re, double im) {
  double _Complex z;
  __real__ z = re;
  __imag__ z = im;
  return z;
}
static void show(const char *what, double _Complex z) { printf("%-10s %.10g %+.10gi\n", what, __real__ z, __imag__ z); }

struct Phasor {
  double _Complex value;
  int turns;
  Phasor(double _Complex v) : value(v), turns(0) { printf("Phasor(%g)\n", __real__ v); }
  ~Phasor() { printf("~Phasor(%g)\n", __real__ value); }
  void rotate() {
    // Multiplying by i is a quarter turn: 1+2i becomes -2+1i, then -1-2i after a second call, so
    // the destructor prints -1.
    value *= cx(0, 1);
    ++turns;
  }
  double _Complex scaled(double k) const { return value * k; }
};

double _Complex square(const double _Complex &r) { return r * r; }
void grow(double _Complex &r, double by) { r += by; }
template <class T> T twice(T v) { return v + v; }
template <class T> struct Pair {
  T a, b;
  T product() const { return a * b; }
};
const char *kind(double) { return "double"; }
const char *kind(double _Complex) { return "double complex"; }
const char *kind(float _Complex) { return "float complex"; }
const char *kind(long double _Complex) { return "long double complex"; }

// (2-i)(2+i) gives 5+0i.
double _Complex global = cx(2, -1) * cx(2, 1);  // initialized at run time
double _Complex unit() {
  // Initialized once, to 5i; the multiplication below runs on every call, so the first call
  // returns -5 and the second -5i.
  static double _Complex once = cx(0, 1) * global;
  once *= cx(0, 1);
  return once;
}

int main() {
  show("global", global);
  {
    Phasor p(cx(1, 2));
    p.rotate();
    p.rotate();
    show("rotated", p.value);
    show("scaled", p.scaled(0.5));
    printf("turns %d\n", p.turns);
  }
  double _Complex z = cx(3, 4);
  show("square", square(z));
  grow(z, 1.5);
  show("grown", z);
  double _Complex *pz = &z;
  *pz /= cx(0, 2);
  show("divided", z);
  show("twice", twice(z));
  // The cast makes T float _Complex, so the addition is done in single precision.
  printf("twice float %g\n", (double)__imag__ twice((float _Complex)z));
  Pair<double _Complex> pr = {cx(1, 1), cx(1, -1)};
  show("product", pr.product());
  printf("%s / %s / %s / %s\n", kind(z), kind((float _Complex)z), kind((long double _Complex)z), kind(__real__ z));
  double _Complex *many = new double _Complex[4];
  for (int i = 0; i < 4; i++) many[i] = cx(i, i * i);
  double _Complex total = cx(0, 0);
  for (int i = 0; i < 4; i++) total += many[i];
  show("total", total);
  delete[] many;
  show("unit", unit());
  show("unit", unit());
  // Conversion to bool is true when either part is nonzero, so a zero real part still gives 1.
  bool nonzero = cx(0, 0.5);
  printf("bool %d %d\n", nonzero, !cx(0, 0));
  printf("eq %d %d\n", z == z, cx(1, 2) != cx(1, 2));
  // Lambdas capturing complex values by copy and by reference.
  double _Complex turn = cx(0, 1);
  // Copies turn while it is i, so the doubling in grow_turn cannot affect this lambda.
  auto rotate = [turn](double _Complex v) { return v * turn; };
  auto grow_turn = [&turn](double _Complex v) {
    turn *= cx(2, 0);
    return v + turn;
  };
  show("rotate", rotate(cx(1, 0)));
  // Doubles turn to 2i before adding, giving 1+3i, and the change remains visible in main.
  show("grow_turn", grow_turn(cx(1, 1)));
  show("turn", turn);
  // Value initialization: the zero of the complex type.
  typedef float _Complex cf;
  cf vz{};
  cf vc = cf();
  // The parentheses zero the allocated value; plain new cf would leave it indeterminate.
  cf *vn = new cf();
  printf("zeros %g %g %g %g\n", (double)__real__ vz, (double)__imag__ vc, (double)__real__ *vn, (double)__imag__ *vn);
  delete vn;
  return 0;
}
