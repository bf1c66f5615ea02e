// Template template arguments in the debug information, as g++ -g writes
// them: a DW_TAG_GNU_template_template_param with the parameter's name and
// the argument template's qualified name, for class and function template
// instances; the elements of a pack are unnamed, the children of a
// DW_TAG_GNU_template_parameter_pack named by the pack.  readelf and objdump read
// the object cleanly.
// REQUIRES: powerpc64-linux-gnu-readelf, powerpc64-linux-gnu-objdump
// RUN: %korvoyorcf -Xc=cp --c++11 -O0 -g -s %t.o %s
// RUN: powerpc64-linux-gnu-readelf --debug-dump=info %t.o | FileCheck %s
// RUN: powerpc64-linux-gnu-readelf --debug-dump=info,abbrev,str %t.o 2>&1 >/dev/null | count 0
// RUN: powerpc64-linux-gnu-objdump --dwarf %t.o 2>&1 >/dev/null | count 0

namespace ns { template <class T> struct Box { T v; }; }
namespace ns { inline namespace in { template <class T> struct Cell { T v; }; } }
template <class T> struct Bag { T v; };
template <template <class> class C, class T> struct Wrap { C<T> c; };
template <template <class> class C> int size() { return sizeof(C<char>) + 0 * sizeof(C<int>*); }
template <template <class> class... Cs> struct Many { int n; };
Wrap<ns::Box, int> w;
Wrap<ns::in::Cell, char> w2;
Many<Bag, ns::Box> m;
int use() { return w.c.v + w2.c.v + size<ns::Box>() + size<Bag>() + m.n; }

// CHECK: DW_AT_name : {{.*}}: size<ns::Box>
// CHECK: DW_TAG_GNU_template_template_param
// CHECK-NEXT: DW_AT_name : {{.*}}: C
// CHECK-NEXT: DW_AT_GNU_template_name: {{.*}}: ns::Box
// CHECK: DW_AT_name : {{.*}}: size<Bag>
// CHECK: DW_TAG_GNU_template_template_param
// CHECK-NEXT: DW_AT_name : {{.*}}: C
// CHECK-NEXT: DW_AT_GNU_template_name: {{.*}}: Bag
// CHECK: DW_AT_name : {{.*}}: Wrap<ns::Box, int>
// CHECK-NEXT: DW_AT_byte_size
// CHECK: DW_TAG_GNU_template_template_param
// CHECK-NEXT: DW_AT_name : {{.*}}: C
// CHECK-NEXT: DW_AT_GNU_template_name: {{.*}}: ns::Box
// CHECK-NEXT: DW_TAG_template_type_param
// CHECK-NEXT: DW_AT_name : {{.*}}: T
// CHECK: DW_AT_name : {{.*}}: Wrap<ns::in::Cell, char>
// CHECK: DW_TAG_GNU_template_template_param
// CHECK-NEXT: DW_AT_name : {{.*}}: C
// CHECK-NEXT: DW_AT_GNU_template_name: {{.*}}: ns::in::Cell
// CHECK: DW_AT_name : {{.*}}: Many<Bag, ns::Box>
// CHECK-NEXT: DW_AT_byte_size
// CHECK: DW_TAG_GNU_template_parameter_pack
// CHECK-NEXT: DW_AT_name : {{.*}}: Cs
// CHECK: DW_TAG_GNU_template_template_param
// CHECK-NEXT: DW_AT_name : {{.*}}: {{$}}
// CHECK-NEXT: DW_AT_GNU_template_name: {{.*}}: Bag
// CHECK: DW_TAG_GNU_template_template_param
// CHECK-NEXT: DW_AT_name : {{.*}}: {{$}}
// CHECK-NEXT: DW_AT_GNU_template_name: {{.*}}: ns::Box
