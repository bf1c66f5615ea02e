// -tc191: a routine placed in a section of its own (a section attribute, a
// code_seg pragma) gets a debug unit of its own.  Its DIEs go into a
// ".gnu.linkonce.wi." section named after the routine, which GNU ld merges
// into .debug_info; its line program, address ranges, public names and
// location lists follow the main unit's in the main sections (GNU ld would
// leave ".gnu.linkonce.wl." and the others out of the debug sections).
// The unit spans its routine, refers to the shared abbreviation table and
// to types by DW_FORM_ref_addr; the debug text is written as directives.
// The main unit's end label keeps the number 1.  With the line program
// encoded here (-tc167) the main unit's sequence ends before the linkonce
// unit opens and starts again after it.
// REQUIRES: powerpc64-linux-gnu-readelf, powerpc64-linux-gnu-objdump
// RUN: %korvoyorcf -Xc=mixed -O0 -g -tc191 -s %t.o %s
// RUN: powerpc64-linux-gnu-readelf -SW %t.o | FileCheck --check-prefix=SECT %s
// RUN: powerpc64-linux-gnu-readelf --debug-dump=info,abbrev,line,str,aranges,pubnames,ranges,loc %t.o 2>&1 >/dev/null | count 0
// RUN: powerpc64-linux-gnu-objdump --dwarf %t.o 2>&1 >/dev/null | count 0
// RUN: powerpc64-linux-gnu-readelf --debug-dump=info %t.o | FileCheck --check-prefix=INFO %s
// RUN: powerpc64-linux-gnu-readelf --debug-dump=abbrev %t.o | FileCheck --check-prefix=ABBREV %s
// RUN: powerpc64-linux-gnu-readelf --debug-dump=aranges %t.o | FileCheck --check-prefix=RANGES %s
// RUN: powerpc64-linux-gnu-objdump --dwarf=decodedline %t.o | FileCheck --check-prefix=LINES %s
// RUN: %korvoyorcf -Xc=mixed -O0 -g -tc191 -s %t.s %s
// RUN: FileCheck --check-prefix=ASM %s < %t.s
// RUN: %korvoyorcf -Xc=mixed -O0 -g -tc191 -tc167 -tt21,4 -s %t.167.s %s
// RUN: FileCheck --check-prefix=SEQ %s < %t.167.s
// RUN: %korvoyorcf -Xc=mixed -O0 -g -tc191 -tc167 -s %t.167.o %s
// RUN: powerpc64-linux-gnu-objdump --dwarf=decodedline %t.167.o | FileCheck --check-prefix=LINES %s
// RUN: powerpc64-linux-gnu-readelf --debug-dump=line %t.167.o 2>&1 >/dev/null | count 0

struct pt { int x, y; };

int base(struct pt *p) { return p->x; }

__attribute__((section("hot_code"))) int hot(struct pt *p, int k)
{
  int s = p->y * k;
  return s;
}

#pragma code_seg("kcode")
static int cold(int c) { return c - 1; }
#pragma code_seg()

int after(int a) { return cold(a) + 1; }

// SECT-NOT: .gnu.linkonce.w{{[^i]}}
// SECT: .gnu.linkonce.wi.hot
// SECT-NOT: .gnu.linkonce.w{{[^i]}}
// SECT: .gnu.linkonce.wi.cold
// SECT-NOT: .gnu.linkonce.w{{[^i]}}

// INFO: Contents of the .debug_info section:
// INFO: Compilation Unit @ offset 0:
// INFO: DW_TAG_compile_unit
// INFO: DW_AT_name : {{.*}}: base
// INFO-NOT: DW_AT_name : {{.*}}: hot
// INFO: DW_AT_name : {{.*}}: after
// INFO: DW_TAG_compile_unit
// INFO: DW_AT_name {{.*}}debug-linkonce.c
// The unit spans its routine: it starts at the routine's start and ends
// where the routine does.
// INFO: DW_AT_low_pc : 0{{$}}
// INFO-NEXT: DW_AT_high_pc : 0x[[HI:[0-9a-f]+]]
// INFO: DW_TAG_subprogram
// INFO: DW_AT_high_pc : 0x[[HI]]
// INFO-NEXT: DW_AT_low_pc : 0{{$}}
// INFO: DW_AT_name : {{.*}}: hot
// INFO: DW_TAG_formal_parameter
// INFO: DW_AT_name : {{.*}}: p
// INFO: DW_TAG_variable
// INFO: DW_AT_name : {{.*}}: s
// INFO: DW_TAG_compile_unit
// INFO: DW_TAG_subprogram
// INFO: DW_AT_name : {{.*}}: cold
// INFO: DW_AT_external : 0
// ABBREV: DW_AT_type DW_FORM_ref_addr
// ABBREV-NOT: DW_AT_type DW_FORM_ref4

// Three sets: the main unit's and one for each routine of its own section.
// RANGES-COUNT-3: Offset into .debug_info:

// The main unit's rows: base, then after, in a sequence of its own (the
// linkonce unit came between); then the units of hot and cold.
// LINES: debug-linkonce.c 31 0 x
// LINES: debug-linkonce.c - 0x[[AFTER:[0-9a-f]+]]
// LINES-EMPTY:
// LINES: debug-linkonce.c 43 0x[[AFTER]] x
// LINES: debug-linkonce.c -
// LINES: debug-linkonce.c 33 0 x
// LINES: debug-linkonce.c 35 0x{{[0-9a-f]+}} x
// LINES: debug-linkonce.c 36
// LINES: debug-linkonce.c -
// LINES: debug-linkonce.c 40 0 x

// ASM-NOT: .y{{[a-z]}}
// ASM: .section "hot_code","ax",@progbits
// ASM-NEXT: ..dtext.b2:
// ASM: .section .gnu.linkonce.wi.hot
// ASM-NEXT: ..dinfo.b2:
// ASM-NEXT: .uaword ..dinfo.e2-..dinfo.p2
// ASM-NEXT: ..dinfo.p2:
// ASM-NEXT: .uahalf 0x2
// ASM-NEXT: .uaword ..dabbr.b1
// ASM: .uaword ..dline.b2
// ASM-NEXT: .uaword .hot
// ASM-NEXT: .uaword ..Lp.h[[END:[0-9]+]]
// ASM: ..Ly.e[[#]]:
// ASM: ..Lp.h[[END]]:
// ASM: ..dinfo.e2:
// ASM: ..dinfo.b3:
// ASM: ..dinfo.e3:
// ASM: ..dinfo.e1:

// SEQ: ..Ly.e[[BASE:[0-9]+]]:
// SEQ: .section .debug_line
// SEQ-NEXT: .byte 0x0 {{.*}}DW_LNS_extended_op
// SEQ-NEXT: .byte 0x5
// SEQ-NEXT: .byte 0x2 {{.*}}DW_LNE_set_address
// SEQ-NEXT: .uaword ..Ly.e[[BASE]]
// SEQ-NEXT: .byte 0x0 {{.*}}DW_LNS_extended_op
// SEQ-NEXT: .byte 0x1
// SEQ-NEXT: .byte 0x1 {{.*}}DW_LNE_end_sequence
// SEQ-NOT: .section .debug_line
// SEQ: ..dinfo.b2:

// Without -tc191 the routines stay in the main unit, whose code then is not
// one range: its end is set to its start, and the debuggers take the ranges
// of its routines.
// RUN: %korvoyorcf -Xc=mixed -O0 -g -tc182 -s %t.main.s %s
// RUN: FileCheck --check-prefix=MAIN %s < %t.main.s
// MAIN-NOT: ..dtext.e1:
// MAIN: .set ..dtext.e1,..dtext.b1
// MAIN-NOT: ..dtext.e1:
