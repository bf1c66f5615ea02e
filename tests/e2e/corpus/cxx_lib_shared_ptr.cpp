// std::shared_ptr and std::weak_ptr from the cross g++'s C++ library
// headers: copies and use counts, reset, make_shared, a custom deleter,
// weak_ptr lock and expiry (a shared_ptr from an expired one throws
// std::bad_weak_ptr), a pointer to base sharing a derived object,
// enable_shared_from_this.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <memory>
#include <stdio.h>
struct N {
  int v;
  N(int x) : v(x) {}
  virtual ~N() { printf("~N%d\n", v); }
};
struct M : N {
  M(int x) : N(x * 2) {}
  ~M() { printf("~M%d\n", v); }
};
struct Self : std::enable_shared_from_this<Self> {
  int k = 4;
  std::shared_ptr<Self> me() { return shared_from_this(); }
};
int freed;
void release(int* p) { freed += *p; delete p; }
int main() {
  std::shared_ptr<N> a(new N(3));
  std::shared_ptr<N> b = a;
  printf("%d %ld\n", b->v, (long)a.use_count());
  a.reset();
  printf("%ld %d\n", (long)b.use_count(), a ? 1 : 0);
  auto c = std::make_shared<N>(9);
  std::weak_ptr<N> w = c;
  printf("%d %d\n", w.expired() ? 1 : 0, w.lock()->v);
  c.reset();
  printf("%d\n", w.expired() ? 1 : 0);
  try {
    std::shared_ptr<N> none(w);
    printf("no throw\n");
  } catch (const std::bad_weak_ptr& e) {
    printf("caught %s\n", e.what());
  }
  {
    std::shared_ptr<N> base = std::make_shared<M>(5);
    printf("%d\n", base->v);
  }
  {
    std::shared_ptr<int> d(new int(11), release);
    std::shared_ptr<int> e = d;
  }
  printf("%d\n", freed);
  auto s = std::make_shared<Self>();
  auto t = s->me();
  printf("%d %ld\n", t->k, (long)s.use_count());
  return 0;
}
