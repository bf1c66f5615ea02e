// C++ functions without classes run as the reference build runs them:
// namespaces (nested, reopened, unnamed), overloads, internal linkage,
// references as parameters, results and locals (assigned through, bound to
// array elements, compound-assigned), function pointers, arrays passed by
// reference, extern "C" and default arguments.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.ours
// RUN: %S/../../e2e/run-ref.sh %s > %t.ref
// RUN: diff %t.ref %t.ours
#include <stdio.h>

namespace geo {
int scale = 3;
int area(int w, int h) { return w * h * scale; }
namespace inner {
static int twice(int x) { return 2 * x; }
int quad(int x) { return twice(twice(x)); }
}
}
namespace geo { int perimeter(int w, int h) { return 2 * (w + h); } }
namespace {
int hidden = 11;
int peek() { return hidden; }
}

static int counter;
void bump(int &r) { ++r; ++counter; }
int &pick(int *a, bool first) {
  if (first) return a[0];
  return a[1];
}
const char *name(const char *s) { return s; }
int apply(int (*f)(int), int v) { return f(v); }
long sum(const long (&a)[3]) { return a[0] + a[1] + a[2]; }
int ov(int v) { return v + 1; }
int ov(double v) { return (int)(v * 10); }
int ov(const char *s) { return s[0]; }
int ov(int a, int b) { return a * b; }
int with_default(int v, int by = 4) { return v * by; }
extern "C" int c_linkage(int v) { return v - 1; }

int main() {
  int x = 1;
  bump(x);
  bump(x);
  int arr[2] = {10, 20};
  pick(arr, true) = 7;
  ++pick(arr, false);
  int &r = arr[1];
  r += 5;
  int &rr = r;
  rr *= 2;
  bool b = x > 2;
  long l3[3] = {1, 2, 3};
  printf("%d %d %d %d %d\n", x, arr[0], arr[1], counter, (int)b);
  printf("%d %d %d %s %d %ld\n", geo::area(2, 3), geo::perimeter(2, 3), geo::inner::quad(3), name("hi"),
         apply(geo::inner::quad, 5), sum(l3));
  printf("%d %d %d %d %d\n", ov(1), ov(2.5), ov("A"), ov(3, 4), peek());
  printf("%d %d %d\n", with_default(2), with_default(2, 5), c_linkage(8));
  return 0;
}
