// A static data member's definition repeats its thread-locality, in any of
// the spellings ("thread_local", "__thread"); one that drops or adds it is
// an error, as for a redeclared variable.
// RUN: not %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 --display_error_number --no_code_gen %s > %t.out 2>&1
// RUN: FileCheck %s < %t.out
struct S {
  static thread_local int a;
  static int b;
  static thread_local int c;
  static __thread int d;
};
int S::a = 1;
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 2662: non-thread-local declaration follows thread-local declaration (declared at line 7)
thread_local int S::b = 2;
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 2661: thread-local declaration follows non-thread-local declaration (declared at line 8)
thread_local int S::c = 3;
__thread int S::d = 4;
extern thread_local int y;
extern __thread int y;
__thread int z;
extern int z;
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 2662:
// CHECK-NOT: error {{[0-9]}}
