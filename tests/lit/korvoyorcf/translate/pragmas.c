/* Back-end pragmas written in the source reach the translator: a control
   pragma takes effect from its place on (the routine above it keeps the
   command line's value: a linear list of tests; the one below gets the
   split tree of swmaxchain=0), #pragma ident and #ident become .ident
   lines with their quotes escaped, and an unknown control is an error.
RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -tt0-1,2 -s %t.s %s > %t.out 2>&1
RUN: FileCheck %s < %t.out
RUN: FileCheck --check-prefix=ASM %s < %t.s
RUN: printf '#pragma control nosuchcontrol=3\nint f(void) { return 0; }\n' > %t.bad.c
RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t.bad.s %t.bad.c 2>&1 | FileCheck --check-prefix=BAD %s
CHECK-LABEL: before pre_irb: chain
CHECK-NOT:   TK_PRAGMA
CHECK:       .rad==I4:5
CHECK-NOT:   .rad<=
CHECK:       .rad==I4:1
CHECK-LABEL: before pre_irb: split
CHECK:       TK_PRAGMA
CHECK-NOT:   .rad==
CHECK:       .rad<=I4:2
ASM: .ident "v1 \042q\042"
ASM: .ident "two"
BAD: Unrecognized or unimplemented -X control or group name: nosuchcontrol
*/
#pragma ident "v1 \"q\""
#ident "two"
int chain(int x) {
  switch (x) { case 1: return 10; case 2: return 20; case 3: return 30; case 4: return 40; case 5: return 50; }
  return 0;
}
#pragma control swmaxchain=0
int split(int x) {
  switch (x) { case 1: return 10; case 2: return 20; case 3: return 30; case 4: return 40; case 5: return 50; }
  return 0;
}
