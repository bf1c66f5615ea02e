// Jump threading: the test of `ok` in an empty join is decided on each
// edge into it (319, "(analysis only)" under -tt33,0x2), so the branches
// before it go straight to the return of a + b or of 0 (312) and the flag
// is never made. Refusing 312 keeps the join's test.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -Xreg=2 -Xmopt=1 %ssa_loops6 -tt33,0x12 -s %t.s %s > %t.out
// RUN: FileCheck --check-prefix=OPT %s < %t.out
// RUN: FileCheck --check-prefix=ASM %s < %t.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -Xreg=2 -Xmopt=1 %ssa_level6 -Xopt_enable=62+65+217+220+285+319 -s %t0.s %s
// RUN: FileCheck --check-prefix=OFF %s < %t0.s

int both(int a, int b) {
  int ok = a > 0 && b > 0;
  if (ok) return a + b;
  return 0;
}
// OPT: both/     /BB{{[0-9]+ *}}[319:specialise_logif_bb(
// OPT-NEXT: specialise_logif_bb BB{{[0-9]+}}: {{.*}}(analysis only)
// OPT: both/     /BB{{[0-9]+ *}}[312:remove_empty_branches(
// ASM-LABEL: .both:
// ASM-COUNT-2: cmpwi
// ASM-NOT: cmpwi
// ASM: .size .both
// OFF-LABEL: .both:
// OFF-COUNT-3: cmpwi
// OFF: .size .both
