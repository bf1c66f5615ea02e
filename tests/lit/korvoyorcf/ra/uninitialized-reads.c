// The full allocators' data flow finds reads of a local that no
// definition reaches on some path from the entry: warning 1669 at the read,
// once a variable and line, while -Xuninitwarn is on (its default). A
// variable set on every path, a parameter, and a variable whose address is
// taken (it lives in memory) give nothing; neither does -Xuninitwarn=0, nor
// -O0, whose simple allocator has no data flow across blocks.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xreg=2 -Xmopt=1 --display_error_number -s %t.s %s 2>&1 | FileCheck %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xreg=1 -Xmopt=1 --display_error_number -s %t.s %s 2>&1 | FileCheck %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xreg=2 -Xmopt=1 -Xuninitwarn=0 -s %t.s %s 2>&1 | count 0
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t.s %s 2>&1 | count 0

int some_paths(int c) {
  int x;
  if (c) x = 1;
  return x;
}
// CHECK: uninitialized-reads.c(15): warning 1669: Potential uninitialized reference to "x" in function "some_paths"

int no_path(int c) {
  int y;
  int z = y + c;
  return z + y;
}
// CHECK-NEXT: uninitialized-reads.c(21): warning 1669: Potential uninitialized reference to "y" in function "no_path"

int every_path(int c) {
  int z;
  if (c) z = 1; else z = 2;
  return z;
}

int loop(int n) {
  int s, i;
  for (i = 0, s = 0; i < n; ++i) s += i;
  return s;
}

void take(int *);
int addressed(int c) {
  int w;
  take(&w);
  if (c) w = 3;
  return w;
}
// CHECK-NOT: warning
