// Complex arithmetic, comparisons and conversions are calls of the
// run-time's __c99_ routines, one per operation and precision; each
// function below shows one rule by the routines it calls (and no other).
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t.o %s
// RUN: powerpc64-linux-gnu-objdump -dr %t.o | FileCheck %s --implicit-check-not=__c99_

// CHECK-LABEL: <.widen>:
// CHECK: R_PPC64_REL24 .__c99_cfloat_to_cdouble
double _Complex widen(float _Complex f) { return (double _Complex)f; }

// A real operand is first converted to the real type of the target's
// precision, then made complex.
// CHECK-LABEL: <.from_real>:
// CHECK: R_PPC64_REL24 .__c99_double_to_cdouble
double _Complex from_real(void) { volatile float x = 1.0f; return (double _Complex)x; }

// To a real type: the real part of the same precision, then a cast.
// CHECK-LABEL: <.to_float>:
// CHECK: R_PPC64_REL24 .__c99_cdouble_to_double
// CHECK-NOT: R_PPC64_REL24
// CHECK: frsp
float to_float(double _Complex z) { return (float)z; }

// z++ stores z + 1 through the addition routine and yields the old value.
// CHECK-LABEL: <.post_increment>:
// CHECK: R_PPC64_REL24 .__c99_complex_long_double_add
long double _Complex post_increment(long double _Complex *p) { return (*p)++; }

// CHECK-LABEL: <.arithmetic>:
// CHECK: R_PPC64_REL24 .__c99_complex_float_multiply
// CHECK: R_PPC64_REL24 .__c99_complex_float_divide
// CHECK: R_PPC64_REL24 .__c99_complex_float_add
// CHECK: R_PPC64_REL24 .__c99_complex_float_subtract
// CHECK: R_PPC64_REL24 .__c99_complex_float_negate
// CHECK: R_PPC64_REL24 .__c99_complex_float_conj
float _Complex arithmetic(float _Complex a, float _Complex b) { return ~-(a * b / a + b - a); }

// Equality tests both parts; a complex condition is a comparison with 0.
// CHECK-LABEL: <.compare>:
// CHECK: R_PPC64_REL24 .__c99_complex_double_eq
// CHECK: R_PPC64_REL24 .__c99_complex_double_ne
// CHECK: R_PPC64_REL24 .__c99_complex_double_ne
int compare(double _Complex a, double _Complex b) { return a == b && b != a ? 1 : a ? 2 : 3; }

// A compound assignment to a real variable works in the complex type and
// stores the real part.
// CHECK-LABEL: <.compound>:
// CHECK: R_PPC64_REL24 .__c99_double_to_cdouble
// CHECK: R_PPC64_REL24 .__c99_complex_double_multiply
// CHECK: R_PPC64_REL24 .__c99_cdouble_to_double
double compound(double d, double _Complex z) { d *= z; return d; }

// The parts are the structure's elements: no call.
// CHECK-LABEL: <.parts>:
// CHECK-NOT: R_PPC64_REL24
// CHECK: blr
double parts(double _Complex *p) { __real__ *p = 2.0; return __imag__ *p + __real__ *p; }

// Narrowing between precisions.
// CHECK-LABEL: <.narrow>:
// CHECK: R_PPC64_REL24 .__c99_clong_double_to_cfloat
float _Complex narrow(long double _Complex z) { return z; }
