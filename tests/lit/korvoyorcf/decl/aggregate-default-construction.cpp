// Elements and members an aggregate initializer leaves out are
// default-constructed: a class without a usable default constructor
// there is an error of the front end (g++ rejects the same lines).
// RUN: %korvoyorcf -Xc=cp --c++11 --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s < %t
struct D { D(int); };
struct S { D d; int x; };
struct T { int x; D d; };
struct Priv { Priv(int); private: Priv(); };
struct Amb { Amb(int = 0); Amb(long = 0); Amb(char); };
struct Del { Del(int); Del() = delete; };
struct Arr { int n; Priv p[2]; };
D a[5] = {1, 2};
// CHECK: aggregate-default-construction.cpp([[@LINE-1]],9): error 292: no default constructor exists for class "D"
S s = {};
// CHECK: aggregate-default-construction.cpp([[@LINE-1]],6): error 292: no default constructor exists for class "D"
T t = {1};
// CHECK: aggregate-default-construction.cpp([[@LINE-1]],6): error 292: no default constructor exists for class "D"
Priv pv[2] = {Priv(1)};
// CHECK: aggregate-default-construction.cpp([[@LINE-1]],13): error 331-D: "Priv::Priv()" (declared at line 9) is inaccessible
Amb am[2] = {'a'};
// CHECK: aggregate-default-construction.cpp([[@LINE-1]],12): error 340: class "Amb" has more than one default constructor
Del de[2] = {1};
// CHECK: aggregate-default-construction.cpp([[@LINE-1]],12): error 1945: the default constructor of "Del" cannot be referenced -- it is a deleted function
Arr ar = {1};
// CHECK: aggregate-default-construction.cpp([[@LINE-1]],9): error 331-D: "Priv::Priv()" (declared at line 9) is inaccessible
// Nothing left out: no error.
D full[2] = {1, 2};
T tfull = {1, D(2)};
void f() { D b[3] = {1}; T u{2}; }
// CHECK: aggregate-default-construction.cpp([[@LINE-1]],20): error 292: no default constructor exists for class "D"
// CHECK: aggregate-default-construction.cpp([[@LINE-2]],28): error 292: no default constructor exists for class "D"
// CHECK-NOT: error
