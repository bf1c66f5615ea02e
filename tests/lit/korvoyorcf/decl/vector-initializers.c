// VMX vector initializers: the elements are packed into a vector constant,
// missing ones are zero, and a designator (which no vector element takes)
// ends the level as an excess element instead of being read forever.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 --display_error_number --no_code_gen -tr1 %s > %t.out 2> %t.err
// RUN: FileCheck --check-prefix=DUMP %s < %t.out
// RUN: FileCheck %s < %t.err --implicit-check-not=error --implicit-check-not=warning

__vector signed int v = { 1, 2 };
// DUMP: v/ ND  S= Vsigned_long Vsigned_long(1,2,0,0)
// CHECK: vector-initializers.c([[@LINE+1]],29): warning 1176: excess initializers are ignored
__vector signed int w = { 1, [2] = 3, 4 };
// DUMP: w/ ND  S= Vsigned_long Vsigned_long(1,0,0,0)
