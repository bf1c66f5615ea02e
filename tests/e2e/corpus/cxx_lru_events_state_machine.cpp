// Library-built pieces of an application: an LRU cache (std::list splice
// with an unordered_map of list iterators), an event bus of weak_ptr
// subscribers, CRTP expression templates, and a state machine in a
// std::map keyed by std::pair<enum class, std::string> filled from a
// nested braced list (its compile tried every constructor of every level
// for every candidate of the level above: it never finished).
// CXX_LIBRARY
#include <cstdio>
#include <string>
#include <vector>
#include <list>
#include <unordered_map>
#include <map>
#include <memory>
#include <functional>
#include <algorithm>

// Exercises four independent pieces in turn and prints what each did. The cache pairs a list in
// recency order with a hash index of iterators into it, and both must change together. The bus
// holds handlers weakly, so a subscription lasts as long as the caller keeps the returned pointer.
// Vector arithmetic builds a tree of references that is evaluated on assignment, and a transition
// table drives the state loop at the end.
template <class K, class V> class LRU {
  std::size_t cap_;
  std::list<std::pair<K, V>> order_;
  std::unordered_map<K, typename std::list<std::pair<K, V>>::iterator> index_;
 public:
  explicit LRU(std::size_t c) : cap_(c) {}
  bool get(const K& k, V& out) {
    auto it = index_.find(k);
    if (it == index_.end()) return false;
    // Splicing relinks the node without copying it, and the iterator kept in the index stays
    // valid.
    order_.splice(order_.begin(), order_, it->second);
    out = it->second->second;
    return true;
  }
  void put(const K& k, V v) {
    auto it = index_.find(k);
    if (it != index_.end()) { it->second->second = std::move(v); order_.splice(order_.begin(), order_, it->second); return; }
    order_.emplace_front(k, std::move(v));
    index_[k] = order_.begin();
    // The index entry goes first, because its key is read from the node that pop_back destroys.
    if (order_.size() > cap_) { index_.erase(order_.back().first); order_.pop_back(); }
  }
  std::string keys() const { std::string s; for (auto& p : order_) s += p.first + ","; return s; }
};

struct Event { std::string name; int value; };
class Bus {
  std::map<std::string, std::vector<std::weak_ptr<std::function<void(const Event&)>>>> subs_;
 public:
  std::shared_ptr<std::function<void(const Event&)>> on(const std::string& n, std::function<void(const Event&)> f) {
    auto p = std::make_shared<std::function<void(const Event&)>>(std::move(f));
    // Only a weak reference is stored; the caller's shared_ptr is the owner.
    subs_[n].push_back(p);
    return p;
  }
  int emit(const Event& e) {
    int delivered = 0;
    auto& v = subs_[e.name];
    v.erase(std::remove_if(v.begin(), v.end(), [](const std::weak_ptr<std::function<void(const Event&)>>& w) { return w.expired(); }), v.end());
    // The locked pointer keeps the handler alive for the length of its call.
    for (auto& w : v) if (auto s = w.lock()) { (*s)(e); ++delivered; }
    return delivered;
  }
};

template <class E> struct Expr {
  // The cast is valid because each derived type passes itself as E.
  const E& self() const { return static_cast<const E&>(*this); }
  double operator[](std::size_t i) const { return self()[i]; }
};
struct Vec : Expr<Vec> {
  std::vector<double> d;
  explicit Vec(std::size_t n, double v = 0) : d(n, v) {}
  double operator[](std::size_t i) const { return d[i]; }
  std::size_t size() const { return d.size(); }
  // Computes one element at a time with no intermediate vectors. The length is the destination's,
  // so the operands need at least that many elements.
  template <class E> Vec& operator=(const Expr<E>& e) { for (std::size_t i = 0; i < d.size(); ++i) d[i] = e.self()[i]; return *this; }
};
template <class L, class R> struct Add : Expr<Add<L, R>> {
  // Operands are held by reference, so a nested expression must be used before the full expression
  // that made it ends.
  const L& l; const R& r;
  Add(const L& a, const R& b) : l(a), r(b) {}
  double operator[](std::size_t i) const { return l[i] + r[i]; }
};
template <class L> struct Scale : Expr<Scale<L>> {
  const L& l; double k;
  Scale(const L& a, double s) : l(a), k(s) {}
  double operator[](std::size_t i) const { return l[i] * k; }
};
template <class L, class R> Add<L, R> operator+(const Expr<L>& a, const Expr<R>& b) { return Add<L, R>(a.self(), b.self()); }
template <class L> Scale<L> operator*(double k, const Expr<L>& a) { return Scale<L>(a.self(), k); }

enum class State { Idle, Running, Done };
const char* name(State s) { switch (s) { case State::Idle: return "idle"; case State::Running: return "run"; case State::Done: return "done"; } return "?"; }

int main() {
  LRU<std::string, int> cache(3);
  cache.put("a", 1); cache.put("b", 2); cache.put("c", 3);
  int v = 0;
  bool hit = cache.get("a", v);
  // The earlier get moved "a" to the front, so the order is a, c, b and adding "d" evicts "b".
  cache.put("d", 4);
  bool miss = !cache.get("b", v);
  cache.put("c", 30);
  cache.get("c", v);
  // Prints 1 1 30 c,d,a, with the most recent key first.
  std::printf("%d %d %d %s\n", (int)hit, (int)miss, v, cache.keys().c_str());
  Bus bus;
  int sum = 0;
  auto h1 = bus.on("tick", [&](const Event& e) { sum += e.value; });
  {
    auto h2 = bus.on("tick", [&](const Event& e) { sum += 100 * e.value; });
    // Both handlers run, adding 2 and 200; the second expires with this block and is pruned by the
    // next "tick".
    std::printf("delivered %d\n", bus.emit({"tick", 2}));
  }
  std::printf("delivered %d sum %d other %d\n", bus.emit({"tick", 3}), sum, bus.emit({"tock", 1}));
  Vec a(4, 1.5), b(4, 2.0), c(4);
  // Each element is 1.5 + 2.0 * 2.0 + 1.5 = 7.
  c = a + 2.0 * b + a;
  std::printf("%.2f %.2f\n", c[0], c[3]);
  std::map<std::pair<State, std::string>, State> fsm = {
      {{State::Idle, "start"}, State::Running}, {{State::Running, "stop"}, State::Done}, {{State::Running, "pause"}, State::Idle}};
  State s = State::Idle;
  for (const char* in : {"start", "pause", "start", "bogus", "stop"}) {
    // find adds no entry for an unknown pair, so "bogus" leaves the state at run and "stop" then
    // reaches done.
    auto it = fsm.find({s, in});
    if (it != fsm.end()) s = it->second;
    std::printf("%s->%s ", in, name(s));
  }
  std::printf("\n");
  return 0;
}
