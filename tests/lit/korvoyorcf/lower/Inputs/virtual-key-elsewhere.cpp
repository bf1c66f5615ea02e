// The key function Base::f is defined in another unit: so is the table.
struct Base {
  virtual int f();
  virtual int g() { return 2; }
};
int call(Base *p) { return p->g(); }
Base *make() { return new Base; }
