// The third scheduling pass runs on each numbered block just before it is
// written, at -Xsched=2 (so at -O2), after the pass that follows register
// allocation; -Xmachssa (any value but 0) leaves it out, on the command
// line or from a "#pragma control" on for the routines after it. The pass
// takes the ready instruction that comes first, so the code is the same.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -tt27,8 -s %t.s %s > %t.on
// RUN: FileCheck --check-prefix=ON --input-file=%t.on %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xmachssa -tt27,8 -s %t.off.s %s > %t.off
// RUN: FileCheck --check-prefix=OFF --input-file=%t.off %s
// RUN: cmp %t.s %t.off.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xmachssa=3 -tt27,8 -s %t.off3.s %s | FileCheck --check-prefix=OFF %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xsched=1 -tt27,8 -s %t.s1.s %s | FileCheck --check-prefix=NONE %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -DPRAGMA -tt27,8 -s %t.p.s %s | FileCheck --check-prefix=PRAGMA %s
// RUN: cmp %t.s %t.p.s
// The pass asks the step gate for "schedule" as the others do (a refusal
// keeps the block as it is).
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -tt33,16 -s %t.g.s %s | FileCheck --check-prefix=STEPS %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xmachssa -tt33,16 -s %t.g.s %s | FileCheck --check-prefix=STEPSOFF %s

int two(int *p, int *q) { int a = p[0] + 1; int b = q[0] + 2; return a * b; }
#ifdef PRAGMA
#pragma control machssa=1
#endif
int loop(int *a, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) s += a[i] * 3;
  return s;
}

// The columns: pass, routine, block, instructions, cycles after, cycles saved.
// ON:      sched timing,p2	two	BB1	{{[0-9]+}}	{{[0-9]+}}	{{[0-9]+}}
// ON:      Entering CG_Schedule, pCGSchContext->pass 3, BB1 of two, Wts=(0,0)
// ON-NEXT: sched timing,p3	two	BB1	{{[0-9]+}}	{{[0-9]+}}	0
// ON:      sched timing,p3	loop	BB{{[0-9]+}}

// OFF:     sched timing,p2	two	BB1
// OFF-NOT: ,p3

// NONE:     sched timing,p2	two
// NONE-NOT: ,p3

// PRAGMA:     sched timing,p3	two	BB1
// PRAGMA:     sched timing,p2	loop
// PRAGMA-NOT: ,p3

// STEPS:      two do Peephole_Copy_Removal
// STEPS-NEXT: two schedule
// STEPS-NEXT: two schedule
// STEPS-NEXT: loop xopt

// STEPSOFF:      two do Peephole_Copy_Removal
// STEPSOFF-NEXT: two schedule
// STEPSOFF-NEXT: loop xopt
