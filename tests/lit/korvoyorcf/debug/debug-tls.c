// Thread-local variables are described without a location: their offset
// word would need the platform's own relocation 110, which GNU readelf
// names R_PPC64_ADDR16_HIGH and cannot apply to .debug_info. Name, type and
// linkage stay; ordinary statics keep their DW_OP_addr location.
// REQUIRES: powerpc64-linux-gnu-readelf
// RUN: %korvoyorcf -Xc=mixed+gnu_ext -O0 -g -s %t.o %s
// RUN: powerpc64-linux-gnu-readelf -r --debug-dump=info %t.o > %t.txt 2>&1
// RUN: FileCheck %s < %t.txt
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 -O0 -g -s %t2.o -x c++ %s
// RUN: powerpc64-linux-gnu-readelf -r --debug-dump=info %t2.o > %t2.txt 2>&1
// RUN: FileCheck %s < %t2.txt

__thread int tv = 5;
static __thread int sv;
int plain = 1;
int get(void) { return tv + sv + plain; }

// CHECK-NOT: Warning
// CHECK: Relocation section '.rela.debug_info'
// CHECK-NOT: {{[0-9a-f]+}}0000006e
// CHECK: Relocation section
// CHECK-NOT: Warning
// CHECK: DW_AT_name {{.*}}: tv
// CHECK-NOT: DW_AT_location
// CHECK: DW_AT_external : 1
// CHECK: DW_AT_name {{.*}}: sv
// CHECK-NOT: DW_AT_location
// CHECK: DW_AT_external : 0
// CHECK: DW_AT_name {{.*}}: plain
// CHECK-NEXT: DW_AT_decl_file
// CHECK-NEXT: DW_AT_decl_line
// CHECK-NEXT: DW_AT_location : 5 byte block: 3 {{.*}}(DW_OP_addr
