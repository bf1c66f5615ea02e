// An array bound of class type converts through the class's conversion
// function to an integral type: a constexpr one gives a constant bound (at
// namespace scope, in a block, "N{}", in a member, a later dimension of
// "new"), and the count of "new T[n]" may call any one, once. These were
// refused ("expression must have integral type" for new) or stopped. The
// output is g++'s, at -O0 and -O2.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours2.out
// RUN: diff %t/ref.out %t/ours2.out
#include <stdio.h>
struct N { int v; constexpr operator int() const { return v + 2; } };
struct Three { constexpr operator long() const { return 3; } };
struct Count {
  int v;
  operator int() const { printf("count %d\n", v); return v; }
};
struct E { int id; E() : id(7) {} ~E() {} };
int calls;
struct Twice { operator unsigned() const { ++calls; return 2; } };

int a[N{1}];
char b[Three()];
struct M { short m[N{2}]; };
int c[Three() * 2 + N{0}];

int block() {
  double d[N{3}];
  char e[Three{}];
  return sizeof(d) / sizeof(d[0]) * 10 + sizeof(e);
}

int main() {
  printf("%d %d %d %d %d\n", (int)sizeof(a), (int)sizeof(b), (int)sizeof(M), (int)sizeof(c), block());
  int *p = new int[Count{4}];
  for (int i = 0; i < 4; ++i) p[i] = i * 3;
  printf("%d\n", p[3]);
  delete[] p;
  E *q = new E[Count{2}];
  printf("%d %d\n", q[0].id, q[1].id);
  delete[] q;
  auto r = new int[Twice()][N{1}];
  r[1][2] = 5;
  printf("%d %d %d\n", (int)sizeof(r[0]), r[1][2], calls);
  delete[] r;
  int k = 1;
  auto s = new char[Count{k + 2}][Three()];
  printf("%d\n", (int)sizeof(*s));
  delete[] s;
  return 0;
}
