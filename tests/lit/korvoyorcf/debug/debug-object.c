// The debug information of an object as readelf decodes it: typedefs,
// qualifiers, bit-fields counted from the container's high-order bit,
// enumerators, a variadic routine's "...", a formal of a variadic routine
// at its home in the caller's argument area, and a line row per line.
// REQUIRES: powerpc64-linux-gnu-readelf, powerpc64-linux-gnu-objdump
// RUN: %korvoyorcf -Xc=mixed -O0 -g -s %t.o %s
// RUN: powerpc64-linux-gnu-readelf --debug-dump=info %t.o | FileCheck %s
// RUN: powerpc64-linux-gnu-objdump --dwarf=decodedline %t.o | FileCheck --check-prefix=LINES %s

typedef unsigned int u32;
enum mode { OFF, ON = 4 };
struct flags { unsigned a : 3; signed b : 5; u32 word; };
const volatile int cv = 1;
struct flags fl;
enum mode md;
static u32 counter;

int count(int n, ...)
{
  counter += (u32)n;
  return n;
}

// CHECK: DW_TAG_compile_unit
// CHECK: DW_AT_language : 1 (ANSI C)
// CHECK: DW_TAG_subprogram
// CHECK: DW_AT_name : {{.*}}: count
// CHECK: DW_AT_decl_line : 18
// CHECK: DW_AT_external : 1
// CHECK: DW_TAG_formal_parameter
// CHECK: DW_AT_location : 5 byte block: 71 4 6 23 34 (DW_OP_breg1 (r1): 4; DW_OP_deref; DW_OP_plus_uconst: 52)
// CHECK: DW_TAG_unspecified_parameters
// CHECK: DW_AT_name : {{.*}}: cv
// CHECK-NEXT: DW_AT_decl_file : 1
// CHECK-NEXT: DW_AT_decl_line : 13
// CHECK-NEXT: DW_AT_location : 5 byte block: 3 0 0 0 0 (DW_OP_addr: 0)
// CHECK-NEXT: DW_AT_type : <0x[[CV:[0-9a-f]+]]>
// CHECK: DW_AT_name : {{.*}}: counter
// CHECK: DW_AT_type : <0x[[U32:[0-9a-f]+]]>
// CHECK-NEXT: DW_AT_external : 0
// CHECK: <[[CV]]>: Abbrev Number: {{[0-9]+}} (DW_TAG_const_type)
// CHECK-NEXT: DW_AT_type : <0x[[V:[0-9a-f]+]]>
// CHECK-NEXT: <[[V]]>: Abbrev Number: {{[0-9]+}} (DW_TAG_volatile_type)
// CHECK: DW_TAG_structure_type
// CHECK: DW_AT_name : {{.*}}: flags
// CHECK-NEXT: DW_AT_byte_size : 8
// CHECK: DW_AT_name : {{.*}}: a
// CHECK: DW_AT_byte_size : 4
// CHECK-NEXT: DW_AT_bit_offset : 0
// CHECK-NEXT: DW_AT_bit_size : 3
// CHECK: DW_AT_name : {{.*}}: b
// CHECK: DW_AT_byte_size : 4
// CHECK-NEXT: DW_AT_bit_offset : 3
// CHECK-NEXT: DW_AT_bit_size : 5
// CHECK: DW_AT_name : {{.*}}: word
// CHECK: DW_AT_data_member_location: 2 byte block: 23 4 (DW_OP_plus_uconst: 4)
// CHECK: DW_TAG_enumeration_type
// CHECK: DW_AT_name : {{.*}}: ON
// CHECK-NEXT: DW_AT_const_value : 0x4
// CHECK: <[[U32]]>: Abbrev Number: {{[0-9]+}} (DW_TAG_typedef)
// CHECK: DW_AT_name : {{.*}}: u32

// The routine's row is its declaration's line; the parameter's store
// belongs to it too and makes no row of its own.
// LINES: debug-object.c 18 0
// LINES-NEXT: debug-object.c 19 0x{{[0-9a-f]+}}
// LINES-NEXT: debug-object.c 20 0x{{[0-9a-f]+}}
// LINES-NEXT: debug-object.c 21 0x{{[0-9a-f]+}}
