// Class results of virtual calls are made in the object they initialize,
// are assigned to or are returned as (the call went to a temporary that was
// then copied bitwise: an object that points into itself pointed into the
// dead temporary, and a std::string freed its stack buffer).
#include <stdio.h>
// An object that records its own address: a copy made bitwise shows.
struct Self {
  const Self* me;
  int v;
  explicit Self(int x) : me(this), v(x) {}
  Self(const Self& o) : me(this), v(o.v) {}
  ~Self() {}
  bool ok() const { return me == this; }
};
struct Maker {
  virtual ~Maker() {}
  virtual Self make() const { return Self(1); }
  Self plain() const { return Self(2); }
};
struct Other : Maker {
  Self make() const override { return Self(3); }
};
Self free_make() { return Self(4); }
template <class F> void call(F&& f, const Maker& m) { f(m); }
Self forward_make(const Maker& m) { return m.make(); }
Self pick(const Maker& m, int k) { return k ? m.make() : m.plain(); }
struct Plain { int a[3]; virtual ~Plain() {} };
struct Source { virtual Plain get() const { Plain p; p.a[0] = 7; p.a[1] = 8; p.a[2] = 9; return p; } };
int main() {
  Other o;
  const Maker& m = o;
  Self a = m.make();
  Self b = m.plain();
  Self c = free_make();
  printf("%d%d %d%d %d%d\n", a.v, a.ok(), b.v, b.ok(), c.v, c.ok());
  int sum = 0;
  call([&sum](const Maker& mm) {
    Self d = mm.make();
    Self e = mm.plain();
    sum = d.ok() * 10 + e.ok();
  }, m);
  printf("lambda %d\n", sum);
  Self f = forward_make(m);
  Self g = pick(m, 1);
  Self h = pick(m, 0);
  printf("%d%d %d%d %d%d\n", f.v, f.ok(), g.v, g.ok(), h.v, h.ok());
  Source src;
  const Source& rs = src;
  Plain p;
  p = rs.get();
  Plain q = rs.get();
  printf("%d %d %d\n", p.a[0] + p.a[2], q.a[1], rs.get().a[2]);
  return 0;
}
