// The GNU conditional with the middle operand left out, `a ?: b`: a is
// evaluated once and, when nonzero, is the result.  Calls counted, pointer,
// double, long long and char operands, chains, inside loops and as an
// argument.  (It stopped as "translation of enk_reuse_value expressions".)
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -I%S/../../e2e/include -s %t/prog.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -Xmopt=1 -I%S/../../e2e/include -s %t/prog1.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/prog1.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog1 %t/crt0.o %t/prog1.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'
// RUN: sh -c 'qemu-ppc64 %t/prog1; test $? -eq 42'

static int calls;
static int next(int v) { calls++; return v; }
static long long big(long long v) { calls++; return v; }
static int add(int a, int b) { return a + b; }

int main(void) {
  int zero = 0;
  if ((next(7) ?: 9) != 7 || calls != 1) return 1;
  if ((zero ?: next(11)) != 11 || calls != 2) return 2;
  if ((next(0) ?: next(0) ?: next(5)) != 5 || calls != 5) return 3;
  if ((big(1LL << 40) ?: 3) != 1LL << 40 || calls != 6) return 4;
  double d = 0.0, e = 2.5;
  if ((d ?: e) != 2.5 || (e ?: d) != 2.5) return 5;
  const char *s = 0, *t = "x";
  if ((s ?: t) != t || *(t ?: s) != 'x') return 6;
  char c = -3;
  if ((c ?: 4) != -3) return 7;
  int sum = 0;
  for (int i = 0; i < 5; i++) sum += (i & 1) ?: 10;
  if (sum != 32) return 8;
  calls = 0;
  if (add(next(0) ?: 4, next(6) ?: 1) != 10 || calls != 2) return 9;
  return 42;
}
