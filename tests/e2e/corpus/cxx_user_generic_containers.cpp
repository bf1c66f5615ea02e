// CXX_LIBRARY
// Generic code a user writes: a ring buffer class template with its own
// iterator (range-for, standard algorithms), a CRTP counter mixin, a small
// type-erased value with virtual clone, variadic factory and printing
// helpers, a policy-templated cache over std::map and std::list, and
// trait-based dispatch with enable_if.
#include <stdio.h>
#include <algorithm>
#include <iterator>
#include <list>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

template <class Derived>
struct Counted {
  // Each Derived gets its own pair, so Ring<int, 5> and Ring<std::string, 3> are counted apart.
  static int alive, made;
  Counted() { ++alive, ++made; }
  // Copies must count too, or their destructors would take alive below the true number; copying r
  // to second gives alive 2, made 2.
  Counted(const Counted&) { ++alive, ++made; }
  ~Counted() { --alive; }
};
template <class D> int Counted<D>::alive = 0;
template <class D> int Counted<D>::made = 0;

template <class T, size_t N>
class Ring : public Counted<Ring<T, N>> {
 public:
  // An iterator holds an offset from the oldest element, not an array index, so begin and end
  // differ even when the ring is full. Comparison looks at the offsets alone, so both sides must
  // belong to one ring.
  class iterator : public std::iterator<std::forward_iterator_tag, T> {
   public:
    iterator(Ring* r, size_t i) : r_(r), i_(i) {}
    T& operator*() const { return r_->data_[(r_->head_ + i_) % N]; }
    T* operator->() const { return &**this; }
    iterator& operator++() { return ++i_, *this; }
    iterator operator++(int) { iterator t = *this; ++i_; return t; }
    bool operator==(const iterator& o) const { return i_ == o.i_; }
    bool operator!=(const iterator& o) const { return i_ != o.i_; }
   private:
    Ring* r_;
    size_t i_;
  };
  void push(const T& v) {
    // In a full ring this slot is head_, the oldest element, so head_ then moves on. After the
    // squares of 1 to 8 the array holds 36 49 64 16 25 with head_ at 3, read as 16 25 36 49 64.
    data_[(head_ + size_) % N] = v;
    if (size_ == N) head_ = (head_ + 1) % N;
    else ++size_;
  }
  size_t size() const { return size_; }
  iterator begin() { return iterator(this, 0); }
  iterator end() { return iterator(this, size_); }
 private:
  T data_[N];
  size_t head_ = 0, size_ = 0;
};

class Value {
  struct Concept {
    virtual ~Concept() {}
    virtual Concept* clone() const = 0;
    virtual std::string show() const = 0;
    virtual double weight() const = 0;
  };
  // The virtual calls are answered by the describe and measure overloads of Value, so a T can be
  // stored only if both accept it.
  template <class T>
  struct Model : Concept {
    T v;
    explicit Model(T x) : v(std::move(x)) {}
    Concept* clone() const override { return new Model(v); }
    std::string show() const override { return describe(v); }
    double weight() const override { return measure(v); }
  };
  static std::string describe(int v) { return "int:" + std::to_string(v); }
  static std::string describe(double v) { char b[32]; snprintf(b, sizeof b, "double:%.2f", v); return b; }
  static std::string describe(const std::string& v) { return "string:\"" + v + "\""; }
  template <class T>
  static std::string describe(const std::vector<T>& v) {
    std::string s = "vector[";
    for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + describe(v[i]);
    return s + "]";
  }
  template <class T>
  static typename std::enable_if<std::is_arithmetic<T>::value, double>::type measure(const T& v) { return double(v); }
  static double measure(const std::string& s) { return double(s.size()); }
  template <class T>
  static double measure(const std::vector<T>& v) {
    double w = 0;
    for (const T& x : v) w += measure(x);
    return w;
  }
  std::unique_ptr<Concept> p_;
 public:
  template <class T>
  Value(T v) : p_(new Model<T>(std::move(v))) {}
  // As a non-template this wins the tie against Value(T) with T = const char*, so a literal is
  // stored as an owned std::string and not as a pointer.
  Value(const char* s) : p_(new Model<std::string>(s)) {}
  Value(const Value& o) : p_(o.p_->clone()) {}
  // A moved-from Value holds a null pointer, so it may only be assigned to or destroyed.
  Value(Value&&) = default;
  // Taking o by value makes any clone happen before the target is touched, so a clone that throws
  // leaves the target unchanged.
  Value& operator=(Value o) { p_ = std::move(o.p_); return *this; }
  std::string show() const { return p_->show(); }
  double weight() const { return p_->weight(); }
};

template <class... Args>
std::vector<Value> values(Args&&... args) {
  std::vector<Value> v;
  v.reserve(sizeof...(Args));
  // A braced list is evaluated left to right, which keeps the arguments in order. The leading 0
  // gives the array an element when there are no arguments.
  int expand[] = {0, (v.emplace_back(std::forward<Args>(args)), 0)...};
  (void)expand;
  return v;
}

struct LeastRecent {
  // Splicing relinks the node without copying it, so the iterator stored in the cache's map stays
  // valid.
  template <class K>
  static void touch(std::list<K>& order, typename std::list<K>::iterator it) { order.splice(order.end(), order, it); }
};
struct FirstIn {
  template <class K>
  static void touch(std::list<K>&, typename std::list<K>::iterator) {}
};

template <class K, class V, class Policy>
class Cache {
 public:
  explicit Cache(size_t cap) : cap_(cap) {}
  // The returned reference points into the map and holds until that key is evicted.
  template <class F>
  const V& get(const K& k, F compute) {
    auto it = map_.find(k);
    if (it != map_.end()) {
      ++hits;
      Policy::touch(order_, it->second.second);
      return it->second.first;
    }
    ++misses;
    if (map_.size() == cap_) {
      // The key must be erased from the map before the list node that holds it is popped.
      map_.erase(order_.front());
      order_.pop_front();
    }
    order_.push_back(k);
    auto pos = std::prev(order_.end());
    return map_.insert(std::make_pair(k, std::make_pair(compute(k), pos))).first->second.first;
  }
  std::vector<K> keys() const { return std::vector<K>(order_.begin(), order_.end()); }
  int hits = 0, misses = 0;
 private:
  size_t cap_;
  std::list<K> order_;
  std::map<K, std::pair<V, typename std::list<K>::iterator>> map_;
};

template <class C>
void print_keys(const char* what, const C& c) {
  printf("%s:", what);
  for (const auto& k : c.keys()) printf(" %d", k);
  printf(" (hits %d misses %d)\n", c.hits, c.misses);
}

int main() {
  {
    Ring<int, 5> r;
    for (int i = 1; i <= 8; ++i) r.push(i * i);
    printf("ring %zu:", r.size());
    for (int v : r) printf(" %d", v);
    printf("\nsum %d max %d\n", std::accumulate(r.begin(), r.end(), 0), *std::max_element(r.begin(), r.end()));
    std::replace_if(r.begin(), r.end(), [](int v) { return v % 2 == 0; }, -1);
    std::vector<int> copy(r.begin(), r.end());
    std::sort(copy.begin(), copy.end());
    for (int v : copy) printf(" %d", v);
    printf("\n");
    Ring<std::string, 3> words;
    for (const char* w : {"alpha", "beta", "gamma", "delta"}) words.push(w);
    auto longest = std::max_element(words.begin(), words.end(),
                                    [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
    printf("longest %s (%zu), first %c\n", longest->c_str(), longest->size(), words.begin()->at(0));
    Ring<int, 5> second = r;
    printf("rings alive %d made %d; strings alive %d\n", Counted<Ring<int, 5>>::alive, Counted<Ring<int, 5>>::made,
           Counted<Ring<std::string, 3>>::alive);
    (void)second;
  }
  printf("rings alive %d\n", Counted<Ring<int, 5>>::alive);

  std::vector<Value> vs = values(42, 2.5, "text", std::string("more"), std::vector<int>{1, 2, 3},
                                 std::vector<std::string>{"a", "bc"});
  std::vector<Value> copies = vs;
  copies[0] = Value(7);
  // Being stable, the sort keeps "text" before "more", both of weight 4; the string vector weighs
  // 1 + 2 = 3 and goes ahead of them.
  std::stable_sort(copies.begin(), copies.end(), [](const Value& a, const Value& b) { return a.weight() < b.weight(); });
  for (const Value& v : vs) printf("%s(%.1f) ", v.show().c_str(), v.weight());
  printf("\n");
  for (const Value& v : copies) printf("%s ", v.show().c_str());
  printf("\n");

  Cache<int, long, LeastRecent> lru(3);
  Cache<int, long, FirstIn> fifo(3);
  int calls = 0;
  auto square = [&calls](int k) { return ++calls, long(k) * k; };
  // With room for three, lru keeps 1 through its hits and ends with 5 2 1 after 6 misses, while
  // fifo evicts 1 at key 4 and ends with 1 5 2 after 7, making 13 computations together.
  for (int k : {1, 2, 3, 1, 4, 1, 5, 2, 1}) {
    long a = lru.get(k, square), b = fifo.get(k, square);
    printf("%ld%s ", a, a == b ? "" : "!");
  }
  printf("\ncomputed %d\n", calls);
  print_keys("lru", lru);
  print_keys("fifo", fifo);
  return 0;
}
