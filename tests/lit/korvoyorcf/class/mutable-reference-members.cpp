// A mutable reference member is nonstandard: a warning by default, an
// error under --strict (as the host g++ refuses it with -pedantic-errors).
// RUN: %korvoyorcf -Xc=cp --c++11 --display_error_number --no_code_gen %s 2>&1 | FileCheck --check-prefix=WARN %s
// RUN: not %korvoyorcf -Xc=ansi --c++ --c++11 --strict --display_error_number --no_code_gen %s 2>&1 | FileCheck --check-prefix=STRICT %s
// RUN: not g++ -std=c++11 -fsyntax-only -pedantic-errors %s

struct A {
  mutable int a, &b;
  // WARN: mutable-reference-members.cpp(8,2): warning 1587: declaring a reference with "mutable" is nonstandard
  // STRICT: mutable-reference-members.cpp(8,2): error 1587: declaring a reference with "mutable" is nonstandard
  mutable int&& c;
  // WARN: mutable-reference-members.cpp(11,2): warning 1587
  // STRICT: mutable-reference-members.cpp(11,2): error 1587
  A(int& x) : b(x), c(static_cast<int&&>(x)) {}
};
// WARN-NOT: error
// STRICT-NOT: error 721
