// C++ entities in the debug information as readelf decodes them: namespace
// DIEs (a second opening extends the first, an anonymous namespace gets its
// conventional name and is imported by the unit), nested types, member functions and static data
// members declared in their class with the definitions referring back by
// DW_AT_specification, and a function template instance with its name and
// template parameters.  readelf and objdump read the object cleanly.
// REQUIRES: powerpc64-linux-gnu-readelf, powerpc64-linux-gnu-objdump
// RUN: %korvoyorcf -Xc=cp --c++11 -O0 -g -s %t.o %s
// RUN: powerpc64-linux-gnu-readelf --debug-dump=info %t.o | FileCheck %s
// RUN: powerpc64-linux-gnu-readelf --debug-dump=info,abbrev,line,str,aranges,pubnames %t.o 2>&1 >/dev/null | count 0
// RUN: powerpc64-linux-gnu-objdump --dwarf %t.o 2>&1 >/dev/null | count 0
// RUN: powerpc64-linux-gnu-readelf --debug-dump=pubnames %t.o | FileCheck --check-prefix=PUB %s

namespace { int hidden = 4; }
namespace outer {
struct Box {
  struct Inner { int q; };
  typedef int size_type;
  Inner in;
  size_type n;
  int vol() const;
  static int cap;
};
int Box::vol() const { return in.q; }
int Box::cap = 3;
}
namespace outer { int level = 2; }
template <class T, class U> T pick(T a, U b) { return b ? a : T(); }
int use(int v) { outer::Box bx; bx.in.q = v; return pick(v, 'c') + hidden + bx.vol() + outer::level; }

// CHECK: DW_TAG_subprogram
// CHECK: DW_AT_name : {{.*}}: use
// CHECK: DW_TAG_subprogram
// CHECK: DW_AT_name : {{.*}}: pick<int, char>
// CHECK: DW_TAG_template_type_param
// CHECK-NEXT: DW_AT_name : {{.*}}: T
// CHECK-NEXT: DW_AT_type : <0x[[INT:[0-9a-f]+]]>
// CHECK: DW_TAG_template_type_param
// CHECK-NEXT: DW_AT_name : {{.*}}: U
// CHECK: DW_TAG_formal_parameter
// CHECK-NEXT: DW_AT_name : {{.*}}: a
// The definitions of members: no name of their own.
// CHECK: DW_TAG_subprogram
// CHECK-NEXT: DW_AT_sibling
// CHECK-NEXT: DW_AT_specification: <0x[[VOL:[0-9a-f]+]]>
// CHECK-NOT: DW_AT_name : {{.*}}: vol
// CHECK: DW_AT_MIPS_linkage_name: {{.*}}: _ZNK5outer3Box3volEv
// CHECK: DW_AT_name : {{.*}}: this
// CHECK-NEXT: DW_AT_artificial : 1
// CHECK: <1>{{.*}}(DW_TAG_imported_module)
// CHECK-NEXT: DW_AT_decl_file
// CHECK-NEXT: DW_AT_decl_line : 14
// CHECK-NEXT: DW_AT_import : <0x[[ANON:[0-9a-f]+]]>
// CHECK-NEXT: <1><[[ANON]]>: Abbrev Number: {{[0-9]+}} (DW_TAG_namespace)
// CHECK-NEXT: DW_AT_sibling
// CHECK-NEXT: DW_AT_decl_file
// CHECK-NEXT: DW_AT_decl_line : 14
// CHECK-NEXT: DW_AT_name : {{.*}}: (anonymous namespace)
// CHECK-NEXT: <2>{{.*}}(DW_TAG_variable)
// CHECK-NEXT: DW_AT_name : {{.*}}: hidden
// CHECK: <1><[[OUTER:[0-9a-f]+]]>: Abbrev Number: {{[0-9]+}} (DW_TAG_namespace)
// CHECK: DW_AT_decl_line : 15
// CHECK-NEXT: DW_AT_name : {{.*}}: outer
// CHECK-NEXT: <2>{{.*}}(DW_TAG_variable)
// CHECK-NEXT: DW_AT_name : {{.*}}: level
// CHECK: <1>{{.*}}(DW_TAG_variable)
// CHECK-NEXT: DW_AT_specification: <0x[[CAP:[0-9a-f]+]]>
// CHECK-NEXT: DW_AT_decl_file
// CHECK-NEXT: DW_AT_decl_line
// CHECK-NEXT: DW_AT_location : 5 byte block: 3 0 0 0 {{[0-9a-f]+}} (DW_OP_addr: {{[0-9a-f]+}})
// A later opening of the namespace extends the first.
// CHECK: <1>{{.*}}(DW_TAG_namespace)
// CHECK-NEXT: DW_AT_sibling
// CHECK-NEXT: DW_AT_extension : <0x[[OUTER]]>
// CHECK-NEXT: <2>{{.*}}(DW_TAG_structure_type)
// CHECK: DW_AT_name : {{.*}}: Box
// CHECK: <3>{{.*}}(DW_TAG_structure_type)
// CHECK: DW_AT_name : {{.*}}: Inner
// CHECK: <3>{{.*}}(DW_TAG_typedef)
// CHECK-NEXT: DW_AT_decl_file
// CHECK-NEXT: DW_AT_decl_line : 18
// CHECK-NEXT: DW_AT_name : {{.*}}: size_type
// CHECK: <3><[[VOL]]>{{.*}}(DW_TAG_subprogram)
// CHECK: DW_AT_name : {{.*}}: vol
// CHECK: DW_AT_declaration : 1
// CHECK: <4>{{.*}}(DW_TAG_formal_parameter)
// CHECK: DW_AT_artificial : 1
// CHECK: <3><[[CAP]]>{{.*}}(DW_TAG_member)
// CHECK: DW_AT_name : {{.*}}: cap
// CHECK-NEXT: DW_AT_type : <0x[[INT]]>
// CHECK: DW_AT_external : 1
// CHECK-NEXT: DW_AT_declaration : 1

// PUB: outer::Box::vol
// PUB: (anonymous namespace)::hidden
// PUB: outer::level
// PUB: outer::Box::cap
