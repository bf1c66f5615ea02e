// An "= default" outside the class defines the implicit body there: what
// the body cannot do is reported at that definition, not at the class or
// the member (as the host g++ does). The bodies are made at the end of
// the unit, after the use of the deleted one.
// RUN: not %korvoyorcf -Xc=cp+bool+wchar_t --c++11 --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not=error:

struct M { M(int); };
struct A {
  A();
  M m;
};
// CHECK-DAG: defaulted-outside-class.cpp(13,0): error: no default constructor exists for class "M"
A::A() = default;

struct N { N(); private: N(const N&); };
struct B { B(); B(const B&); N n; };
// CHECK-DAG: defaulted-outside-class.cpp(18,0): error: "N::N(const N &)" (declared at line 15) is inaccessible
B::B(const B&) = default;

struct C { C(); const int k; };
// CHECK-DAG: defaulted-outside-class.cpp(22,0): error: implicitly generated constructor for class "C" cannot initialize:
C::C() = default;

// Defaulted in the class, the member is deleted and its use is reported.
struct D { D() = default; M m; };
// CHECK-DAG: defaulted-outside-class.cpp(27,13): error: the default constructor of "D" cannot be referenced -- it is a deleted function
void f() { D d; }
