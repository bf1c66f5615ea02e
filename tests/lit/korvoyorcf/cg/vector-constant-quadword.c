// A vector constant no single instruction builds (a byte reversal control)
// is a 16-byte aligned read-only quadword loaded by one lvx, at -O0 as
// well.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t.s %s
// RUN: FileCheck %s < %t.s
typedef __vector unsigned char vuc;
typedef __vector signed int vsi;

// CHECK: .align 4
// CHECK-NEXT: ..Lvc[[N:[0-9]+]].reverse: .long 252579084,185207048,117835012,50462976
// CHECK-LABEL: {{^}}.reverse:
// CHECK: addis [[H:%r[0-9]+]],0,..Lvc[[N]].reverse@ha
// CHECK: addi [[A:%r[0-9]+]],[[H]],..Lvc[[N]].reverse@l
// CHECK: lvx {{%v[0-9]+}},0,[[A]]
// CHECK: vperm
vuc reverse(vuc v) {
  return vec_perm(v, v, ((vuc){15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
}
