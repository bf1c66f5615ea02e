// Weak variables: a weak declaration is a weak undefined symbol (a program
// may test its address against null when nothing defines it), and a weak
// tentative definition is a weak definition in .bss, never a common symbol
// (which cannot be weak). The reference compiler's object is checked with
// the same lines.
// REQUIRES: powerpc64-linux-gnu-readelf, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/w.o %s
// RUN: powerpc64-linux-gnu-readelf -sSW %t/w.o > %t/w.txt
// RUN: FileCheck --input-file=%t/w.txt %s
// RUN: powerpc-linux-gnu-gcc -fcommon -G 0 -c -o %t/g.o %s
// RUN: powerpc64-linux-gnu-readelf -sSW %t/g.o > %t/g.txt
// RUN: FileCheck --input-file=%t/g.txt %s
// CHECK: [[BSS:[0-9]+]]] .bss NOBITS
// CHECK-DAG: WEAK DEFAULT UND e{{$}}
// CHECK-DAG: WEAK DEFAULT UND wf{{$}}
// CHECK-DAG: WEAK DEFAULT [[BSS]] t{{$}}
// The strong ones stay as they were.
// CHECK-DAG: GLOBAL DEFAULT COM c{{$}}
// CHECK-DAG: GLOBAL DEFAULT UND x{{$}}

extern __attribute__((weak)) int e;
__attribute__((weak)) int t;
extern void wf(void) __attribute__((weak));
int c;
extern int x;
int f(void) { return (&e != 0) + (wf != 0) + t + x; }
