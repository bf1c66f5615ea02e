// Arms of ?: of one arithmetic type, not both lvalues, give a prvalue of
// that type, not of its promotion: "c ? 'a' : 'b'" is a char (it chose
// operator<<(int) in a stream and printed 44 for ','), bool arms a bool,
// short arms a short; a const lvalue and a prvalue of one type meet too.
// Arms of different types still take the usual arithmetic conversions.
// The overloads chosen and the sizes are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
template <class A, class B> struct same { static const bool value = false; };
template <class A> struct same<A, A> { static const bool value = true; };

const char *f(char) { return "char"; }
const char *f(signed char) { return "signed char"; }
const char *f(unsigned char) { return "unsigned char"; }
const char *f(bool) { return "bool"; }
const char *f(short) { return "short"; }
const char *f(int) { return "int"; }
const char *f(float) { return "float"; }
const char *f(double) { return "double"; }
const char *f(unsigned) { return "unsigned"; }

typedef unsigned char byte;
static_assert(same<decltype(true ? 'a' : 'b'), char>::value, "char arms");
static_assert(same<decltype(true ? (short)1 : (short)2), short>::value, "short arms");
static_assert(same<decltype(true ? 'a' : (short)2), int>::value, "mixed arms promote");
static_assert(sizeof(true ? 'a' : 'b') == 1, "size of char arms");
constexpr char pick = false ? 'x' : 'y';
static_assert(pick == 'y', "constant char arms");

int main(int argc, char **) {
  char c = ',';
  const char k = ';';
  short s = -3;
  byte u = 200;
  bool b = false;
  float x = 1.5f;
  signed char sc = -1;
  printf("%s %s %s %s\n", f(argc ? 'a' : 'b'), f(argc ? c : '\n'), f(argc ? k : c), f(argc > 5 ? '\n' : c));
  printf("%s %s %s %s\n", f(argc ? s : (short)4), f(argc ? u : (byte)1), f(argc ? b : true), f(argc ? x : 2.5f));
  printf("%s %s %s %s\n", f(argc ? sc : (signed char)2), f(argc ? c : s), f(argc ? u : 'a'), f(argc ? 1u : u));
  printf("%d %d %d\n", (int)sizeof(argc ? c : 'z'), (int)sizeof(argc ? b : false), (int)sizeof(argc ? s : s));
  // The value is the chosen arm's, unchanged by a promotion.
  char got = argc > 5 ? 'q' : c;
  printf("%c %d %d\n", got, (int)(argc ? u : (byte)1), (int)(argc ? sc : (signed char)2));
  return 0;
}
