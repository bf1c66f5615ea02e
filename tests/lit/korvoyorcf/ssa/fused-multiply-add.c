// -Xfusedmadd (set by -O2): a multiply whose only users are adds or
// subtracts becomes a fused multiply-add (the rounding of the product is
// skipped, as C allows by default); one with another user stays a
// multiply. A product subtracted from a value is a negated factor and a
// multiply-add (fnmsub gives -0.0 where the difference is an exact zero);
// the negation of a multiply-subtract is fnmsub. -Xfusedmadd=0 keeps every
// multiply.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -s %t.s %s
// RUN: FileCheck --check-prefix=FUSED %s < %t.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xfusedmadd=0 -s %t0.s %s
// RUN: FileCheck --check-prefix=PLAIN %s < %t0.s

double madd(double a, double b, double c) { return a * b + c; }
double msub(double a, double b, double c) { return a * b - c; }
float maddf(float a, float b, float c) { return a * b + c; }
double rsub(double a, double b, double c) { return c - a * b; }
float rsubf(float a, float b, float c) { return c - a * b; }
double negmsub(double a, double b, double c) { return -(a * b - c); }
double shared(double a, double b, double c, double *p) { double m = a * b; *p = m; return m + c; }

// FUSED-LABEL: .madd:
// FUSED: fmadd
// FUSED-LABEL: .msub:
// FUSED: fmsub
// FUSED-LABEL: .maddf:
// FUSED: fmadds
// FUSED-LABEL: .rsub:
// FUSED-NOT: fnmsub
// FUSED: fneg
// FUSED: fmadd
// FUSED-LABEL: .rsubf:
// FUSED-NOT: fnmsubs
// FUSED: fneg
// FUSED: fmadds
// FUSED-LABEL: .negmsub:
// FUSED: fnmsub
// FUSED-LABEL: .shared:
// FUSED-NOT: fmadd
// FUSED: fmul
// FUSED: fadd

// PLAIN-NOT: fmadd
// PLAIN-NOT: fmsub
