// Where a function type with cv-qualifiers or a ref-qualifier may not stand:
// a nonmember function, a parameter, a pointer or reference to one, written
// out or through a typedef, and a static member. g++ 12 refuses each but
// "void p1(int(int) &)" and "int (*v1)(int) &&", which it takes silently
// though the language forbids them as it does their const forms; it also
// drops the "&" of "lref_fn C::*" (so it refuses ok3), which keeps it here.
// A ref-qualifier there was error 18 ("expected a ;"), one through a typedef
// was taken. The allowed forms: template/ref-qualified-function-types-run.cpp.
// A member pointer through a typedef ("lref_fn C::*") is the member
// function's type with its qualifiers (it read the typedef's layer as a
// routine type, a wrong type, then a crash).
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s < %t --implicit-check-not='): error'
typedef int lref_fn(int) &;
typedef int const_fn(int) const;
void f1() &;
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 2607: a ref-qualifier is not allowed here
void f2() const &&;
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 1769: a type qualifier is not allowed on a nonmember function
void p1(int(int) &);
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 2607: a ref-qualifier is not allowed here
void p2(int(int) const);
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 1769: a type qualifier is not allowed on a nonmember function
int (*v1)(int) &&;
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 2607: a ref-qualifier is not allowed here
template <class T> struct W {};
W<int (*)(int) &> w1;
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 2607: a ref-qualifier is not allowed here
W<int (&)(int) const> w2;
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 1769: a type qualifier is not allowed on a nonmember function
lref_fn t1;
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 1002: a qualified function type cannot be used to declare a nonmember function or a static member function
const_fn t2;
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 1002: a qualified function type cannot be used to declare a nonmember function or a static member function
lref_fn* t3;
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 1004: cannot create a pointer or reference to qualified function type
void t4(lref_fn*);
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 1004: cannot create a pointer or reference to qualified function type
lref_fn& t5();
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 1004: cannot create a pointer or reference to qualified function type
struct C {
  int get(int) & { return 1; }
  int get(int) && { return 2; }
  int peek(int) const { return 3; }
  static int s1() &;
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 1766: a type qualifier is not allowed on a static member function
  static lref_fn s2;
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 1002: a qualified function type cannot be used to declare a nonmember function or a static member function
  lref_fn m1;
};
// A lambda's call operator takes neither (the "&" was taken silently).
auto lam1 = []() & { return 1; };
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 2607: a ref-qualifier is not allowed here
auto lam2 = []() const { return 1; };
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 1915: a type qualifier is not allowed on a lambda
// Accepted: a plain function type, and member pointers through the typedefs.
typedef int plain_fn(int);
plain_fn ok1;
plain_fn* ok2;
lref_fn C::*ok3 = &C::get;
const_fn C::*ok4 = &C::peek;
int (C::*ok5)(int) && = &C::get;
int k = ok3;
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 145: a value of type "int (C::*)(int) &" cannot be used to initialize an entity of type "int"
int l = ok4;
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 145: a value of type "int (C::*)(int) const" cannot be used to initialize an entity of type "int"
