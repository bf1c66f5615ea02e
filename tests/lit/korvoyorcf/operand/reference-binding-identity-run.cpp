// A reference bound directly to its argument is an identity conversion
// whatever qualifiers it adds: "const T&" from a T lvalue ties with "T" by
// value, so of two function templates the more specialized one is chosen
// (the shape of the C++ library's __niter_wrap, which std::copy into a
// back_inserter calls). The by-value candidate won before ("identity
// beats a qualification adjustment"). Between two references the less
// qualified referent still wins; a pointer converted for a "const T* const&"
// parameter still loses against the pointer itself. The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
template <class F, class T> int wrap(F, T) { return 1; }
template <class I> int wrap(const I&, I) { return 2; }
template <class T> int by_ref(T&) { return 3; }
template <class T> int by_ref(const T&) { return 4; }
int ptr(int*) { return 5; }
int ptr(const int* const&) { return 6; }
struct Box {
  int v;
  int get() { return 7; }
  int get() const { return 8; }
};
int main() {
  Box b{1};
  const Box cb{2};
  int x = 0;
  int* p = &x;
  printf("%d %d %d %d\n", wrap(b, b), wrap(x, x), wrap(b, x), wrap(1, 2L));
  printf("%d %d %d %d\n", by_ref(x), by_ref(cb), ptr(p), ptr((const int*)p));
  printf("%d %d\n", b.get(), cb.get());
  return 0;
}
