// A class object initialized from another class through a conversion
// function: one yielding the class itself is preferred to one yielding a
// derived class; two of a kind are ambiguous (g++ -std=c++11
// -fsyntax-only agrees). (Run-time uses: corpus
// cxx_conversion_functions_to_classes.cpp.)
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s < %t --implicit-check-not='): error'
struct A { int a; };
struct D : A {};
struct B { operator A(); operator D(); };
struct C { operator A(); operator const A&(); };
A x = B();
A y = C();
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 419: more than one conversion function from "C" to "A" applies:
// A converting constructor whose parameter takes the object as well as
// the conversion function's object parameter: ambiguous (g++ -pedantic
// agrees; corpus cxx_constructor_or_conversion_function.cpp runs the
// cases where one of them is better).
struct E;
struct F { operator E() const; };
struct E { E(const F&); };
void take(E);
void both(F f) {
  take(f);
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 349: more than one user-defined conversion from "F" to "E" applies:
  // CHECK-NEXT: function "F::operator E() const"
  // CHECK-NEXT: function "E::E(const F &)"
  E e = f;
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 349: more than one user-defined conversion from "F" to "E" applies:
  E direct(f);
}
// Overloads whose class parameters each take the object through a
// conversion function: two user-defined conversions, ambiguous (corpus
// cxx_conversion_functions_in_overloads.cpp runs the unambiguous ones).
struct G { int g; };
struct H { int h; };
struct Both { operator G() const; operator H() const; };
int k(G);
int k(H);
int call_k(Both b) { return k(b); }
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 309: more than one instance of overloaded function "k" matches the argument list:
