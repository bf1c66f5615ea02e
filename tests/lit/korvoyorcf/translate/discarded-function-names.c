// A function named only to be discarded, "(void)f", evaluates nothing: no
// load from the function's symbol, no reference left to a static function
// that is not otherwise emitted (the link failed). Its address taken and
// discarded still keeps the function.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t.o %s
// RUN: powerpc64-linux-gnu-nm %t.o | FileCheck %s
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 -O0 -s %t2.o -x c++ %s
// RUN: powerpc64-linux-gnu-nm %t2.o | FileCheck %s
static int nothing(void) { return 1; }
static int other(void) { return 2; }
int g(void) {
  (void)nothing;
  (void)&other;
  return 0;
}
// CHECK-NOT: U {{.*}}nothing
// CHECK: other
// CHECK-NOT: U {{.*}}nothing
