// Statements (and for-init parts) that read as a declaration or as an
// expression in C++: the tokens ahead decide, and the real parse sees them
// again. Each declared name below is reported unreferenced: declared with
// its own name; an expression starting with a type is a functional cast
// (value unused: warning 175). (No stop message may follow the
// last message checked.)
// RUN: %korvoyorcf -Xc=cp --c++11 --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s < %t
// RUN: printf 'typedef int T;\nint f(int x) {\n  T(x) + 1;\n  for (T(x) + 1; x < 2; ++x) ;\n  return 0;\n}\n' > %t.expr.cpp
// RUN: %korvoyorcf -Xc=cp --display_error_number --no_code_gen %t.expr.cpp > %t.expr 2>&1 || true
// RUN: FileCheck --check-prefix=EXPR %s < %t.expr
// EXPR-NOT: error
// EXPR: (3,2): warning 175: expression has no effect
// EXPR: (4,7): warning 175: expression has no effect
// RUN: printf 'typedef int T;\nint f(int x) {\n  T(x).y;\n  T(x)[1];\n  return 0;\n}\n' > %t.member.cpp
// RUN: %korvoyorcf -Xc=cp --display_error_number --no_code_gen %t.member.cpp > %t.member 2>&1 || true
// RUN: FileCheck --check-prefix=MEMBER %s < %t.member
// MEMBER: (3,2): error 154: expression must have class type
// MEMBER-NOT: error 155
// RUN: printf 'int f(int x) {\n  int(x) = 2;\n  return 0;\n}\n' > %t.redecl.cpp
// RUN: %korvoyorcf -Xc=cp --display_error_number --no_code_gen %t.redecl.cpp > %t.redecl 2>&1 || true
// RUN: FileCheck --check-prefix=REDECL %s < %t.redecl
// REDECL: (2,6): error 102: "x" has already been declared in the current scope

typedef int T;
int (*g)(int);
int f(int x) {
  // CHECK-NOT: error
  T(a);
  // CHECK: (29,4): warning 178: variable "a" was declared but never referenced
  T(b) = 3;
  // CHECK: (31,4): warning 178: variable "b"
  int(c);
  // CHECK: (33,6): warning 178: variable "c"
  T(*d)[3];
  // CHECK: (35,5): warning 178: variable "d"
  T(e)(1);
  // CHECK: (37,4): warning 178: variable "e"
  T(i), j;
  // CHECK: (39,4): warning 178: variable "i"
  // CHECK: (39,8): warning 178: variable "j"
  T(h)(int);
  int n = sizeof(int) + sizeof(T) + sizeof(int(*)[3]) + sizeof(x) + sizeof(T(*)(int));
  // CHECK: (43,6): warning 178: variable "n"
  int k = x;
  x = k;
  return x;
}
// CHECK-NOT: error
// CHECK-NOT: is not available yet
// A block's declaration needs a declarator name: "B();" and "B(), B();"
// make temporaries; "const B();" is neither; a "typename" name with no
// parenthesis or brace after it is no expression.
// RUN: printf 'struct B { B(); };\ntemplate<class T> struct A { typedef int X; };\ntemplate<class T> void f() {\n  B();\n  B(), B();\n  typename A<T>::X(1);\n  typename A<T>::X;\n}\ntemplate void f<int>();\nvoid g() { const B(); }\n' > %t.unnamed.cpp
// RUN: %korvoyorcf -Xc=cp --c++11 --display_error_number --no_code_gen %t.unnamed.cpp > %t.unnamed 2>&1 || true
// RUN: FileCheck --check-prefix=UNNAMED %s < %t.unnamed
// UNNAMED-NOT: (4,
// UNNAMED-NOT: (5,
// UNNAMED: (10,19): error 40: expected an identifier
// UNNAMED: (6,2): warning 175: expression has no effect
// UNNAMED: (7,18): error 2492: expected a "(" or a "{"
// UNNAMED-NOT: (4,
// UNNAMED-NOT: (5,
// A declarator's initializer may hold a template argument list: its ","
// neither ends the initializer nor starts a declarator; a "<" after a
// variable's name is a comparison, and the "," after it starts the next
// declarator.
// RUN: printf 'template<int M, int N> int g() { return M - N; }\nint f(int a, int b) {\n  int (*p)() = g<9, 3>, (q) = a < b, (r) = g<5, 1>();\n  return p() + q + r;\n}\n' > %t.targs.cpp
// RUN: %korvoyorcf -Xc=cp --c++11 --display_error_number --no_code_gen %t.targs.cpp > %t.targs 2>&1 || true
// RUN: FileCheck --allow-empty --check-prefix=TARGS %s < %t.targs
// TARGS-NOT: error
