// -Xassumecorrectalignment (on by default): a pointer loaded from memory
// holds an address aligned for what it points to, so its low bits are
// known zero in the value dumps (none for a packed pointee or a type made
// less aligned); lvsl of a 16-byte aligned pointer becomes a constant
// (181); a word stored as a float and read back as an integer is stored
// on as the float itself (244). With the control at 0 nothing is known and
// only the integer-to-float direction (the second store from an integer
// register) stays.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -tt33,0x30 -s %t.s %s > %t.out
// RUN: FileCheck --check-prefix=ON %s < %t.out
// RUN: FileCheck --check-prefix=ASM %s < %t.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xassumecorrectalignment=0 -tt33,0x30 -s %t0.s %s > %t0.out
// RUN: FileCheck --check-prefix=OFF %s < %t0.out
// RUN: FileCheck --check-prefix=ASM0 %s < %t0.s
// A value for hot, ordinary and cold routines, and the bare control (on).
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xassumecorrectalignment=1+0+1 -tt33,0x10 -s %t1.s %s > %t1.out
// RUN: FileCheck --check-prefix=OFF-LINES %s < %t1.out
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xassumecorrectalignment -tt33,0x10 -s %t2.s %s > %t2.out
// RUN: FileCheck --check-prefix=ON-LINES %s < %t2.out

struct mixed { char c; short s; int i; double d; };
struct packed { char c; int i; } __attribute__((packed));
typedef int loose_int __attribute__((aligned(1)));
struct mixed *mp;
struct packed *pp;
loose_int *lp;
int *ip;
int loads(void) { return mp->i + pp->i + *lp + ip[1]; }
// ON-LABEL: loads:-
// ON: [fffffff8] u=1 {{.*}}OP_LOAD(TN{{[0-9]+}},"mp")
// ON: [ffffffff] u=1 {{.*}}OP_LOAD(TN{{[0-9]+}},"pp")
// ON: [ffffffff] u=1 {{.*}}OP_LOAD(TN{{[0-9]+}},"lp")
// ON: [fffffffc] u=1 {{.*}}OP_LOAD(TN{{[0-9]+}},"ip")
// OFF-LABEL: loads:-
// OFF: [ffffffff] u=1 {{.*}}OP_LOAD(TN{{[0-9]+}},"mp")
// OFF: [ffffffff] u=1 {{.*}}OP_LOAD(TN{{[0-9]+}},"ip")

struct vec16 { vector float v; };
vector unsigned char lvs(struct vec16 **p) { return vec_lvsl(0, (unsigned char *)*p); }
// ON: lvs/{{.*}}[181:lvsl/lvsr converted to constant
// ON-LABEL: lvs:-
// ON: [fffffff0] {{.*}}OP_LOAD(TN{{[0-9]+}})
// OFF-NOT: lvs/{{.*}}[181:
// ASM-LABEL: .lvs:
// ASM-NEXT: addi [[Z:%r[0-9]+]],0,0
// ASM-NEXT: lvsl %v2,0,[[Z]]
// ASM0-LABEL: .lvs:
// ASM0: lwz [[P:%r[0-9]+]],0(%r3)
// ASM0: lvsl %v2,{{%r[0-9]+}},[[P]]

void float_to_int(float f, int *a, int *b) {
  *(float *)a = f;
  *b = *a;
}
// ON: float_to_int/{{.*}}[244:<store(f) load store> replaced with <store(f) store(f)> or vice versa
// OFF-NOT: float_to_int/{{.*}}[244:
// ASM-LABEL: .float_to_int:
// ASM: stfs [[F:%f[0-9]+]],0(%r4)
// ASM-NEXT: stfs [[F]],0(%r5)
// ASM0-LABEL: .float_to_int:
// ASM0: stfs [[F:%f[0-9]+]],0(%r4)
// ASM0-NEXT: lwa [[W:%r[0-9]+]],0(%r4)
// ASM0-NEXT: stw [[W]],0(%r5)

void int_to_float(int i, float *a, float *b) {
  *(int *)a = i;
  *b = *a;
}
// ON: int_to_float/{{.*}}[244:
// OFF: int_to_float/{{.*}}[244:
// ASM-LABEL: .int_to_float:
// ASM-NEXT: stw %r3,0(%r4)
// ASM-NEXT: stw %r3,0(%r5)
// ASM0-LABEL: .int_to_float:
// ASM0-NEXT: stw %r3,0(%r4)
// ASM0-NEXT: stw %r3,0(%r5)

// A store to a packed member stays an integer store; so does one whose
// word an access between the two may have changed.
void to_packed(float f, int *a, struct packed *p) {
  *(float *)a = f;
  p->i = *a;
}
void changed_between(float f, int *a, int *b, int *c) {
  *(float *)a = f;
  *c = 7;
  *b = *a;
}
// ON-NOT: to_packed/{{.*}}[244:
// ON-NOT: changed_between/{{.*}}[244:

// OFF-LINES-NOT: [181:
// OFF-LINES-NOT: float_to_int/{{.*}}[244:
// ON-LINES: lvs/{{.*}}[181:
// ON-LINES: float_to_int/{{.*}}[244:
