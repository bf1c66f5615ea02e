// Two conversion functions yielding lvalues that a reference binds equally
// well are ambiguous, as g++ finds too; an explicit one is not used in copy
// initialization, leaving none for a reference to non-const.
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not='): error'
struct F {
  int v;
  operator int&() const { return const_cast<int&>(v); }
  operator const int&() const { static int z = 9; return z; }
};
struct E { explicit operator int&() const; };
void g(F f, E e) {
  // CHECK: reference-from-conversion-lvalues-first-errors.cpp([[@LINE+1]],18): error 419: more than one conversion function from "F" to "const int &" applies
  const int& fr = f;
  // CHECK: reference-from-conversion-lvalues-first-errors.cpp([[@LINE+1]],12): error 415: no suitable conversion function from "E" to "int" exists
  int& er = e;
}
