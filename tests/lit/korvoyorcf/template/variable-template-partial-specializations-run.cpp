// Partial and explicit specializations of variable templates in a
// namespace and of a class's static data member templates (defined outside
// the class, the member used before its definition outside). Before,
// "partial specializations of static data member templates" stopped as not
// available.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++14 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: %korvoyorcf -Xc=cp --c++14 -s %t/ours.o %s
// RUN: powerpc64-linux-gnu-readelf -sW %t/ours.o | FileCheck %s
// An instance of a partial specialization is weak as one of the primary
// template is; an explicit specialization is an ordinary definition.
// CHECK-DAG: OBJECT  WEAK   DEFAULT {{.*}} _ZN2ns1wIPsEE
// CHECK-DAG: OBJECT  GLOBAL DEFAULT {{.*}} _ZN2ns1wIcEE
// CHECK-DAG: OBJECT  WEAK   DEFAULT {{.*}} _ZN2ns1S1mIPcEE
// CHECK-DAG: OBJECT  GLOBAL DEFAULT {{.*}} _ZN2ns1S1mIlEE
extern "C" int printf(const char*, ...);
namespace ns {
template <class T> constexpr int v = 1;
template <class T> constexpr int v<T*> = 2;
template <class T> constexpr int v<const T*> = 3;
template <> constexpr int v<int> = 4;
template <class T> int w = sizeof(T);
template <class T> int w<T*> = 100 + sizeof(T);
template <> int w<char> = 9;
struct S {
  template <class T> static int m;
  template <class T> static const int c;
};
int use_early() { return S::m<int> + S::m<short>; }
}  // namespace ns
static_assert(ns::v<int*> == 2 && ns::v<const char*> == 3 && ns::v<int> == 4 && ns::v<char> == 1, "");
namespace ns {
template <class T> int S::m = sizeof(T) * 2;
template <class T> int S::m<T*> = 70 + sizeof(T);
template <> int S::m<long> = 5;
template <class T> const int S::c = 3;
}  // namespace ns
int main() {
  ns::w<short*> += 1;
  printf("%d %d %d %d %d\n", ns::v<double*>, ns::w<int>, ns::w<short*>, ns::w<char>, ns::v<const int*>);
  printf("%d %d %d %d %d\n", ns::use_early(), ns::S::m<long>, ns::S::m<short>, ns::S::c<int>, ns::S::m<char*>);
  return 0;
}
