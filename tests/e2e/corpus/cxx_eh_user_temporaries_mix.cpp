// EXCEPTIONS
// Temporaries of classes with destructors in the expressions users write:
// conditional arms bound to references, && and || operands, default
// arguments, operator chains taking and returning by value, conversion
// functions to class types, postfix increments, chained calls on a
// temporary returning *this, temporaries in loop conditions and increments,
// in switch conditions and subscripts, and an exception thrown part way
// through a full expression: each is destroyed once, at the right point.
#include <stdio.h>

static int live = 0, serial = 0;
struct T {
  int v, id;
  T(int x = 0) : v(x), id(++serial) { ++live; printf("  +T%d(%d)\n", id, v); }
  T(const T &o) : v(o.v), id(++serial) { ++live; printf("  +T%d(copy T%d)\n", id, o.id); }
  ~T() { --live; printf("  -T%d\n", id); }
  T &add(int k) {
    v += k;
    return *this;
  }
  T operator++(int) {
    ++v;
    return T(v - 1);
  }
  bool ok() const { return v > 0; }
  int get() const { return v; }
};
static T operator+(T a, const T &b) { return T(a.v + b.v); }
static bool operator==(const T &a, const T &b) { return a.v == b.v; }

struct Box {
  int n;
  operator T() const { return T(n * 10); }
};
static int take(T t) { return t.v; }
static int peek(const T &t = T(77)) { return t.v; }
static const T &same(const T &t) { return t; }
static T thrower(int k) {
  if (k > 2) throw k;
  return T(k);
}

int main() {
  for (int c = 0; c < 2; ++c) {
    const T &r = c ? T(1) : T(2);
    printf("cond %d live %d\n", r.v, live);
  }
  printf("-- logic\n");
  for (int k = -1; k <= 1; ++k) {
    bool b = T(k).ok() && T(k + 1).ok();
    bool o = T(k).ok() || T(k + 5).ok();
    printf("logic %d %d %d live %d\n", k, b, o, live);
  }
  printf("-- defaults\n");
  int d1 = peek();
  int d2[2] = {same(T(5)).v, peek(T(6))};
  printf("peek %d %d %d live %d\n", d1, d2[0], d2[1], live);
  printf("-- chain\n");
  T a(1), b(2);
  T c = a + b + T(3) + 4;
  printf("chain %d live %d\n", c.v, live);
  bool e1 = a + b == T(3);
  bool e2 = c == 5;
  printf("eq %d %d\n", e1, e2);
  printf("-- conversion\n");
  Box box{4};
  T fromBox = box;
  int bx[2] = {take(box), (T)box == T(40)};
  printf("box %d %d %d live %d\n", fromBox.v, bx[0], bx[1], live);
  printf("-- postfix\n");
  T p(7);
  T q = p++;
  int old = p++.v;
  printf("postfix %d %d %d live %d\n", p.v, q.v, old, live);
  printf("-- chained calls\n");
  int calls = T(1).add(2).add(3).get();
  printf("calls %d\n", calls);
  printf("-- loop\n");
  int sum = 0;
  for (int i = 0; T(i).get() < 2; i = T(i + 1).get()) sum += T(i * 2).v;
  printf("loop %d live %d\n", sum, live);
  printf("-- switch and subscript\n");
  int arr[3] = {10, 20, 30};
  switch (T(2).get()) {
    case 2:
      sum = arr[T(1).get()];
      printf("switch %d\n", sum);
      break;
    default:
      printf("wrong\n");
  }
  printf("-- throw part way\n");
  for (int k = 1; k <= 3; ++k) {
    try {
      // A braced list evaluates its elements in order.
      int v[4] = {take(T(10)), thrower(k).v, peek(T(k)), take(thrower(k + 1))};
      printf("value %d live %d\n", v[0] + v[1] + v[2] + v[3], live);
    } catch (int e) {
      printf("caught %d live %d\n", e, live);
    }
  }
  printf("end live %d\n", live);
  return 0;
}
