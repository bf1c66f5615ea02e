// Packs in template parameter defaults and alias templates: a default
// after a pack reads the pack's elements ("class... U, bool V =
// sizeof...(U) == 1"), and an alias template's pack given a pack expansion
// of the using template ("fitting<V, U...>", as std::tuple's constructors
// constrain themselves) or a dependent argument beside concrete elements
// ("fitting<NE, const E&...>") is substituted for each deduction. Before,
// no constructor matched. The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
template <bool B, class T = void> struct enable_if {};
template <class T> struct enable_if<true, T> { typedef T type; };
template <bool B, class T = void> using enable_if_t = typename enable_if<B, T>::type;
template <bool, class... Ts> struct checks {
  template <class... Us> static constexpr bool fits() { return sizeof...(Us) == sizeof...(Ts); }
};
template <class... Ts> struct checks<false, Ts...> {
  template <class... Us> static constexpr bool fits() { return false; }
};
template <class... A> using one = typename enable_if<sizeof...(A) == 1, bool>::type;
template <class... E> struct box {
  template <bool C, class... A> using fitting = enable_if_t<checks<C, E...>::template fits<A...>(), bool>;
  int how;
  template <class... U, bool V = sizeof...(U) >= 1, fitting<V, U...> = true>
  box(U&&...) : how(10 + sizeof...(U)) {}
  template <class... U, bool V = sizeof...(U) == sizeof...(E) + 1, typename enable_if<V, bool>::type = true>
  box(U&&...) : how(20 + sizeof...(U)) {}
  template <bool NE = true, fitting<NE, const E&...> = true>
  static int given() { return 3; }
  template <class U, one<U> = true>
  static int single(U) { return 1; }
  template <class... U>
  static int single(U...) { return 2; }
};
int main() {
  int x = 0;
  box<int&&> a(static_cast<int&&>(x));
  box<int, long> b(1, 2L);
  box<int> c(1, 2);
  box<int, char, long> d(1, 'c', 3L);
  printf("%d %d %d %d %d %d\n", a.how, b.how, c.how, d.how, box<int>::single(3), box<int>::single(3, 4));
  printf("%d %d\n", box<int>::given(), box<char, int>::given());
  return 0;
}
