// A template parameter pack followed by value parameters: each DIE's
// DW_AT_sibling must name its next sibling. The pack's pointed past the
// value parameters after it (they are written without sibling labels), so
// readers that skip by sibling lost them; the pack now has none.
// REQUIRES: powerpc64-linux-gnu-readelf
// RUN: %korvoyorcf -Xc=cp+bool --c++11 -O0 -g -s %t.o %s
// RUN: powerpc64-linux-gnu-readelf --debug-dump=info %t.o | FileCheck %s

struct Tup {
  template <class... Ts, bool A = true, int B = 7> Tup(Ts... ts) : n(sizeof...(Ts) + A + B) {}
  int n;
};
int use() { return Tup(1, 2L, 'c').n; }

// CHECK: DW_TAG_GNU_template_parameter_pack
// CHECK-NOT: DW_AT_sibling
// CHECK-NEXT: DW_AT_name {{.*}}: Ts
// CHECK-NEXT: DW_TAG_template_type_param
// CHECK: DW_TAG_template_value_param
// CHECK-NEXT: DW_AT_name {{.*}}: A
// CHECK: DW_TAG_template_value_param
// CHECK-NEXT: DW_AT_name {{.*}}: B
