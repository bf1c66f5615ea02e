// EXCEPTIONS
// A call inside a try region ends its block; a floating result comes back
// through a stack temporary, so after the call the block still loads the
// temporary and copies the value, and neither reads the call's result.
// Before allocation (-O2, -Xmopt=2) these move into the normal
// continuation, where the value is live (the landing pad sees the values
// as they were at the call); after allocation (-Xreg=2 -Xmopt=1) a copy
// that must stay keeps the load it reads.  The programs print what the
// reference build prints at every level.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+gnu_ext+bool+wchar_t+array_nd+exceptions+rtti+tmplname --c++11 -I%S/../../../e2e/include -O2 -tr13 -s %t/o2.s %s > %t/o2.dump
// RUN: FileCheck --check-prefix=MOVED %s < %t/o2.dump
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-O1" "-Xreg=2 -Xmopt=1" "-O2" "-O3" "-Xreg=2 -Xmopt=2"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours 2>&1 && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs

// In g1 the call's block ends with the store of the result; the load of
// the temporary and the copy begin the continuation.
// MOVED-LABEL: Entrypoint: _Z2g1d(g1)
// MOVED:       OP_CALL (
// MOVED-NEXT:  OP_STOREDOUBLE ( TN{{[0-9]+}}(08), TN{{[0-9]+}},[[SLOT:[0-9]+]] )
// MOVED-EMPTY:
// MOVED-NEXT:  ---
// MOVED-NEXT:  BB:
// MOVED-NEXT:  (freq
// MOVED-NEXT:  TN[[V:[0-9]+]](08)[Lf] :- OP_LOADDOUBLE ( TN{{[0-9]+}},[[SLOT]] )
// MOVED-NEXT:  OP_COPY ( TN[[V]](08) )

// RAN: -O1: same
// RAN-NEXT: -Xreg=2 -Xmopt=1: same
// RAN-NEXT: -O2: same
// RAN-NEXT: -O3: same
// RAN-NEXT: -Xreg=2 -Xmopt=2: same

#include <stdio.h>

double fd(double x) {
  if (x > 5) throw 1;
  return x * 1.5;
}
float ff(float x) {
  if (x > 5) throw 2;
  return x * 2.5f;
}
// Called through pointers, so that the calls stay in the try regions.
double (*volatile pfd)(double) = fd;
float (*volatile pff)(float) = ff;

double g1(double x) {
  double r = 1;
  try {
    r = pfd(x);
    r += 0.25;
  } catch (int e) {
    printf("g1 caught %d r=%g\n", e, r);
    r = r * 10;
  }
  return r;
}

float g2(float x, int n) {
  float r = 3;
  int i = 0;
  try {
    for (i = 0; i < n; ++i) r = r + pff(x + i);
  } catch (int e) {
    printf("g2 caught %d r=%g i=%d\n", e, r, i);
  }
  return r;
}

double g3(double x) {
  double s = 0;
  for (int k = 0; k < 4; ++k) {
    try {
      s += pfd(x + k) * 2;
    } catch (...) {
      s -= 1;
    }
  }
  return s;
}

int main() {
  for (int k = 0; k < 8; k += 3) printf("%g %g %g\n", g1(k), (double)g2((float)k, 3), g3(k));
  return 0;
}
