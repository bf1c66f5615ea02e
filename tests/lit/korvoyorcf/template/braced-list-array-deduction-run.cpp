// CXX_LIBRARY
// A braced list given for an array parameter of a function template
// ("const T (&)[N]", "T (&&)[N]") deduces T from the elements and N from
// their count; a fixed bound takes a shorter list (the rest zero); an
// explicit T converts the elements. std::begin takes a list too. Overloads
// on arrays of one element type take the smallest array that holds the
// list. Before, "not available yet" (templates) or error 305 (overloads).
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <cstddef>
#include <iterator>
extern "C" int printf(const char*, ...);
template <class T, std::size_t N> std::size_t count(const T (&)[N]) { return N; }
template <class T, int N> int icount(T (&&a)[N]) { return N * 10 + sizeof(T); }
template <std::size_t N> int fixed(const int (&a)[N]) { return a[N - 1]; }
template <class T> int elem(const T (&a)[3]) { return sizeof(T) * 100 + a[2]; }
template <class T, int N> T total(const T (&a)[N], T start) {
  for (int i = 0; i < N; ++i) start += a[i];
  return start;
}
int f(const int (&)[2]) { return 2; }
int f(const int (&)[3]) { return 3; }
int k(const int (&)[2]) { return 1; }
int k(const char*) { return 0; }
int main() {
  printf("%d\n", (int)count({1, 2, 3}));
  printf("%d\n", icount({'a', 'b'}));
  printf("%d\n", fixed({4, 5, 6, 7}));
  printf("%d %d\n", elem({1.0, 2.0, 3.0}), elem({1, 2}));
  printf("%d\n", *std::begin({5, 6}));
  printf("%d\n", (int)count<long>({1, 2}));
  printf("%g\n", total({0.5, 0.25}, 1.0));
  printf("%d %d %d\n", f({1, 2}), f({1, 2, 3}), k({1, 2}));
  return 0;
}
