// A diamond: B and C share their virtual base A.
struct A { int a; virtual int f() { return 1; } virtual ~A() {} A() : a(1) {} };
struct B : virtual A { int b; int f() { return 2; } B() : b(2) {} };
struct C : virtual A { int c; virtual int g() { return 3; } C() : c(3) {} };
struct D : B, C { int d; D() : d(4) {} };
int use() { D d; A* a = &d; return a->f() + d.a; }
