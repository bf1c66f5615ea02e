// A reference to a non-class type initialized from a class object: the
// conversion functions yielding an lvalue of a reference-compatible type
// are chosen before those yielding a value, and in direct initialization
// ("static_cast<const short&>(e)") explicit ones count too. WRONG CODE
// before: the static_cast bound a temporary of "operator short()" in place
// of the object "explicit operator const short&()" designates (for a
// conversion template too), and "const short& s = b;" with both functions
// was refused as ambiguous (419). In copy initialization an explicit
// function stays out. The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>

static short cell = 3;
struct Both {
  operator short() const { return 8; }
  operator const short&() const { return cell; }
};
struct Explicit {
  operator short() const { return 8; }
  explicit operator const short&() const { return cell; }
};
struct Template {
  template <class T> operator T() const { return T(8); }
  template <class T> explicit operator const T&() const { return cell; }
};
struct H {
  int v;
  operator int&() { return v; }
  operator const int&() const { return v; }
  operator long() const { return 77; }
};

int main() {
  Both b;
  Explicit e;
  Template t;
  const short& s1 = b;
  const short& s2 = e;
  const short& s3 = static_cast<const short&>(e);
  const short& s4 = static_cast<const short&>(t);
  const short& s5 = t;
  cell = 4;
  printf("%d %d %d %d %d\n", s1, s2, s3, s4, s5);
  H h = { 1 };
  const H& ch = h;
  int& r = h;
  const int& cr = h;
  const int& ccr = ch;
  const long& lr = h;
  r = 5;
  printf("%d %d %d %ld\n", cr, ccr, h.v, lr);
  return 0;
}
