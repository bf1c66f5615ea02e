// EXCEPTIONS
// Arrays of class objects whose construction stops part way: local arrays,
// member arrays, arrays in aggregates, arrays of arrays, new[] (the storage
// freed), copies of arrays, arrays of objects with member objects; the
// elements built are destroyed newest first, and none is left.
#include <stdio.h>
#include <stdlib.h>
#include <initializer_list>

// Stops the construction of arrays at a chosen element and shows that the finished elements are
// destroyed. Each Part takes its id from made, so ids follow construction order, and the one whose
// id equals fail_at throws. attempt resets both counters before a scenario and reports live after
// a failure. The totals of live, news and deletes are printed last, and live is the exit status.
static int live = 0, fail_at = -1, made = 0, news = 0, deletes = 0;

struct Part {
  int id;
  Part() : id(made++) {
    if (id == fail_at) {
      printf("  throw at %d\n", id);
      throw id;
    }
    // Counted only after the possible throw, since no destructor runs for a Part whose constructor
    // failed.
    ++live;
    printf("  +%d\n", id);
  }
  Part(const Part &o) : id(made++) {
    if (id == fail_at) {
      printf("  throw copying %d at %d\n", o.id, id);
      throw id;
    }
    ++live;
    printf("  +%d (copy of %d)\n", id, o.id);
  }
  ~Part() {
    --live;
    printf("  -%d\n", id);
  }
  static void *operator new[](size_t n) {
    ++news;
    return malloc(n);
  }
  static void operator delete[](void *p) {
    if (p) ++deletes;
    free(p);
  }
};

struct Pair {
  Part a, b;
};
struct Holder {
  int tag;
  Part parts[3];
  Holder() : tag(7) { printf("  holder body\n"); }
  ~Holder() { printf("  ~holder\n"); }
};
struct Agg {
  Part one;
  Part many[2];
  Part last;
};


template <class F>
static void attempt(const char *what, int at, F f) {
  made = 0;
  fail_at = at;
  printf("%s fail %d\n", what, at);
  try {
    f();
    printf("  done\n");
  } catch (int k) {
    printf("  caught %d live %d\n", k, live);
  }
}

static void local_array() {
  Part arr[4];
  printf("  body %d\n", arr[3].id);
}
static void array_of_arrays() {
  // Failing at 4 stops in grid[1][1]: 3 of the second row goes first, then 2, 1 and 0.
  Part grid[2][3];
  printf("  body %d\n", grid[1][2].id);
}
static void member_array() {
  // Failing at 1 destroys only parts[0]; neither the constructor's body nor ~Holder runs.
  Holder h;
  printf("  body %d\n", h.parts[2].id + h.tag);
}
static void aggregate() {
  Agg g{};
  printf("  body %d\n", g.last.id);
}
static void pairs() {
  Pair ps[3];
  printf("  body %d\n", ps[2].b.id);
}
static void new_array() {
  // When a constructor throws, the new expression itself calls operator delete[], as p is not yet
  // set.
  Part *p = new Part[5];
  printf("  body %d\n", p[4].id);
  delete[] p;
}
static void copy_array() {
  fail_at = -1;
  Part src[3];
  // Replaces the value attempt set: src takes 0 to 2, so made is 3 and the copy into dst[2] throws
  // at 5.
  fail_at = made + 2;
  Part dst[3] = {src[0], src[1], src[2]};
  printf("  body %d\n", dst[2].id);
}
struct WithArray {
  Part arr[3];
};
static void copy_member_array() {
  fail_at = -1;
  WithArray a;
  fail_at = made + 1;
  WithArray b(a);
  printf("  body %d\n", b.arr[2].id);
}

int main() {
  for (int at : {-1, 0, 2}) attempt("local", at, local_array);
  for (int at : {-1, 4}) attempt("grid", at, array_of_arrays);
  for (int at : {-1, 1}) attempt("member", at, member_array);
  for (int at : {-1, 0, 2, 3}) attempt("aggregate", at, aggregate);
  for (int at : {-1, 3}) attempt("pairs", at, pairs);
  for (int at : {-1, 0, 3}) attempt("new[]", at, new_array);
  attempt("copy", 0, copy_array);
  attempt("copy member", 0, copy_member_array);
  printf("live %d news %d deletes %d\n", live, news, deletes);
  return live;
}
