// Base and Derived have their key functions, ~Base and g, defined here, while Inline has none.
struct Base {
  virtual ~Base();
  virtual int f();
  virtual int g() = 0;
  int x;
};
Base::~Base() {}
int Base::f() { return 1; }
struct Derived : Base {
  int g();
  virtual int h();
};
int Derived::g() { return 2; }
int Derived::h() { return 3; }
struct Inline {
  virtual int k() { return 4; }
};
Inline *make() { return new Inline; }
