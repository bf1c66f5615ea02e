// std::shared_ptr and std::unique_ptr with a deleter type from the cross
// g++'s C++ library headers: make_shared, copies and moves with their use
// counts, reset, a derived object owned through its base, weak pointers
// that expire, a deleter that holds data, and a unique_ptr with a deleter
// handed to a shared_ptr.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <memory>
#include <utility>

struct Base {
  int id;
  explicit Base(int i) : id(i) { printf("make %d\n", id); }
  virtual ~Base() { printf("drop %d\n", id); }
  virtual int twice() const { return id * 2; }
};
struct Derived : Base {
  int extra;
  Derived(int i, int e) : Base(i), extra(e) {}
  ~Derived() { printf("drop derived %d\n", extra); }
  int twice() const { return id * 2 + extra; }
};
int dropped = 0;
struct Dropper {
  void operator()(int* p) const {
    printf("dropper %d\n", *p);
    ++dropped;
    delete p;
  }
};

// A deleter with data of its own (it shares the control block's address
// with an empty allocator).
struct Closer {
  int* count;
  void operator()(int* p) const {
    printf("close %d\n", *p);
    ++*count;
    delete p;
  }
};

int main() {
  std::shared_ptr<int> a = std::make_shared<int>(5);
  std::shared_ptr<int> b = a;
  printf("%d %ld %d\n", *b, a.use_count(), a == b);
  b.reset();
  printf("%ld %d\n", a.use_count(), b ? 1 : 0);
  std::shared_ptr<int> c = std::move(a);
  printf("%ld %ld %d\n", a.use_count(), c.use_count(), *c);
  {
    std::shared_ptr<Base> p = std::make_shared<Derived>(3, 10);
    std::shared_ptr<Base> q(p);
    printf("%d %ld\n", q->twice(), p.use_count());
    std::weak_ptr<Base> w = p;
    p.reset();
    printf("%ld %d\n", w.use_count(), w.expired());
    q.reset();
    printf("%d\n", w.expired());
  }
  int closed = 0;
  {
    std::shared_ptr<int> s(new int(8), Closer{&closed});
    std::shared_ptr<int> t = s;
    s.reset(new int(9), Closer{&closed});
    printf("%d %d %ld %d\n", *s, *t, t.use_count(), closed);
  }
  printf("closed %d\n", closed);
  {
    std::unique_ptr<int, Dropper> u(new int(7));
    std::unique_ptr<int, Dropper> v(std::move(u));
    printf("%d %d\n", u ? 1 : 0, *v);
    v.reset(new int(11));
    printf("dropped %d\n", dropped);
    std::shared_ptr<int> from(std::move(v));
    printf("%d %ld %d\n", *from, from.use_count(), v ? 1 : 0);
  }
  printf("dropped %d\n", dropped);
  return 0;
}
