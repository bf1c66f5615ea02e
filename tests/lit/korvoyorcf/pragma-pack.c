// #pragma pack from a source file: the stack with identifiers, show, and
// the checked values (a value above the maximum or not a power of two is
// refused, never stored).
// RUN: not %korvoyorcf -Xc=ansi+c99 --no_code_gen %s 2>&1 | FileCheck --check-prefixes=CHECK,ANSI --implicit-check-not=warning: --implicit-check-not=error: %s
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 --no_code_gen %s 2>&1 | FileCheck --check-prefixes=CHECK,GNU --implicit-check-not=warning: --implicit-check-not=error: %s

#pragma pack(8)
#pragma pack(push, a, 2)
#pragma pack(push, b, 4)
#pragma pack(pop, a)
#pragma pack(show)
// CHECK: pragma-pack.c([[@LINE-1]],13): warning: current value of pragma pack is 8

// Popping an identifier never pushed: refused outside the lenient modes,
// which pop the top entry.
#pragma pack(push, 1)
#pragma pack(pop, never)
// ANSI: pragma-pack.c([[@LINE-1]],18): error: "never" not found on pack alignment stack
// GNU: pragma-pack.c([[@LINE-2]],18): warning: "never" not found on pack alignment stack
#pragma pack(show)
// ANSI: pragma-pack.c([[@LINE-1]],13): warning: current value of pragma pack is 1
// GNU: pragma-pack.c([[@LINE-2]],13): warning: current value of pragma pack is 8
#pragma pack(pop)
// GNU: pragma-pack.c([[@LINE-1]],16): warning: empty pack alignment stack
#pragma pack(pop)
// ANSI: pragma-pack.c([[@LINE-1]],16): error: empty pack alignment stack
// GNU: pragma-pack.c([[@LINE-2]],16): warning: empty pack alignment stack

#pragma pack(3)
// CHECK: pragma-pack.c([[@LINE-1]],13): error: invalid packing alignment value
#pragma pack(0x20000000)
// CHECK: pragma-pack.c([[@LINE-1]],13): error: invalid packing alignment value
#pragma pack(0)
// ANSI: pragma-pack.c([[@LINE-1]],13): error: invalid packing alignment value
#pragma pack(16)
#pragma pack()
#pragma pack(show)
// CHECK: pragma-pack.c([[@LINE-1]],13): warning: current value of pragma pack is not set
int x;
