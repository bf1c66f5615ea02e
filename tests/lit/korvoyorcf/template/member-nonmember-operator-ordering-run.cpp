// Partial ordering of a member operator template against a non-member one:
// the member takes its object as a first parameter, a reference to its
// class with the function's qualifiers, and the two are ordered on the
// whole list ("S::operator+(T*)" is more specialized than
// "operator+(S&, T)"); both were reported ambiguous. Where the qualifiers
// of the object differ the conversions decide (c * i). The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 -I%S/../../../e2e/include --no_code_gen -DSAME %s 2>&1 | FileCheck %s
#include <stdio.h>
struct S {
  template <class T> int operator+(T*) { return 1; }
  template <class T> int operator-(T) { return 3; }
  template <class T> int operator*(T) const { return 5; }
  template <class T> int operator/(T*) const { return 7; }
#ifdef SAME
  template <class T> int operator^(T) { return 11; }
#endif
};
template <class T> int operator+(S&, T) { return 2; }
template <class T> int operator-(S&, T*) { return 4; }
template <class T> int operator*(const S&, T*) { return 6; }
template <class T> int operator/(const S&, T) { return 8; }
#ifdef SAME
// Equally specialized once the object is compared: still ambiguous.
template <class T> int operator^(S&, T) { return 12; }
int same(S& s) { return s ^ 1; }
// CHECK: more than one operator "^" matches these operands
#endif
int main() {
  S s;
  const S c = S();
  int i = 0;
  printf("%d %d %d %d %d %d\n", s + &i, s - &i, c * &i, c / &i, s - i, c * i);
  return 0;
}
