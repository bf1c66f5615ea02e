// The instructions a few vector intrinsics become at -O0.
// vec_cmplt(a, b) is the greater-than compare of b and a; vec_ld's offset
// and zero-extended pointer are the two address registers of lvx;
// vec_all_lt is the record-form compare of b and a and the CR6 bit that
// says every lane compared true.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t.s %s
// RUN: FileCheck %s < %t.s

// CHECK-LABEL: lt:
// CHECK: addi [[R1:%r[0-9]+]],0,[[OB:[0-9]+]]
// CHECK-NEXT: stvx %v3,[[R1]],%sp
// CHECK: addi [[R2:%r[0-9]+]],0,[[OA:[0-9]+]]
// CHECK-NEXT: stvx %v2,[[R2]],%sp
// CHECK: addi {{%r[0-9]+}},0,[[OB]]
// CHECK-NEXT: lvx [[VB:%v[0-9]+]],
// CHECK: addi {{%r[0-9]+}},0,[[OA]]
// CHECK-NEXT: lvx [[VA:%v[0-9]+]],
// CHECK-NEXT: vcmpgtsw {{%v[0-9]+}},[[VB]],[[VA]]
vector bool int lt(vector signed int a, vector signed int b) { return vec_cmplt(a, b); }

// CHECK-LABEL: ld:
// CHECK: addi [[OFF:%r[0-9]+]],0,32
// CHECK: rldicl [[P:%r[0-9]+]],[[P]],0,32
// CHECK-NEXT: lvx {{%v[0-9]+}},[[OFF]],[[P]]
vector float ld(const float *p) { return vec_ld(32, p); }

// CHECK-LABEL: pred:
// CHECK: stvx %v3,
// CHECK-NEXT: addi [[R1:%r[0-9]+]],0,[[OA:[0-9]+]]
// CHECK-NEXT: stvx %v2,[[R1]],%sp
// CHECK: addi {{%r[0-9]+}},0,[[OA]]
// CHECK-NEXT: lvx [[VA:%v[0-9]+]],
// CHECK-NEXT: addi
// CHECK-NEXT: lvx [[VB:%v[0-9]+]],
// CHECK-NEXT: # MAC_VEC_ALL_LT_UB_PRED
// CHECK-NEXT: vcmpgtub. %v0,[[VB]],[[VA]]
// CHECK-NEXT: mfcr %r0
// CHECK-NEXT: rlwinm {{%r[0-9]+}},%r0,25,31,31
int pred(vector unsigned char a, vector unsigned char b) { return vec_all_lt(a, b); }
