// An instruction line whose symbol is longer than the emitter's line
// buffer (1280 characters here) is made in full, in the assembly text and
// in the object the integrated assembler writes from it.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -s %t.s %s
// RUN: FileCheck %s < %t.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -s %t.o %s
// RUN: powerpc64-linux-gnu-objdump -dr %t.o | FileCheck --check-prefix=OBJ %s

#define PASTE(a, b) a##b
#define JOIN(a, b) PASTE(a, b)
#define TWICE(a) JOIN(a, a)
#define LONG_NAME TWICE(TWICE(TWICE(TWICE(TWICE(TWICE(TWICE(abcdefghij)))))))

int LONG_NAME(int);
int JOIN(LONG_NAME, _v);

int call(int a) { return LONG_NAME(a) + JOIN(LONG_NAME, _v); }
// CHECK-LABEL: .call:
// CHECK:       {{^}}	bl	.{{(abcdefghij){128}$}}
// CHECK:       {{^}}	addis	%r{{[0-9]+}},0,{{(abcdefghij){128}()}}_v@ha{{$}}
// CHECK:       {{^}}	lwa	%r{{[0-9]+}},{{(abcdefghij){128}()}}_v@l(%r{{[0-9]+}}){{$}}
// OBJ: R_PPC64_REL24 .{{(abcdefghij){128}$}}
// OBJ: R_PPC64_ADDR16_HA {{(abcdefghij){128}()}}_v{{$}}
// OBJ: R_PPC64_ADDR16_LO_DS {{(abcdefghij){128}()}}_v{{$}}
