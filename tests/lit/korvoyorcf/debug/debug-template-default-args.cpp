// A function template instance is named without the trailing arguments its
// parameters' defaults gave ("conv<int>" for conv<int, long>, "P<>" for the
// constructor whose only argument is the default), as the reference
// compiler names them: gdb shows and looks them up so.  A deduced or
// explicit argument stays, also one equal to the default.  A value
// parameter declared with a typedef ("typename U::type V") has the type it
// names, so the typedef is not used and its class does not list it.
// REQUIRES: gdb-multiarch
// RUN: %korvoyorcf -Xc=cp+bool+rtti+array_nd --c++11 -O0 -g -s %t.o %s
// RUN: gdb-multiarch -q -batch -ex 'ptype P' -ex 'ptype HasInt' %t.o 2>&1 | FileCheck %s
typedef int size_type;
struct HasInt { typedef int type; };
struct P {
  template <class T = int> P(T t = T()) : v((int)t) {}
  template <class T, class U = long> U conv(T t, U u = U()) { return u + (U)t; }
  template <class T, class = void> int probe(T) { return 1; }
  template <class U, typename U::type V = 3> int lim(U) { return V + v; }
  template <size_type N = 4> int at() { return N + v; }
  int v;
};
int main() {
  P p1, p2(3.0);
  HasInt h;
  return (int)p1.conv(1) + p2.conv<char, short>('a', 2) + p1.conv<int, long>(1, 2) + p1.probe(2) + p1.lim(h) +
         p1.at<2>() + p1.at();
}

// CHECK:     type = struct P {
// CHECK-DAG:     void P<>(int);
// CHECK-DAG:     void P<double>(double);
// CHECK-DAG:     long conv<int>(int, long);
// CHECK-DAG:     short conv<char, short>(char, short);
// CHECK-DAG:     int probe<int>(int);
// CHECK-DAG:     int lim<HasInt>(HasInt);
// CHECK-DAG:     int at<2>(void);
// CHECK-DAG:     int at<>(void);
// CHECK:     }
// CHECK-NEXT: type = struct HasInt {
// CHECK-NEXT:     <no data fields>
// CHECK-NEXT: }
