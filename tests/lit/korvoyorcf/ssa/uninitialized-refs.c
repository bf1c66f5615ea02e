// With the SSA optimiser on, reads of a local that no definition reaches
// on some path from the entry are found on the graph as built: warning
// 1669 at the first such read, once a variable. Variables set on every
// path, parameters, variables in memory and reads only debugging keeps
// give nothing; nor does -Xuninitwarn=0.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 --display_error_number -s %t.s %s 2>&1 | FileCheck %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -g -Xdebuglocals=1 --display_error_number -s %t.s %s 2>&1 | FileCheck %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xuninitwarn=0 -s %t.s %s 2>&1 | count 0

int g(int);
void take(int *);

int twice(int c) {
  int v;
  if (c) v = g(c);
  int a = v + 1;
  return a + v * 2;
}
// CHECK: uninitialized-refs.c(16): warning 1669: Potential uninitialized reference to "v" in function "twice"

int no_path(int c) {
  int y;
  int z = y + c;
  return z + y;
}
// CHECK-NEXT: uninitialized-refs.c(23): warning 1669: Potential uninitialized reference to "y" in function "no_path"

// Set on the first trip before every read: the flow cannot tell.
int first_trip(const int *p, int n) {
  int m;
  for (int i = 0; i < n; i++) {
    if (i == 0) m = p[0];
    else if (p[i] > m) m = p[i];
  }
  return n > 0 ? m : 0;
}
// CHECK-NEXT: uninitialized-refs.c(33): warning 1669: Potential uninitialized reference to "m" in function "first_trip"

int every_path(int c) {
  int z;
  if (c) z = g(1); else z = g(2);
  return z;
}

int loop(int n) {
  int s, i;
  for (i = 0, s = 0; i < n; ++i) s += g(i);
  return s;
}

int addressed(int c) {
  int w;
  take(&w);
  if (c) w = 3;
  return w;
}

int only_set(int c) {
  int k;
  if (c) k = g(c);
  return c + 1;
}
// CHECK-NOT: warning 1669
