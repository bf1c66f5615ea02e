// Partial ordering where a parameter that deduces holds a part over none
// of the template's parameters: that part must be the other template's
// own type, inside a class template's arguments, a function type's
// parameters and return type, and a member pointer's member type
// ("void (*)(T, int)" is more specialized than "void (*)(T, U)"; these
// calls were ambiguous before). The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
template <class T, class U> struct pair {};
struct C {
  int m;
  long l;
};
template <class T> int f(pair<T, int>) { return 1; }
template <class T, class U> int f(pair<T, U>) { return 2; }
template <class T> int k(pair<T*, int>) { return 1; }
template <class T> int k(pair<T, int>) { return 2; }
template <class T> int n(pair<T, int>, int) { return 1; }
template <class T> int n(pair<T, long>, T) { return 2; }
template <class T> int fp(void (*)(T, int)) { return 1; }
template <class T, class U> int fp(void (*)(T, U)) { return 2; }
template <class T> int mp(int T::*) { return 1; }
template <class T, class U> int mp(U T::*) { return 2; }
template <class T> int rt(int (*)(T)) { return 1; }
template <class T, class U> int rt(U (*)(T)) { return 2; }
template <class T> int pp(pair<T, int>*) { return 1; }
template <class T, class U> int pp(pair<T, U>*) { return 2; }
void fn(char, int) {}
void fl(char, long) {}
int ri(char) { return 0; }
long rl(char) { return 0; }
int main() {
  pair<char, int> pci;
  pair<char, long> pcl;
  pair<int*, int> ppi;
  printf("%d %d %d %d %d\n", f(pci), f(pcl), k(ppi), k(pci), n(pci, 1));
  printf("%d %d %d %d %d %d %d %d\n", fp(fn), fp(fl), mp(&C::m), mp(&C::l), rt(ri), rt(rl), pp(&pci), pp(&pcl));
  return 0;
}
