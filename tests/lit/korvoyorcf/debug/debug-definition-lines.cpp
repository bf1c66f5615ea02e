// A function is described where it is defined, not where it was first
// declared: a member function defined outside its class and a function
// declared before its definition take the definition's line in
// DW_AT_decl_line and in the routine's first line-table row (the debugger
// listed the class, or the prototype, for "list Shelf::count").
// REQUIRES: powerpc64-linux-gnu-readelf
// RUN: %korvoyorcf -Xc=cp -O0 -g -s %t.o %s
// RUN: powerpc64-linux-gnu-readelf --debug-dump=info %t.o | FileCheck %s
// RUN: powerpc64-linux-gnu-readelf --debug-dump=decodedline %t.o | FileCheck --check-prefix=LINES %s
struct Shelf {
  int items;
  int count() const;
};
int later(int k);
int use(const Shelf &s) { return s.count() + later(1); }

int Shelf::count() const
{
  return items;
}

int later(int k)
{
  return k + 1;
}

// (later's code comes first.)
// CHECK: DW_AT_name : {{.*}}: later
// CHECK-NEXT: DW_AT_type
// CHECK-NEXT: DW_AT_decl_file : 1
// CHECK-NEXT: DW_AT_decl_line : 22
// CHECK: DW_AT_name : {{.*}}: use
// CHECK: DW_AT_decl_line : 15
// CHECK: DW_TAG_subprogram
// CHECK-NEXT: DW_AT_sibling
// CHECK-NEXT: DW_AT_specification
// CHECK: DW_AT_MIPS_linkage_name: {{.*}}: _ZNK5Shelf5countEv
// CHECK-NEXT: DW_AT_decl_file : 1
// CHECK-NEXT: DW_AT_decl_line : 17
// The member's declaration stays at its line in the class.
// CHECK: DW_AT_name : {{.*}}: count
// CHECK: DW_AT_declaration : 1

// The first two rows of later and of count.
// LINES: debug-definition-lines.cpp 22 0 x
// LINES-NEXT: debug-definition-lines.cpp 24 0x
// LINES: debug-definition-lines.cpp 17 0x
// LINES-NEXT: debug-definition-lines.cpp 19 0x
