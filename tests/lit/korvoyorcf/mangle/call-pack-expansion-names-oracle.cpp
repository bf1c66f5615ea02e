// A call in a member template's signature whose template arguments expand
// a pack ("ok<const U&...>()", as std::tuple's operator= has in its
// enable_if) is named as g++ names it ("Dp" before the pattern); before, the
// name stopped with "template arguments of this form is not available yet".
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool --c++11 -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -c %s -o %t/gxx.o
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^[0-9a-f]* [TWD] \(_Z.*\)/\1/p' | sort > %t/ours.names
// RUN: powerpc-linux-gnu-nm %t/gxx.o | sed -n 's/^[0-9a-f]* [TWD] \(_Z.*\)/\1/p' | sort > %t/gxx.names
// RUN: diff %t/gxx.names %t/ours.names
// RUN: FileCheck %s < %t/ours.names
// CHECK: _ZN3tupIJidEE3allIJcEEEN2enIXcl2okIiDpT_EEEiE4typeES4_
// CHECK: _ZN3tupIJidEEaSIJlfEEEN2enIXcl2okIDpRKT_EEERS0_E4typeERKS_IJDpS3_EE
template <bool C, class T> struct en {};
template <class T> struct en<true, T> { typedef T type; };
template <class... E> struct tup {
  template <class... U> static constexpr bool ok() { return sizeof...(U) == sizeof...(E); }
  template <class... U> typename en<ok<const U&...>(), tup&>::type operator=(const tup<U...>&) { return *this; }
  template <class... U> typename en<ok<int, U...>(), int>::type all(U...) { return 1; }
};
int use() {
  tup<int, double> a;
  tup<long, float> b;
  a = b;
  return a.all('c');
}
