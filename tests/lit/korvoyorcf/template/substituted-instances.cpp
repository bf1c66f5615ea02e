// Class template instances that substitution makes in a function
// template's signature (a default argument's member type, a trait of it)
// are completed when first named as a qualifier, and an error in a
// non-type default ("sizeof(T)" of an incomplete or void T) drops the
// candidate. The library's completeness check has this form. The answers
// are g++'s (g++ -std=c++11 -fsyntax-only accepts this file).
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen %s 2>&1 | FileCheck --allow-empty %s
// CHECK-NOT: error
typedef decltype(sizeof 0) size_t;
template <typename T, T v> struct ic {
  static constexpr T value = v;
  typedef ic type;
  constexpr operator T() const { return v; }
};
typedef ic<bool, true> true_type;
typedef ic<bool, false> false_type;
template <bool> struct cond_ { template <typename T, typename> using type = T; };
template <> struct cond_<false> { template <typename, typename U> using type = U; };
template <bool C, typename I, typename E> using cond_t = typename cond_<C>::template type<I, E>;
template <typename T> struct ident { using type = T; };
template <typename...> struct or_;
template <> struct or_<> : false_type {};
template <typename B1> struct or_<B1> : B1 {};
template <typename B1, typename B2> struct or_<B1, B2> : cond_t<B1::value, B1, B2> {};
template <typename B1, typename B2, typename B3, typename... Bn>
struct or_<B1, B2, B3, Bn...> : cond_t<B1::value, B1, or_<B2, B3, Bn...>> {};
template <typename T> struct is_ref : false_type {};
template <typename T> struct is_ref<T &> : true_type {};
template <typename T> struct is_void : false_type {};
template <> struct is_void<void> : true_type {};
template <typename T> struct is_unbounded : false_type {};
template <typename T> struct is_unbounded<T[]> : true_type {};

template <typename T, size_t = sizeof(T)> constexpr true_type complete(ident<T>) { return {}; }
template <typename TI, typename N = typename TI::type>
constexpr typename or_<is_ref<N>, is_void<N>, is_unbounded<N>>::type complete(TI) { return {}; }

template <typename T> struct A {};
struct Incomplete;
static_assert(complete(ident<A<char>>{}), "");
static_assert(complete(ident<int &>{}), "");
static_assert(complete(ident<void>{}), "");
static_assert(complete(ident<int[]>{}), "");
static_assert(!complete(ident<Incomplete>{}), "");

// One trait in the result type, the member named through the instance.
template <typename B1> struct first { static constexpr bool value = B1::value; typedef int type; };
template <typename TI, typename N = typename TI::type>
constexpr typename first<is_void<N>>::type one(TI) { return first<is_void<N>>::value ? 1 : 2; }
static_assert(one(ident<void>{}) == 1, "");
static_assert(one(ident<int>{}) == 2, "");
