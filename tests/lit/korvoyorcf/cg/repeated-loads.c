// Under the full allocators a load that repeats an earlier load of the
// same address in the block reads the earlier result instead, unless a
// store that may reach the address, a call, or a write of the address
// lies between; volatile loads all stay.  The back-chain word that formals
// in memory are reached through is loaded once per block across stores
// through program pointers.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -Xreg=2 -Xmopt=1 -s %t.s %s
// RUN: FileCheck --input-file=%t.s %s

int g(int);

int twice(int *p) { return p[2] * p[2]; }
// CHECK-LABEL: .twice:
// CHECK:       lwa [[A:%r[0-9]+]],8(%r3)
// CHECK-NOT:   8(%r3)
// CHECK:       mullw %r3,[[A]],[[A]]

int disjoint(int *p) { int a = p[2]; p[3] = a; return a + p[2]; }
// CHECK-LABEL: .disjoint:
// CHECK:       lwa {{%r[0-9]+}},8(%r3)
// CHECK-NOT:   8(%r3)
// CHECK:       stw {{%r[0-9]+}},12(%r3)
// CHECK-NOT:   8(%r3)
// CHECK:       .size .disjoint

int overwritten(int *p, int v) { int a = p[2]; p[2] = v; return a + p[2]; }
// CHECK-LABEL: .overwritten:
// CHECK:       lwa {{%r[0-9]+}},8(%r3)
// CHECK:       stw %r4,8(%r3)
// CHECK:       lwa {{%r[0-9]+}},8(%r3)

int other(int *p, int *q) { int a = p[2]; q[0] = 1; return a + p[2]; }
// CHECK-LABEL: .other:
// CHECK:       lwa {{%r[0-9]+}},8(%r3)
// CHECK:       stw {{%r[0-9]+}},0(%r4)
// CHECK:       lwa {{%r[0-9]+}},8(%r3)

int called(int *p) { int a = p[2]; g(0); return a + p[2]; }
// CHECK-LABEL: .called:
// CHECK:       lwa {{%r[0-9]+}},8([[P:%r[0-9]+]])
// CHECK:       bl .g
// CHECK:       lwa {{%r[0-9]+}},8([[P]])

int vol(volatile int *p) { return *p + *p; }
// CHECK-LABEL: .vol:
// CHECK:       lwa {{%r[0-9]+}},0(%r3)
// CHECK-NEXT:  lwa {{%r[0-9]+}},0(%r3)

double fl(double *p) { return p[1] * p[1]; }
// CHECK-LABEL: .fl:
// CHECK:       lfd [[F:%f[0-9]+]],8(%r3)
// CHECK-NEXT:  fmul {{%f[0-9]+}},[[F]],[[F]]

typedef struct { int x, y; } V;
int sv(V v) { if (v.x < 0) v.x = -v.x; return v.x; }
// CHECK-LABEL: .sv:
// CHECK:       lwz [[B:%r[0-9]+]],4(%sp)
// CHECK-NEXT:  std %r3,{{[0-9]+}}([[B]])
// CHECK-NEXT:  lwa {{%r[0-9]+}},{{[0-9]+}}([[B]])
// CHECK:       bge
// CHECK-NEXT:  lwz [[C:%r[0-9]+]],4(%sp)
// CHECK-NEXT:  lwa [[X:%r[0-9]+]],{{[0-9]+}}([[C]])
// CHECK-NEXT:  neg [[X]],[[X]]
// CHECK-NEXT:  stw [[X]],{{[0-9]+}}([[C]])

// A load of what a store just wrote reads the stored register when the
// load would extend it no further; otherwise the load stays.
int fwd(int *p, int *q) { p[1] = q[0]; return p[1] + 1; }
// CHECK-LABEL: .fwd:
// CHECK:       lwa [[V:%r[0-9]+]],0(%r4)
// CHECK-NEXT:  stw [[V]],4(%r3)
// CHECK-NOT:   4(%r3)
// CHECK:       .size .fwd

unsigned fb(unsigned char *p, unsigned char *q) { p[1] = q[0]; return p[1] * 3; }
// CHECK-LABEL: .fb:
// CHECK:       lbz [[V:%r[0-9]+]],0(%r4)
// CHECK-NEXT:  stb [[V]],1(%r3)
// CHECK-NOT:   1(%r3)
// CHECK:       .size .fb

int nf(int *p, int a, int b) { p[1] = a + b; return p[1] * 3; }
// CHECK-LABEL: .nf:
// CHECK:       stw [[V:%r[0-9]+]],4(%r3)
// CHECK-NEXT:  lwa {{%r[0-9]+}},4(%r3)

double fd(double *p, double x) { p[1] = x * x; return p[1] + 1.0; }
// CHECK-LABEL: .fd:
// CHECK:       stfd [[F:%f[0-9]+]],8(%r3)
// CHECK-NOT:   8(%r3)
// CHECK:       fadd {{%f[0-9]+}},[[F]],

// An element reached through many subscripts is volatile when its array
// is, however deep the chain.
#define S12(x) x[0][0][0][0][0][0][0][0][0][0][0][1]
int deep_plain(int (*p)[1][1][1][1][1][1][1][1][1][1][2]) { return S12(p) * S12(p); }
// CHECK-LABEL: .deep_plain:
// CHECK:       lwa [[D:%r[0-9]+]],0(
// CHECK-NOT:   lwa
// CHECK:       mullw %r3,[[D]],[[D]]
int deep_vol(volatile int (*p)[1][1][1][1][1][1][1][1][1][1][2]) { return S12(p) * S12(p); }
// CHECK-LABEL: .deep_vol:
// CHECK:       lwa {{%r[0-9]+}},0(
// CHECK:       lwa {{%r[0-9]+}},0(
// CHECK:       mullw
