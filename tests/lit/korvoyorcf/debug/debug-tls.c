// The location of a thread-local variable: DW_OP_addr with the word
// "name@dtprel" and DW_OP_GNU_push_tls_address.  In the object the word is
// the platform's thread-local offset relocation 110 with the addend 0x8000
// (GNU readelf names that number R_PPC64_ADDR16_HIGH and cannot apply it).
// REQUIRES: powerpc64-linux-gnu-readelf
// RUN: %korvoyorcf -Xc=mixed+gnu_ext -O0 -g -tc182 -s %t.s %s
// RUN: FileCheck --check-prefix=ASM %s < %t.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext -O0 -g -s %t.o %s
// RUN: powerpc64-linux-gnu-readelf -r --debug-dump=info %t.o > %t.txt 2>&1
// RUN: FileCheck %s < %t.txt

__thread int tv = 5;
static __thread int sv;
int get(void) { return tv + sv; }

// ASM: .uaword tv@dtprel
// ASM-NEXT: .byte 0xe0
// ASM: .uaword sv@dtprel
// ASM-NEXT: .byte 0xe0

// CHECK: Relocation section '.rela.debug_info'
// CHECK: {{[0-9a-f]+}}0000006e {{.*}} tv + 8000
// CHECK: {{[0-9a-f]+}}0000006e {{.*}} sv + 8000
// CHECK: DW_AT_name {{.*}}: tv
// CHECK: DW_AT_location : 6 byte block: 3 {{.*}} e0
// CHECK: DW_AT_name {{.*}}: sv
// CHECK: DW_AT_location : 6 byte block: 3 {{.*}} e0
