// A routine that keeps vector registers across a call in a frame larger
// than 32 KiB: the restores' offset from sp needs two instructions (it was
// one `addi r0,0,<offset>`, which the assembler refused).  The saved
// registers must come back with the caller's values.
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

typedef vector signed int vsi;

static int sum(const int *p, int n) {
  int s = 0;
  for (int i = 0; i < n; i += 101) s += p[i];
  return s;
}
static int lanes(vsi v, int i) { return ((int *)&v)[i]; }

// Frames of 40 KB, 70 KB and 200 KB, each with vectors live across calls.
#define BIG(name, N)                                               \
  static int name(int n) {                                         \
    int arr[N];                                                    \
    vsi a = {n, n + 1, n + 2, n + 3}, b = {10, 20, 30, 40};        \
    for (int i = 0; i < N; i++) arr[i] = i ^ n;                    \
    int s = sum(arr, N);                                           \
    vsi c = a + b;                                                 \
    s += sum(arr + 7, N - 7);                                      \
    c = c + a;                                                     \
    return s - sum(arr, N) - sum(arr + 7, N - 7) + lanes(c, 3) + arr[N - 1] - ((N - 1) ^ n); \
  }
BIG(f40k, 10000)
BIG(f70k, 17500)
BIG(f200k, 50000)

// The caller's own vectors must survive the calls (the callees restore them).
static vsi keep(vsi x) {
  vsi k = x + x;
  int t = f40k(1) + f70k(2) + f200k(3);
  return k + (vsi){t, t, t, t};
}

int main(void) {
  // 2n + 46 for each callee: 48 + 50 + 52.
  if (f40k(1) != 48 || f70k(2) != 50 || f200k(3) != 52) return 1;
  vsi r = keep((vsi){1, 2, 3, 4});
  if (lanes(r, 0) != 152 || lanes(r, 3) != 158) return 2;
  return 42;
}
