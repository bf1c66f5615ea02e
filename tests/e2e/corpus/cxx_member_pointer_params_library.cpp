// Library idioms: enable_shared_from_this, pack expansion into an array,
// non-type parameters of pointer-to-member type over an earlier type
// parameter (refused: no instance matched), reference_wrapper,
// std::function empty calls, the strong guarantee of push_back, explicit
// conversion templates, list::sort with a lambda, unique_ptr deleters.
// CXX_LIBRARY
// EXCEPTIONS
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <map>
#include <list>
#include <memory>
#include <functional>
#include <numeric>
#include <algorithm>
#include <tuple>
#include <utility>
#include <stdexcept>

static int live_bytes = 0;
template <class T> struct CountingAlloc {
  typedef T value_type;
  CountingAlloc() = default;
  template <class U> CountingAlloc(const CountingAlloc<U>&) {}
  T* allocate(std::size_t n) { live_bytes += (int)(n * sizeof(T)); return static_cast<T*>(std::malloc(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) { live_bytes -= (int)(n * sizeof(T)); std::free(p); }
  template <class U> bool operator==(const CountingAlloc<U>&) const { return true; }
  template <class U> bool operator!=(const CountingAlloc<U>&) const { return false; }
};
template <class T> using CVec = std::vector<T, CountingAlloc<T>>;
template <class K, class V> using CMap = std::map<K, V, std::less<K>, CountingAlloc<std::pair<const K, V>>>;

struct Widget : std::enable_shared_from_this<Widget> {
  std::string name;
  explicit Widget(std::string n) : name(std::move(n)) {}
  // Works only while a shared_ptr owns the Widget, hence make_shared in main; the result shares
  // that ownership, so use_count there is 2.
  std::shared_ptr<Widget> self() { return shared_from_this(); }
  int len() const { return (int)name.size(); }
};

template <class... Fs> void call_all(Fs&&... fs) {
  // Braced initializers are evaluated left to right, so the callables run in argument order; the
  // comma drops each result, void included, and the leading 0 keeps the array non-empty for an
  // empty pack.
  int dummy[] = {0, (fs(), 0)...};
  (void)dummy;
}
template <std::size_t... Is> struct Seq {};
// The type of M depends on T, so T has to come first; which member is read is fixed at compile
// time.
template <class T, int (T::*M)> int read_member(const T& t) { return t.*M; }
struct P2 { int x, y; };
template <const char* Name> struct Named { const char* get() const { return Name; } };
// Without extern the const array would have internal linkage, which older standards refuse for an
// address used as a template argument.
extern const char widget_name[] = "widget";

struct Explosive {
  static int budget;
  int v;
  explicit Explosive(int x) : v(x) {}
  // Declaring this constructor suppresses the implicit move, so vector growth has to copy. The
  // copy that brings budget down to 0 throws; starting at 0, the first copy gives -1 and succeeds.
  Explosive(const Explosive& o) : v(o.v) {
    if (--budget == 0) throw std::runtime_error("copy failed");
  }
};
int Explosive::budget = 0;

template <class T> struct Wrapper {
  T t;
  template <class U> explicit operator U() const { return static_cast<U>(t); }
};

template <class Alloc> using Rebound = typename std::allocator_traits<Alloc>::template rebind_alloc<long>;

int main() {
  std::printf("live after %d\n", live_bytes);
  auto w = std::make_shared<Widget>("gizmo");
  auto w2 = w->self();
  std::printf("%ld %s\n", w.use_count(), w2->name.c_str());
  auto lenf = [](const Widget& w) { return w.len(); };
  std::printf("len %d\n", lenf(*w));
  int hits = 0;
  call_all([&] { hits += 1; }, [&] { hits += 10; }, [&] { hits += 100; });
  std::printf("hits %d\n", hits);
  P2 p{3, 4};
  std::printf("%d %d %s\n", read_member<P2, &P2::x>(p), read_member<P2, &P2::y>(p), Named<widget_name>().get());
  int a = 1, b = 2;
  auto ra = std::ref(a);
  ra.get() = 10;
  std::vector<std::reference_wrapper<int>> refs = {std::ref(a), std::ref(b)};
  // Each wrapper converts to int&, so the loop writes to a and b themselves: 10 becomes 30 and 2
  // becomes 6.
  for (int& r : refs) r *= 3;
  std::printf("%d %d\n", a, b);
  std::function<void()> empty;
  std::printf("empty %d %d\n", empty == nullptr, (bool)std::function<int()>([] { return 1; }));
  try {
    empty();
  } catch (const std::bad_function_call&) {
    std::printf("bad call\n");
  }
  std::vector<Explosive> ev;
  ev.reserve(2);
  ev.emplace_back(1);
  ev.emplace_back(2);
  // With a capacity of 2 already full, push_back must reallocate and copy three elements, and the
  // second copy throws. The old elements are still in place, so size stays 2 with values 1 and 2.
  Explosive::budget = 2;
  try {
    ev.push_back(Explosive(3));
  } catch (const std::exception& e) {
    std::printf("%s size %u %d %d\n", e.what(), (unsigned)ev.size(), ev[0].v, ev[1].v);
  }
  Wrapper<double> wd{3.75};
  std::printf("%d %ld\n", static_cast<int>(wd), static_cast<long>(wd));
  std::list<std::string> words = {"delta", "alpha", "charlie", "bravo"};
  // Shorter words come first and ties go alphabetically, giving alpha, bravo, delta, charlie.
  words.sort([](const std::string& x, const std::string& y) { return x.size() < y.size() || (x.size() == y.size() && x < y); });
  // Starting from the first word avoids a leading comma, but front() needs a non-empty list.
  std::string joined = std::accumulate(std::next(words.begin()), words.end(), words.front(),
                                       [](std::string acc, const std::string& s) { return acc + "," + s; });
  std::printf("%s\n", joined.c_str());
  std::unique_ptr<int[]> ua(new int[3]{7, 8, 9});
  // The deleter runs when main returns, after the last printf, and must read the value before
  // deleting it.
  std::unique_ptr<int, void (*)(int*)> ud(new int(5), [](int* q) { std::printf("free %d\n", *q); delete q; });
  std::printf("%d %d\n", ua[2], *ud);
  return 0;
}
