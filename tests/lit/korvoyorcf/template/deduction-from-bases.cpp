// A parameter that names a class template's instance deduces from an
// argument of a class derived from one (std::tuple passes itself to its
// _Tuple_impl base's member templates): by reference, by value and through
// pointers, with values and packs among the arguments; bases that deduce
// differently deduce nothing, and a derivation from another template
// does not match. A member template of a class template instance may be
// called in a later member's declaration while the instance is being
// made (std::tuple's assignment operators): the instance's other members
// stay visible after it. The answers are g++'s (g++ -std=c++11
// -fsyntax-only accepts the file).
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen %s 2>&1 | FileCheck --allow-empty %s
// CHECK-NOT: error
template <typename T, typename U> struct same { static constexpr bool value = false; };
template <typename T> struct same<T, T> { static constexpr bool value = true; };

template <int I, typename H> struct leaf { H h; };
template <int I, typename... E> struct impl {};
template <int I, typename H, typename... T> struct impl<I, H, T...> : leaf<I, H>, impl<I + 1, T...> {};
template <typename... E> struct tup : impl<0, E...> {};
struct plain : leaf<3, char> {};
template <typename T> struct other { T t; };
struct from_other : other<int> {};

template <typename H> H by_ref(const leaf<0, H> &);
template <int I, typename H> char (&index_of(leaf<I, H> *))[I + 1];
template <typename... U> char (&count(const impl<0, U...> &))[sizeof...(U)];
template <typename H> H by_value(leaf<3, H>);
template <typename T> char pick(const leaf<1, T> &);
long pick(...);
template <typename T> char from(const leaf<0, T> &);
long from(...);

static_assert(same<decltype(by_ref(tup<int *, long>())), int *>::value, "reference to a base");
static_assert(sizeof(index_of((plain *)0)) == 4, "value argument through a pointer");
static_assert(sizeof(count(tup<int, long, char>())) == 3, "pack from a base");
static_assert(same<decltype(by_value(plain())), char>::value, "by value");
static_assert(sizeof(pick(tup<int, short>())) == 1, "the base with the matching value");
static_assert(sizeof(from(from_other())) == sizeof(long), "another template's instance");

// Two bases of the template that deduce differently: no deduction.
template <int I, typename H> char (&either(const leaf<I, H> &))[2];
long either(...);
struct twice : leaf<0, int>, leaf<1, char> {};
static_assert(sizeof(either(twice())) == sizeof(long), "ambiguous deduction");

// A member template called in a later member's declaration while the
// instance is made.
template <bool B, typename T> struct cond { typedef T type; };
template <typename T1> struct holder {
  template <typename U> static constexpr bool ok() { return sizeof(U) > 0; }
  static constexpr int n = 7;
  void first(typename cond<ok<const T1 &>(), int>::type) {}
  void second(typename cond<ok<T1>(), int>::type) {}
  char third[n];
};
static_assert(sizeof(holder<int>) == 7, "members after the call");
