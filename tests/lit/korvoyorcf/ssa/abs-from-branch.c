// A branch that chooses x or -x by the sign of x is the absolute value:
// srawi, xor and subf with no branch at every branchless setting (384 at
// the join), then the extension a word result needs. A choice that is not
// |x| keeps its branch: -|x|, a test of another variable, a test against
// 1; so does |x| with 384 disabled.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -tt33,0x10 -s %t.s %s > %t.out
// RUN: FileCheck --check-prefix=OPT %s < %t.out
// RUN: FileCheck --check-prefix=ASM %s < %t.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xopt_disable=384 -s %t.off.s %s
// RUN: FileCheck --check-prefix=OFF %s < %t.off.s

int abs_lt(int x) { return x < 0 ? -x : x; }
// OPT: abs_lt/{{.*}}[384:optimise_select_bb
// ASM-LABEL: .abs_lt:
// ASM-NEXT: srawi [[S:%r[0-9]+]],[[X:%r[0-9]+]],31
// ASM-NEXT: xor [[F:%r[0-9]+]],[[X]],[[S]]
// ASM-NEXT: subf [[R:%r[0-9]+]],[[S]],[[F]]
// ASM-NEXT: extsw %r3,[[R]]
// ASM-NEXT: bclr
// OFF-LABEL: .abs_lt:
// OFF: cmpwi
// OFF: neg

int abs_le(int x) {
  if (x <= 0) x = -x;
  return x;
}
// OPT: abs_le/{{.*}}[384:optimise_select_bb
// ASM-LABEL: .abs_le:
// ASM-NOT: cmp
// ASM: srawi {{.*}},31
// ASM-NOT: cmp
// ASM: bclr

int abs_gt(int x) { return x > 0 ? x : -x; }
// OPT: abs_gt/{{.*}}[384:optimise_select_bb
// ASM-LABEL: .abs_gt:
// ASM-NOT: cmp
// ASM: srawi {{.*}},31
// ASM-NOT: cmp
// ASM: bclr

int abs_ge_reversed(int x) {
  int r = -x;
  if (0 <= x) r = x;
  return r;
}
// OPT: abs_ge_reversed/{{.*}}[384:optimise_select_bb
// ASM-LABEL: .abs_ge_reversed:
// ASM-NOT: cmp
// ASM: srawi {{.*}},31
// ASM-NOT: cmp
// ASM: bclr

// Stored as a word and compared as a word: no extension.
void sum_abs(int *out, const int *a, const int *b, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) {
    int d = a[i] - b[i];
    s += d < 0 ? -d : d;
  }
  *out = s;
}
// OPT: sum_abs/{{.*}}[384:optimise_select_bb
// ASM-LABEL: .sum_abs:
// ASM: srawi [[S:%r[0-9]+]],{{%r[0-9]+}},31
// ASM-NEXT: xor
// ASM-NEXT: subf
// ASM-NOT: extsw
// ASM: bdnz

int negabs(int x) { return x < 0 ? x : -x; }
int other(int x, int y) { return y < 0 ? -x : x; }
int off_by_one(int x) { return x < 1 ? -x : x; }
// OPT-NOT: negabs/{{.*}}[384:
// OPT-NOT: other/{{.*}}[384:
// OPT-NOT: off_by_one/{{.*}}[384:
// ASM-LABEL: .negabs:
// ASM: cmpwi
// ASM: neg
// ASM-LABEL: .other:
// ASM: cmpwi
// ASM: neg
// ASM-LABEL: .off_by_one:
// ASM: cmpwi 0,%r3,1
// ASM: neg
