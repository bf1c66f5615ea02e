// CXX_LIBRARY
// User code over class templates: a member class template and a static
// member function template of a class template defined outside it (return
// type spelt "typename Outer<T>::template Pair<U>"), friend templates,
// ADL, virtual bases, an exception in the middle of an array's
// construction, delegating constructors, ref-qualified members, a union
// with a string member, user literals, std::array/deque/list/string and
// shared/weak pointers.
#include <stdio.h>
#include <new>
#include <array>
#include <deque>
#include <list>
#include <string>
#include <memory>
#include <utility>

// Small independent types each exercise one rule of templates, object lifetime or overload choice,
// and main uses them in turn and prints what happened. The only shared state is a pair of global
// counters, which record how far an array's construction got before it threw. The later part of
// main works on library containers, strings and smart pointers.
template <class T>
struct Outer {
  template <class U> struct Pair;
  template <class U> static Pair<U> make(T t, U u);
  T base;
};
template <class T> template <class U> struct Outer<T>::Pair {
  T t; U u;
  // Converts u to T before adding, so 3 and 2.75 give 3 + 2 = 5 for T = int.
  T sum() const { return t + static_cast<T>(u); }
};
// Pair depends on T, so typename marks it as a type and template marks the < as opening an
// argument list.
template <class T> template <class U> typename Outer<T>::template Pair<U> Outer<T>::make(T t, U u) { return Pair<U>{t, u}; }

template <class T> struct Wrap {
  T v;
  Wrap(T x) : v(x) {}
  // The implicit conversion lets main store -twice(w) in an int: 5 is doubled to 10, then negated
  // to -10.
  operator T() const { return v; }
  template <class U> friend Wrap<U> twice(const Wrap<U>& w);
  Wrap operator-() const { return Wrap(-v); }
  bool operator<(const Wrap& o) const { return v < o.v; }
};
template <class U> Wrap<U> twice(const Wrap<U>& w) { return Wrap<U>(w.v * 2); }

namespace geo {
struct Vec { double x, y; };
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
}

struct Base { int id; Base(int i) : id(i) {} virtual ~Base() {} virtual int f() { return id; } };
struct L : virtual Base { L() : Base(1) {} int f() override { return id * 10; } };
struct R : virtual Base { R() : Base(2) {} };
// The most derived class constructs the virtual base, so the Base(1) and Base(2) of L and R are
// ignored here. One shared id of 7 remains, and f() returns 70 through L's override.
struct D : L, R { D() : Base(7) {} };

int made = 0, destroyed = 0;
struct Fragile {
  int k;
  // The fourth element throws before counting itself. The three finished elements are then
  // destroyed, but not the fourth, so made and destroyed are both 3.
  Fragile() : k(made) { if (made == 3) throw 42; ++made; }
  ~Fragile() { ++destroyed; }
};

struct Buf {
  std::string s;
  Buf() : Buf("default") {}
  explicit Buf(const char* p) : s(p) {}
  // Callable only on an rvalue, since it empties s. Returning by value lets the result outlive the
  // temporary Buf.
  std::string take() && { return std::move(s); }
  const std::string& peek() const & { return s; }
};

union Var {
  int i; double d; std::string s;
  Var() : i(0) {}
  // Destroys no member, because the union does not know which one is active. Whoever constructs s
  // must also destroy it.
  ~Var() {}
};

long long operator"" _k(unsigned long long v) { return (long long)v * 1000; }

struct alignas(16) Aligned { char c; };

int main() {
  auto p = Outer<int>::make(3, 2.75);
  printf("%d %.2f %d\n", p.t, p.u, p.sum());
  Wrap<int> w(5);
  int plain = -twice(w);
  printf("%d %d\n", plain, (int)(Wrap<int>(1) < w));
  geo::Vec a{1, 2}, b{3, 4};
  printf("%.1f\n", dot(a + b, b));
  D d;
  Base* bp = &d;
  printf("%d %d\n", bp->f(), static_cast<R&>(d).id);
  try {
    Fragile arr[5];
    printf("not reached %d\n", arr[0].k);
  } catch (int e) {
    printf("caught %d made %d destroyed %d\n", e, made, destroyed);
  }
  Buf b1;
  printf("%s ", b1.peek().c_str());
  std::string got = Buf("moved").take();
  printf("%s\n", got.c_str());
  Var v;
  // Starts the string's lifetime in the union's storage; plain assignment would act on a string
  // that was never constructed.
  new (&v.s) std::string("in union");
  printf("%s\n", v.s.c_str());
  // Has to run before v goes out of scope, as ~Var leaves the string alone.
  v.s.~basic_string();
  printf("%lld %zu %d\n", 12_k, alignof(Aligned), (int)noexcept(made + 1));
  std::array<int, 5> arr{{5, 3, 9, 1, 7}};
  std::deque<int> dq(arr.begin(), arr.end());
  dq.push_front(0); dq.pop_back();
  std::list<int> l1{1, 2, 3}, l2{10, 20};
  // Moves the nodes of l2 in front of the 2, giving 1 10 20 2 3 and leaving l2 empty.
  l1.splice(std::next(l1.begin()), l2);
  for (int x : dq) printf("%d ", x);
  for (int x : l1) printf("%d ", x);
  printf("%zu\n", l2.size());
  std::string s = "the quick brown fox";
  s.replace(s.find("quick"), 5, "slow");
  printf("%s|%s|%zu\n", s.c_str(), s.substr(4, 4).c_str(), s.rfind('o'));
  std::shared_ptr<Base> sp = std::make_shared<D>();
  std::weak_ptr<Base> wp = sp;
  printf("%ld %d\n", sp.use_count(), wp.lock()->f());
  // Drops the last owner, so the D is destroyed and wp expires; a weak_ptr does not keep its
  // object alive.
  sp.reset();
  printf("%d\n", (int)wp.expired());
}
