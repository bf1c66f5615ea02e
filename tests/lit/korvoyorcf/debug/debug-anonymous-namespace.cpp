// Members of an anonymous namespace are found by their plain names in the
// debugger, as in the program: the namespace's DIE keeps its conventional
// name "(anonymous namespace)" and the enclosing scope (the unit, or a named
// namespace) imports it with DW_TAG_imported_module. Its types and routines keep the qualified
// spelling "(anonymous namespace)::".
// REQUIRES: powerpc64-linux-gnu-readelf, gdb-multiarch
// RUN: %korvoyorcf -Xc=cp+bool --c++14 -O0 -g -s %t.o %s
// RUN: powerpc64-linux-gnu-readelf --debug-dump=info %t.o | FileCheck %s
// RUN: gdb-multiarch -q -batch -ex 'list main,main' -ex 'print k' -ex 'print g' -ex 'whatis s' \
// RUN:   -ex 'print helper' %t.o 2>&1 | FileCheck --check-prefix=GDB %s
namespace { const int k = 3; int g = 5; struct S { int a; }; int helper(int v) { return v + k; } }
namespace outer { namespace { const int deep = 7; int dv = 8; } int use() { return deep + dv; } }
S s;
int main() { s.a = helper(2) + g; return outer::use(); }

// CHECK:      <1>{{.*}}(DW_TAG_imported_module)
// CHECK-NEXT: DW_AT_decl_file
// CHECK-NEXT: DW_AT_decl_line : 11
// CHECK-NEXT: DW_AT_import : <0x[[ANON:[0-9a-f]+]]>
// CHECK-NEXT: <1><[[ANON]]>: Abbrev Number: {{[0-9]+}} (DW_TAG_namespace)
// CHECK-NEXT: DW_AT_sibling
// CHECK-NEXT: DW_AT_decl_file
// CHECK-NEXT: DW_AT_decl_line : 11
// CHECK-NEXT: DW_AT_name : {{.*}}: (anonymous namespace)
// CHECK-NEXT: <2>
// The inner one is imported into outer's DIE (a later opening of outer).
// CHECK:      <2>{{.*}}(DW_TAG_imported_module)
// CHECK-NEXT: DW_AT_decl_file
// CHECK-NEXT: DW_AT_decl_line : 12
// CHECK-NEXT: DW_AT_import : <0x[[INNER:[0-9a-f]+]]>
// CHECK-NEXT: <2><[[INNER]]>: Abbrev Number: {{[0-9]+}} (DW_TAG_namespace)
// CHECK-NEXT: DW_AT_sibling
// CHECK-NEXT: DW_AT_decl_file
// CHECK-NEXT: DW_AT_decl_line : 12
// CHECK-NEXT: DW_AT_name : {{.*}}: (anonymous namespace)

// GDB:      int main()
// GDB-NEXT: $1 = 3
// GDB-NEXT: $2 = 5
// GDB-NEXT: type = (anonymous namespace)::S
// GDB-NEXT: $3 = {int (int)} 0x{{[0-9a-f]+}} <(anonymous namespace)::helper(int)>
