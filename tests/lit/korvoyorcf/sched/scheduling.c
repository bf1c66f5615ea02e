// Instruction scheduling: -Xsched=1 reorders each block before register
// allocation so that the two loads issue first and their uses wait out the
// load latency; -Xsched=2 also reschedules after allocation. Mode 2 of the
// pass-1 trace group keeps the order (the same allocator runs), -tt19,8
// prints the estimated cycles per block, -tt18,2 the dependence graph;
// -tm6=1 schedules by the hand-written machine model with its weights.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -Xreg=2 -Xmopt=1 -Xsched=1 -s %t.s %s
// RUN: FileCheck %s < %t.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -Xreg=2 -Xmopt=1 -Xsched=1 -tt19,2 -s %t.keep.s %s
// RUN: FileCheck --check-prefix=KEEP %s < %t.keep.s
// The step gate: refusing "schedule" (step 8 here, after the block's clean-up at 7) or every "sched ins"
// pair (the steps after it) keeps the order.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -Xreg=2 -Xmopt=1 -Xsched=1 -tt33,16 -s %t.steps.s %s | FileCheck --check-prefix=STEPS %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -Xreg=2 -Xmopt=1 -Xsched=1 -Xmax_opts=7 -s %t.gate1.s %s
// RUN: FileCheck --check-prefix=KEEP %s < %t.gate1.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -Xreg=2 -Xmopt=1 -Xsched=1 -Xmax_opts=8 -s %t.gate2.s %s
// RUN: FileCheck --check-prefix=KEEP %s < %t.gate2.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -Xreg=2 -Xmopt=1 -Xsched=2 -tt19,8 -tt27,8 -s %t.2.s %s > %t.timing
// RUN: FileCheck --check-prefix=CHECK --input-file=%t.2.s %s
// RUN: FileCheck --check-prefix=TIMING --input-file=%t.timing %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -Xreg=2 -Xmopt=1 -Xsched=1 -tt18,2 -s %t.g.s %s | FileCheck --check-prefix=GRAPH %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -Xreg=2 -Xmopt=1 -Xsched=1 -tm6=1 -tt19,8 -s %t.m.s %s | FileCheck --check-prefix=MODEL1 %s
// RUN: FileCheck --input-file=%t.m.s %s

int two(int *p, int *q) { int a = p[0] + 1; int b = q[0] + 2; return a * b; }
// CHECK-LABEL: .two:
// CHECK:      lwa [[B:%r[0-9]+]],0(%r4)
// CHECK-NEXT: lwa [[A:%r[0-9]+]],0(%r3)
// CHECK-NEXT: addi [[B]],[[B]],2
// CHECK-NEXT: addi [[A]],[[A]],1
// CHECK:      mullw

// STEPS: opt: 7 two CG_Optimize
// STEPS-NEXT: opt: 8 two schedule
// STEPS-NEXT: opt: 9 two sched ins

// KEEP-LABEL: .two:
// KEEP:      lwa [[A:%r[0-9]+]],0(%r3)
// KEEP-NEXT: addi [[A]],[[A]],1

// The columns: pass, routine, block, instructions, cycles after, cycles saved.
// TIMING: sched timing,p1	two	BB1	{{[0-9]+}}	{{[0-9]+}}	{{[1-9][0-9]*}}
// TIMING: sched timing,p2	two	BB1	{{[0-9]+}}	{{[0-9]+}}	{{[0-9]+}}

// Each load reaches its add by a true dependence ('b' REG-IN).
// GRAPH:      BB:1 -- After CG Prep
// GRAPH:      seq flags    instruction
// GRAPH:      [[L:[0-9]+]] 0x0      lwa {{.*}}->[[U:[0-9]+]]b
// GRAPH:      [[U]] 0x0      addi

// MODEL1: Entering CG_Schedule, pCGSchContext->pass 1, BB1 of two, Wts=(25,2,20,25,1,0)
