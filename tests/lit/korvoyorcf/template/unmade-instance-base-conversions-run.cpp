// A pointer to a class template instance not made yet, or to a member
// class of an instance kept until used, converts to a pointer to its base:
// the class is made where the conversion reads its bases (a return, an
// initialization, a comparison, static_cast down, a reference binding).
// Before, the conversion found no base: "return value type does not
// match the function type" and "invalid type conversion". The values are
// g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
struct Pad {
  int pad;
};
struct Base {
  int b;
};
template <class T> struct Y : Pad, Base {
  T m;
};
template <class T> struct X {
  struct D : Pad, Base {
    T m;
  };
};
Base* up(Y<long>* q) { return q; }
Base* up(X<long>::D* q) { return q; }
Y<int>* down(Base* b) { return static_cast<Y<int>*>(b); }
X<int>::D* down_member(Base* b) { return static_cast<X<int>::D*>(b); }
const Base& as_base(Y<char>* y) { return *y; }
int same(Y<short>* y, Base* b) { return y == b; }
int main() {
  static char store[64];
  Y<long>* y = reinterpret_cast<Y<long>*>(store);
  X<long>::D* d = reinterpret_cast<X<long>::D*>(store + 32);
  Base* from_init = reinterpret_cast<Y<unsigned>*>(store);
  printf("%d %d %d\n", (int)((char*)up(y) - store), (int)((char*)up(d) - store), (int)((char*)from_init - store));
  printf("%d %d\n", (int)((char*)down((Base*)(store + 4)) - store), (int)((char*)down_member((Base*)(store + 36)) - store));
  printf("%d %d\n", (int)((const char*)&as_base(reinterpret_cast<Y<char>*>(store)) - store),
         same(reinterpret_cast<Y<short>*>(store), (Base*)(store + 4)));
  return up((Y<long>*)0) != 0 || down(0) != 0;
}
