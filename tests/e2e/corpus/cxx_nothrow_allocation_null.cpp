// An allocation function declared to throw nothing (noexcept or throw())
// that gives a null pointer makes its new expression give the null pointer
// without initializing anything: an object with a constructor, arrays of
// a class with a constructor (with and without a destructor, so with and
// without a cookie), a value-initialized array, a listed array of a
// run-time count, and an aggregate. Storage that is given runs the
// constructors as usual and delete destroys the elements. Before, the
// constructors ran over the null pointer (a crash).
#include <stdio.h>
#include <stdlib.h>

struct quiet_t {};
static const quiet_t quiet = quiet_t();
static int built, destroyed, asked;
static bool refuse = true;

template <int K> struct Pool {
  static void *operator new(size_t n, const quiet_t &) noexcept { return grab(n); }
  static void *operator new[](size_t n, const quiet_t &) throw() { return grab(n); }
  static void operator delete(void *p) { free(p); }
  static void operator delete[](void *p) { free(p); }
  static void operator delete(void *p, const quiet_t &) noexcept { free(p); }
  static void operator delete[](void *p, const quiet_t &) noexcept { free(p); }
  static void *grab(size_t n) {
    asked += (int)n;
    return refuse ? 0 : malloc(n);
  }
};
struct Item : Pool<1> {
  int v;
  Item() : v(7) { ++built; }
};
struct Owned : Pool<2> {
  int v;
  Owned() : v(9) { ++built; }
  Owned(int v) : v(v) { ++built; }
  ~Owned() { ++destroyed; }
};
struct Plain : Pool<3> {
  int a, b;
};
struct Agg {
  int a;
  Item i;
  static void *operator new(size_t n, const quiet_t &) noexcept { return Pool<4>::grab(n); }
  static void operator delete(void *p) { free(p); }
  static void operator delete(void *p, const quiet_t &) noexcept { free(p); }
};

static void report(const char *what, const void *p, int sum) {
  printf("%-16s %s built=%d destroyed=%d asked=%d sum=%d\n", what, p ? "storage" : "null", built, destroyed, asked,
         sum);
}

static int run(int n) {
  int total = 0;
  Item *one = new (quiet) Item;
  report("Item", one, one ? one->v : -1);
  Item *items = new (quiet) Item[n];
  report("Item[n]", items, items ? items[n - 1].v : -1);
  Owned *owned = new (quiet) Owned[n];
  report("Owned[n]", owned, owned ? owned[0].v + owned[n - 1].v : -1);
  Owned *listed = new (quiet) Owned[n]{1, 2};
  report("Owned[n]{1,2}", listed, listed ? listed[0].v + listed[1].v + listed[n - 1].v : -1);
  Plain *zeroed = new (quiet) Plain[n]();
  report("Plain[n]()", zeroed, zeroed ? zeroed[n - 1].a + zeroed[0].b : -1);
  Agg *agg = new (quiet) Agg{5, Item()};
  report("Agg", agg, agg ? agg->a + agg->i.v : -1);
  Owned (*grid)[3] = new (quiet) Owned[n][3];
  report("Owned[n][3]", grid, grid ? grid[n - 1][2].v : -1);
  total += (one != 0) + (items != 0) + (owned != 0) + (listed != 0) + (zeroed != 0) + (agg != 0) + (grid != 0);
  delete one;
  delete[] items;
  delete[] owned;
  delete[] listed;
  delete[] zeroed;
  delete agg;
  delete[] grid;
  report("deleted", 0, total);
  return total;
}

int main(int argc, char **) {
  int a = run(argc + 3);
  refuse = false;
  int b = run(argc + 2);
  printf("%d %d\n", a, b);
  return 0;
}
