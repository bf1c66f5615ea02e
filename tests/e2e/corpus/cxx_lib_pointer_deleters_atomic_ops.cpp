// Owning pointers with deleters of every kind (a reference to a deleter,
// std::function, default_delete of an array, a shared_ptr with a deleter
// and an allocator), comparisons and hashes of shared_ptr, owner_less keys,
// weak_ptr watchers, and the atomic shared_ptr operations (std::atomic_load,
// std::atomic_store, std::atomic_compare_exchange_strong), whose lock
// (std::_Sp_locker) the test library lacked.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <cstdio>
#include <memory>
#include <functional>
#include <vector>
#include <map>
#include <unordered_set>
#include <string>
struct Res { int id; explicit Res(int i) : id(i) { printf("open %d\n", id); } ~Res() { printf("close %d\n", id); } };
struct Closer { int closed = 0; void operator()(Res* r) { ++closed; delete r; } };
int main() {
  Closer c;
  {
    std::unique_ptr<Res, Closer&> a(new Res(1), c);
    std::unique_ptr<Res, std::function<void(Res*)>> b(new Res(2), [&c](Res* r) { c(r); });
    std::unique_ptr<Res, std::function<void(Res*)>> b2 = std::move(b);
    printf("b %d b2 %d\n", (int)(b == nullptr), b2->id);
  }
  printf("closed %d\n", c.closed);
  std::shared_ptr<Res> s1(new Res(3), std::default_delete<Res>(), std::allocator<int>());
  std::shared_ptr<Res> s2 = std::make_shared<Res>(4);
  std::shared_ptr<Res> none;
  printf("cmp %d %d %d %d\n", (int)(none == nullptr), (int)(s1 != nullptr), (int)(s1.owner_before(s2) != s2.owner_before(s1)), (int)(std::hash<std::shared_ptr<Res>>()(s1) == std::hash<Res*>()(s1.get())));
  std::shared_ptr<Res> loaded = std::atomic_load(&s1);
  std::atomic_store(&s1, s2);
  std::shared_ptr<Res> expected = s2;
  bool swapped = std::atomic_compare_exchange_strong(&s1, &expected, loaded);
  printf("atomic %d %d %d\n", loaded->id, s1->id, (int)swapped);
  std::unordered_set<std::shared_ptr<Res>> set = {s1, s2, loaded};
  std::map<std::shared_ptr<Res>, int, std::owner_less<std::shared_ptr<Res>>> om;
  om[s1] = 1; om[loaded] += 2;
  printf("sets %u %u\n", (unsigned)set.size(), (unsigned)om.size());
  std::weak_ptr<Res> w = s2;
  s2.reset();
  printf("weak %ld %d\n", w.use_count(), (int)w.expired());
  std::shared_ptr<int> arr(new int[4], std::default_delete<int[]>());
  arr.get()[3] = 9;
  std::unique_ptr<int[]> ua(new int[3]());
  printf("arrays %d %d\n", arr.get()[3], ua[1]);
  std::vector<std::weak_ptr<Res>> watchers;
  { auto t = std::make_shared<Res>(5); watchers.push_back(t); watchers.push_back(s1); }
  int alive = 0; for (auto& x : watchers) alive += !x.expired();
  printf("alive %d\n", alive);
  return 0;
}
