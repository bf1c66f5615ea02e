// Pointers to members held in variables converted between related classes:
// through a virtual base no conversion exists (a member's offset there
// differs per object), through an ambiguous base the path is unknown. Both
// are errors at the conversion, as they are for constants; a conversion
// through a plain base compiles. A base inside a virtual base is reached
// through it too: constants to and from members of such a base are refused,
// as through the virtual base itself (they were converted by the offset of
// one complete object's layout). Each is reported once (a constant's
// conversion reported it, then the expression form again).
// RUN: not %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 --display_error_number --no_code_gen %s > %t.out 2>&1
// RUN: FileCheck %s --implicit-check-not="error 806" < %t.out
struct X { int x; };
struct Z : virtual X { int z; };
struct A { int a; };
struct B1 : A {};
struct B2 : A {};
struct D : B1, B2 {};
struct N : X {};
void g(int Z::*);
void f(int X::* a, int Z::* c, int A::* pa, int D::* pd, int N::* pn) {
  g(a);
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 806: cannot convert pointer to member of base class "X" to pointer to member of derived class "Z" -- base class is virtual
  c = (int Z::*)a;
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 806:
  c = static_cast<int Z::*>(a);
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 806:
  pd = pa;
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 288: derived class "D" contains more than one instance of class "A"
  pa = static_cast<int A::*>(pd);
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 287: base class "A" is ambiguous
  pn = a;
  a = static_cast<int X::*>(pn);
}
struct Y { int y; virtual int m(); };
struct M : Y { int mm; };
struct V : virtual M { int v; };
struct W : V {};
int V::*k1 = &Y::y;
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 806: cannot convert pointer to member of base class "Y" to pointer to member of derived class "V" -- base class is virtual
int (W::*k2)() = &Y::m;
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 806: cannot convert pointer to member of base class "Y" to pointer to member of derived class "W" -- base class is virtual
int Y::*k3 = static_cast<int Y::*>(&V::v);
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 172: invalid type conversion
int M::*k4 = &Y::y;
int W::*k5 = &V::v;
// CHECK-NOT: error {{[0-9]}}
