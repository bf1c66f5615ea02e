/* Routines are translated callees first when calls may be inlined (here:
   always_inline routines with bodies); a routine over the size limit comes
   after all others; without such routines the file's order stays. The
   program runs under qemu: the calls keep their values.
REQUIRES: qemu-ppc64
RUN: rm -rf %t && mkdir -p %t && cd %t
RUN: cp %s order.c
RUN: python3 -c "print('int big(int x) { return ' + ' + '.join(['x'] * 6000) + '; }')" >> order.c
RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -tt3,16 -Xprogress=4 -s order.s order.c > callees.txt 2>&1
RUN: FileCheck --check-prefix=CALLEES %s < callees.txt
RUN: FileCheck --check-prefix=ORDER %s < callees.txt
RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -DPLAIN -Xprogress=4 -s plain.s order.c > plain.txt 2>&1
RUN: FileCheck --check-prefix=PLAIN %s < plain.txt
RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -tt5,1 -s tns.s order.c > tns.txt 2>&1
RUN: FileCheck --check-prefix=TNS %s < tns.txt
RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s prog.o order.c
RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s exit.o %S/../../e2e/Inputs/exit.c
RUN: %daroduvuza -o crt0.o %S/../../../e2e/crt0.s
RUN: %fixrelocs crt0.o prog.o exit.o
RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o prog crt0.o prog.o exit.o
RUN: sh -c 'qemu-ppc64 ./prog; test $? -eq 42'

Only calls that may be inlined are edges: main -> top is not one. The
file's list order is top, mid, leaf, big (declared first), then main.
CALLEES: callees of top (size {{[0-9]+}}): mid big{{$}}
CALLEES: callees of mid (size {{[0-9]+}}): leaf{{$}}
CALLEES: callees of leaf (size {{[0-9]+}}):{{$}}
CALLEES: callees of big (size 1{{[0-9][0-9][0-9][0-9]}}):{{$}}
CALLEES: callees of main (size {{[0-9]+}}):{{$}}

ORDER: PU(FE): leaf
ORDER: PU(FE): mid
ORDER: PU(FE): top
ORDER: PU(FE): main
ORDER: PU(FE): big

PLAIN: PU(FE): top
PLAIN: PU(FE): mid
PLAIN: PU(FE): leaf
PLAIN: PU(FE): big
PLAIN: PU(FE): main

A deferred routine (leaf, mid, big) is built with its own parameter and
result TNs, not with those of the routine translated last: no routine's
result TN (TN18) is defined by another routine's instruction when its TNs
are dumped, before its own code exists.
TNS-COUNT-5: {{^}}TN18:<<r1>>:sz4 PARM r1{{$}}
TNS-NOT: TN18:
*/
#ifdef PLAIN
#define ALWAYS
#else
#define ALWAYS __attribute__((always_inline))
#endif
int top(int), mid(int), leaf(int), big(int);
int main(void) { return top(2) == 3 * 2 + 1 + 6000 * 2 ? 42 : 1; }
int top(int x) { return mid(x) + 1 + big(x); }
ALWAYS int mid(int x) { return leaf(x) * 3; }
ALWAYS int leaf(int x) { return x; }
ALWAYS
