// The debug information in the assembly text with -g: the compact ".y"
// lines the integrated assembler reads, the line rows handed to the
// assembler, and what the debug switches change.
// RUN: %korvoyorcf -Xc=mixed -O0 -g -s %t.s %s
// RUN: FileCheck %s < %t.s
// RUN: %korvoyorcf -Xc=mixed -O0 -s %t.plain.s %s
// RUN: FileCheck --check-prefix=NONE %s < %t.plain.s
// RUN: %korvoyorcf -Xc=mixed -O0 -g -tc150 -s %t.off.s %s
// RUN: FileCheck --check-prefix=NONE %s < %t.off.s
// RUN: %korvoyorcf -Xc=mixed -O0 -g -tc182 -s %t.dir.s %s
// RUN: FileCheck --check-prefix=DIRECTIVES %s < %t.dir.s
// RUN: %korvoyorcf -Xc=mixed -O0 -g -tc183 -s %t.both.s %s
// RUN: FileCheck --check-prefix=BOTH %s < %t.both.s
// RUN: %korvoyorcf -Xc=mixed -O0 -g -tc128 -tc160 -tc190 -s %t.inline.s %s
// RUN: FileCheck --check-prefix=INLINE %s < %t.inline.s
// RUN: %korvoyorcf -Xc=mixed -O0 -g -Xdbgcompresslines=0 -s %t.lines.s %s
// RUN: FileCheck --check-prefix=LINES %s < %t.lines.s
// RUN: %korvoyorcf -Xc=mixed -O0 -g -tc191 -s %t.191.s %s
// RUN: FileCheck --check-prefix=LINKONCE %s < %t.191.s

struct pair { int a; char b; };
static int s_count;

int bump(struct pair *p, int k)
{
  int before = p->a;
  if (k > 0) {
    int twice = k * 2;
    p->a += twice;
  }
  s_count++;
  return before;
}

// The unit: the code's start, the unit header, the compile-unit
// abbreviation (name, comp_dir, producer as strp, language, stmt_list,
// low and high pc) and its DIE, the headers of the address-range and
// public-name tables.
// CHECK: ..text.b:
// CHECK: ..dtext.b1:
// CHECK-NEXT: .previous
// CHECK-NEXT: .yi|..dinfo.b1|(..dinfo.e1-..dinfo.p1)|..dinfo.p1|0002(..dabbr.b1)04
// CHECK-NEXT: .ya|..dabbr.b1|011101030e1b0e250e130b1006110112010000
// CHECK-NEXT: .yi|..Ld.i1|01(..Ls.i1)(..Ls.i2)(..Ls.i3)01(..dline.b1)(..dtext.b1)(..dtext.e1)
// CHECK-NEXT: .yx(..drange.e1-..drange.b1)|..drange.b1|0002(..dinfo.b1)040000000000
// CHECK-NEXT: .yp(..dname.e1-..dname.b1)|..dname.b1|0002(..dinfo.b1)(..dinfo.e1-)
// The routine: its start label, the unit's first line rows, its DIE
// (sibling, frame base r1, high and low pc) with its address range and
// public name.
// CHECK: .bump:
// CHECK-NEXT: ..Ly.b[[ST:[0-9]+]]:
// CHECK-NEXT: ..Ll.i0:
// CHECK-NEXT: ..Ll.i1:
// CHECK: .yi|..Ld.i[[DIE:[0-9]+]]|{{[0-9a-f]+}}(..Ld.i{{[0-9]+}}-)0151(..Ly.e[[ST]])(..Ly.b[[ST]])
// CHECK-NEXT: .yx(..Ly.b[[ST]])(..Ly.e[[ST]]-..Ly.b[[ST]])
// CHECK-NEXT: .yp(..Ld.i[[DIE]]-)"bump"
// The inner block's code is one stretch between two range labels.
// CHECK: ..Lr.l[[LOW:[0-9]+]]:
// CHECK: ..Lr.h[[HIGH:[0-9]+]]:
// The formals p and k at 56(r1) and 60(r1), the local before at 48(r1).
// CHECK: |..Lx.b{{[0-9]+}}|920138|
// CHECK: |..Lx.b{{[0-9]+}}|92013c|
// CHECK: |..Lx.b{{[0-9]+}}|920130|
// The lexical block with its code range and its local twice at 52(r1).
// CHECK: (..Lr.l[[LOW]])(..Lr.h[[HIGH]])
// CHECK-NEXT: ..Lp.l
// CHECK-NEXT: |..Lx.b{{[0-9]+}}|920134|
// CHECK: ..Ly.e[[ST]]:
// The file's variables at its end, by address.
// CHECK: |..Lx.b{{[0-9]+}}|03(s_count)|
// CHECK: .yp(..Ld.i{{[0-9]+}}-)"s_count"
// The end of the unit: the string table and the line program with the
// assembler's parameters and one ".lndeltas" row per line change.
// CHECK: .ys|..dstr.b1|
// CHECK: .section .debug_line
// CHECK: .lnbase -5
// CHECK-NEXT: .lnrange 14
// CHECK-NEXT: .lnopbase 10
// CHECK-NEXT: .lnmil 4
// CHECK: .uaword ..Ll.i1
// CHECK: .lndeltas ..Ll.i2,..Ll.i1,{{[0-9]+}}
// CHECK: .uaword ..Ly.e[[ST]]
// CHECK: ..dline.e1:

// NONE-NOT: .y{{[iaxpslro]}}
// NONE-NOT: ..text.b
// NONE-NOT: debug_

// DIRECTIVES-NOT: .yi
// DIRECTIVES: .section .debug_info
// DIRECTIVES-NEXT: ..dinfo.b1:
// DIRECTIVES-NEXT: .uaword ..dinfo.e1-..dinfo.p1
// DIRECTIVES: .section .debug_abbrev
// DIRECTIVES-NEXT: ..dabbr.b1:
// DIRECTIVES-NEXT: .byte 0x1
// DIRECTIVES-NEXT: .byte 0x11
// DIRECTIVES: .uaword ..Lt.i{{[0-9]+}}-..dinfo.b1

// BOTH: .yi|..dinfo.b1|
// BOTH-NEXT: .if 0
// BOTH-NEXT: .section .debug_info
// BOTH: .endc

// Strings in place (form 8), and neither address ranges nor public names.
// INLINE-NOT: .ys
// INLINE-NOT: .yx
// INLINE-NOT: .yp
// INLINE: .ya|..dabbr.b1|0111010308
// INLINE: "bump"

// The writer encodes the rows: line_base -10, line_range 245, an address
// per row.
// LINES-NOT: .lndeltas
// LINES: .section .debug_line
// LINES: .byte 0xf6
// LINES-NEXT: .byte 0xf5
// LINES: .byte 0x2
// LINES-NEXT: .uaword ..Ll.i1

// Linkonce units (-tc191) write directives and refer to types by
// DW_FORM_ref_addr (16), even without -tc182 and -tc152; this file has no
// routine in a section of its own, so it has only the main unit.
// LINKONCE-NOT: .y{{[a-z]}}
// LINKONCE-NOT: .gnu.linkonce
// LINKONCE: .byte 0x49{{$}}
// LINKONCE-NEXT: .byte 0x10
// LINKONCE-NOT: .y{{[a-z]}}
// LINKONCE-NOT: .gnu.linkonce
