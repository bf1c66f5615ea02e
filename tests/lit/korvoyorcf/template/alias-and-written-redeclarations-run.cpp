// A function template declared with an alias template over a pack in its
// result (Require<C...> = enable_if_t<and_<C...>::value>) and defined with
// the alias written out is one template (the library's swap in
// <type_traits> and move.h): before, a call found two and was ambiguous.
// Templates whose written-out forms differ stay two; ">>" closing two
// argument lists reads as two ">". The instance's name spells the alias
// written out, as g++'s does; the values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -c %s -o %t/gxx.o
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^[0-9a-f]* [TW] \(_Z[0-9]*sw.*\)/\1/p' | sort > %t/ours.names
// RUN: powerpc-linux-gnu-nm %t/gxx.o | sed -n 's/^[0-9a-f]* [TW] \(_Z[0-9]*sw.*\)/\1/p' | sort > %t/gxx.names
// RUN: diff %t/gxx.names %t/ours.names
// RUN: FileCheck %s < %t/ours.names
// CHECK: _Z2swIiEN9enable_ifIXsr4and_IJ4not_IT_E7movableIS3_EEE5valueEvE4typeERS3_SA_
extern "C" int printf(const char*, ...);
template <bool B, class T = void> struct enable_if {};
template <class T> struct enable_if<true, T> { typedef T type; };
template <bool B, class T = void> using enable_if_t = typename enable_if<B, T>::type;
template <class... B> struct and_ { static constexpr bool value = true; };
template <class B1, class... Bn> struct and_<B1, Bn...> { static constexpr bool value = B1::value && and_<Bn...>::value; };
template <class T> struct not_ { static constexpr bool value = true; };
template <class T> struct movable { static constexpr bool value = true; };
template <class T> struct movable<T* const> { static constexpr bool value = false; };
template <class T> struct is_ptr { static constexpr bool value = false; };
template <class T> struct is_ptr<T*> { static constexpr bool value = true; };
template <class... C> using Require = enable_if_t<and_<C...>::value>;

template <class T> Require<not_<T>, movable<T>> sw(T&, T&);
template <class T> typename enable_if<and_<not_<T>, movable<T>>::value>::type sw(T& a, T& b) {
  T t = a;
  a = b;
  b = t;
}
// Written out first, the alias after.
template <class T> typename enable_if<and_<movable<T*>>::value, T>::type twice(T);
template <class T> enable_if_t<and_<movable<T*>>::value, T> twice(T x) { return x + x; }
// Two templates: the traits differ.
template <class T> Require<is_ptr<T>> pick(T, int* out) { *out = 1; }
template <class T> typename enable_if<!is_ptr<T>::value>::type pick(T, int* out) { *out = 2; }
int main() {
  int x = 1, y = 2, p = 0, q = 0;
  sw(x, y);
  double u = 1.5, v = 2.5;
  sw(u, v);
  pick(&x, &p);
  pick(x, &q);
  printf("%d %d %g %g %d %d %d\n", x, y, u, v, twice(21), p, q);
  return 0;
}
