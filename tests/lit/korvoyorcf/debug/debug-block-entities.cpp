// What function bodies declare besides variables, in the debug information:
// using-declarations in a block are DW_TAG_imported_declaration naming the
// variable's, routine's or type's DIE (a variable or routine that nothing
// else describes gets a declaration DIE to name); a block that declares a
// type or a using-directive but has no code is a lexical block without an
// address range (its type and directive were in the function's scope); a
// local type an earlier routine's variable names is written in its own
// function, the reference resolving forward.
// REQUIRES: powerpc64-linux-gnu-readelf, powerpc64-linux-gnu-objdump
// RUN: %korvoyorcf -Xc=cp --c++14 -O0 -g -s %t.o %s
// RUN: powerpc64-linux-gnu-readelf --debug-dump=info %t.o | FileCheck %s
// RUN: powerpc64-linux-gnu-readelf --debug-dump=info,abbrev,line,str,aranges,pubnames %t.o 2>&1 >/dev/null | count 0
// RUN: powerpc64-linux-gnu-objdump --dwarf %t.o 2>&1 >/dev/null | count 0
// Optimised, and with routines in units of their own.
// RUN: %korvoyorcf -Xc=cp --c++14 -O2 -g -s %t2.o %s
// RUN: powerpc64-linux-gnu-readelf --debug-dump=info %t2.o 2>&1 | FileCheck --check-prefix=OPT %s
// RUN: %korvoyorcf -Xc=cp --c++14 -O0 -g -tc191 -s %t3.o %s
// RUN: powerpc64-linux-gnu-objdump --dwarf %t3.o 2>&1 >/dev/null | count 0

namespace ns {
int val = 3;
extern int far;
int twice(int k) { return 2 * k; }
int later(int);
struct Pt { int x; };
}  // namespace ns
// (make's code comes after use's and f's.)
auto make(int n)
{
  struct Made { int a; };
  return Made{n};
}
int use(int n)
{
  auto m = make(n);
  return m.a;
}
int f(int n)
{
  {
    using ns::val;
    using ns::twice;
    using ns::later;
    using ns::far;
    using ns::Pt;
    Pt p = {1};
    n += val + twice(1) + later(2) + far + p.x;
  }
  {
    struct OnlyType { char c; };
    using namespace ns;
  }
  return n + use(n);
}

// CHECK: DW_AT_name : {{.*}}: use
// CHECK: DW_TAG_variable
// CHECK-NEXT: DW_AT_name : {{.*}}: m
// CHECK: DW_AT_type : <0x[[MADE:[0-9a-f]+]]>
// CHECK: DW_AT_name : {{.*}}: f
// CHECK: <2>{{.*}}(DW_TAG_lexical_block)
// CHECK: DW_AT_low_pc
// CHECK: DW_AT_high_pc
// CHECK-NEXT: <3>{{.*}}(DW_TAG_imported_declaration)
// CHECK: DW_AT_import : <0x[[VAL:[0-9a-f]+]]> [Abbrev Number: {{[0-9]+}} (DW_TAG_variable)]
// CHECK-NEXT: <3>{{.*}}(DW_TAG_imported_declaration)
// CHECK: DW_AT_import : <0x[[TWICE:[0-9a-f]+]]> [Abbrev Number: {{[0-9]+}} (DW_TAG_subprogram)]
// CHECK-NEXT: <3>{{.*}}(DW_TAG_imported_declaration)
// CHECK: DW_AT_import : <0x[[LATER:[0-9a-f]+]]> [Abbrev Number: {{[0-9]+}} (DW_TAG_subprogram)]
// CHECK-NEXT: <3>{{.*}}(DW_TAG_imported_declaration)
// CHECK: DW_AT_import : <0x[[FAR:[0-9a-f]+]]> [Abbrev Number: {{[0-9]+}} (DW_TAG_variable)]
// CHECK-NEXT: <3>{{.*}}(DW_TAG_imported_declaration)
// CHECK: DW_AT_import : <0x[[PT:[0-9a-f]+]]> [Abbrev Number: {{[0-9]+}} (DW_TAG_structure_type)]
// CHECK-NEXT: <3>{{.*}}(DW_TAG_variable)
// CHECK-NEXT: DW_AT_name : {{.*}}: p
// The block without code: no range, its type and directive inside.
// CHECK: <2>{{.*}}(DW_TAG_lexical_block)
// CHECK-NEXT: DW_AT_sibling
// CHECK-NEXT: <3>{{.*}}(DW_TAG_structure_type)
// CHECK: DW_AT_name : {{.*}}: OnlyType
// CHECK: <3>{{.*}}(DW_TAG_imported_module)
// CHECK: <3>{{.*}}: Abbrev Number: 0
// CHECK-NEXT: <2>{{.*}}: Abbrev Number: 0
// CHECK: <2><[[TWICE]]>: {{.*}}(DW_TAG_subprogram)
// CHECK: DW_AT_name : {{.*}}: twice
// CHECK: DW_AT_name : {{.*}}: make
// CHECK: <2><[[MADE]]>: {{.*}}(DW_TAG_structure_type)
// CHECK: DW_AT_name : {{.*}}: Made
// CHECK: <2><[[VAL]]>: {{.*}}(DW_TAG_variable)
// CHECK-NEXT: DW_AT_name : {{.*}}: val
// CHECK-NEXT: DW_AT_decl_file
// CHECK-NEXT: DW_AT_decl_line
// CHECK-NEXT: DW_AT_location
// Declarations of what this unit does not define.
// CHECK: <2><[[LATER]]>: {{.*}}(DW_TAG_subprogram)
// CHECK-NEXT: DW_AT_name : {{.*}}: later
// CHECK-NEXT: DW_AT_MIPS_linkage_name: {{.*}}: _ZN2ns5laterEi
// CHECK-NEXT: DW_AT_type
// CHECK-NEXT: DW_AT_external : 1
// CHECK-NEXT: DW_AT_declaration : 1
// CHECK: <2><[[FAR]]>: {{.*}}(DW_TAG_variable)
// CHECK-NEXT: DW_AT_name : {{.*}}: far
// CHECK-NEXT: DW_AT_MIPS_linkage_name: {{.*}}: _ZN2ns3farE
// CHECK-NEXT: DW_AT_type
// CHECK-NEXT: DW_AT_external : 1
// CHECK-NEXT: DW_AT_declaration : 1
// CHECK: <2><[[PT]]>: {{.*}}(DW_TAG_structure_type)
// CHECK-NEXT: DW_AT_sibling
// CHECK-NEXT: DW_AT_decl_file
// CHECK-NEXT: DW_AT_decl_line
// CHECK-NEXT: DW_AT_name : {{.*}}: Pt

// OPT-NOT: Warning
// OPT: (DW_TAG_imported_declaration)
// OPT: DW_AT_import : <0x{{[0-9a-f]+}}> [Abbrev Number: {{[0-9]+}} (DW_TAG_variable)]
