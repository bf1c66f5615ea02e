// A member template's non-type parameter pack ("int... I", std::_Bind's
// "size_t... _Indexes") expanded in one pattern with the class template's
// own pack: each instance of the member writes the pattern out once per
// element of both. Before, the class's pack was written out with the
// class and I was left alone: "identifier I is undefined". The values are
// g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
template <unsigned... I> struct idx {};
template <class T> struct wrap {
  int operator()(int v, int k) const { return v * 10 + k + (int)sizeof(T); }
};
template <class... B> struct binder {
  int vals[sizeof...(B)];
  template <unsigned... I> int call(int k, idx<I...>) { return sum(wrap<B>()(vals[I], k)...); }
  template <int... J> int count() { return (int)sizeof...(J) * 100 + (int)sizeof...(B); }
  static int sum() { return 0; }
  template <class... R> static int sum(int a, R... r) { return a + 1000 * sum(r...); }
};
int main() {
  binder<int, short, char> b = {{1, 2, 3}};
  binder<long> c = {{7}};
  printf("%d %d %d %d\n", b.call(5, idx<0, 1, 2>()), c.call(1, idx<0>()), b.count<4, 5>(), c.count<>());
  return 0;
}
