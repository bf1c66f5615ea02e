// A ring buffer template over raw storage: placement new, explicit destructor
// calls, a delegating copy constructor whose body throws part way (the copy
// made so far destroyed), move, copy-and-swap assignment, a user iterator in
// range-for, underflow_error.
// CXX_LIBRARY
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
// EXCEPTIONS
#include <stdio.h>
#include <memory>
#include <utility>
#include <stdexcept>
#include <string>
#include <vector>
#include <deque>
#include <algorithm>

// A fixed-capacity ring buffer owning raw storage, with copy and move,
// iterators and exception safety when an element's copy throws.
template <class T> class Ring {
  T* data_;
  size_t cap_, head_ = 0, size_ = 0;
public:
  explicit Ring(size_t cap) : data_(static_cast<T*>(::operator new(sizeof(T) * cap))), cap_(cap) {}
  // Delegated: once Ring(cap) has run, a throw from the body destroys the
  // copy made so far.
  Ring(const Ring& o) : Ring(o.cap_) {
    for (size_t i = 0; i < o.size_; ++i) push(o[i]);
  }
  Ring(Ring&& o) noexcept : data_(o.data_), cap_(o.cap_), head_(o.head_), size_(o.size_) {
    o.data_ = nullptr;
    o.size_ = o.cap_ = 0;
  }
  Ring& operator=(Ring o) noexcept {
    std::swap(data_, o.data_);
    std::swap(cap_, o.cap_);
    std::swap(head_, o.head_);
    std::swap(size_, o.size_);
    return *this;
  }
  ~Ring() {
    clear();
    ::operator delete(data_);
  }
  void clear() {
    while (size_) pop();
  }
  template <class... A> void emplace(A&&... a) {
    if (size_ == cap_) pop();
    new (&data_[(head_ + size_) % cap_]) T(std::forward<A>(a)...);
    ++size_;
  }
  void push(const T& v) { emplace(v); }
  void pop() {
    if (!size_) throw std::underflow_error("empty ring");
    data_[head_].~T();
    head_ = (head_ + 1) % cap_;
    --size_;
  }
  T& operator[](size_t i) { return data_[(head_ + i) % cap_]; }
  const T& operator[](size_t i) const { return data_[(head_ + i) % cap_]; }
  size_t size() const { return size_; }
  class iterator {
    Ring* r_;
    size_t i_;
  public:
    iterator(Ring* r, size_t i) : r_(r), i_(i) {}
    T& operator*() const { return (*r_)[i_]; }
    iterator& operator++() { ++i_; return *this; }
    bool operator!=(const iterator& o) const { return i_ != o.i_; }
  };
  iterator begin() { return iterator(this, 0); }
  iterator end() { return iterator(this, size_); }
};

struct Tracked {
  static int live;
  static int throw_at;
  std::string s;
  Tracked(std::string v) : s(std::move(v)) { ++live; }
  Tracked(const Tracked& o) : s(o.s) {
    if (throw_at-- == 0) throw std::runtime_error("copy failed at " + s);
    ++live;
  }
  ~Tracked() { --live; }
};
int Tracked::live = 0;
int Tracked::throw_at = -1;

int main() {
  {
    Ring<Tracked> r(3);
    for (const char* w : {"a", "b", "c", "d", "e"}) r.emplace(w);
    std::string seen;
    for (Tracked& t : r) seen += t.s;
    printf("%s live %d\n", seen.c_str(), Tracked::live);
    Tracked::throw_at = 1;
    try {
      Ring<Tracked> copy(r);
      printf("copied?\n");
    } catch (const std::exception& e) {
      printf("%s live %d\n", e.what(), Tracked::live);
    }
    Tracked::throw_at = -1;
    Ring<Tracked> c2(r);
    Ring<Tracked> m(std::move(c2));
    m.emplace("z");
    Ring<Tracked> a(1);
    a = m;
    printf("%u %u %s %s live %d\n", (unsigned)m.size(), (unsigned)c2.size(), a[0].s.c_str(), a[2].s.c_str(),
           Tracked::live);
    try {
      Ring<int> e(2);
      e.pop();
    } catch (const std::underflow_error& e) {
      printf("%s\n", e.what());
    }
  }
  printf("end live %d\n", Tracked::live);
  Ring<int> nums(4);
  for (int i = 1; i <= 10; ++i) nums.push(i * i);
  std::vector<int> v;
  for (int x : nums) v.push_back(x);
  std::deque<int> d;
  for (int x : v) d.push_front(x);
  d.push_front(0);
  printf("%d %d %d %u\n", v.front(), d.front(), d.back(), (unsigned)d.size());
  return 0;
}
