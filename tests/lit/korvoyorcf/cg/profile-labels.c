// -Xpgolabels: each block the IR builder made (from index 2 on) gets the
// label ".pgo<index><routine>"; with the routine's "pgo" pragma the label
// carries the block's count. The indexes are the ones -Xcheck=profile
// counts by: an instrumented run prints the pragma of work's counts, and a
// compile with it at -O0 and at -O2 puts the 15 hits of each arm of the
// branch on that arm's block, 30 on the loop's. Level 1 labels only the
// routines the profile counted, level 2 every routine (without counts a
// plain label). The labels are local symbols of the object.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O2 -Xcheck=profile -DPROFILE" %S/../../../e2e/run-c.sh %s' > %t/pgo.h
// RUN: FileCheck --check-prefix=PRAGMA %s < %t/pgo.h
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xpgolabels=1 -DUSE_PROFILE -I%t -I%S/../../../e2e/include -s %t/o2.s %s
// RUN: FileCheck --check-prefixes=O2,LEVEL1 %s < %t/o2.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -Xpgolabels=1 -DUSE_PROFILE -I%t -I%S/../../../e2e/include -s %t/o0.s %s
// RUN: FileCheck --check-prefixes=O0,LEVEL1 %s < %t/o0.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xpgolabels=2 -I%S/../../../e2e/include -s %t/all.s %s
// RUN: FileCheck --check-prefix=ALL %s < %t/all.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xpgolabels=2 -DUSE_PROFILE -I%t -I%S/../../../e2e/include -s %t/all.o %s
// RUN: powerpc64-linux-gnu-objdump -t %t/all.o | FileCheck --check-prefix=SYMS %s
// Level 1 without a profile changes nothing.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -I%S/../../../e2e/include -s %t/none.s %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xpgolabels=1 -I%S/../../../e2e/include -s %t/one.s %s
// RUN: cmp %t/none.s %t/one.s

// PRAGMA: #pragma pgo "work" ; 3 ;{{.*}} , 15 ;{{.*}} , 15 ;

// O2-LABEL: .work:
// O2:      .pgo{{[0-9]+}}work: # hits=30
// O2:      .pgo{{[0-9]+}}work: # hits=15
// O2-NEXT: add
// O2:      .pgo{{[0-9]+}}work: # hits=15
// O2-NEXT: addi %r{{[0-9]+}},%r{{[0-9]+}},-1
// O2:      .size .work

// O0-LABEL: .work:
// O0:      .pgo{{[0-9]+}}work: # hits=15
// O0-NOT:  .pgo
// O0:      add %r31,%r31,%r30
// O0:      .pgo{{[0-9]+}}work: # hits=15
// O0-NEXT: lwa
// O0-NEXT: addi %r31,%r31,-1
// O0:      .size .work
// LEVEL1-NOT: .pgo{{[0-9]+}}main

// ALL: {{^}}.pgo[[K:[0-9]+]]work:{{$}}
// ALL: {{^}}.pgo{{[0-9]+}}main:{{$}}

// SYMS-DAG: l .text {{0+}} .pgo{{[0-9]+}}work
// SYMS-DAG: l .text {{0+}} .pgo{{[0-9]+}}main

#ifdef USE_PROFILE
#include "pgo.h"
#endif
#include <stdio.h>

__attribute__((noinline)) int work(int *a, int n) {
  int s = 0;
  for (int i = 0; i < n; i++)
    if (a[i] & 1) s += a[i]; else s -= 1;
  return s;
}

int main(void) {
  int a[10];
  for (int i = 0; i < 10; i++) a[i] = i;
  int t = 0;
  for (int r = 0; r < 3; r++) t += work(a, 10);
  return t == 60 ? 0 : 1;
}

#ifdef PROFILE
// Called before main returns: the counters of work by block index (entry
// block 1 is the routine's entry count, the last counter the blocks made
// after the IR builder).
extern int work_blocks[] __asm__("work$profile");
void vexa_dump_pgo_data(void) {
  printf("#pragma pgo \"work\" ; %d", work_blocks[1]);
  for (int i = 2; i < work_blocks[0] - 1; i++)
    if (work_blocks[i]) printf(" ; %d , %d", i, work_blocks[i]);
  printf("\n");
}
#endif
