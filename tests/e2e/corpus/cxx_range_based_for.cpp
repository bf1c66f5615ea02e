// Range-based for: arrays, classes with member begin/end (pointer
// iterators), free begin/end found by argument-dependent lookup,
// auto, auto&, const auto&, break and continue, function templates and
// variable-length arrays, copies and destructions
// of the loop variable, nested loops and a range that is a temporary.
#include <stdio.h>

// Runs range-based loops over several kinds of range and prints a sum or count that would change
// if an element were skipped, repeated or copied. Counted keeps live and copies up to date from
// its constructors and destructor, and main resets copies before each measured loop. Some loops
// modify a and b, and later loops read the changed values.
static int live = 0;
static int copies = 0;

struct Counted {
  int v;
  Counted() : v(0) { ++live; }
  Counted(const Counted& o) : v(o.v) { ++live; ++copies; }
  ~Counted() { --live; }
};

struct Bag {
  int items[4];
  // Number of items in use, at most 4; end() stops there, so the fourth item of {5, 6, 7, 8} with
  // n = 3 stays 8 when the others are incremented.
  int n;
  int* begin() { return items; }
  int* end() { return items + n; }
};

namespace geo {
struct Line {
  int pts[3];
};
int* begin(Line& l) { return l.pts; }
int* end(Line& l) { return l.pts + 3; }
}

struct Maker {
  int data[3];
  const int* begin() const { return data; }
  const int* end() const { return data + 3; }
};
template <class R>
int total(R& r) {
  int s = 0;
  for (auto x : r) s += x;
  return s;
}

// The loop end comes from the run-time bound n, which must be positive; n = 5 gives 1 + 2 + 3 + 4
// + 5 = 15.
int vla_sum(int n) {
  int v[n];
  int k = 0;
  for (int& x : v) x = ++k;
  int s = 0;
  for (int x : v) s += x;
  return s;
}

Maker make(int base) {
  Maker m = {{base, base + 1, base + 2}};
  return m;
}

int main() {
  int a[3] = {1, 2, 3};
  int s = 0;
  for (int x : a) s += x;
  printf("array sum %d\n", s);

  for (auto& x : a) x *= 2;
  printf("doubled %d %d %d\n", a[0], a[1], a[2]);

  s = 0;
  for (const auto& x : a) s += x;
  printf("const ref sum %d\n", s);

  Bag b = {{5, 6, 7, 8}, 3};
  s = 0;
  for (auto x : b) s += x;
  printf("bag sum %d\n", s);

  for (int& x : b) ++x;
  printf("bag %d %d %d %d\n", b.items[0], b.items[1], b.items[2], b.items[3]);

  geo::Line line = {{4, 5, 6}};
  s = 0;
  for (int x : line) s = s * 10 + x;
  printf("line %d\n", s);

  s = 0;
  for (int x : a) {
    if (x == 4) continue;
    if (x == 6) break;
    s += x;
  }
  printf("break/continue %d\n", s);

  int m[2][3] = {{1, 2, 3}, {4, 5, 6}};
  s = 0;
  // The reference keeps row an int[3]; a plain auto would decay to int*, which has no range to
  // loop over.
  for (auto& row : m)
    for (int x : row) s += x;
  printf("matrix %d\n", s);

  s = 0;
  for (int x : make(10)) s += x;
  printf("temporary %d\n", s);

  Counted cs[3];
  for (int i = 0; i < 3; ++i) cs[i].v = i + 1;
  copies = 0;
  s = 0;
  // Each pass holds one copy beside the three array elements, so live is 4 in the body: 5 + 6 + 7
  // = 18, with 3 copies.
  for (Counted c : cs) s += c.v + live;
  printf("by value %d copies %d live %d\n", s, copies, live);
  copies = 0;
  for (const Counted& c : cs) s += c.v;
  printf("by reference %d copies %d live %d\n", s, copies, live);

  printf("template %d %d\n", total(a), total(b));
  printf("vla %d\n", vla_sum(5));

  char text[] = "abc";
  s = 0;
  // The array has four elements including the terminating null, which adds 0, so the count is 3.
  for (char c : text) s += c != 0;
  printf("chars %d\n", s);
  return 0;
}
