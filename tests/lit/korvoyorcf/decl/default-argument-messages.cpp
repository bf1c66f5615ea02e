// The messages of misplaced and misused default arguments and of functions
// that clash with using-declarations, with the positions they point at.
// (No stop message may follow the last message
// checked.)
// RUN: %korvoyorcf -Xc=cp --display_error_number --no_code_gen %s > %t.out 2>&1 || true
// RUN: FileCheck %s < %t.out

int h1(int a = 1, int b);
// CHECK: (8,4): error 307: default argument not at end of parameter list
int h2(int a, int b = 2);
int h2(int a, int b = 3);
// CHECK: (11,4): error 308: redefinition of default argument
int h3(char *p = 1);
// CHECK: (13,17): error 311: default argument of type "int" is incompatible with parameter of type "char *"
typedef int F(int = 1);
// CHECK: (15,18): error 951-D: specifying a default argument on this declaration is nonstandard
int (*p)(int = 1);
// CHECK: (17,13): error 348: default argument is not allowed
int h4(int a, int b = a);
// CHECK: (19,22): error 413: a parameter is not allowed
void t() { int k = 1; int h5(int = k); h2(); h2(1); }
// CHECK: (21,35): error 396: reference to local variable of enclosing function is not allowed
// CHECK: (21,41): error 1624: too few arguments in function call to "h2"
// CHECK-NOT: (21,47)
namespace N { int f(int); }
using N::f;
long f(int);
// CHECK: (27,5): error 736: function "f" conflicts with using-declaration of function "N::f(int)"
int g(int);
namespace M { int g(int); }
using M::g;
// CHECK: (31,6): error 737: using-declaration of function "M::g(int)" conflicts with function "g(int)" (declared at line 29)
// A function template's first declaration is checked as a function's.
template <class T> int t1(T a, T b = T(), T c);
// CHECK: (34,23): error 307: default argument not at end of parameter list
template <class T> int t2(T a = T(), int b = 2);
template <class T> int t4(T a, T b = T(), T c = T());
// CHECK-NOT: (3{{[5-7]}},
// CHECK-NOT: is not available yet
