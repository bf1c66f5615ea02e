// CXX_LIBRARY
// std::tuple programs whose function templates' signatures hold
// expressions: an apply over an index sequence (a pack expansion of
// std::get<I>(t) in a decltype result, a dependent name's functional cast
// whose template argument is std::tuple_size<Tuple>::value), std::tie of
// two, three and one, std::ignore, std::tuple_cat of three tuples of which
// one holds references, std::forward_as_tuple, comparisons, swap, a tuple
// from a pair, and a member function template of a class template whose
// result computes from both templates' parameters.
#include <cstddef>
#include <cstdio>
#include <tuple>
#include <utility>

template <std::size_t... I> struct seq {};
template <std::size_t N, std::size_t... I> struct make_seq : make_seq<N - 1, N - 1, I...> {};
template <std::size_t... I> struct make_seq<0, I...> { typedef seq<I...> type; };

template <class F, class Tuple, std::size_t... I>
auto apply_impl(F f, Tuple& t, seq<I...>) -> decltype(f(std::get<I>(t)...)) {
  return f(std::get<I>(t)...);
}
template <class F, class Tuple>
auto apply(F f, Tuple& t) -> decltype(apply_impl(f, t, typename make_seq<std::tuple_size<Tuple>::value>::type())) {
  return apply_impl(f, t, typename make_seq<std::tuple_size<Tuple>::value>::type());
}
// One element chosen by a computed index.
template <std::size_t I, class Tuple>
auto next_of(Tuple& t) -> decltype(std::get<I + 1>(t)) { return std::get<I + 1>(t); }

static int sum3(int a, long b, char c) { return a + (int)b + c; }
static double scale(double x, int k) { return x * k; }

std::tuple<int, int> divmod(int a, int b) { return std::make_tuple(a / b, a % b); }

template <int M> struct Dim {
  int v;
  template <int N> Dim<M + N> operator*(Dim<N> o) const { Dim<M + N> r; r.v = v * 100 + o.v; return r; }
  template <int N> std::tuple<Dim<M>, Dim<N>, Dim<M * N - 1> > split(Dim<N> o) const {
    Dim<M * N - 1> z; z.v = M * N - 1;
    return std::make_tuple(*this, o, z);
  }
};

int main() {
  std::tuple<int, long, char> t = std::make_tuple(1, 2L, 'a');
  std::printf("%d %ld %c\n", std::get<0>(t), std::get<1>(t), std::get<2>(t));
  int q, r;
  std::tie(q, r) = divmod(17, 5);
  std::printf("%d %d\n", q, r);
  int a = 0; long b = 0; char c = 0;
  std::tie(a, b, c) = t;
  std::printf("%d %ld %c\n", a, b, c);
  auto cat = std::tuple_cat(t, std::make_tuple(3.5, 'z'), std::tie(q));
  std::printf("%u %g %c %d\n", (unsigned)std::tuple_size<decltype(cat)>::value, std::get<3>(cat), std::get<4>(cat),
              std::get<5>(cat));
  std::get<5>(cat) = 99;
  std::printf("q=%d\n", q);
  std::printf("%d\n", apply(sum3, t));
  std::tuple<double, int> dk(1.25, 4);
  std::printf("%g %d\n", apply(scale, dk), (int)next_of<0>(t));
  std::tuple<int, int> x(1, 2), y(1, 3);
  std::printf("%d %d %d %d\n", x < y, x == y, x != y, y >= x);
  std::tie(std::ignore, r) = divmod(9, 4);
  std::printf("%d\n", r);
  auto fw = std::forward_as_tuple(a, 5);
  std::get<0>(fw) = 42;
  std::printf("%d %d %d\n", std::get<0>(fw), std::get<1>(fw), a);
  std::tuple<int, long> sw(7, 8L), sw2(9, 10L);
  sw.swap(sw2);
  std::printf("%d %ld %d %ld\n", std::get<0>(sw), std::get<1>(sw), std::get<0>(sw2), std::get<1>(sw2));
  std::pair<int, char> p(4, 'p');
  std::tuple<int, char> fromp(p);
  std::printf("%d %c\n", std::get<0>(fromp), std::get<1>(fromp));
  Dim<2> d2; d2.v = 1;
  Dim<3> d3; d3.v = 2;
  Dim<5> d5 = d2 * d3;
  Dim<2> e2; Dim<3> e3; Dim<5> e5;
  std::tie(e2, e3, e5) = d2.split(d3);
  std::printf("%d %d %d %d\n", d5.v, e2.v, e3.v, e5.v);
  return 0;
}
