// Load and store optimisations: a load of bytes a store just wrote reads
// the stored value (199); a store overwritten before anything reads it goes
// (415); a load after a join whose arms both store the bytes reads a phi
// of the stored values (204 copies, 199); a load in a loop that nothing in
// the loop writes reads the value loaded before the loop through a phi;
// an int load is not stopped by a float store under type-based aliasing
// (-O2's -Xrelaxalias=2) but is with -Xrelaxalias=0; a call or a store
// through another int pointer keeps the load. A load in a loop that
// nothing in the loop writes is made before the loop (205); a global summed
// in a loop that reads only shorts stays in a register and is stored once
// after the loop (207, once the address is computed before the loop: 194),
// but not when the loop reads ints that may be it. A float literal is
// stored from an integer register from round 2 on (12), not loaded first.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 %ssa_level6 -Xopt_enable=12+194+199+200+204+205+207+210+415 -tt33,0x10 -s %t.s %s > %t.out
// RUN: FileCheck --check-prefix=OPT %s < %t.out
// RUN: FileCheck --check-prefix=ASM %s < %t.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 %ssa_level6 -Xopt_enable=194+199+200+204+205+207+210+415 -Xrelaxalias=0 -s %t0.s %s
// RUN: FileCheck --check-prefix=RELAX0 %s < %t0.s

int g;
short gs;
void call(void);

int reload(int *p) {
  g = *p + 1;
  return g * 2;
}
// OPT: opt: {{ *[0-9]+}} reload/TN{{[0-9]+ *}}/BB1 {{ *}}[199:load removed({{[0-9]+}})]
// ASM-LABEL: .reload:
// ASM: lwa
// ASM-NOT: lwa
// ASM: bclr

int overwritten(int *p) {
  *p = 1;
  *p = 2;
  return 0;
}
// OPT: opt: {{ *[0-9]+}} overwritten/TN{{[0-9]+ *}}/BB1 {{ *}}[415:remove_store_later_overwritten({{[0-9]+}})]
// ASM-LABEL: .overwritten:
// ASM: stw
// ASM-NOT: stw
// ASM: bclr

int joined(int c, int *p, int a, int b) {
  if (c) {
    *p = a;
    gs = 1;
  } else {
    *p = b * 3;
    gs = 2;
  }
  return *p;
}
// OPT: opt: {{ *[0-9]+}} joined/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [204:copy inserted({{[0-9]+}})]
// OPT: opt: {{ *[0-9]+}} joined/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [204:copy inserted({{[0-9]+}})]
// OPT: opt: {{ *[0-9]+}} joined/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [199:load removed({{[0-9]+}})]
// ASM-LABEL: .joined:
// ASM-NOT: lwa
// ASM: bclr

int carried(int n, int *p) {
  int s = *p;
  for (int i = 0; i < n; i++)
    s += *p;
  return s;
}
// OPT: opt: {{ *[0-9]+}} carried/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [199:load removed({{[0-9]+}})]
// ASM-LABEL: .carried:
// ASM: lwa
// ASM-NOT: lwa
// ASM: bclr

int other_type(int *p, float *q) {
  int a = *p;
  *q = 1.0f;
  return a + *p;
}
// ASM-LABEL: .other_type:
// ASM: lwa
// ASM-NOT: lwa
// ASM: bclr
// RELAX0-LABEL: .other_type:
// RELAX0: lwa
// RELAX0: stfs
// RELAX0: lwa

int across_call(int *p) {
  int a = *p;
  call();
  return a + *p;
}
// ASM-LABEL: .across_call:
// ASM: lwa
// ASM: bl .call
// ASM: lwa

int same_type(int *p, int *q) {
  int a = *p;
  *q = 1;
  return a + *p;
}
// ASM-LABEL: .same_type:
// ASM: lwa
// ASM: stw
// ASM: lwa

int invariant(int n, int *p) {
  int s = 0;
  for (int i = 0; i < n; i++)
    s += *p;
  return s;
}
// OPT: opt: {{ *[0-9]+}} invariant/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [205:load moved backwards({{[0-9]+}})]
// ASM-LABEL: .invariant:
// ASM: lwa
// ASM: ..L.[[LOOP:[0-9]+]]:
// ASM-NOT: lwa
// ASM: blt 0, ..L.[[LOOP]]

int total;
void add_shorts(int n, short *a) {
  for (int i = 0; i < n; i++)
    total += a[i];
}
// OPT: opt: {{ *[0-9]+}} add_shorts/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [207:store moved out of loop({{[0-9]+}})]
// ASM-LABEL: .add_shorts:
// ASM: lwa
// ASM: ..L.[[LOOP:[0-9]+]]:
// ASM-NOT: stw
// ASM: blt 0, ..L.[[LOOP]]
// ASM-NEXT: stw

void add_ints(int n, int *a) {
  for (int i = 0; i < n; i++)
    total += a[i];
}
// OPT-NOT: add_ints/{{.*}}[207:
// ASM-LABEL: .add_ints:
// ASM: ..L.[[LOOP:[0-9]+]]:
// ASM: stw
// ASM: blt 0, ..L.[[LOOP]]

void set_float(float *p) { *p = 1.5f; }
// OPT: opt: {{ *[0-9]+}} set_float/TN{{[0-9]+ *}}/BB1 {{ *}}[12:integerised constant float store({{[0-9]+}})]
// ASM-LABEL: .set_float:
// ASM-NOT: lfs
// ASM: addis [[R:%r[0-9]+]],0,16320
// ASM: stw [[R]],0(
