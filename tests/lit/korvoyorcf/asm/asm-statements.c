// GNU asm statements as the assembly text shows them: operands in their
// parameter registers (r3 up, f1 up, v2 up) written as register numbers,
// memory operands through a register holding the address, immediates as
// numbers, outputs stored into the output block after the text, preserved
// registers saved and restored around it; consecutive plain statements in
// one text; file-scope asm in the text. The text also assembles with GNU
// as, and the object of the integrated assembler holds the same code; the
// full allocators (-Xreg=2) leave the asm's registers as they are.
// REQUIRES: powerpc64-linux-gnu-as, powerpc64-linux-gnu-objdump
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/a.s %s
// RUN: FileCheck %s < %t/a.s
// GNU as knows no @tocbase32 (the descriptors' TOC word of this ABI).
// RUN: sed 's/@tocbase32//' %t/a.s > %t/gnu.s
// RUN: powerpc64-linux-gnu-as -a64 -many -o %t/gnu.o %t/gnu.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/a.o %s
// RUN: powerpc64-linux-gnu-objdump -d %t/a.o | FileCheck --check-prefix=OBJ %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xreg=2 -Xmopt=1 -s %t/a2.s %s
// RUN: FileCheck --check-prefix=REG2 %s < %t/a2.s

int g;

// CHECK-LABEL: .add3:
// CHECK: add 3,4,5
// CHECK-NEXT: stw 3,0(6)
int add3(int a, int b) {
  int r;
  __asm__("add %0,%1,%2" : "=r"(r) : "r"(a), "r"(b));
  return r;
}

// Immediates, %%, %= and named operands; a matching input shares r3.
// CHECK-LABEL: .forms:
// CHECK: addi 3,3,-12 # 100% [[N:[0-9]+]]
// CHECK-NEXT: stw 3,0(4)
int forms(int a) {
  int r;
  __asm__("addi %[out],%[out],%c1 # 100%% %=" : [out] "=r"(r) : "n"(-12), "0"(a));
  return r;
}

// Memory operands: the address in a register, 0 its displacement.
// CHECK-LABEL: .memory:
// CHECK: stw 4,0(3)
// CHECK-NOT: {{^}}	stw {{[0-9]}}
// CHECK: .size .memory
void memory(int a) { __asm__("stw %1,%0" : "=m"(g) : "r"(a)); }

// Floating and vector registers.
// CHECK-LABEL: .floating:
// CHECK: fadd 1,2,3
// CHECK-NEXT: stfd 1,0(3)
double floating(double x, double y) {
  double r;
  __asm__("fadd %0,%1,%2" : "=f"(r) : "f"(x), "f"(y));
  return r;
}
// CHECK-LABEL: .single:
// CHECK: fmuls 1,2,2
// CHECK-NEXT: stfs 1,0(3)
float single(float x) {
  float r;
  __asm__("fmuls %0,%1,%1" : "=f"(r) : "f"(x));
  return r;
}
// CHECK-LABEL: .vector:
// CHECK: vaddubm 2,3,4
// CHECK-NEXT: li 0,0
// CHECK-NEXT: stvx 2,0,3
__vector unsigned char vector(__vector unsigned char x, __vector unsigned char y) {
  __vector unsigned char r;
  __asm__("vaddubm %0,%1,%2" : "=v"(r) : "v"(x), "v"(y));
  return r;
}

// A clobbered register is no operand's; a clobbered preserved register
// and condition field are saved before the text and restored after it.
// CHECK-LABEL: .clobbers:
// CHECK: std 14,8(6)
// CHECK-NEXT: mfcr 0
// CHECK-NEXT: stw 0,16(6)
// CHECK-NEXT: li 14,1
// CHECK-NEXT: add 4,14,5
// CHECK-NEXT: stw 4,0(6)
// CHECK-NEXT: ld 14,8(6)
// CHECK-NEXT: lwz 0,16(6)
// CHECK-NEXT: mtcrf 32,0
int clobbers(int a) {
  int r;
  __asm__("li 14,1\n\tadd %0,14,%1" : "=r"(r) : "r"(a) : "r3", "r14", "cr2", "cc", "memory");
  return r;
}

// Register variables: one in an operand register has it (r5, no copy);
// one outside them is copied in and out of its operand register by the
// text, and saved around it when it is a preserved register (r20).
// CHECK-LABEL: .regvars:
// CHECK: std 20,8(4)
// CHECK-NEXT: mr 20,3
// CHECK-NEXT: add 20,20,5
// CHECK-NEXT: mr 3,20
// CHECK-NEXT: stw 3,0(4)
// CHECK-NEXT: ld 20,8(4)
int regvars(int a, int b) {
  register int x __asm__("r20") = a;
  register int y __asm__("r5") = b;
  __asm__("add %0,%0,%1" : "+r"(x) : "r"(y));
  return x;
}

// Alternatives: a constant in range of I is an immediate, a value that is
// no constant (or out of range) takes the register; an "rm" input whose
// value fits a register is in one.
// CHECK-LABEL: .alternatives:
// CHECK: addi 3,4,-300
// CHECK: add 3,4,5
// CHECK: add 3,4,5
// CHECK: mr 3,4
int alternatives(int a, int b) {
  int r, s, t, u;
  __asm__("add%I2 %0,%1,%2" : "=r"(r) : "r"(a), "rI"(-300));
  __asm__("add%I2 %0,%1,%2" : "=r"(s) : "r"(a), "rI"(b));
  __asm__("add%I2 %0,%1,%2" : "=r,r"(t) : "r,r"(a), "I,r"(70000));
  __asm__("mr %0,%1" : "=r"(u) : "rm"(b));
  return r + s + t + u;
}

// Consecutive plain statements are one text, braces around a text go.
// CHECK-LABEL: .plain:
// CHECK: nop
// CHECK-NEXT: sync
// CHECK-NEXT: isync
// CHECK-NOT: nop
// CHECK: eieio
void plain(void) {
  __asm__("nop");
  __asm__ __volatile__("sync");
  __asm("{\n\tisync\n}");
  g = 1;
  __asm__ volatile("eieio");
}

__asm__(".globl marker\nmarker: blr");
// CHECK: .globl marker
// CHECK-NEXT: marker: blr

// OBJ-LABEL: <.add3>:
// OBJ: add     r3,r4,r5
// OBJ-NEXT: stw     r3,0(r6)

// The full allocators keep nothing the asm destroys in its registers.
// REG2-LABEL: .add3:
// REG2: add 3,4,5
// REG2-NEXT: stw 3,0(6)
