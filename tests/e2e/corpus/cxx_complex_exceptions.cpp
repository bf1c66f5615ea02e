// EXCEPTIONS
// Complex values thrown and caught: matched by their exact complex type
// (a float complex is not caught as a double complex), by value, by
// reference and through a pointer; the type information objects of the
// complex types are the unit's own, as the GNU compiler makes them.
#include <stdio.h>

static double _Complex cx(double re, double im) {
  double _Complex z;
  __real__ z = re;
  __imag__ z = im;
  return z;
}

static double _Complex stored = cx(5, 6);

static void thrower(int which) {
  switch (which) {
    case 0: throw cx(1, 2);
    case 1: throw (float _Complex)cx(3, 4);
    case 2: throw &stored;
    default: throw (long double _Complex)cx(7, 8);
  }
}

int main() {
  for (int which = 0; which < 4; which++) {
    try {
      thrower(which);
    } catch (double _Complex z) {
      printf("double complex %g %g\n", __real__ z, __imag__ z);
    } catch (const float _Complex &f) {
      printf("float complex %g %g\n", (double)__real__ f, (double)__imag__ f);
    } catch (double _Complex *p) {
      *p *= cx(0, 1);
      printf("pointer %g %g\n", __real__ stored, __imag__ stored);
    } catch (...) {
      printf("other\n");
    }
  }
  return 0;
}
