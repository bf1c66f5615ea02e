// A closure is described as the reference compiler describes it: its
// functions, the call operator included, are artificial, so the debugger
// lists only its captures (it listed "operator()"), and the call
// operator's object parameter is named "__closure" (it was "this").
// REQUIRES: gdb-multiarch, powerpc64-linux-gnu-readelf
// RUN: %korvoyorcf -Xc=cp+bool+rtti+array_nd --c++11 -O0 -g -s %t.o %s
// RUN: gdb-multiarch -q -batch -ex 'ptype Runner' %t.o 2>&1 | FileCheck %s
// RUN: powerpc64-linux-gnu-readelf --debug-dump=info %t.o | FileCheck --check-prefix=DIE %s
struct Runner {
  template <class F> int run(F f) const { return f(2); }
};
int main() {
  int total = 1;
  Runner r;
  return r.run([&total](int k) { total += k; return total; }) - 3;
}

// CHECK:      type = struct Runner {
// CHECK-NEXT:   public:
// CHECK-NEXT:     int run<main()::<lambda(int)> >(struct {
// CHECK-NEXT:     int &__total;
// CHECK-NEXT: }) const;
// CHECK-NEXT: }

// DIE:        DW_AT_name {{.*}}: __closure
// DIE-NEXT:   DW_AT_artificial : 1
// DIE-NOT:    DW_AT_name {{.*}}: this{{$}}
