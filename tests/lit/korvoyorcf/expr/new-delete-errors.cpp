// new and delete expressions that are errors. g++ -fsyntax-only agrees on
// which lines are errors, and warns for the delete of an incomplete class
// too; it only warns for the narrowing of a non-constant in braces, which
// list-initialization makes an error here.
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s < %t --implicit-check-not='): error'
struct Incomplete;
struct NoDefault { NoDefault(int); };
void g();
int ok(int n, Incomplete *in) {
  int *p = new int(n);
  int *a = new int[n];
  double *d = new double{2.5};
  delete[] a;
  delete d;
  delete in;
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): warning 416: delete of pointer to incomplete class
  return *p;
}
void errors(int i, double f) {
  delete i;
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 143: expression must have pointer-to-object type
  delete &g;
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 437: a pointer to function may not be deleted
  int *neg = new int[-2];
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 431: the size of an array in "new" must be non-negative
  int *frac = new int[f];
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 31: expression must have integral type
  Incomplete *s = new Incomplete;
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 70: incomplete type is not allowed
  NoDefault *x = new NoDefault;
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error {{[0-9]+(-D)?}}: no default constructor exists for class "NoDefault"
  int *two = new int(1, 2);
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 147: too many initializer values
  int *narrow = new int{f};
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error {{[0-9]+(-D)?}}: invalid narrowing conversion
  // The elements after the list of a run-time count are default-constructed.
  NoDefault *listed = new NoDefault[i]{1, 2};
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error {{[0-9]+(-D)?}}: no default constructor exists for class "NoDefault"
  NoDefault (*nested)[2] = new NoDefault[i][2]{{1, 2}};
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error {{[0-9]+(-D)?}}: no default constructor exists for class "NoDefault"
  NoDefault *enough = new NoDefault[2]{1, 2};
}
// A parenthesized type-id: its array bounds are constants and complete
// (g++ only warns for the variable one, with -Wvla); "new (int)[3]" would
// subscript the new pointer, which g++ rejects too.
typedef int Unknown[];
void parenthesized(int n) {
  int *v = new (int[n]);
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 28: expression must have a constant value
  int *u = new Unknown;
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 70: incomplete type is not allowed
  int w = new (int)[3];
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 1377: this operator is not allowed at this point; use parentheses
  int *fine = new (int[3]) + 1;
}
// RUN: not %korvoyorcf -Xc=ansi --c++ --strict --display_error_number --no_code_gen %s 2>&1 | FileCheck --check-prefix=STRICT %s
struct M { int m; };
int strict_postfix() { return new M->m; }
// STRICT: ([[@LINE-1]],{{[0-9]+}}): error 1377: this operator is not allowed at this point; use parentheses
// A class's allocation functions hide the global ones: placement forms
// alone leave a plain new or delete without a function (g++: "no matching
// function", "no suitable operator delete").
typedef __SIZE_TYPE__ size_t;
struct PlaceOnly { void *operator new(size_t, int); };
struct PlaceTwo { void *operator new(size_t, int); void *operator new(size_t, double); };
struct DeletePlaceOnly { void operator delete(void *, int, int); };
void hidden(DeletePlaceOnly *d) {
  PlaceOnly *p = new PlaceOnly;
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 1922: function "PlaceOnly::operator new(size_t, int)" cannot be called with the given argument list
  PlaceTwo *q = new PlaceTwo;
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 305: no instance of overloaded function "operator new" matches the argument list
  delete d;
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 834: no appropriate operator delete is visible
  PlaceOnly *fine = new (1) PlaceOnly;
}
// "new auto" takes its type from exactly one initializer (g++: "requires
// exactly one element"); not an array.
void deduced() {
  int *none = new auto;
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 1608: cannot deduce "auto" type (initializer required)
  int *two = new auto(1, 2);
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 1602: cannot deduce "auto" type
  int *empty = new auto();
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 1602: cannot deduce "auto" type
  int *braced = new auto{1, 2};
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 1602: cannot deduce "auto" type
  int *array = new auto[2];
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 1604: "auto" type cannot appear in top-level array type
  double *fine = new auto(2.5);
}
