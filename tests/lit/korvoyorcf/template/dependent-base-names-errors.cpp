// A name that only a base depending on a template parameter declares is not
// found unqualified in the members (g++ refuses it too); qualified it is.
// The old GNU dialect (--gnu_version below 30400) looked into such bases
// and takes the program.
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen %s 2>&1 | FileCheck %s
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen %s 2>&1 | FileCheck --check-prefix=QUAL %s
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen --gnu_version=30300 %s 2>&1 | FileCheck --check-prefix=OLD --allow-empty %s
// OLD-NOT: error
// CHECK-DAG: (20,{{[0-9]+}}): error: identifier "only_v" is undefined
// CHECK-DAG: (21,{{[0-9]+}}): error: identifier "only_g" is undefined
// CHECK-DAG: (22,{{[0-9]+}}): error: identifier "only_type" is undefined
// QUAL-NOT: (2{{[3-9]}},{{[0-9]+}}): error

template <class T> struct X {
  int only_v;
  int only_g() { return 1; }
  typedef int only_type;
};
template <class T> struct B : X<T> {
  int f() { return only_v; }
  int h() { return only_g(); }
  int k() { return sizeof(only_type); }
  int ok() { return this->only_v + B::only_g() + X<T>::only_v; }
  int ok_type() { return sizeof(typename X<T>::only_type); }
};
int main() {
  B<int> b;
  return b.f() + b.h() + b.k() + b.ok() + b.ok_type();
}
