// Partial specializations over template template parameters: the template
// and its arguments deduced from an instance ("U<C<T>, C>"), a fixed
// argument beside a deduced template, ordering against more specialised
// forms, and the detection idiom (a pattern over "void_t<Op<Args...>>"
// that matches only where Op<Args...> is a valid type, through class and
// alias templates, also reached through alias templates of their own).
#include <stdio.h>

template <class...> using void_t = void;
struct no { enum { value = 0 }; };
struct yes { enum { value = 1 }; };
template <class T> T&& declval();

template <class T> struct Box { T v; };
template <class T> struct Pair { T a, b; };

template <class A, template <class> class C> struct S { enum { value = 0 }; };
template <template <class> class C> struct S<int, C> { enum { value = 1 }; };
template <class T> struct S<T, Box> { enum { value = 2 }; };
// S<int, Box> fits both partial forms above and neither is more specialised, so without this full
// specialization using it would be ambiguous.
template <> struct S<int, Box> { enum { value = 3 }; };

template <class T, template <class> class C> struct U { enum { value = 0 }; };
// C appears twice and both deductions must agree: U<Pair<char>, Pair> gives T = char and C = Pair,
// while U<Box<int>, Pair> deduces both Box and Pair for C, so the primary's 0 is used.
template <class T, template <class> class C> struct U<C<T>, C> {
  enum { value = 10 };
  typedef T element;
  C<long> other;
};
// For U<Box<int>, Box> the pattern above matches as well; this one wins because it fixes the
// template, giving 20 instead of 10.
template <class T> struct U<Box<T>, Box> { enum { value = 20 }; };
// Two patterns over the same kind of template template parameter.
template <class T, template <class> class C> struct V { enum { value = 0 }; };
template <class T, template <class> class C> struct V<C<T>, C> { enum { value = 10 }; };
// Fixes the element type rather than the template: V<Pair<int>, Pair> gives 30, V<Pair<long>,
// Pair> stays at 10.
template <template <class> class C> struct V<C<int>, C> { enum { value = 30 }; };

// The fallback, yielding no and the default D. AlwaysVoid has to be given as void, since the
// specialization below can match only then.
template <class D, class AlwaysVoid, template <class...> class Op, class... Args> struct detector {
  typedef no value_t;
  typedef D type;
};
// Args are substituted into Op during matching, so an ill-formed Op<Args...> discards this pattern
// instead of stopping compilation, and the primary is used.
template <class D, template <class...> class Op, class... Args>
struct detector<D, void_t<Op<Args...> >, Op, Args...> {
  typedef yes value_t;
  typedef Op<Args...> type;
};
template <class D, template <class...> class Op, class... Args>
using detected_or = detector<D, void, Op, Args...>;
template <class D, template <class...> class Op, class... Args>
using detected_or_t = typename detected_or<D, Op, Args...>::type;

template <class T> using pointer_t = typename T::pointer;
// declval<T&>() collapses to an lvalue of T, so a non-const size() can be called; decltype leaves
// the call unevaluated.
template <class T> using size_call_t = decltype(declval<T&>().size());
template <class T, class V> using sum_t = decltype(declval<T>() + declval<V>());

struct WithPointer {
  typedef short* pointer;
  long size() { return 1; }
};
struct Plain {};

template <class T, class = void> struct has_type { enum { value = 0 }; };
template <class T> struct has_type<T, void_t<typename T::type> > { enum { value = 1 }; };
struct Typed { typedef int type; };

int main() {
  printf("S: %d %d %d %d\n", S<long, Pair>::value, S<int, Pair>::value, S<long, Box>::value, S<int, Box>::value);
  U<Pair<char>, Pair> up;
  printf("U: %d %d %d %d\n", U<Pair<char>, Pair>::value, U<Box<int>, Box>::value, U<Box<int>, Pair>::value,
         U<int, Box>::value);
  printf("V ordered: %d %d %d %d\n", V<Pair<int>, Pair>::value, V<Pair<long>, Pair>::value, V<Box<int>, Box>::value,
         V<Box<int>, Pair>::value);
  printf("U element %d other %d\n", (int)sizeof(U<Pair<char>, Pair>::element), (int)sizeof(up.other));
  printf("detector: %d %d %d %d\n", detector<int, void, pointer_t, WithPointer>::value_t::value,
         detector<int, void, pointer_t, Plain>::value_t::value,
         detector<int, void, size_call_t, WithPointer>::value_t::value,
         detector<int, void, size_call_t, Plain>::value_t::value);
  printf("detected_or_t: %d %d %d %d\n", (int)sizeof(detected_or_t<char, pointer_t, WithPointer>),
         (int)sizeof(*detected_or_t<char[3], pointer_t, WithPointer>()),
         (int)sizeof(detected_or_t<char[3], pointer_t, Plain>),
         (int)sizeof(detected_or_t<char, size_call_t, WithPointer>));
  // int + double is double; Plain + int and Box<int> + int have no operator, so they give 0 and
  // the size of the char default.
  printf("sum: %d %d %d\n", (int)sizeof(detected_or_t<char, sum_t, int, double>),
         detector<int, void, sum_t, Plain, int>::value_t::value, (int)sizeof(detected_or_t<char, sum_t, Box<int>, int>));
  printf("has_type: %d %d %d\n", has_type<Typed>::value, has_type<int>::value, has_type<Plain>::value);
  return 0;
}
