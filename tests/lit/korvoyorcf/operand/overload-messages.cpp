// The messages of an overloaded call that cannot be resolved: the
// ambiguity lists the candidates left and the argument types, no match
// lists the argument types; a single function reports its argument's
// conversion; argument-dependent lookup finds a function only through an
// enumeration argument; an error argument gives no overload message.
// RUN: not %korvoyorcf -Xc=cp --display_error_number --no_code_gen %s > %t.out 2>&1
// RUN: FileCheck %s < %t.out
void f(int, double);
void f(double, int);
void g(int *);
void g(char *);
void h(int *);
namespace N { enum E { e }; void k(E); }
void t() {
  f(1, 2);
  g(1.5);
  h(1);
  k(N::e);
  k(1);
  f(undeclared, 2);
}
// CHECK: (15,2): error 309: more than one instance of overloaded function "f" matches the argument list:
// CHECK-NEXT: function "f(int, double)"
// CHECK-NEXT: function "f(double, int)"
// CHECK-NEXT: argument types are: (int, int)
// CHECK: (16,2): error 305: no instance of overloaded function "g" matches the argument list
// CHECK-NEXT: argument types are: (double)
// CHECK: (17,4): error 1628: argument of type "int" is incompatible with parameter (1 of h) of type "int *"
// CHECK-NOT: (18,
// CHECK: (19,2): error 20: identifier "k" is undefined
// CHECK: (20,4): error 20: identifier "undeclared" is undefined
// CHECK-NOT: error
// CHECK-NOT: is not available yet
