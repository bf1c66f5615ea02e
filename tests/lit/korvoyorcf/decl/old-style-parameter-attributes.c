// Attributes on the parameter declarations of an old-style definition are
// those of the parameter, as in a prototype: each row declares one
// attribute on a prototype's parameter (line N) and on an old-style one
// (line N+1), and both lines get the same message. Before, the old-style
// line was silent for all of them and the prototype one for the
// attributes a parameter does not take (aligned, section, weak, ...).
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 --c11 --no_code_gen %s > %t.out 2>&1
// RUN: FileCheck %s < %t.out
// RUN: FileCheck --check-prefix=NONE %s < %t.out

// CHECK: ([[@LINE+2]],{{[0-9]+}}): error: attribute "aligned" does not apply here
// CHECK: ([[@LINE+2]],{{[0-9]+}}): error: attribute "aligned" does not apply here
int p1(int a __attribute__((aligned(16)))) { return a; }
int k1(a) int a __attribute__((unused, aligned(16))); { return a; }
// CHECK: ([[@LINE+2]],{{[0-9]+}}): error: attribute "section" does not apply here
// CHECK: ([[@LINE+2]],{{[0-9]+}}): error: attribute "section" does not apply here
int p2(int a __attribute__((section("s")))) { return a; }
int k2(a) int a __attribute__((section("s"))); { return a; }
// CHECK: ([[@LINE+2]],{{[0-9]+}}): warning: attribute "packed" does not apply here
// CHECK: ([[@LINE+2]],{{[0-9]+}}): warning: attribute "packed" does not apply here
int p3(int a __attribute__((packed))) { return a; }
int k3(a) int a __attribute__((packed)); { return a; }
// CHECK: ([[@LINE+2]],{{[0-9]+}}): error: attribute "weak" does not apply here
// CHECK: ([[@LINE+2]],{{[0-9]+}}): error: attribute "weak" does not apply here
int p4(int a __attribute__((weak))) { return a; }
int k4(a) int a __attribute__((weak)); { return a; }
// CHECK: ([[@LINE+2]],{{[0-9]+}}): warning: attribute "noinline" does not apply here
// CHECK: ([[@LINE+2]],{{[0-9]+}}): warning: attribute "noinline" does not apply here
int p5(int a __attribute__((noinline))) { return a; }
int k5(a) int a __attribute__((noinline)); { return a; }
// CHECK: ([[@LINE+2]],{{[0-9]+}}): warning: attribute "nonnull" must be applied to a function type
// CHECK: ([[@LINE+2]],{{[0-9]+}}): warning: attribute "nonnull" must be applied to a function type
int p6(int *a __attribute__((nonnull))) { return *a; }
int k6(a) int *a __attribute__((nonnull)); { return *a; }
// CHECK: ([[@LINE+2]],{{[0-9]+}}): warning: attribute "cleanup" does not apply to parameters
// CHECK: ([[@LINE+2]],{{[0-9]+}}): warning: attribute "cleanup" does not apply to parameters
void done(int *p); int p7(int a __attribute__((cleanup(done)))) { return a; }
int k7(a) int a __attribute__((cleanup(done))); { return a; }
// The use of a deprecated parameter is reported.
// CHECK: ([[@LINE+2]],{{[0-9]+}}): warning: parameter "a" (declared at line [[@LINE+2]]) was declared deprecated
// CHECK: ([[@LINE+2]],{{[0-9]+}}): warning: parameter "a" (declared at line [[@LINE+2]]) was declared deprecated
int p8(int a __attribute__((deprecated))) { return a; }
int k8(a) int a __attribute__((deprecated)); { return a; }

// Taken without a word: unused, and the type attributes (the type changes,
// which the assertions see).
int k9(a, b, c) int a __attribute__((unused)); int b __attribute__((mode(HI))); int c __attribute__((vector_size(16))); {
  _Static_assert(sizeof b == 2 && sizeof c == 16, "type attributes of old-style parameters");
  return a + b;
}
// NONE-NOT: ({{4[7-9]|5[0-9]}},
