// The vector intrinsics in C++: the result types show each pick; no match,
// ambiguity and a non-constant literal operand give their messages with
// the candidates and argument types; a vec_add of a namespace is the
// program's own routine, qualified or found through a using-directive.
// RUN: not %korvoyorcf -Xc=cp --display_error_number --no_code_gen %s > %t.out 2>&1
// RUN: FileCheck %s < %t.out
typedef vector signed int Vsi; typedef vector unsigned int Vui;
typedef vector float Vf; typedef vector unsigned short Vus;
Vsi si; Vui ui; Vf f4; Vus us; int n; const float *cfp; volatile unsigned *vup;
namespace N { char *vec_add(int a, int b); }
char *pick(Vsi); short *pick(Vui); float *pick(Vf); int *pick(Vus);
void t() {
  short *a = pick(vec_add(ui, ui));
  float *b = pick(vec_ld(0, cfp));
  char *c = pick(vec_splat(si, 3));
  short *d = pick(vec_ld(n, vup));
  int *e = pick(vec_madd(us, us, us));
  char *f = N::vec_add(1, 2);
  (void)a; (void)b; (void)c; (void)d; (void)e; (void)f;
}
void u() {
  si = vec_add(si, ui);
  f4 = vec_madd(f4, f4);
  si = vec_splat(si, n);
  Vui e = vec_add(si, si);
}
using namespace N;
void w() {
  char *g = vec_add(1, 2);
  (void)g;
}
// CHECK-NOT: error
// CHECK: (22,7): error 305: no instance of overloaded function "vec_add" matches the argument list
// CHECK-NEXT: argument types are: (Vsi, Vui)
// CHECK: (23,7): error 305: no instance of overloaded function "vec_madd" matches the argument list
// CHECK-NEXT: argument types are: (Vf, Vf)
// CHECK: (24,21): error 28: expression must have a constant value
// CHECK: (25,10): error 145: a value of type "vector signed int" cannot be used to initialize an entity of type "Vui"
// CHECK-NOT: error
// CHECK-NOT: is not available yet
