// Overload resolution and SFINAE as a user writes them: enable_if in the
// result and in default template arguments, expression SFINAE with
// decltype, void_t detection, ranking of conversions against templates,
// ref-qualified members, initializer_list constructors against others,
// and variadic against non-variadic templates (which overload: a pack is
// not the same template as one parameter).
#include <stdio.h>
namespace std {
template <bool B, class T = void> struct enable_if {};
template <class T> struct enable_if<true, T> { typedef T type; };
template <class T> T&& declval();
template <class...> struct make_void { typedef void type; };
template <class... T> using void_t = typename make_void<T...>::type;
struct true_type { static const bool value = true; };
struct false_type { static const bool value = false; };
template <class T> struct is_integral : false_type {};
template <> struct is_integral<int> : true_type {};
template <> struct is_integral<long> : true_type {};
template <> struct is_integral<char> : true_type {};
template <class T, class U> struct is_same : false_type {};
template <class T> struct is_same<T, T> : true_type {};
template <class T> struct initializer_list {
  const T* b; unsigned n;
  constexpr initializer_list(const T* p, unsigned c) : b(p), n(c) {}
  constexpr initializer_list() : b(0), n(0) {}
  constexpr unsigned size() const { return n; }
  constexpr const T* begin() const { return b; }
  constexpr const T* end() const { return b + n; }
};
}
// enable_if in return type
template <class T> typename std::enable_if<std::is_integral<T>::value, int>::type kind(T) { return 1; }
template <class T> typename std::enable_if<!std::is_integral<T>::value, int>::type kind(T) { return 2; }
// enable_if as default template argument
template <class T, class = typename std::enable_if<std::is_integral<T>::value>::type> int dflt(T, int) { return 10; }
template <class T> int dflt(T, long) { return 20; }
// enable_if as non-type template param
template <class T, typename std::enable_if<sizeof(T) == 8, int>::type = 0> int big(T) { return 8; }
template <class T, typename std::enable_if<sizeof(T) != 8, int>::type = 0> int big(T) { return 4; }
// expression SFINAE
struct HasSize { int size() const { return 3; } };
struct NoSize {};
template <class T> auto sz(const T& t, int) -> decltype(t.size()) { return t.size(); }
template <class T> int sz(const T&, long) { return -1; }
template <class T> auto plus1(T t) -> decltype(t + 1, 0) { return 100; }
int plus1(...) { return 200; }
// void_t detection
template <class T, class = void> struct has_type : std::false_type {};
template <class T> struct has_type<T, std::void_t<typename T::type> > : std::true_type {};
struct WithType { typedef int type; };
template <class T, class = void> struct has_begin : std::false_type {};
template <class T> struct has_begin<T, std::void_t<decltype(std::declval<T&>().begin())> > : std::true_type {};
struct Rng { int* begin(); };
// ranking with templates
int rk(int) { return 1; }
template <class T> int rk(T) { return 2; }
int rk2(long) { return 1; }
template <class T> int rk2(T) { return 2; }
template <class T> int rk3(T*) { return 1; }
template <class T> int rk3(T) { return 2; }
template <class T> int rk4(const T&) { return 1; }
template <class T> int rk4(T&) { return 2; }
template <class T> int rk5(T&&) { return 1; }
template <class T> int rk5(const T&) { return 2; }
// ref-qualifiers
struct RQ {
  int f() & { return 1; }
  int f() const& { return 2; }
  int f() && { return 3; }
  int g() const& { return 4; }
};
RQ mk() { return RQ(); }
// initializer_list ctors vs others
struct IL {
  int k;
  IL(int, int) : k(1) {}
  IL(std::initializer_list<int> l) : k(10 + (int)l.size()) {}
};
struct IL2 {
  int k;
  IL2() : k(5) {}
  IL2(std::initializer_list<int> l) : k(20 + (int)l.size()) {}
};
struct IL3 {
  int k;
  IL3(double) : k(7) {}
  IL3(std::initializer_list<char>) : k(8) {}
};
// variadic vs non-variadic
template <class T> int va(T) { return 1; }
template <class... T> int va(T...) { return 2; }
template <class T, class... R> int vb(T, R...) { return 3; }
template <class T> int vb(T) { return 4; }
template <class... T> int vc(T*...) { return 5; }
template <class... T> int vc(T...) { return 6; }
int main() {
  printf("kind %d %d %d\n", kind(1), kind(1.0), kind('c'));
  printf("dflt %d %d\n", dflt(1, 0), dflt(1.0, 0));
  printf("big %d %d\n", big(1.0), big(1));
  printf("sz %d %d plus1 %d %d\n", sz(HasSize(), 0), sz(NoSize(), 0), plus1(1), plus1(NoSize()));
  printf("det %d %d %d %d\n", has_type<WithType>::value, has_type<int>::value, has_begin<Rng>::value, has_begin<int>::value);
  int i = 0; const int ci = 0; short s = 0;
  printf("rk %d %d %d %d %d\n", rk(1), rk(s), rk2(1), rk2(1L), rk3(&i));
  printf("rk4 %d %d rk5 %d %d %d\n", rk4(i), rk4(ci), rk5(i), rk5(ci), rk5(1));
  RQ r; const RQ cr{};
  printf("rq %d %d %d %d %d\n", r.f(), cr.f(), RQ().f(), mk().f(), mk().g());
  IL a(1, 2), b{1, 2}, c{1, 2, 3};
  IL2 d{}, e{1};
  IL3 f{(char)1}, g(1.5);
  printf("il %d %d %d %d %d %d %d\n", a.k, b.k, c.k, d.k, e.k, g.k, f.k);
  printf("va %d %d %d %d %d %d\n", va(1), va(1, 2), vb(1), vb(1, 2), vc(&i, &i), vc(1, &i));
  return 0;
}
