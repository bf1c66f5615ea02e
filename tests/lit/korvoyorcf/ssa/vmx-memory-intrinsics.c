// The vector unit's loads and stores as the SSA optimiser's loads and
// stores (179): two vec_ld of one address make one lvx (199), a vec_ld
// of what vec_st just stored reads the stored vector (199), a vec_st
// overwritten by another is removed (200), lvlx/lvrx pairs of one address
// load once; a scalar store into the bytes between two loads keeps both,
// also below the address of an lvx (the aligned 16 bytes holding it) and
// of an lvrx (the bytes before it). A word loaded from bytes an lvlx
// holds and stored elsewhere is splatted from the vector and stored with
// stvewx (265). Each rule stops with its transformation disabled, and
// -Xoptintrinsics=0 leaves the intrinsics as machine operations.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -tt33,0x10 -s %t.s %s > %t.opt
// RUN: FileCheck %s < %t.s
// RUN: FileCheck --check-prefix=OPT %s < %t.opt
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xopt_disable=199+200+265 -s %t.off.s %s
// RUN: FileCheck --check-prefix=OFF %s < %t.off.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xoptintrinsics=0 -tt33,0x10 -s %t.mop.s %s > %t.mop.opt
// RUN: FileCheck --check-prefix=OFF %s < %t.mop.s
// RUN: FileCheck --check-prefix=MOP %s < %t.mop.opt

// OPT: twice/{{.*}}[179:convert intrinsic to internal form
// OPT: twice/{{.*}}[199:load removed
// OPT: forward/{{.*}}[199:load removed
// OPT: overwritten/{{.*}}[200:store removed
// OPT: element/{{.*}}[265:<loadv load store> replaced with <loadv storev4>
// MOP-NOT: [179:
// MOP-NOT: [265:

typedef vector signed int vsi;
typedef vector unsigned char vuc;
typedef vector float vf;

// CHECK-LABEL: .twice:
// CHECK-NEXT: lvx [[V:%v[0-9]+]],0,%r3
// CHECK-NEXT: vadduwm %v2,[[V]],[[V]]
// OFF-LABEL: .twice:
// OFF-COUNT-2: lvx
// OFF-NOT: lvx
// OFF: bclr
vsi twice(int *p) { return vec_add(vec_ld(0, p), vec_ld(0, p)); }

// CHECK-LABEL: .reload:
// CHECK: lvx
// CHECK: stw {{.*}},12(%r3)
// CHECK-NEXT: lvx
vsi reload(int *p) {
  vsi a = vec_ld(0, p);
  p[3] = 7;
  return vec_add(a, vec_ld(0, p));
}

// lvx of p + 4 reads p[0]: the store to it comes between the loads.
// CHECK-LABEL: .below_lvx:
// CHECK: lvx
// CHECK: stw {{.*}},0(%r3)
// CHECK-NEXT: lvx
vsi below_lvx(int *p) {
  vsi a = vec_ld(4, p);
  p[0] = 9;
  return vec_sub(vec_ld(4, p), a);
}

// CHECK-LABEL: .forward:
// CHECK: stvx
// CHECK-NOT: lvx
// CHECK: bclr
// OFF-LABEL: .forward:
// OFF: stvx
// OFF: lvx
vsi forward(int *p, vsi v) {
  vec_st(v, 16, p);
  return vec_ld(16, p);
}

// CHECK-LABEL: .overwritten:
// CHECK-NEXT: stvx %v3,0,%r3
// CHECK-NEXT: bclr
// OFF-LABEL: .overwritten:
// OFF-COUNT-2: stvx
vsi overwritten(int *p, vsi v, vsi w) {
  vec_st(v, 0, p);
  vec_st(w, 0, p);
  return v;
}

// CHECK-LABEL: .read_between:
// CHECK: stvx %v2
// CHECK: lwa {{.*}},12(%r3)
// CHECK: stvx %v3
int read_between(int *p, vsi v, vsi w) {
  vec_st(v, 0, p);
  int x = p[3];
  vec_st(w, 0, p);
  return x;
}

// CHECK-LABEL: .pairs:
// CHECK-COUNT-1: lvlx
// CHECK-COUNT-1: lvrx
// CHECK-NOT: lv{{[lr]}}x
// CHECK: bclr
vuc pairs(unsigned char *p) {
  vuc a = vec_or(vec_lvlx(0, p), vec_lvrx(16, p));
  vuc b = vec_or(vec_lvlx(0, p), vec_lvrx(16, p));
  return vec_and(a, b);
}

// lvrx of p + 16 reads the bytes of its 16 before p + 16, p[3] among them
// when p is not aligned: both loads stay after the store.
// CHECK-LABEL: .pairs_store:
// CHECK: stb {{.*}},3(%r3)
// CHECK-DAG: lvlx
// CHECK-DAG: lvrx
// CHECK: bclr
vuc pairs_store(unsigned char *p) {
  vuc a = vec_or(vec_lvlx(0, p), vec_lvrx(16, p));
  p[3] = 1;
  return vec_xor(a, vec_or(vec_lvlx(0, p), vec_lvrx(16, p)));
}

// vec_ste of each element size stays its instruction.
// CHECK-LABEL: .elements:
// CHECK-DAG: stvewx %v2,0,%r3
// CHECK-DAG: stvehx %v2,
// CHECK-DAG: stvebx %v2,
void elements(int *p, vsi v) {
  vec_ste(v, 0, p);
  vec_ste((vector signed short)v, 6, (short *)p);
  vec_ste((vector signed char)v, 9, (signed char *)p);
}

// The lvlx address is 16-byte aligned (a loaded vector pointer): word 2
// of the vector is the float loaded.
// CHECK-LABEL: .element:
// CHECK: lvlx [[L:%v[0-9]+]],0,[[P:%r[0-9]+]]
// CHECK-NEXT: vspltw [[S:%v[0-9]+]],[[L]],2
// CHECK-NEXT: stvewx [[S]],0,%r4
// OFF-LABEL: .element:
// OFF: lfs
// OFF: stfs
vf element(vf **pp, float *q) {
  vf *p = *pp;
  vf v = vec_lvlx(0, p);
  float x = ((float *)p)[2];
  q[0] = x;
  return v;
}
