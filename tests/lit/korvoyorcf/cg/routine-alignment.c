// A routine's code starts at the alignment an aligned attribute (GNU) or
// __declspec(align) (Microsoft) asks for, as the cross gcc places it, and
// the text section takes that alignment; 4 bytes or less is what code has
// already. Before, the attribute was accepted and the code left in place.
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 --gnu_version=40300 -s %t/gnu.o %s
// RUN: powerpc64-linux-gnu-objdump -t %t/gnu.o | FileCheck --check-prefix=GNU %s
// RUN: powerpc64-linux-gnu-readelf -S -W %t/gnu.o | FileCheck --check-prefix=SECTION %s
// GNU: 0000000000000000 g F .text {{[0-9a-f]+}} .h
// GNU: 0000000000000040 g F .text {{[0-9a-f]+}} .g
// GNU: 0000000000000080 g F .text {{[0-9a-f]+}} .w
// SECTION: .text PROGBITS {{.*}} AX 0 0 64
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 --gnu_version=40300 -DSMALL -s %t/small.s %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 --gnu_version=40300 -DSMALL -DPLAIN -s %t/plain.s %s
// RUN: diff %t/small.s %t/plain.s
// RUN: printf 'int h(void) { return 2; }\n__declspec(align(32)) int g(void) { return 1; }\n' > %t/ms.cpp
// RUN: %korvoyorcf --microsoft -s %t/ms.o %t/ms.cpp
// RUN: powerpc64-linux-gnu-objdump -t %t/ms.o | FileCheck --check-prefix=MS %s
// MS: 0000000000000020 g F .text {{[0-9a-f]+}} ._Z1gv

#ifdef SMALL
#ifdef PLAIN
#define ALIGN(n)
#else
#define ALIGN(n) __attribute__((aligned(n)))
#endif
int h(void) { return 2; }
int g(void) ALIGN(4);
int g(void) { return 1; }
#else
int h(void) { return 2; }
// On the declaration, for the definition that follows.
int g(void) __attribute__((aligned(64)));
int g(void) { return h() + 1; }
__attribute__((aligned(16))) int w(void) { return 3; }
#endif
