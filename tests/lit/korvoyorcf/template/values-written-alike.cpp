// Two member function templates whose results hold a value written alike
// over template parameter lists of other shapes ("enable_if_t<custom<P>::
// value>" in construct(P, Args...) and destroy(P), as the library's
// allocator traits have): each reads the value for its own arguments (it
// stopped as "dependent operands in this template's declaration").
// g++ -std=c++11 -fsyntax-only accepts this file.
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen %s 2>&1 | FileCheck --allow-empty %s
// CHECK-NOT: error
template <bool B, typename T = void> struct enable_if {};
template <typename T> struct enable_if<true, T> { typedef T type; };
template <bool B, typename T = void> using enable_if_t = typename enable_if<B, T>::type;
template <typename T> struct is_ptr { static constexpr bool value = false; };
template <typename T> struct is_ptr<T *> { static constexpr bool value = true; };
template <typename A> struct traits {
  template <typename P> using custom = is_ptr<P>;
  template <typename P, typename... Args> static constexpr enable_if_t<custom<P>::value, int> construct(P, Args...) {
    return 1;
  }
  template <typename P> static constexpr enable_if_t<custom<P>::value, int> destroy(P) { return 2; }
  template <typename P> static constexpr enable_if_t<!custom<P>::value, int> destroy(P) { return 3; }
};
constexpr int *p = nullptr;
constexpr int x = 0;
static_assert(traits<int>::construct(p, 1, 2) == 1, "");
static_assert(traits<int>::destroy(p) == 2 && traits<int>::destroy(x) == 3, "");
