// "..." after a call argument that names no parameter pack is error 2075 at
// the ellipsis (the host g++ rejects the same lines), and the argument list
// goes on past it: no "expected a )" and no cascade.
// RUN: not %korvoyorcf -Xc=cp --display_error_number --no_code_gen %s > %t.out 2>&1
// RUN: FileCheck %s < %t.out
int h(int);
int g(int, int);
int plain(int a) { return g(a..., 1); }
int nested(int a, int b) { return g(h(a)..., b); }
// CHECK: (8,29): error 2075: pack expansion does not make use of any argument packs
// CHECK-NOT: error 18
// CHECK: (9,40): error 2075: pack expansion does not make use of any argument packs
// CHECK-NOT: error
