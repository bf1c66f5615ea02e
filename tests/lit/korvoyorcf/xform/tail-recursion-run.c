// Tail recursion into loops (-Xflow=1): a self call whose value is returned,
// or that a plain return follows, becomes assignments of the arguments to
// the formals and a jump to the top. The run recurses far deeper than the
// stack holds, so it only passes when the calls became loops; arguments
// that read one another's formals go through a temporary. The exit status
// is the number of the first failed check, 42 when all hold.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -Xflow=1 -Xprogress=actions -s %t/prog.o %s > %t/actions.txt
// RUN: FileCheck --check-prefix=ACT %s < %t/actions.txt
// RUN: FileCheck --check-prefix=NONE %s < %t/actions.txt
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -Xflow=1 -tt0-1,4 -s %t/prog.s %s > %t/tree.txt
// RUN: FileCheck --check-prefix=TREE %s < %t/tree.txt
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/../../e2e/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'
// Without flow nothing is converted.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -Xprogress=actions -s %t/off.o %s > %t/off.txt
// RUN: FileCheck --check-prefix=OFF --allow-empty %s < %t/off.txt
// OFF-NOT: converted

// ACT-DAG: Call to sum_to at line [[#@LINE+3]] converted to loop to the top
long long sum_to(int n, long long acc) {
  if (n == 0) return acc;
  return sum_to(n - 1, acc + n);
}

// The formals change places: one temporary keeps a's old value.
// ACT-DAG: Call to swap at line [[#@LINE+3]] converted to loop to the top
int swap(int a, int b, int k) {
  if (k == 0) return a * 10 + b;
  return swap(b, a, k - 1);
}
// TREE-LABEL: TREE AFTER Pre-Irb_Transformations
// TREE:      [[T:.rad[0-9.]*]]=b
// TREE-NEXT: b=a
// TREE-NEXT: a=[[T]]
// TREE-NEXT: goto

// A rotation of three and new values that read each other's formals.
// ACT-DAG: Call to rot at line [[#@LINE+3]] converted to loop to the top
int rot(int a, int b, int c, int k) {
  if (!k) return a * 100 + b * 10 + c;
  return rot(b, c, a, k - 1);
}
// ACT-DAG: Call to mix at line [[#@LINE+3]] converted to loop to the top
int mix(int a, int b, int k) {
  if (!k) return a * 1000 + b;
  return mix(b + 1, a + b, k - 1);
}

// A void routine: the call is followed by a plain return.
// ACT-DAG: Call to fill at line [[#@LINE+4]] converted to loop to the top
void fill(int *p, int n, int v) {
  if (n == 0) return;
  *p = v;
  fill(p + 1, n - 1, v + 1);
  return;
}

// A conditional value, and an argument converted to the formal's type.
// ACT-DAG: Call to pick at line [[#@LINE+1]] converted to loop to the top
int pick(int n, int acc) { return n ? pick(n - 1, acc + 2) : acc; }
// ACT-DAG: Call to wrap at line [[#@LINE+3]] converted to loop to the top
unsigned char wrap(unsigned char c, int n) {
  if (!n) return c;
  return wrap(c + 1, n - 1);
}

// Not tail calls, or a routine whose local is reached through an address.
// NONE-NOT: count
// NONE-NOT: through
int count(int n) {
  if (n == 0) return 0;
  return count(n - 1) + 1;
}
int through(int n) {
  int x = n;
  int *p = &x;
  if (n == 0) return *p;
  return through(n - 1);
}

int main(void) {
  int buf[5];
  if (sum_to(20000000, 0) != 200000010000000LL) return 1;
  if (swap(1, 2, 7) != 21 || swap(1, 2, 20000001) != 21 || swap(1, 2, 8) != 12) return 2;
  if (rot(1, 2, 3, 1) != 231 || rot(1, 2, 3, 20000003) != 312) return 3;
  if (mix(1, 2, 3) != 7010) return 4;
  fill(buf, 5, 3);
  if (buf[0] != 3 || buf[4] != 7) return 5;
  if (pick(20000000, 1) != 40000001) return 6;
  if (wrap(250, 10) != 4) return 7;
  if (count(1000) != 1000 || through(1000) != 0) return 8;
  return 42;
}
