// __declspec(property) members run: reads call the "get" function, "="
// the "put" function, compound assignments and increments read, operate and
// put, evaluating the object and the indexes once; an indexed property
// (declared with array bounds) passes its indexes first; accessors may be
// overloaded, static, in a base class or in a class template. The cross g++
// has no such members, so the expected output is written out here.
// REQUIRES: qemu-ppc64
// RUN: sh -c 'KORVO_E2E_CFLAGS="-Xc=cp+bool+wchar_t+rtti+array_nd+msvc_ext -O0" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' | FileCheck %s
// RUN: sh -c 'KORVO_E2E_CFLAGS="-Xc=cp+bool+wchar_t+rtti+array_nd+msvc_ext -O2" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' | FileCheck %s
// CHECK:      3 3
// CHECK-NEXT: 7
// CHECK-NEXT: 8 16
// CHECK-NEXT: 9 6 6 idx=2
// CHECK-NEXT: 24 24 obj=2 idx=3
// CHECK-NEXT: 23
// CHECK-NEXT: 15 16.5
// CHECK-NEXT: 15 4 1
// CHECK-NEXT: 15
// CHECK-NEXT: 4 3
// CHECK-NOT: {{.}}
extern "C" int printf(const char*, ...);
struct S {
  int v;
  int arr[4];
  int get_v() const { return v; }
  void put_v(int x) { v = x; }
  int get_a(int i) { return arr[i]; }
  void put_a(int i, int x) { arr[i] = x; }
  __declspec(property(get = get_v, put = put_v)) int p;
  __declspec(property(get = get_a, put = put_a)) int a[];
  int twice() { return p * 2; }
};
int idx_calls;
int idx() { ++idx_calls; return 1; }
S* the_object;
int obj_calls;
S* obj() { ++obj_calls; return the_object; }

struct Pt { int x, y; };
template <class T> struct Box {
  T val;
  T get() const { return val; }
  void set(T v) { val = v; }
  __declspec(property(get = get, put = set)) T v;
};
struct Grid {
  int cells[3][3];
  int at(int r, int c) const { return cells[r][c]; }
  void put(int r, int c, int x) { cells[r][c] = x; }
  int at(int r) const { return cells[r][0] + 100; }
  __declspec(property(get = at, put = put)) int cell[][3];
  Pt pt_;
  Pt getpt() const { return pt_; }
  __declspec(property(get = getpt)) Pt pt;
  static int counter;
  static int count() { return ++counter; }
  __declspec(property(get = count)) int ticks;
};
int Grid::counter;
struct Derived : Grid { int more() { return cell[1][1] + ticks; } };

int main() {
  S s{};
  the_object = &s;
  s.p = 3;
  printf("%d %d\n", s.p, s.v);
  s.p += 4;
  printf("%d\n", s.p);
  s.p++;
  ++s.p;
  s.p--;
  printf("%d %d\n", s.p, s.twice());
  s.a[2] = 9;
  s.a[idx()] += 5;
  s.a[idx()]++;
  printf("%d %d %d idx=%d\n", s.a[2], s.arr[1], s.a[1], idx_calls);
  obj()->p *= 3;
  obj()->a[idx()] <<= 2;
  printf("%d %d obj=%d idx=%d\n", s.v, s.arr[1], obj_calls, idx_calls);
  S* ps = &s;
  ps->p = ps->p - 1;
  printf("%d\n", ps->p);

  Box<int> b;
  b.v = 5;
  b.v *= 3;
  Box<double> d;
  d.v = 1.5;
  d.v += b.v;
  printf("%d %g\n", b.v, d.v);
  Grid g{};
  g.cell[1][1] = 7;
  g.cell[1][1] |= 8;
  g.pt_.x = 4;
  printf("%d %d %d\n", g.cell[1][1], g.pt.x, g.ticks);
  const Grid& cg = g;
  printf("%d\n", cg.cell[1][1]);
  Derived dd{};
  dd.cell[1][1] = 2;
  printf("%d %d\n", dd.more(), dd.ticks);
  return 0;
}
