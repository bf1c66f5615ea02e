// The object parameter of an "&&"-qualified member function is an rvalue
// reference, of an "&"-qualified or unqualified one an lvalue reference:
// overloads on "&"/"&&" follow the object's value category (prvalue and
// xvalue alike), and against non-member operators the two bindings
// compare as references (S() % 1: "S&&" beats "const S&&"; S() / 1:
// "const S&&" beats "const S&"). The object of a member without a
// ref-qualifier binds either kind and takes no part in the rvalue rule
// (S() | 1: the member wins on qualification). The same holds for member
// templates, members of class templates and the ordering of a member
// operator template against a non-member one, whose first parameter
// faces the member's object ("S&&" for a member without a ref-qualifier
// when the other's first parameter is an rvalue reference). The values
// are g++'s; with the object as an lvalue reference S() % 1 called the
// non-member and S() / 1 was ambiguous.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 -I%S/../../../e2e/include --no_code_gen -DERRORS %s 2>&1 | FileCheck %s --check-prefix=ERR
#include <stdio.h>
struct S {
  int operator+(int) & { return 1; }
  int operator+(int) && { return 2; }
  int f() & { return 3; }
  int f() && { return 4; }
  int operator%(int) && { return 5; }
  int operator/(int) const && { return 7; }
  int operator|(int) { return 9; }
  template <class T> int h(T) & { return 11; }
  template <class T> int h(T) && { return 12; }
  template <class T> int operator*(T*) && { return 13; }
  template <class T> int operator^(T*) { return 15; }
#ifdef ERRORS
  int operator-(int) && { return 0; }
  int operator<(int) { return 0; }
  template <class T> int operator&(T) && { return 0; }
#endif
};
int operator%(const S&&, int) { return 6; }
int operator/(const S&, int) { return 8; }
int operator|(const S&&, int) { return 10; }
template <class T> int operator*(S&&, T) { return 14; }
template <class T> int operator^(S&&, T) { return 16; }
template <class U> struct C {
  int f() & { return 17; }
  int f() && { return 18; }
  int operator-(U) & { return 19; }
  int operator-(U) && { return 20; }
  template <class T> int g(T) const & { return 21; }
  template <class T> int g(T) && { return 22; }
};
#ifdef ERRORS
// Equal object bindings: ambiguous, as in g++.
int operator-(S&&, int);
int operator<(S&&, int);
int e1 = S() - 1;
// ERR: more than one operator "-" matches these operands:
// ERR-NEXT: function "operator-(S &&, int)"
// ERR-NEXT: function "S::operator-(int) &&"
int e2 = S() < 1;
// ERR: more than one operator "<" matches these operands:
// Counting the member's object, (S&&, T) and (U&&, T*) are each more
// specialized at one parameter: ambiguous. g++ 12 leaves out both first
// parameters when it orders a member against a non-member, finds (T*)
// more specialized than (T) and calls the non-member.
template <class U, class T> int operator&(U&&, T*);
int i;
int e3 = S() & &i;
// ERR: more than one operator "&" matches these operands:
// An lvalue does not bind the object of "f() &&".
S s0;
int e4 = s0 % 1;
// ERR: error: no operator "%" matches these operands
#endif
int main() {
  S s;
  int i = 0;
  printf("%d %d %d\n", s + 1, S() + 1, static_cast<S&&>(s) + 1);
  printf("%d %d %d\n", s.f(), S().f(), static_cast<S&&>(s).f());
  printf("%d %d %d\n", S() % 1, S() / 1, s / 1);
  printf("%d %d\n", S() | 1, s | 1);
  printf("%d %d %d\n", s.h(1), S().h(1), static_cast<S&&>(s).h('a'));
  printf("%d %d\n", S() * &i, S() ^ &i);
  C<int> c;
  printf("%d %d %d %d\n", c.f(), C<int>().f(), c - 1, C<int>() - 1);
  printf("%d %d %d\n", c.g(1), C<int>().g(1), static_cast<C<int>&&>(c).g(1.0));
  return 0;
}
