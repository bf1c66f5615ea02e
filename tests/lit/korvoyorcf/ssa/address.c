// Address forms: once inlining has made the address of a local a sum of
// the stack pointer and a constant, the constant moves into the load's
// displacement (212).
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 %ssa_loops6 -tt33,0x10 -s %t.s %s > %t.out
// RUN: FileCheck --check-prefix=OPT %s < %t.out
// RUN: FileCheck --check-prefix=ASM %s < %t.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 %ssa_level6 -s %t0.s %s
// RUN: FileCheck --check-prefix=OFF %s < %t0.s

static int load(int *p) { return *p; }
static void store(int *p, int v) { *p = v; }

int main(void) {
  int x = 5, y = 0;
  store(&y, load(&x) + 37);
  return y;
}
// OPT: main/TN{{[0-9]+ *}}/BB1   [212:add literal + load replaced with load(
// ASM-LABEL: .main:
// ASM: lwa {{%r[0-9]+}},112(%sp)
// ASM: .size .main
// OFF-LABEL: .main:
// OFF: addi [[X:%r[0-9]+]],%sp,112
// OFF: lwa {{%r[0-9]+}},0([[X]])
// OFF: .size .main
