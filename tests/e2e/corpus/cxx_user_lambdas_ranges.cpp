// Lambdas a user writes (not generic): captures by value and by reference,
// mutable copies, captures of this and of objects with destructors (copied
// once into the closure, destroyed with it), closures stored, copied,
// passed to function templates and called later, captureless ones as
// function pointers, nested lambdas; and range-for over arrays, over
// classes with begin/end members or free functions, over a temporary
// container (alive for the loop), by reference writing the elements, with
// break and continue leaving objects made in the body.
#include <stdio.h>

static int live = 0;
struct Tracked {
  int v;
  explicit Tracked(int x) : v(x) { ++live; }
  Tracked(const Tracked &o) : v(o.v) { ++live; printf("  copy %d\n", v); }
  ~Tracked() { --live; printf("  drop %d\n", v); }
};

template <class F>
static int apply_twice(F f, int x) {
  return f(f(x));
}
template <class F>
static void each(int n, F &&f) {
  for (int i = 0; i < n; ++i) f(i);
}

struct Counter {
  int total = 0;
  int step = 3;
  int run(int n) {
    each(n, [this](int i) { total += i * step; });
    auto get = [=] { return total + step; };
    step = 100;
    return get();
  }
};

struct Bag {
  int items[5] = {4, 8, 15, 16, 23};
  int n = 5;
  int *begin() { return items; }
  int *end() { return items + n; }
  const int *begin() const { return items; }
  const int *end() const { return items + n; }
};
namespace shelf {
struct Row {
  Tracked cells[3] = {Tracked(1), Tracked(2), Tracked(3)};
  ~Row() { printf("  row gone\n"); }
};
Tracked *begin(Row &r) { return r.cells; }
Tracked *end(Row &r) { return r.cells + 3; }
}  // namespace shelf

static Bag make_bag(int extra) {
  Bag b;
  b.items[0] += extra;
  return b;
}
static shelf::Row make_row() { return shelf::Row(); }

int main() {
  int base = 10;
  auto add = [base](int x) { return x + base; };
  auto addr = [&base](int x) { return x + base; };
  base = 20;
  printf("%d %d %d\n", add(1), addr(1), apply_twice(add, 0));
  int calls = 0;
  auto counted = [&calls, base](int x) mutable {
    ++calls;
    base += x;
    return base;
  };
  auto copy = counted;
  printf("%d %d %d %d calls %d\n", counted(1), counted(1), copy(5), base, calls);
  int (*fp)(int) = [](int x) { return x * x; };
  printf("%d %d\n", fp(7), apply_twice(fp, 3));
  {
    Tracked t(42);
    printf(" capture\n");
    auto keep = [t](int k) { return t.v + k; };
    printf(" made, live %d\n", live);
    auto keep2 = keep;
    printf(" %d %d live %d\n", keep(1), keep2(2), live);
  }
  printf("live %d\n", live);
  Counter c;
  printf("counter %d total %d\n", c.run(4), c.total);
  auto outer = [&](int k) {
    auto inner = [k, &base](int j) { return k * 100 + j + base; };
    return inner(1) + inner(2);
  };
  printf("nested %d\n", outer(3));
  int sum = 0;
  each(5, [&sum](int i) { sum += i * i; });
  printf("sum %d\n", sum);

  int arr[] = {3, 1, 4, 1, 5, 9, 2, 6};
  int total = 0;
  for (int x : arr) total += x;
  for (int &x : arr) x *= 2;
  printf("array %d %d\n", total, arr[7]);
  int grid[2][3] = {{1, 2, 3}, {4, 5, 6}};
  for (auto &row : grid)
    for (int &v : row) v += row[0];
  printf("grid %d %d\n", grid[0][2], grid[1][2]);
  Bag bag;
  const Bag &cb = bag;
  for (int &x : bag) ++x;
  int bs = 0;
  for (int x : cb) bs += x;
  printf("bag %d\n", bs);
  int ts = 0;
  for (int x : make_bag(100)) ts += x;
  printf("temporary bag %d\n", ts);
  printf("rows\n");
  for (Tracked &t : make_row()) printf("  cell %d live %d\n", t.v, live);
  printf("after rows live %d\n", live);
  shelf::Row row;
  for (Tracked t : row) {
    Tracked local(t.v * 10);
    if (t.v == 1) continue;
    if (t.v == 3) break;
    printf("  body %d\n", local.v);
  }
  printf("end live %d\n", live);
  return 0;
}
