// Calls inlined at -O2 -g: each inlined body is a DW_TAG_inlined_subroutine
// with the call's position and the body's code range, referring to one
// abstract instance of the routine (DW_AT_inline, with its formals and
// locals); the caller's copies of the routine's formals and locals are its
// children and refer to their abstract DIEs, and no longer show up as
// variables of the caller.  scale is inlined into top, and top (with
// scale inlined in it) into main: the nested instance refers to the same
// abstract scale.
// REQUIRES: powerpc64-linux-gnu-readelf
// RUN: %korvoyorcf -Xc=mixed+c99 -O2 -g -s %t.o %s
// RUN: powerpc64-linux-gnu-readelf --debug-dump=info %t.o | FileCheck %s

static int scale(int v, int f)
{
  int t = v * f;
  if (t > 100)
    t -= 7;
  return t + 1;
}

int top(int a, int b)
{
  int r = 0;
  int k;
  for (k = 0; k < a; k++) {
    int q = scale(k, b);
    r += q;
  }
  return r;
}

int main(void)
{
  int x = top(5, 3);
  return x;
}

// CHECK:      DW_TAG_subprogram
// CHECK:      DW_AT_name {{.*}}: top
// CHECK-NOT:  DW_TAG_subprogram
// CHECK:      DW_AT_name {{.*}}: q
// CHECK-NOT:  DW_AT_name
// CHECK:      DW_TAG_inlined_subroutine
// CHECK-NEXT:   DW_AT_sibling
// CHECK-NEXT:   DW_AT_call_file   : 1
// CHECK-NEXT:   DW_AT_call_line   : 26
// CHECK-NEXT:   DW_AT_abstract_origin: <0x[[SCALE:[0-9a-f]+]]>
// CHECK-NEXT:   DW_AT_low_pc
// CHECK-NEXT:   DW_AT_high_pc
// CHECK-NEXT: DW_TAG_formal_parameter
// CHECK-NEXT:   DW_AT_abstract_origin: <0x[[V:[0-9a-f]+]]>
// CHECK-NEXT: DW_TAG_formal_parameter
// CHECK-NEXT:   DW_AT_abstract_origin: <0x[[F:[0-9a-f]+]]>
// CHECK-NEXT: DW_TAG_variable
// CHECK-NEXT:   DW_AT_abstract_origin: <0x[[T:[0-9a-f]+]]>
// CHECK-NEXT:   DW_AT_location

// The abstract instance: not code of its own.
// CHECK:      <1><[[SCALE]]>: {{.*}}DW_TAG_subprogram
// CHECK-NEXT:   DW_AT_sibling
// CHECK-NEXT:   DW_AT_name {{.*}}: scale
// CHECK-NEXT:   DW_AT_type
// CHECK-NEXT:   DW_AT_decl_file
// CHECK-NEXT:   DW_AT_decl_line   : 13
// CHECK-NEXT:   DW_AT_external    : 0
// CHECK-NEXT:   DW_AT_inline      : 1 (inlined)
// CHECK-NEXT: <2><[[V]]>: {{.*}}DW_TAG_formal_parameter
// CHECK-NEXT:   DW_AT_name {{.*}}: v
// CHECK:      <2><[[F]]>: {{.*}}DW_TAG_formal_parameter
// CHECK-NEXT:   DW_AT_name {{.*}}: f
// CHECK:      <2><[[T]]>: {{.*}}DW_TAG_variable
// CHECK-NEXT:   DW_AT_name {{.*}}: t

// main: top's instance holds its formals, its locals, the loop's block
// with q and, inside it, scale's instance (the same abstract scale).
// CHECK:      DW_AT_name {{.*}}: main
// CHECK-NOT:  DW_AT_name
// CHECK:      DW_AT_name {{.*}}: x
// CHECK-NOT:  DW_AT_name
// CHECK:      DW_TAG_inlined_subroutine
// CHECK:        DW_AT_call_line   : 34
// CHECK-NEXT:   DW_AT_abstract_origin: <0x[[TOP:[0-9a-f]+]]>
// CHECK:      DW_TAG_formal_parameter
// CHECK:      DW_TAG_formal_parameter
// CHECK:      DW_TAG_variable
// CHECK:      DW_TAG_variable
// CHECK:      DW_TAG_lexical_block
// CHECK:      DW_TAG_variable
// CHECK:      DW_TAG_inlined_subroutine
// CHECK:        DW_AT_call_line   : 26
// CHECK-NEXT:   DW_AT_abstract_origin: <0x[[SCALE]]>
// CHECK:      <1><[[TOP]]>: {{.*}}DW_TAG_subprogram
// CHECK-NEXT:   DW_AT_sibling
// CHECK-NEXT:   DW_AT_name {{.*}}: top
// CHECK:        DW_AT_inline      : 1 (inlined)
// CHECK-NOT:  DW_TAG_subprogram
// CHECK:        DW_AT_name {{.*}}: q
