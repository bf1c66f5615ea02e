// Pointers to members: data and function members, ".*" and "->*", null
// values, comparisons, conversions to the pointers of a derived class,
// virtual functions called through a member pointer (dispatched on the
// object), file-scope member pointers, and members of a base at a
// non-zero offset. Each result is printed, so that a member pointer
// applied to the wrong member, the wrong object or the wrong function
// shows in the output.
#include <stdio.h>

struct S {
  int a, b;
  double d;
  int get_a() { return a; }
  int add(int k) { return a + b + k; }
  int scaled(int k) const { return (a - b) * k; }
};

struct Pad {
  int pad[3];
  virtual ~Pad() {}
};

struct Base {
  int x;
  virtual int who() { return 1; }
  virtual int twice(int v) { return 2 * v + x; }
  int plain() { return 100 + x; }
};

struct Derived : Base {
  int y;
  int who() { return 2; }
  int twice(int v) { return 20 * v + y; }
};

struct Other {
  int o;
};

// A base at a non-zero offset: the member pointer's adjustment moves "this".
struct Multi : Other, Base {
  int z;
  int who() { return 3; }
  int read_z() { return z; }
};

// Zero-initialization makes a data member pointer null (-1), not 0.
struct Holder {
  int S::*m;
  int (S::*f)(int);
};
Holder zero_holder;
Holder full_holder = {&S::b, &S::add};
int S::*partial[3] = {&S::b};

int S::*file_member = &S::b;
int S::*file_null;
int (S::*file_function)(int) = &S::add;
int (Base::*file_virtual)() = &Base::who;

int apply(S &s, int (S::*f)(int), int k) { return (s.*f)(k); }
int read(const S *p, int S::*m) { return p->*m; }

int main() {
  S s = {7, 3, 1.5};
  S *ps = &s;
  int S::*pa = &S::a;
  int S::*pb = &S::b;
  double S::*pd = &S::d;
  printf("data %d %d %g\n", s.*pa, ps->*pb, s.*pd);
  s.*pa = 11;
  ps->*pb += 4;
  printf("store %d %d\n", s.a, s.b);
  printf("read %d %d\n", read(&s, pa), read(ps, file_member));

  int (S::*f0)() = &S::get_a;
  int (S::*f1)(int) = &S::add;
  int (S::*f2)(int) const = &S::scaled;
  printf("calls %d %d %d %d\n", (s.*f0)(), (ps->*f1)(5), (s.*f2)(3), apply(s, file_function, 1));

  // Null values and comparisons.
  int S::*none = 0;
  int (S::*fnone)(int) = 0;
  printf("null %d %d %d %d\n", none == 0, pa == 0, fnone == 0, f1 != 0);
  printf("file null %d %d\n", file_null == 0, file_null != pa);
  printf("same %d %d %d %d\n", pa == pb, pa == &S::a, f1 == &S::add, f1 != file_function);
  if (pa && !none && f1 && !fnone) printf("truth ok\n");
  none = pb;
  printf("assigned %d\n", s.*none);

  // Virtual functions through member pointers dispatch on the object.
  Base b;
  b.x = 5;
  Derived d;
  d.x = 6;
  d.y = 9;
  Base *pbase = &d;
  int (Base::*vw)() = &Base::who;
  int (Base::*vt)(int) = &Base::twice;
  int (Base::*np)() = &Base::plain;
  printf("virtual %d %d %d %d\n", (b.*vw)(), (pbase->*vw)(), (d.*file_virtual)(), (b.*vt)(4));
  printf("virtual args %d %d\n", (pbase->*vt)(4), (d.*np)());
  printf("virtual cmp %d %d\n", vw == file_virtual, vw == (int (Base::*)()) & Base::who);

  // Conversion to the member pointer of a derived class.
  int (Derived::*dw)() = vw;
  int Derived::*dx = &Base::x;
  printf("derived %d %d %d\n", (d.*dw)(), d.*dx, d.*(&Derived::y));

  Multi m;
  m.o = 1;
  m.x = 2;
  m.z = 4;
  int Multi::*mx = &Base::x;
  int Multi::*mz = &Multi::z;
  int (Multi::*mw)() = &Base::who;
  int (Multi::*mp)() = &Base::plain;
  int (Multi::*mr)() = &Multi::read_z;
  Multi *pm = &m;
  printf("multi %d %d %d %d %d\n", m.*mx, pm->*mz, (m.*mw)(), (pm->*mp)(), (m.*mr)());
  int Multi::*mnull = (int Base::*)0;
  printf("multi null %d %d\n", mnull == 0, mx != 0);

  int S::*local_zero[2] = {};
  Holder local_holder = {&S::a, 0};
  printf("zero %d %d %d %d %d\n", zero_holder.m == 0, zero_holder.f == 0, local_zero[1] == 0, partial[2] == 0,
         local_holder.f == 0);
  printf("holders %d %d %d %d\n", s.*full_holder.m, (s.*full_holder.f)(10), s.*partial[0], s.*local_holder.m);
  int S::**indirect = &pb;
  printf("indirect %d\n", s.**indirect);
  return 0;
}
