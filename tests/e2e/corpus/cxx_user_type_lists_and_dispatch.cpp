// CXX_LIBRARY
// Generic user code: expression templates over a CRTP base, type lists
// with partial specializations, SFINAE detection through decltype,
// variadic printing with overloads, move/copy counting through perfect
// forwarding, tag dispatch on iterator categories, and a class template
// whose partial specializations leave a defaulted parameter out
// ("Describe<std::vector<T>>" of "template<class T, class E = void>").
#include <stdio.h>
#include <utility>
#include <type_traits>
#include <vector>
#include <string>
#include <iterator>
#include <algorithm>

namespace et {
template <class E> struct Expr {
  const E& self() const { return static_cast<const E&>(*this); }
  double operator[](int i) const { return self()[i]; }
  int size() const { return self().size(); }
};
struct Vec : Expr<Vec> {
  std::vector<double> d;
  explicit Vec(int n, double v = 0) : d(n, v) {}
  template <class E> Vec(const Expr<E>& e) : d(e.size()) { for (int i = 0; i < e.size(); ++i) d[i] = e[i]; }
  double operator[](int i) const { return d[i]; }
  double& operator[](int i) { return d[i]; }
  int size() const { return (int)d.size(); }
};
template <class A, class B, class Op> struct Bin : Expr<Bin<A, B, Op>> {
  const A& a; const B& b;
  Bin(const A& a, const B& b) : a(a), b(b) {}
  double operator[](int i) const { return Op::apply(a[i], b[i]); }
  int size() const { return a.size(); }
};
struct Add { static double apply(double x, double y) { return x + y; } };
struct Mul { static double apply(double x, double y) { return x * y; } };
template <class A, class B> Bin<A, B, Add> operator+(const Expr<A>& a, const Expr<B>& b) { return Bin<A, B, Add>(a.self(), b.self()); }
template <class A, class B> Bin<A, B, Mul> operator*(const Expr<A>& a, const Expr<B>& b) { return Bin<A, B, Mul>(a.self(), b.self()); }
}

template <class... Ts> struct TypeList {};
template <class L> struct Length;
template <class... Ts> struct Length<TypeList<Ts...>> : std::integral_constant<int, sizeof...(Ts)> {};
template <class L, class T> struct Append;
template <class... Ts, class T> struct Append<TypeList<Ts...>, T> { typedef TypeList<Ts..., T> type; };
template <class L> struct Front;
template <class H, class... Ts> struct Front<TypeList<H, Ts...>> { typedef H type; };

template <class T> auto has_size_impl(int) -> decltype(std::declval<T>().size(), std::true_type());
template <class T> std::false_type has_size_impl(...);
template <class T> struct has_size : decltype(has_size_impl<T>(0)) {};

template <class T> typename std::enable_if<has_size<T>::value, int>::type measure(const T& t) { return (int)t.size(); }
template <class T> typename std::enable_if<!has_size<T>::value, int>::type measure(const T&) { return -1; }

void show() { printf("\n"); }
template <class T, class... R> void show(const T& t, const R&... r);
template <class... R> void show(const char* s, const R&... r) { printf("[%s]", s); show(r...); }
template <class T, class... R> void show(const T& t, const R&... r) { printf("<%d>", (int)t); show(r...); }

struct Tracker {
  static int copies, moves;
  int v;
  Tracker(int v) : v(v) {}
  Tracker(const Tracker& o) : v(o.v) { ++copies; }
  Tracker(Tracker&& o) noexcept : v(o.v) { o.v = -1; ++moves; }
  Tracker& operator=(const Tracker&) = default;
};
int Tracker::copies = 0, Tracker::moves = 0;

template <class T, class... A> T build(A&&... a) { return T(std::forward<A>(a)...); }

struct iterator_tag_probe {
  template <class It> static const char* name(It, std::random_access_iterator_tag) { return "random"; }
  template <class It> static const char* name(It, std::bidirectional_iterator_tag) { return "bidi"; }
  template <class It> static const char* name(It it) { return name(it, typename std::iterator_traits<It>::iterator_category()); }
};

template <class T, class Enable = void> struct Describe { static const char* what() { return "other"; } };
template <class T> struct Describe<T, typename std::enable_if<std::is_pointer<T>::value>::type> { static const char* what() { return "pointer"; } };
template <class T> struct Describe<std::vector<T>> { static const char* what() { return "vector"; } };

int main() {
  et::Vec a(4, 1.5), b(4, 2.0);
  b[2] = 10;
  et::Vec c = a + b * a + b;
  for (int i = 0; i < c.size(); ++i) printf("%.2f ", c[i]);
  printf("\n");
  typedef TypeList<int, char> L;
  typedef Append<L, double>::type L2;
  printf("%d %d %zu\n", Length<L>::value, Length<L2>::value, sizeof(Front<L2>::type));
  std::vector<int> v{1, 2, 3};
  printf("%d %d %d\n", measure(v), measure(42), measure(std::string("hello")));
  show(1, "two", 3.9, 'x', "five");
  std::vector<Tracker> ts;
  ts.reserve(8);
  Tracker t0(5);
  ts.push_back(t0);
  ts.push_back(Tracker(6));
  ts.emplace_back(7);
  ts.push_back(std::move(t0));
  Tracker t1 = build<Tracker>(9);
  printf("copies %d moves %d t0 %d t1 %d\n", Tracker::copies, Tracker::moves, t0.v, t1.v);
  std::vector<int> vv;
  int arr[3];
  printf("%s %s %s\n", iterator_tag_probe::name(vv.begin()), iterator_tag_probe::name(arr + 0),
         iterator_tag_probe::name(std::back_inserter(vv) , std::bidirectional_iterator_tag()));
  printf("%s %s %s\n", Describe<int*>::what(), Describe<std::vector<char>>::what(), Describe<long>::what());
  return 0;
}
