// Deduction forms the library headers use. A pack deduces from the rest
// of a function type's parameters (none too: the string conversions'
// __stoa); a member type missing from a class instance reached through
// an alias template drops the candidate (the iterator requirements'
// _RequireInputIter) and is an error elsewhere. The answers are g++'s
// (g++ -std=c++11 -fsyntax-only accepts the file without BAD).
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen %s 2>&1 | FileCheck --allow-empty %s --check-prefix=GOOD
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen -DBAD %s 2>&1 | FileCheck %s --check-prefix=BAD
// GOOD-NOT: error
// BAD: error: class template "traits<int>" has no member "category"
// BAD-NEXT: category_t<int> bad;
typedef decltype(sizeof 0) size_t;
template <typename T, typename U> struct same { static constexpr bool value = false; };
template <typename T> struct same<T, T> { static constexpr bool value = true; };
template <typename... T> struct count { static constexpr int value = sizeof...(T); };

float to_float(const char *, char **);
long to_long(const char *, char **, int);
template <typename R, typename C, typename... Base> count<Base...> rest(R (*)(const C *, C **, Base...));
template <typename R, typename Ret = R, typename C, typename... Base>
Ret convert(R (*)(const C *, C **, Base...), const char *, const C *, size_t *, Base...);
typedef decltype(rest(&to_float)) none;
typedef decltype(rest(&to_long)) one;
static_assert(none::value == 0 && one::value == 1, "");
static_assert(same<decltype(convert(&to_float, "f", "1", (size_t *)0)), float>::value, "");
static_assert(same<decltype(convert<long, int>(&to_long, "i", "1", (size_t *)0, 10)), int>::value, "");
// The pack deduced from the function type must agree with the arguments.
template <typename... B> char agree(void (*)(B...), B...);
template <typename... B> long agree(void (*)(B...), ...);
void two(int, char);
static_assert(sizeof(agree(&two, 1, 'c')) == 1, "");
static_assert(sizeof(agree<>(&two, 1)) == sizeof(long), "");

template <bool B, typename T = void> struct enable_if {};
template <typename T> struct enable_if<true, T> { typedef T type; };
template <bool B, typename T = void> using enable_if_t = typename enable_if<B, T>::type;
template <typename F, typename T> struct is_conv {
  static char t(T);
  static long t(...);
  static constexpr bool value = sizeof(t(F())) == 1;
};
template <typename...> using void_t = void;
struct input_tag {};
struct ra_tag : input_tag {};
template <typename I, typename = void_t<>> struct traits_ {};
template <typename I> struct traits_<I, void_t<typename I::category>> { typedef typename I::category category; };
template <typename I> struct traits : traits_<I> {};
template <typename T> struct traits<T *> { typedef ra_tag category; };
template <typename I> using category_t = typename traits<I>::category;
template <typename I> using RequireInput = enable_if_t<is_conv<category_t<I>, input_tag>::value>;
template <typename I, typename = RequireInput<I>> char f(I);
long f(...);
struct It { typedef input_tag category; };
static_assert(sizeof(f((int *)0)) == 1 && sizeof(f(It())) == 1 && sizeof(f(3)) == sizeof(long), "");
#ifdef BAD
category_t<int> bad;
#endif
