// Library use: unique_ptr with function-object and lambda deleters, arrays,
// shared_ptr lists with weak back links, make_shared, pointer casts.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <memory>
#include <vector>
#include <string>
// Tracks when owned objects die, using counters that destructors and deleters change. live counts
// Node objects, and closed in main counts deleter runs across several blocks, so its printed
// values build on each other. Inner scopes force destruction at known points before the next
// print.
static int live;
// Ownership runs forward through next only; a strong prev would form a cycle and keep the nodes
// alive.
struct Node { int v; std::shared_ptr<Node> next; std::weak_ptr<Node> prev; Node(int x) : v(x) { ++live; } ~Node() { --live; } };
// Holding a pointer to the counter lets moved deleters update the same total.
struct FileDeleter { int* closed; void operator()(int* p) const { ++*closed; delete p; } };
struct Base { virtual ~Base() {} virtual int id() const { return 1; } };
struct Derived : Base { int id() const override { return 2; } };
int main() {
  int closed = 0;
  {
    std::unique_ptr<int, FileDeleter> u(new int(5), FileDeleter{&closed});
    std::unique_ptr<int, FileDeleter> u2 = std::move(u);
    printf("%d %d\n", u.get() == nullptr, *u2);
    // reset deletes the old 5, so closed becomes 1; leaving the scope deletes the 6 and makes it
    // 2.
    u2.reset(new int(6));
    printf("closed %d\n", closed);
  }
  printf("closed %d\n", closed);
  { std::unique_ptr<int[]> arr(new int[10]); for (int i = 0; i < 10; ++i) arr[i] = i * i; printf("arr %d\n", arr[9]); }
  auto fd = [](FILE* f) { if (f) printf("lambda deleter\n"); };
  { std::unique_ptr<FILE, decltype(fd)> fp(stdout, fd); }
  {
    std::shared_ptr<Node> head = std::make_shared<Node>(0), cur = head;
    for (int i = 1; i < 5; ++i) { auto n = std::make_shared<Node>(i); n->prev = cur; cur->next = n; cur = n; }
    // The last node is owned by cur and by its predecessor's next, hence a count of 2.
    printf("live %d use %ld\n", live, cur.use_count());
    std::weak_ptr<Node> w = cur;
    // Each lock holds the node while it is read; walking back from 4 to 0 builds 43210.
    int back = 0; for (auto p = w.lock(); p; p = p->prev.lock()) back = back * 10 + p->v;
    printf("back %d\n", back);
    // Dropping head frees nodes 0 to 3 in a chain, while cur keeps node 4, so live is 1.
    head.reset();
    printf("live %d expired %d\n", live, w.expired());
    cur.reset();
    printf("live %d expired %d\n", live, w.expired());
  }
  std::shared_ptr<Base> b = std::make_shared<Derived>();
  std::shared_ptr<Derived> d = std::dynamic_pointer_cast<Derived>(b);
  printf("%d %d %ld\n", b->id(), d ? d->id() : 0, b.use_count());
  std::shared_ptr<int> custom(new int(3), [&closed](int* p) { closed += 10; delete p; });
  // The deleter waits for the last owner: closed stays 2, then becomes 12.
  std::shared_ptr<int> c2 = custom; custom.reset(); printf("%d\n", closed); c2.reset(); printf("%d\n", closed);
  std::vector<std::unique_ptr<std::string>> vs;
  for (int i = 0; i < 5; ++i) vs.emplace_back(new std::string(i + 1, 'x'));
  vs.erase(vs.begin() + 1);
  size_t tot = 0; for (auto& p : vs) tot += p->size(); printf("tot %u\n", (unsigned)tot);
  std::shared_ptr<int> alias(c2, nullptr);
  std::weak_ptr<int> empty; printf("%d %d\n", (bool)empty.lock(), empty.expired());
  std::unique_ptr<Base> ub(new Derived); std::shared_ptr<Base> sb = std::move(ub); printf("%d %d\n", sb->id(), !ub);
  return 0;
}
