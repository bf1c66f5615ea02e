/* GNU asm statements: each constraint letter both compilers accept, tied
   and read-write operands, memory operands, named operands, clobbers of
   registers, condition fields and memory, volatile, and values that must
   survive an asm in the registers around it. The instructions are those of
   the 32-bit core, so that the reference build runs the same text. */
#include <stdio.h>

int g = 5;
int garr[4] = {10, 20, 30, 40};
struct pair { int lo; short mid; unsigned char hi; } gp;

/* File-scope asm: a word of data defined in the text of the unit. */
__asm__(".pushsection .data\n"
    "\t.globl fs_word\n"
    "\t.balign 4\n"
    "fs_word:\n"
    "\t.long 1234\n"
    "\t.popsection");
extern int fs_word;

static int add_asm(int a, int b) {
  int r;
  __asm__("add %0,%1,%2" : "=r"(r) : "r"(a), "r"(b));
  return r;
}

static int sign(int a) {
  int r;
  /* A condition field clobbered; local labels inside the text. */
  __asm__("cmpwi %1,0\n\tli %0,0\n\tbeq 1f\n\tli %0,1\n\tbgt 1f\n\tli %0,-1\n1:" : "=&r"(r) : "r"(a) : "cc", "cr0");
  return r;
}

/* asm goto: labels by number and by name. */
static int classify(int a) {
  __asm__ goto("cmpwi %0,0\n\tbeq %l1\n\tblt %l[neg]" : : "r"(a) : "cc" : zero, neg);
  return 1;
zero:
  return 0;
neg:
  return -1;
}

/* Register variables as operands: the operand is in the variable's own
   register, which the text names directly. r5 is an operand register of
   its own; r20 and r21 are preserved registers, r0 and r12 volatile ones
   outside them, fr14 (f14 as GNU spells it) a preserved floating register. */
static int regvar_operand_reg(int a) {
  register int x __asm__("r5") = a;
  __asm__("addi 5,5,3" : "+r"(x));
  return x;
}

static int regvar_preserved(int a, int b) {
  register int x __asm__("r20") = a;
  register int y __asm__("r21") = b;
  int r;
  __asm__("subf %0,21,20" : "=r"(r) : "r"(x), "r"(y));
  return r;
}

static int regvar_volatile(int a) {
  register int z __asm__("r0") = a;
  register int w __asm__("r12");
  __asm__("add 12,0,0" : "=r"(w) : "r"(z));
  return w;
}

static double regvar_float(double d) {
  register double f __asm__("fr14") = d;
  __asm__("fadd 14,14,14" : "+f"(f));
  return f;
}

/* The usual system-call shape: the number in r0, the argument and the
   result in r3 (umask, 60, returns the mask it replaces). */
static int regvar_umask(int mask) {
  register long r0 __asm__("r0") = 60;
  register long r3 __asm__("r3") = mask;
  __asm__ volatile("sc" : "+r"(r0), "+r"(r3) : : "r4", "r5", "r6", "r7", "r8", "r11", "r12", "ctr", "xer", "cr0", "memory");
  return (int)r3;
}

/* Alternatives and the range letters: a constant in range becomes an
   immediate (%I adds the "i" of the immediate form), anything else takes
   the register alternative. */
static int alt_add(int a, int b) {
  int r, s;
  __asm__("add%I2 %0,%1,%2" : "=r"(r) : "r"(a), "rI"(-300));
  __asm__("add%I2 %0,%1,%2" : "=r"(s) : "r"(a), "rI"(b));
  return r * 1000 + s;
}

int main(void) {
  int a = 7, b = 9, r = 0;
  int arr[4] = {1, 2, 3, 4};
  int *p = arr;

  printf("add %d %d\n", add_asm(a, b), add_asm(-5, 3));
  /* b: a base register (never r0). */
  __asm__("lwz %0,8(%1)" : "=r"(r) : "b"(p));
  printf("base %d\n", r);
  /* m: a memory input, an element of a local array and a global. */
  __asm__("lwz %0,%1" : "=r"(r) : "m"(arr[3]));
  printf("mem %d\n", r);
  __asm__("lwz %0,%1" : "=r"(r) : "m"(garr[2]));
  printf("gmem %d\n", r);
  /* =m: a memory output. */
  __asm__("stw %1,%0" : "=m"(g) : "r"(a));
  printf("g %d\n", g);
  /* i and n: immediates. */
  __asm__("addi %0,%1,%2" : "=r"(r) : "r"(a), "i"(100));
  printf("imm %d\n", r);
  __asm__("li %0,%1" : "=r"(r) : "n"(-3));
  printf("n %d\n", r);
  /* A matching input shares its output's register. */
  __asm__("addi %0,%0,1" : "=r"(r) : "0"(a));
  printf("tied %d\n", r);
  /* +: read and written. */
  int x = 10;
  __asm__("addi %0,%0,5" : "+r"(x));
  printf("inout %d\n", x);
  /* &: written before the inputs are read. */
  __asm__("li %0,1\n\tadd %0,%0,%1" : "=&r"(r) : "r"(a));
  printf("early %d\n", r);
  /* Two outputs. */
  int q, s;
  __asm__("add %0,%2,%3\n\tsubf %1,%3,%2" : "=&r"(q), "=r"(s) : "r"(a), "r"(b));
  printf("two %d %d\n", q, s);
  /* Named operands. */
  __asm__("mullw %[out],%[x],%[y]" : [out] "=r"(r) : [x] "r"(a), [y] "r"(b));
  printf("named %d\n", r);
  /* f: floating registers, double and float. */
  double d1 = 1.5, d2 = 2.25, dr;
  __asm__("fadd %0,%1,%2" : "=f"(dr) : "f"(d1), "f"(d2));
  printf("fadd %g\n", dr);
  float f1 = 1.5f, f2 = 4.0f, fr;
  __asm__("fmuls %0,%1,%2" : "=f"(fr) : "f"(f1), "f"(f2));
  printf("fmuls %g\n", (double)fr);
  /* A clobbered register is not given to an operand. */
  __asm__("li 3,99\n\tmr %0,3" : "=r"(r) : : "r3");
  printf("clobber %d\n", r);
  __asm__("li 4,11\n\tadd %0,%1,4" : "=r"(r) : "r"(a) : "r4", "r5", "r6");
  printf("clobber2 %d\n", r);
  printf("sign %d %d %d\n", sign(-4), sign(0), sign(9));
  printf("goto %d %d %d\n", classify(-4), classify(0), classify(9));
  /* memory: the store through p is seen by the reads after it. */
  __asm__ volatile("stw %1,0(%0)" : : "b"(p), "r"(b) : "memory");
  printf("memory %d\n", arr[0]);
  __asm__ volatile("" : : : "memory");
  /* Outputs of narrow and pointer types, members and elements. */
  unsigned char uc;
  short sh;
  __asm__("li %0,200" : "=r"(uc));
  __asm__("li %0,-2" : "=r"(sh));
  printf("narrow %d %d\n", uc, sh);
  int *pp;
  __asm__("mr %0,%1" : "=r"(pp) : "r"(p + 2));
  printf("ptr %d\n", *pp);
  __asm__("li %0,42\n\tli %1,-7\n\tli %2,250" : "=r"(gp.lo), "=r"(gp.mid), "=r"(gp.hi));
  printf("members %d %d %d\n", gp.lo, gp.mid, gp.hi);
  for (int i = 0; i < 4; ++i) __asm__("mulli %0,%1,3" : "=r"(arr[i]) : "r"(i + 1));
  printf("elements %d %d %d %d\n", arr[0], arr[1], arr[2], arr[3]);
  /* Values live across asm statements and in a loop. */
  int sum = 0, k1 = 1, k2 = 2, k3 = 3, k4 = 4, k5 = 5, k6 = 6;
  for (int i = 0; i < 5; ++i) {
    int t;
    __asm__("add %0,%1,%2" : "=r"(t) : "r"(i), "r"(k1 + k6));
    __asm__ volatile("nop");
    sum += t + k2 * k3 - k4 + k5;
  }
  printf("loop %d %d %d %d %d %d %d\n", sum, k1, k2, k3, k4, k5, k6);
  /* Plain asm statements, one after the other. */
  __asm__("nop");
  __asm__ __volatile__("nop");
  __asm("nop");
  printf("file-scope %d\n", fs_word);
  printf("regvar %d %d %d %g\n", regvar_operand_reg(4), regvar_preserved(50, 8), regvar_volatile(21), regvar_float(1.25));
  regvar_umask(022);
  printf("umask %o %o\n", regvar_umask(077), regvar_umask(022));
  printf("alt %d\n", alt_add(1000, 23));
  /* I, K, M, N, O and P: constants of their ranges. */
  __asm__("li %0,%1" : "=r"(r) : "I"(-32768));
  printf("I %d\n", r);
  __asm__("ori %0,%1,%2" : "=r"(r) : "r"(0), "K"(0xff00));
  printf("K %d\n", r);
  __asm__("li %0,%1\n\taddi %0,%0,%2\n\taddi %0,%0,%3" : "=r"(r) : "M"(40), "N"(64), "O"(0));
  printf("MNO %d\n", r);
  __asm__("addi %0,%1,%n2" : "=r"(r) : "r"(a), "P"(32768));
  printf("P %d\n", r);
  /* Alternatives by commas: every operand takes the same one. */
  __asm__("add%I2 %0,%1,%2" : "=r,r"(r) : "r,r"(a), "r,I"(b));
  printf("commas %d\n", r);
  return 0;
}
