// A store that a later store of the same bytes overwrites goes, however
// many stores of other places come between (through another pointer, at
// another index, narrower); a load that may read the bytes, or a call,
// keeps it. The walk back from each store looks only at the stores that
// may be the same bytes and at the other accesses.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -tt33,0x10 -s %t.s %s > %t.out
// RUN: FileCheck --check-prefix=OPT %s < %t.out
// RUN: FileCheck %s < %t.s

void past_other_pointer(int *p, int *q) {
  p[0] = 1;
  p[1] = 2;
  q[0] = 3;
  p[0] = 4;
}
// OPT: past_other_pointer/TN{{[0-9]+ *}}/BB1 {{ *}}[415:
// OPT-NOT: past_other_pointer/{{.*}}[415:
// CHECK-LABEL: past_other_pointer:
// CHECK-COUNT-3: stw
// CHECK-NOT: stw
// CHECK: bclr

int not_past_load(int *p, int *q) {
  p[0] = 1;
  int x = q[0];
  p[0] = 2;
  return x;
}
// OPT-NOT: not_past_load/{{.*}}[415:
// CHECK-LABEL: not_past_load:
// CHECK: stw
// CHECK: lwa
// CHECK: stw

void past_other_index(int *p, int i, int j) {
  p[i] = 1;
  p[j] = 2;
  p[i] = 3;
}
// OPT: past_other_index/TN{{[0-9]+ *}}/BB1 {{ *}}[415:
// CHECK-LABEL: past_other_index:
// CHECK-COUNT-2: stwx
// CHECK-NOT: stw
// CHECK: bclr

void past_narrower_store(int *p) {
  p[0] = 1;
  ((char *)p)[0] = 5;
  p[0] = 2;
}
// OPT: past_narrower_store/TN{{[0-9]+ *}}/BB1 {{ *}}[415:
// CHECK-LABEL: past_narrower_store:
// CHECK: stb
// CHECK-NEXT: stw
// CHECK-NOT: stw
// CHECK: bclr

void not_past_call(int *p, void (*f)(void)) {
  p[2] = 1;
  f();
  p[2] = 2;
}
// OPT-NOT: not_past_call/{{.*}}[415:
