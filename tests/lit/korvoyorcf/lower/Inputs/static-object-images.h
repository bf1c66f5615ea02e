// Classes with virtual pointers and bases whose objects of static storage
// are constant-initialized (static-object-images-run.cpp and its second
// unit).
extern "C" int printf(const char*, ...);

struct Base {
  int b;
  constexpr Base(int v = 3) : b(v) {}
  virtual int f() const { return b; }
};
struct Derived : Base {
  int d = 4;
  constexpr Derived() {}
  constexpr Derived(int x, int y) : Base(x), d(y) {}
  int f() const override { return b * 10 + d; }
};
struct Other {
  int o = 5;
  constexpr Other() {}
  virtual int g() const { return o; }
};
// Two tables: the second base's pointer lies inside the object.
struct Both : Derived, Other {
  int m;
  constexpr Both(int v) : Derived(v, v + 1), m(v * 2) {}
  int f() const override { return m + 100; }
  int g() const override { return m + 200; }
};
// A member and a member array (default-constructed) of a plain structure.
struct Holder {
  int pad;
  Derived inner;
  Derived pair[2];
  constexpr Holder() : pad(7) {}
};
// A base that is not plain for layout: the derived member lies in its tail.
struct Tail {
  int t;
  char c;
  constexpr Tail() : t(8), c('x') {}
};
struct Reuse : Tail {
  char e = 'y';
  constexpr Reuse() {}
  virtual int h() const { return t + c + e; }
};
// Bit-fields in a base and in the class.
struct Bits {
  unsigned a : 3, b : 9;
  constexpr Bits() : a(5), b(300) {}
};
struct MoreBits : Bits {
  unsigned c : 4;
  int k = 9;
  constexpr MoreBits() : c(6) {}
  virtual int h() const { return a + b + c + k; }
};
// A base without virtual functions: its members only.
struct Plain { int p; };
struct OverPlain : Plain {
  int q;
  constexpr OverPlain(int x) : Plain{x}, q(x + 1) {}
};

// A union holding such a class: its active member (the union's
// constructor initializes one member, the others are left alone).
union Slot {
  Derived d;
  int raw[3];
  constexpr Slot() : d(5, 6) {}
  constexpr Slot(int v) : raw{v, v + 1, v + 2} {}
};
struct InSlot {
  int tag = 12;
  Slot s;
  constexpr InSlot() {}
};

extern Derived single;
extern Derived arrays[2];
extern Derived grid[2][2];
extern Derived listed[3];
extern Both both;
extern const Both constant_both;
extern Holder holder;
extern Reuse reuse;
extern MoreBits bits;
extern OverPlain over;
extern Slot slot;
extern Slot raw_slot;
extern InSlot in_slot;
const Derived& local_static();

inline int reuse_h(const Reuse* r) { return r->h(); }
inline int bits_h(const MoreBits* m) { return m->h(); }

// What the objects hold, through their virtual functions.
inline int sum_all() {
  const Base* bases[] = {&single, &arrays[1], &grid[1][1], &listed[2], &both, &constant_both, &holder.inner,
                         &holder.pair[1], &local_static(), &slot.d, &in_slot.s.d};
  int s = 0;
  for (const Base* b : bases) s = s * 3 + b->f();
  const Other* o = &both;
  s = s * 3 + o->g() + constant_both.g();
  return s + reuse_h(&reuse) * 7 + bits_h(&bits) * 11 + over.p * 13 + over.q + holder.pad + raw_slot.raw[2] * 17 +
         in_slot.tag;
}
