// Overloads told apart by decltype in a function template's signature:
// each candidate's decltype is read for its own arguments, and one that
// is invalid for them drops that candidate (the other overload is taken)
// instead of an error. Probes: a member function, a member object, an
// operator between two parameters' values, a conversion, a call with an
// argument, a pointer's member, in the result (trailing or leading) and
// in a parameter; a default template argument over the parameters before
// it (a class template's static member function, as std's swap probes).
#include <stdio.h>
namespace std {
template <class T> T &&declval();
}
using std::declval;
struct A { int f() { return 1; } int m; int g(int) { return 2; } };
struct B { };
struct C { double f() { return 0.5; } };
template <class T> auto has_f(int) -> decltype(declval<T>().f(), 1) { return 1; }
template <class T> int has_f(...) { return 0; }
template <class T> decltype(declval<T>().m, 1) has_m(int) { return 1; }
template <class T> int has_m(...) { return 0; }
template <class T, class U> auto addable(int) -> decltype(T() + U(), 1) { return 1; }
template <class T, class U> int addable(...) { return 0; }
template <class T> int takes_int(decltype(declval<T>().g(1)) *) { return 1; }
template <class T> int takes_int(...) { return 0; }
template <class T> int via_pointer(decltype(declval<T *>()->f()) *) { return 1; }
template <class T> int via_pointer(...) { return 0; }
template <class T> int negatable(decltype(-T()) *) { return 1; }
template <class T> int negatable(...) { return 0; }
// Array bounds computed from the parameters: a bound of zero or less (or
// one that is no constant for the arguments) drops the candidate.
template <class T> int big(char (*)[sizeof(T) > 1]) { return 1; }
template <class T> int big(...) { return 0; }
template <class T> int at_least(int (*)[sizeof(T) >= 4 ? 1 : -1]) { return 1; }
template <class T> int at_least(...) { return 0; }
template <int N> int above_one(char (*)[N - 1]) { return 1; }
template <int N> int above_one(...) { return 0; }
// enable_if over a value of a class made from the parameters, a sizeof
// comparison, a negation.
template <bool B, class T = void> struct enable_if {};
template <class T> struct enable_if<true, T> { typedef T type; };
template <class T> struct is_int { static const bool value = false; };
template <> struct is_int<int> { static const bool value = true; };
template <class T> typename enable_if<is_int<T>::value, int>::type pick(T) { return 1; }
template <class T> typename enable_if<!is_int<T>::value, int>::type pick(T) { return 2; }
template <class T> typename enable_if<(sizeof(T) > 1), int>::type width(T) { return 1; }
template <class T> typename enable_if<sizeof(T) == 1, int>::type width(T) { return 2; }
// Trailing decltype over the function's own parameters.
template <class T, class U> auto add(T a, U b) -> decltype(a + b) { return a + b; }
template <class T> auto call_on(T t) -> decltype(t.f()) { return t.f(); }
template <class T> int call_on(...) { return 0; }
// Over parameter packs: a call with the pack's values, a condition over
// a class made from the pack.
int sum() { return 0; }
template <class... T> int sum(int a, T... r) { return a + sum(r...); }
template <class... T> auto summable(int) -> decltype(sum(declval<T>()...)) { return 1; }
template <class... T> int summable(...) { return 0; }
template <class... C> struct all_int { static const bool value = true; };
template <class H, class... C> struct all_int<H, C...> { static const bool value = false; };
template <class... C> struct all_int<int, C...> { static const bool value = all_int<C...>::value; };
template <class... C> typename enable_if<all_int<C...>::value, int>::type ints(C...) { return 1; }
template <class... C> typename enable_if<!all_int<C...>::value, int>::type ints(C...) { return 2; }
// The count of a pack in a condition and in an array bound.
template <class... T> typename enable_if<sizeof...(T) == 2, int>::type pair_of(T...) { return 1; }
template <class... T> typename enable_if<sizeof...(T) != 2, int>::type pair_of(T...) { return 0; }
template <class... T> int counted(char (*)[sizeof...(T) + 1] = 0) { return sizeof...(T); }
// Alias templates over such a condition, in a default template argument
// and in a result.
template <bool Cond, class T = void> using enable_if_t = typename enable_if<Cond, T>::type;
template <class... C> using require_ints = enable_if_t<all_int<C...>::value>;
template <class T, class = require_ints<T> > int only_int(T) { return 1; }
template <class T> int only_int(...) { return 0; }
template <class T> using if_byte = enable_if_t<sizeof(T) == 1, int>;
template <class T> if_byte<T> byte(T) { return 1; }
template <class T> int byte(...) { return 0; }
// The result type is the operand's: C::f gives double.
template <class T> decltype(declval<T>().f()) call_f(T t) { return t.f(); }
namespace swap_probe {
struct Swappable { };
void swap(Swappable &, Swappable &) { }
struct Impl {
  template <class T, class U, class = decltype(swap(declval<T>(), declval<U>()))> static int test(int) { return 1; }
  template <class, class> static int test(...) { return 0; }
};
template <class T, class = decltype(declval<T>().f())> int has_f_default(int) { return 1; }
template <class T> int has_f_default(...) { return 0; }
}  // namespace swap_probe

int main() {
  printf("has_f %d %d %d\n", has_f<A>(0), has_f<B>(0), has_f<C>(0));
  printf("has_m %d %d\n", has_m<A>(0), has_m<B>(0));
  printf("addable %d %d %d %d\n", addable<int, double>(0), addable<A, int>(0), addable<int *, int>(0),
         addable<int *, int *>(0));
  printf("takes_int %d %d\n", takes_int<A>(0), takes_int<B>(0));
  printf("via_pointer %d %d\n", via_pointer<A>(0), via_pointer<B>(0));
  printf("negatable %d %d\n", negatable<int>(0), negatable<B>(0));
  printf("bounds %d %d %d %d %d %d\n", big<int>(0), big<char>(0), at_least<double>(0), at_least<short>(0),
         above_one<2>(0), above_one<1>(0));
  printf("enable_if %d %d %d %d\n", pick(1), pick(1.0), width(1), width('c'));
  printf("params %g %d %d %d %g\n", add(1, 2.5), add(2, 3), (int)sizeof(add('a', 'b')), call_on<A>(A()),
         call_on<C>(C()));
  printf("packs %d %d %d %d %d %d\n", summable<int, int>(0), summable<int, B>(0), summable<>(0), ints(1, 2),
         ints(1, 2.0), ints());
  printf("counts %d %d %d %d\n", pair_of(1, 2), pair_of(1), pair_of(), counted<int, char, long>());
  printf("aliases %d %d %d %d\n", only_int<int>(1), only_int<char>('c'), byte<char>('c'), byte<int>(1));
  printf("call_f %d %g %d\n", call_f(A()), call_f(C()), (int)sizeof(call_f(C())));
  printf("defaults %d %d %d %d\n", swap_probe::Impl::test<swap_probe::Swappable &, swap_probe::Swappable &>(0),
         swap_probe::Impl::test<int &, int &>(0), swap_probe::has_f_default<A>(0), swap_probe::has_f_default<B>(0));
  return 0;
}
