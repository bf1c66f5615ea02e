// An unscoped enumeration with a fixed underlying type promotes to that
// type, and that promotion beats the one to the promoted type: "enum E :
// signed char" picks f(signed char) over f(int), also when the first is a
// template instance (as "std::cout << e" picks the character inserter), and
// f(signed char) against f(long) is no longer ambiguous. With "enum L :
// long" the promoted type is long, not int (on this ILP32 target both have
// one size), in calls and in arithmetic. Over a wide character type the
// enumeration promotes to that type and as the character type does; over
// bool it converts to bool (g++ takes int before it). Enumerations without
// a base keep their old promotions. The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>

enum Small : signed char { SA = -3 };
enum Byte : unsigned char { BA = 200 };
enum Short : unsigned short { HA = 7 };
enum Long : long { LA = 5 };
enum Int : int { IA = 9 };
enum Plain { PA = 1 };
enum Bool : bool { BB = true };
enum Wide : wchar_t { WA = 1 };
enum Char16 : char16_t { CA = 1 };

int f(signed char) { return 1; }
int f(int) { return 2; }
int h(unsigned char) { return 1; }
int h(int) { return 2; }
int h(unsigned) { return 3; }
int k(int) { return 1; }
int k(long) { return 2; }
int n(signed char) { return 1; }
int n(long) { return 2; }
int g(short) { return 1; }
int g(int) { return 2; }
int u(unsigned short) { return 1; }
int u(int) { return 2; }
int v(Int) { return 0; }
int v(int) { return 2; }
int v(long) { return 3; }
int b(bool) { return 1; }
int b(int) { return 2; }
int w(wchar_t) { return 1; }
int w(int) { return 2; }
int c(char16_t) { return 1; }
int c(int) { return 2; }
int c(unsigned short) { return 3; }

struct Stream {
  int operator<<(int) { return 2; }
  int operator<<(long) { return 3; }
};
template <class S> int operator<<(S&, signed char) { return 1; }
template <class S> int operator<<(S&, unsigned char) { return 4; }

int main(void) {
  Stream s;
  printf("fixed: %d %d %d %d %d %d\n", f(SA), h(BA), k(LA), n(SA), g(SA), u(HA));
  printf("template: %d %d %d %d\n", s << SA, s << BA, s << LA, s << PA);
  printf("arithmetic: %d %d %d\n", k(LA + 1), k(+LA), f(SA + 0));
  printf("int base: %d %d\n", v(IA), k(IA));
  printf("plain: %d %d %d\n", f(PA), h(PA), k(PA));
  printf("bool and characters: %d %d %d %d %d\n", b(BB), f(BB), w(WA), k(WA), c(CA));
  return 0;
}
