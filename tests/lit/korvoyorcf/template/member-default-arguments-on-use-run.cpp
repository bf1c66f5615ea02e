// A class template instance's member defaults are read when a call uses
// them, not when the class is made: cx<It> (It without a default
// constructor) is valid while no call takes the "T()" defaults (the
// library's std::complex<ostream_iterator<int>>, made by overload
// resolution for "*it", stopped with "no default constructor"). Used
// defaults see the class's members declared later, its template's
// parameters and its namespace, not the caller's local names; they serve
// default constructors (arrays, members, new), constant evaluation and
// each call anew. The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
namespace lib {
int base = 100;
int next_serial() {
  static int n = 0;
  return ++n;
}
template <class T> struct cx {
  T re, im;
  constexpr cx(const T &r = T(), const T &i = T()) : re(r), im(i) {}
  int scaled(int by = factor() + base) const { return (int)re * by; }
  int serial(int s = next_serial()) const { return s; }
  static constexpr int factor() { return sizeof(T) * 2; }
};
template <class T> cx<T> operator*(const cx<T> &a, const T &b) { return a; }
template <class T> cx<T> operator*(const T &a, const cx<T> &b) { return b; }
}  // namespace lib

struct It {
  explicit It(int v) : v(v) {}
  It &operator*() { return *this; }
  int v;
};

struct Holder {
  lib::cx<short> part;  // its default constructor takes the defaults
};

constexpr lib::cx<int> folded(7);
static_assert(folded.im == 0, "a default in constant evaluation");

int main() {
  It it(5);
  printf("%d\n", (*it).v);
  lib::cx<It> made(It(1), It(2));  // the defaults are never read
  printf("%d %d\n", made.re.v, made.im.v);
  int base = -1;  // not the default's base
  lib::cx<double> d(2.5);
  lib::cx<int> arr[2];
  Holder h;
  lib::cx<char> *p = new lib::cx<char>;
  printf("%g %g %d %d %d %d\n", d.re, d.im, arr[1].re, h.part.im, p->re, base);
  printf("%d %d %d\n", d.scaled(), lib::cx<int>(3).scaled(), d.scaled(2));
  printf("%d %d %d\n", d.serial(), d.serial(), arr[0].serial(40));
  delete p;
  return 0;
}
