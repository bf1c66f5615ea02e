// In GNU C++ an unscoped enumeration without a base whose enumerators are
// all non-negative has unsigned int as its underlying type (int was taken):
// std::underlying_type, the names mangled from it (typeid) and overloads
// chosen on it follow g++; the values still promote to int, so comparisons
// with negative numbers and overloads on the promoted type do not change.
// Output equals the GNU build's at -O0 and -O2.
// CXX_LIBRARY
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: sh -c 'KORVO_E2E_CFLAGS="-O2 -Xfusedmadd=0" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours2.out
// RUN: diff %t/ref.out %t/ours2.out
#include <stdio.h>
#include <type_traits>
#include <typeinfo>

enum Color { Red, Green, Blue };
enum Neg { NA = -1, NB };
enum Big { BA = 0x80000000u };
enum Mixed { MA = -1, MB = 0x80000000u };
enum Fixed : int { FA };
enum class Scoped { SA };
enum { Anon = 7 };

const char* which(int) { return "int"; }
const char* which(unsigned) { return "unsigned"; }
const char* which(long long) { return "long long"; }

template <class E> void show(const char* name, E e) {
  typedef typename std::underlying_type<E>::type U;
  printf("%-7s %-2s signed=%d size=%d as-underlying=%s promoted=%s\n", name, typeid(U).name(),
         (int)std::is_signed<U>::value, (int)sizeof(U), which(static_cast<U>(e)), which(+e));
}

// A template instantiated on the underlying type: the instance's name
// carries it.
template <class T> struct Tag { static const char* name() { return typeid(Tag<T>).name(); } };

int main() {
  show("Color", Blue);
  show("Neg", NA);
  show("Big", BA);
  show("Mixed", MA);
  show("Fixed", FA);
  show("Anon", Anon);
  printf("Scoped  %s\n", typeid(std::underlying_type<Scoped>::type).name());
  printf("tag %s\n", Tag<std::underlying_type<Color>::type>::name());
  // Promotion to int: a comparison with a negative number stays signed.
  volatile int minus = -1;
  Color c = Red;
  printf("cmp %d %d %d\n", c < -1, c > minus, Blue + minus);
  std::underlying_type<Color>::type u = Red;
  printf("unsigned cmp %d\n", u > (std::underlying_type<Color>::type)minus);
  return 0;
}
