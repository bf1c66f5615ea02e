// std::initializer_list objects of class elements with a destructor made
// at run time: the element array of a list passed to a call goes at the
// end of the full expression; one of a declared list (local, aggregate
// member, range-based for) with the list; one of a static list (file
// scope, local static, aggregate member) at exit. An element constructor
// that throws destroys the elements built before it.
// EXCEPTIONS
#include <initializer_list>
#include <stdio.h>

static int live, made, gone, fail_at = -1;

struct S {
  int v;
  S(int x) : v(x) {
    if (x == fail_at) throw x;
    ++live;
    ++made;
  }
  S(const S& o) : v(o.v) {
    ++live;
    ++made;
  }
  ~S() {
    --live;
    ++gone;
    printf("~S(%d) ", v);
  }
};

struct Holder {
  std::initializer_list<S> l;
  int tag;
};
struct Pair {
  std::initializer_list<S> a, b;
};
struct Vec {
  int n, sum;
  Vec(std::initializer_list<S> l) : n((int)l.size()), sum(0) {
    for (const S& s : l) sum += s.v;
  }
};

static int count(std::initializer_list<S> l) { return (int)l.size() * 100 + live; }
static void report(const char* what) { printf("\n%s live=%d made=%d gone=%d\n", what, live, made, gone); }
static int f() { return 5; }

std::initializer_list<S> global_list = {S(made + 40), S(41)};
Pair global_pair = {{S(f())}, {S(2), S(f() + 1)}};

int main(int argc, char**) {
  int n = argc + 1;
  report("start");
  for (const S& s : {S(n), S(n + 1), S(n + 2)}) printf("loop %d live=%d; ", s.v, live);
  report("range for");
  {
    auto l = {S(n), S(7)};
    static std::initializer_list<S> kept = {S(n * 10), S(11)};
    static Pair pair = {{S(f() + 20)}, {S(n + 30)}};
    printf("auto %d live=%d kept=%d %d", (int)l.size(), live, kept.begin()[0].v, pair.b.begin()[0].v);
  }
  report("block");
  {
    Holder h = {{S(n), S(8), S(9)}, 3};
    printf("holder %d live=%d", h.l.begin()[2].v, live);
  }
  report("aggregate");
  try {
    fail_at = 5;
    printf("%d", count({S(n), S(n + 1), S(n * 2 + 1), S(6)}));
  } catch (int x) {
    printf("caught %d", x);
  }
  report("throwing element");
  try {
    fail_at = 6;
    std::initializer_list<S> l = {S(n), S(n + 1)};
    printf("built %d live=%d", (int)l.size(), live);
    throw 1;
  } catch (int x) {
    printf("caught %d", x);
  }
  report("thrown past list");
  for (int i = 0; i < 3; ++i) printf("c%d ", count({S(i), S(n)}));
  report("loop");
  int z = argc > 5 ? count({S(1)}) : count({S(2), S(3)});
  printf("z=%d", z);
  report("conditional");
  Vec v{S(argc), S(2), S(3)};
  Vec w = {S(argc), S(5)};
  Vec* p = new Vec{S(argc), S(9)};
  printf("vec %d %d %d %d %d", v.n, v.sum, w.n, w.sum, p->sum);
  delete p;
  report("constructor arguments");
  printf("global %d %d %d", global_list.begin()[0].v, (int)global_list.size(), global_pair.b.begin()[1].v);
  report("end");
  return 0;
}
