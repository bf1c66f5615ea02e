// Temporaries that must outlive the routine that makes them: a scalar or
// a class object without a destructor bound to a reference of static
// storage, a std::initializer_list (and its element array) bound to one,
// and the element array of a static std::initializer_list (local static
// or aggregate member) are static objects, not slots of the initializing
// routine's stack. A local reference to a std::initializer_list keeps its
// elements (with a destructor) until the block ends.
#include <initializer_list>
#include <stdio.h>

static int live;
struct S {
  int v;
  S(int x) : v(x) { ++live; }
  S(const S& o) : v(o.v) { ++live; }
  ~S() {
    --live;
    printf("~S(%d) ", v);
  }
};
struct P {
  int a, b;
  P(int x) : a(x), b(x * 2) {}
};
struct Q {
  std::initializer_list<int> l;
};

static int f() { return 5; }
// Overwrites the stack below the caller's frame.
static void clobber() {
  volatile int a[64];
  for (int i = 0; i < 64; ++i) a[i] = -1;
}

const P& gp = P(f());
const int& gi = f() + 1;
const std::initializer_list<int>& gr = {f(), 2, 3};

static int local_reference(int k) {
  static const P& lp = P(f() + k);
  static const int& li = f() * k;
  return lp.b * 100 + li;
}
static int local_list(int k) {
  static std::initializer_list<int> l = {f() + k, 7};
  static const std::initializer_list<int>& lr = {f() * k, 9, 10};
  return l.begin()[0] * 1000 + l.begin()[1] * 100 + lr.begin()[0] * 10 + (int)lr.size();
}
static int member_list(int k) {
  static Q q = {{f() + k, 8}};
  return q.l.begin()[0] * 10 + q.l.begin()[1];
}

int main(int argc, char**) {
  clobber();
  printf("%d %d %d | %d %d %d %d\n", gp.a, gp.b, gi, gr.begin()[0], gr.begin()[1], gr.begin()[2], (int)gr.size());
  int a = local_reference(1), b = local_list(1), c = member_list(1);
  clobber();
  printf("%d %d | %d %d | %d %d\n", a, local_reference(2), b, local_list(2), c, member_list(2));
  {
    const std::initializer_list<S>& r = {S(argc), S(4)};
    std::initializer_list<S>&& rr = {S(argc + 8)};
    printf("live=%d %d %d\n", live, r.begin()[1].v, rr.begin()[0].v);
  }
  printf("\nend live=%d\n", live);
  return 0;
}
