// EXCEPTIONS
// Temporaries in loop conditions and increments (for, while, do), range-
// for over a returned container (by reference and by copy) and over a
// braced list, default arguments that construct temporaries (in
// constructors of objects, arrays, new and value-initialized aggregates),
// std::initializer_list parameters, locals and statics, and a switch on a
// temporary: each destroyed at the end of its full expression.
#include <stdio.h>
#include <initializer_list>
struct T {
  int v;
  T(int x) : v(x) { printf("  +T%d\n", v); }
  T(const T &o) : v(o.v + 100) { printf("  +T%d copy\n", v); }
  ~T() { printf("  -T%d\n", v); }
  int get() const { return v; }
  bool less(const T &o) const { return v < o.v; }
};
struct Box {
  T items[3];
  int n;
  Box(int a) : items{T(a), T(a + 1), T(a + 2)}, n(3) { printf("  +Box\n"); }
  ~Box() { printf("  -Box\n"); }
  const T *begin() const { return items; }
  const T *end() const { return items + n; }
};
static Box box(int a) { return Box(a); }
struct Opt {
  T t;
  int w;
  Opt(const T &a = T(40), int w = T(41).get()) : t(a), w(w) { printf("  +Opt %d %d\n", t.v, w); }
  ~Opt() { printf("  -Opt\n"); }
};
struct Wrap { Opt o; };
static int total(std::initializer_list<T> l) {
  int s = 0;
  for (const T &t : l) s += t.v;
  return s;
}
static std::initializer_list<int> ints = {1, 2, 3};
int main() {
  printf("for\n");
  for (int i = 0; T(i).less(T(2)); i += T(1).get()) printf(" i %d\n", i);
  for (T t(0); t.get() < T(2).get(); t = T(t.get() + 1)) printf(" t %d\n", t.v);
  int k = 0;
  while (T(k).get() < 2) { ++k; printf(" k %d\n", k); }
  do { --k; } while (T(k).get() > 0);
  printf("range\n");
  for (const T &t : box(10)) printf(" item %d\n", t.v);
  for (T t : box(20)) printf(" copy %d\n", t.v);
  for (int x : {T(30).get(), T(31).get()}) printf(" x %d\n", x);
  printf("defaults\n");
  { Opt o; printf(" o %d\n", o.t.v); }
  { Opt o(T(42)); printf(" o %d\n", o.t.v); }
  { Opt arr[2]; printf(" arr %d\n", arr[1].w); }
  { Opt *p = new Opt; printf(" p %d\n", p->w); delete p; }
  { Wrap w{}; printf(" w %d\n", w.o.t.v); }
  printf("lists\n");
  printf(" total %d\n", total({T(50), T(51)}));
  {
    std::initializer_list<T> l = {T(52), T(53)};
    printf(" l %d %d\n", (int)l.size(), l.begin()[1].v);
  }
  for (int i : ints) printf(" int %d\n", i);
  printf("switch\n");
  switch (T(3).get()) { case 3: printf(" three\n"); break; default: break; }
  printf("end\n");
  return 0;
}
