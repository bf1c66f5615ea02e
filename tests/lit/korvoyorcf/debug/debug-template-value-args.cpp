// Non-type template arguments that are not integers, as g++ -g writes
// them: the address of an object or a function is a location expression
// on the symbol (a pointer's with DW_OP_stack_value; a reference parameter
// is described by the object it names: its type and its place); a pointer
// to a data member is its offset (-1 null); a pointer to a member function
// the pair {function, adjustment} in pieces, or {table offset + 1, 0} for
// a virtual one; nullptr and a null pointer are 0.  The instance's name
// spells each value as g++ does.  An inline function no unit has to write
// is named but has no value (its symbol may exist nowhere), and an unnamed
// parameter has no DW_AT_name.
// REQUIRES: powerpc64-linux-gnu-readelf, powerpc64-linux-gnu-objdump, powerpc64-linux-gnu-nm
// RUN: %korvoyorcf -Xc=cp+bool --c++14 -O0 -g -s %t.o %s
// RUN: powerpc64-linux-gnu-readelf --debug-dump=info %t.o | FileCheck %s
// RUN: powerpc64-linux-gnu-readelf -r %t.o | FileCheck --check-prefix=RELOC %s
// RUN: powerpc64-linux-gnu-nm %t.o | FileCheck --check-prefix=NM %s
// RUN: powerpc64-linux-gnu-readelf --debug-dump=info,abbrev,str %t.o 2>&1 >/dev/null | count 0
// RUN: powerpc64-linux-gnu-objdump --dwarf %t.o 2>&1 >/dev/null | count 0

namespace ns { int g; void f(int) {} }
int arr[4];
struct B { int a, m; virtual int v() { return 1; } int w() { return 2; } };
inline void never_written(int) {}

template <int* P> struct SP { int x; };
template <int& R> struct SR { int x; };
template <void (*F)(int)> struct SF { int x; };
template <int B::*M> struct SM { int x; };
template <int (B::*M)()> struct SMF { int x; };
template <decltype(nullptr) N> struct SN { int x; };
template <int*... Ps> struct SPP { int x; };
template <int> struct U { int x; };

SP<&ns::g> a1;
SP<arr> a2;
SR<ns::g> a3;
SF<ns::f> a4;
SF<never_written> a5;
SM<&B::m> a6;
SM<nullptr> a7;
SMF<&B::w> a8;
SMF<&B::v> a9;
SMF<nullptr> a10;
SN<nullptr> a11;
SP<nullptr> a12;
SPP<&ns::g, arr> a13;
U<3> a14;
int use(B& b) { return (b.*(&B::w))(); }

// CHECK: DW_AT_name : {{.*}}: SP<(& ns::g)>
// CHECK: DW_TAG_template_value_param
// CHECK-NEXT: DW_AT_name : {{.*}}: P
// CHECK-NEXT: DW_AT_type : <[[INTP:0x[0-9a-f]+]]>
// CHECK-NEXT: DW_AT_location : 6 byte block: 3 {{.*}} 9f (DW_OP_addr: {{[0-9a-f]+}}; DW_OP_stack_value)
// CHECK: DW_AT_name : {{.*}}: SP<(& arr)>
// CHECK: DW_AT_location : 6 byte block: 3 {{.*}} 9f (DW_OP_addr: {{[0-9a-f]+}}; DW_OP_stack_value)
// CHECK: DW_AT_name : {{.*}}: SR<ns::g>
// CHECK: DW_TAG_template_value_param
// CHECK-NEXT: DW_AT_name : {{.*}}: R
// CHECK-NEXT: DW_AT_type : <[[INT:0x[0-9a-f]+]]>
// CHECK-NEXT: DW_AT_location : 5 byte block: 3 {{[0-9a-f ]+}} (DW_OP_addr: {{[0-9a-f]+}})
// CHECK: DW_AT_name : {{.*}}: SF<ns::f>
// CHECK: DW_AT_location : 6 byte block: 3 {{.*}} 9f (DW_OP_addr: {{[0-9a-f]+}}; DW_OP_stack_value)
// CHECK: DW_AT_name : {{.*}}: SF<never_written>
// CHECK: DW_TAG_template_value_param
// CHECK-NEXT: DW_AT_name : {{.*}}: F
// CHECK-NEXT: DW_AT_type
// CHECK-NEXT: DW_TAG_member
// CHECK: DW_AT_name : {{.*}}: SM<&B::m>
// CHECK: DW_TAG_template_value_param
// CHECK-NEXT: DW_AT_name : {{.*}}: M
// CHECK-NEXT: DW_AT_type
// CHECK-NEXT: DW_AT_const_value : 4 byte block: 0 0 0 8
// CHECK: DW_AT_name : {{.*}}: SM<-1>
// CHECK: DW_AT_const_value : 4 byte block: ff ff ff ff
// CHECK: DW_AT_name : {{.*}}: SMF<&B::w>
// CHECK: DW_AT_location : 12 byte block: 3 {{.*}} 9f 93 4 30 9f 93 4 (DW_OP_addr: {{[0-9a-f]+}}; DW_OP_stack_value; DW_OP_piece: 4; DW_OP_lit0; DW_OP_stack_value; DW_OP_piece: 4)
// CHECK: DW_AT_name : {{.*}}: SMF<&B::v>
// CHECK: DW_AT_const_value : 8 byte block: 0 0 0 1 0 0 0 0
// CHECK: DW_AT_name : {{.*}}: SMF<((int (B::*)())0)>
// CHECK: DW_AT_const_value : 8 byte block: 0 0 0 0 0 0 0 0
// CHECK: DW_AT_name : {{.*}}: SN<nullptr>
// CHECK: DW_AT_const_value : 4 byte block: 0 0 0 0
// CHECK: DW_AT_name : {{.*}}: SP<0>
// CHECK: DW_TAG_template_value_param
// CHECK-NEXT: DW_AT_name : {{.*}}: P
// CHECK-NEXT: DW_AT_type : <[[INTP]]>
// CHECK-NEXT: DW_AT_const_value : 4 byte block: 0 0 0 0
// CHECK: DW_AT_name : {{.*}}: SPP<(& ns::g), (& arr)>
// CHECK: DW_TAG_GNU_template_parameter_pack
// CHECK-NEXT: DW_AT_name : {{.*}}: Ps
// CHECK-NEXT: DW_TAG_template_value_param
// CHECK-NEXT: DW_AT_type : <[[INTP]]>
// CHECK-NEXT: DW_AT_location
// CHECK-NEXT: DW_TAG_template_value_param
// CHECK-NEXT: DW_AT_type : <[[INTP]]>
// CHECK-NEXT: DW_AT_location
// CHECK: DW_AT_name : {{.*}}: U<3>
// CHECK: DW_TAG_template_value_param
// CHECK-NEXT: DW_AT_type : <[[INT]]>
// CHECK-NEXT: DW_AT_const_value : 4 byte block: 0 0 0 3

// The locations name their symbols.
// RELOC: Relocation section '.rela.debug_info'
// RELOC-DAG: R_PPC64_ADDR32 {{.*}} _ZN2ns1gE + 0
// RELOC-DAG: R_PPC64_ADDR32 {{.*}} arr + 0
// RELOC-DAG: R_PPC64_ADDR32 {{.*}} _ZN2ns1fEi + 0
// RELOC-DAG: R_PPC64_ADDR32 {{.*}} _ZN1B1wEv + 0
// RELOC: Relocation section

// NM-NOT: never_written
