// A default argument of a reference parameter over the template's
// parameters ("const T& = 0", the library's std::polar): each instance
// binds a temporary of its own type. Before: not available.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
extern "C" int printf(const char*, ...);
template<typename T> struct cx { cx(T a, T b) : r(a), i(b) {} T r, i; };
template<typename T> cx<T> polar(const T&, const T& = 0);
template<typename T> cx<T> polar(const T& rho, const T& theta) { return cx<T>(rho, theta); }
template<typename T> T twice(const T& a, const T& b = 1.5) { return a + b; }
int main() {
  cx<double> p = polar(2.0); cx<int> q = polar(3, 4);
  printf("%g %g %d %d %g %d\n", p.r, p.i, q.r, q.i, twice(1.0), twice(1));
  return 0;
}
