// "template<class T> friend X::operator T() const;" befriends X's conversion
// function templates of that type form, whatever the parameter's name:
// "operator T" and "operator const T*" each reach K's private members, and
// two classes befriend the same template. Before, the declaration stopped
// as not available. g++ keeps the declarations but refuses the accesses
// (its known defect), so its reference build turns access control off;
// the values and the instances' symbols are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -fno-access-control -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -I%S/../../../e2e/include -s %t/ours.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^[0-9a-f]* [TW] \(_ZNK1[XZ]cv.*\)/\1/p' | sort > %t/ours.sym
// RUN: powerpc-linux-gnu-g++ -std=c++11 -fsigned-char -fno-access-control -w -c %s -o %t/gxx.o
// RUN: powerpc64-linux-gnu-nm %t/gxx.o | sed -n 's/^[0-9a-f]* [TW] \(_ZNK1[XZ]cv.*\)/\1/p' | sort > %t/gxx.sym
// RUN: diff %t/gxx.sym %t/ours.sym
// RUN: FileCheck %s < %t/ours.sym
// CHECK: _ZNK1XcvT_IdEEv
#include <stdio.h>

class K;
class L;
// A member named through a type that depends on T is looked up in each
// instance, where K and L are complete.
template<class T, class C> struct dep { typedef C type; };
extern K& kref;
extern L& lref;

struct X {
  int base;
  template<class T> operator T() const {
    return T(base * ((typename dep<T, L>::type&)lref).scale + ((typename dep<T, K>::type&)kref).secret);
  }
};
struct Z {
  int at;
  template<class T> operator const T*() const {
    return reinterpret_cast<const T*>(((typename dep<T, K>::type&)kref).name + at);
  }
};

class K {
  int secret;
  static const char name[4];
public:
  explicit K(int s) : secret(s) {}
  template<class U> friend X::operator U() const;
  template<class T> friend Z::operator const T*() const;
};
class L {
  long scale;
  template<class V> friend X::operator V() const;
public:
  L() : scale(10) {}
};

const char K::name[4] = "key";
static K k(5);
static L l;
K& kref = k;
L& lref = l;

int main() {
  X x = {3};
  int i = x;
  double d = x;
  long long ll = x;
  Z z = {1};
  const char* s = z;
  printf("%d %g %lld %s\n", i, d, ll, s);
  return 0;
}
