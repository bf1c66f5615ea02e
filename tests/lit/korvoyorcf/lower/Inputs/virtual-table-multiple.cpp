// C overrides functions of its second base B, so calls through a B need this adjusted.
struct A { virtual int f(); int a; };
struct B { virtual int g(); virtual ~B(); int b; };
struct C : A, B { int g(); ~C(); int c; };
int C::g() { return 1; }
C::~C() {}
int A::f() { return 2; }
