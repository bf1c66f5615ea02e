// Inside a lambda's call operator each capture is an artificial variable
// named after the captured variable ("this" for the object's address),
// found where the closure object holds it: the debugger shows captures by
// their names there, as it does the reference compiler's.  A copy is const
// unless the lambda is mutable; a reference capture stays a reference.
// Unoptimised the closure's address is in the frame; optimised it is in a
// register, and each capture has a list of its own, from that register and
// the member's offset.
// REQUIRES: powerpc64-linux-gnu-readelf
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++14 -O0 -g -s %t.o %s
// RUN: powerpc64-linux-gnu-readelf --debug-dump=info %t.o | FileCheck %s
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++14 -O2 -Xinlinesize=0 -Xautoinlinesize=0 -g -s %t2.o %s
// RUN: powerpc64-linux-gnu-readelf --debug-dump=info,loc %t2.o | FileCheck --check-prefix=OPT %s
struct P { int x; int get() { return [this] { return x; }(); } };
template <class F> int call(F f) { return f(1); }
int main() {
  int a = 1; double b = 2.0; char c = 'c';
  int s = call([a, &b, v = a + 1](int k) { return a + b + v + k; });
  s += call([=](int k) mutable { c += k; return c; });
  P p{5};
  return s + p.get();
}

// CHECK:      DW_AT_name {{.*}}: __closure
// CHECK:      DW_TAG_variable
// CHECK-NEXT: DW_AT_name {{.*}}: this
// CHECK-NEXT: DW_AT_type : <0x[[CPTR:[0-9a-f]+]]>
// CHECK:      DW_AT_name {{.*}}: __closure
// CHECK-NEXT: DW_AT_artificial : 1
// CHECK-NEXT: DW_AT_location : {{.*}}(DW_OP_bregx: 1 (r1) [[OFS:[0-9]+]])
// CHECK:      DW_TAG_variable
// CHECK-NEXT: DW_AT_name {{.*}}: a
// CHECK-NEXT: DW_AT_type : <0x[[CINT:[0-9a-f]+]]>
// CHECK-NEXT: DW_AT_artificial : 1
// CHECK-NEXT: DW_AT_location : {{.*}}(DW_OP_bregx: 1 (r1) [[OFS]]; DW_OP_deref)
// CHECK:      DW_TAG_variable
// CHECK-NEXT: DW_AT_name {{.*}}: b
// CHECK-NEXT: DW_AT_type : <0x[[DREF:[0-9a-f]+]]>
// CHECK-NEXT: DW_AT_artificial : 1
// CHECK-NEXT: DW_AT_location : {{.*}}(DW_OP_bregx: 1 (r1) [[OFS]]; DW_OP_deref; DW_OP_plus_uconst: 4)
// CHECK:      DW_TAG_variable
// CHECK-NEXT: DW_AT_name {{.*}}: v
// CHECK-NEXT: DW_AT_type : <0x[[CINT]]>
// CHECK-NEXT: DW_AT_artificial : 1
// CHECK-NEXT: DW_AT_location : {{.*}}(DW_OP_bregx: 1 (r1) [[OFS]]; DW_OP_deref; DW_OP_plus_uconst: 8)
// The mutable lambda's copy is not const.
// CHECK:      DW_AT_name {{.*}}: __closure
// CHECK:      DW_TAG_variable
// CHECK-NEXT: DW_AT_name {{.*}}: c
// CHECK-NEXT: DW_AT_type : <0x[[CHAR:[0-9a-f]+]]>
// CHECK-DAG:  <[[CHAR]]>: {{.*}}DW_TAG_base_type
// CHECK-DAG:  <[[DREF]]>: {{.*}}DW_TAG_reference_type
// CHECK-DAG:  <[[CINT]]>: {{.*}}DW_TAG_const_type
// CHECK-DAG:  <[[CPTR]]>: {{.*}}DW_TAG_const_type

// OPT:      DW_AT_name {{.*}}: __closure
// OPT:      DW_AT_location : 0x[[CL:[0-9a-f]+]] (location list)
// OPT:      DW_AT_name {{.*}}: a
// OPT-NEXT: DW_AT_type
// OPT-NEXT: DW_AT_artificial : 1
// OPT-NEXT: DW_AT_location : 0x[[LA:[0-9a-f]+]] (location list)
// OPT:      DW_AT_name {{.*}}: b
// OPT-NEXT: DW_AT_type
// OPT-NEXT: DW_AT_artificial : 1
// OPT-NEXT: DW_AT_location : 0x[[LB:[0-9a-f]+]] (location list)
// OPT:      .debug_loc
// OPT:      {{0*}}[[CL]] ffffffff
// OPT-NEXT: (DW_OP_reg3 (r3))
// OPT:      {{0*}}[[LA]] ffffffff
// OPT-NEXT: (DW_OP_breg3 (r3): 0)
// OPT:      {{0*}}[[LB]] ffffffff
// OPT-NEXT: (DW_OP_breg3 (r3): 4)
