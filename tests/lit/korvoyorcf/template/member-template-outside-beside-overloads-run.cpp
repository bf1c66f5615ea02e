// A member template of a class template defined outside the class is given
// its body for every instance, also when the class has other functions of
// its name (std::deque's _M_insert_aux: a variadic template beside a plain
// member, here unused, and another template). Before, the unused plain
// member made the definition look unneeded: the instance was called and
// never defined (undefined at the link). The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
template <class T> struct D {
  struct it {
    T* p;
  };
  void ins(it pos, int n, const T& x);
  template <class... A> it ins(it pos, A&&... a);
  template <class F> void ins(it pos, F first, F last, int n);
  template <class... A> it emplace(it pos, A&&... a) { return ins(pos, static_cast<A&&>(a)...); }
};
template <class T>
template <class... A>
typename D<T>::it D<T>::ins(it pos, A&&... a) {
  *pos.p = sizeof...(A) * 10 + 1;
  return pos;
}
template <class T>
template <class F>
void D<T>::ins(it pos, F first, F last, int n) {
  *pos.p = (last - first) * n;
}
template <class T> void D<T>::ins(it pos, int n, const T& x) { *pos.p = n + x; }
int main() {
  int v = 0, u = 0;
  D<int> d;
  D<int>::it i = {&v}, k = {&u};
  d.emplace(i, 5);
  const char* s = "abcdef";
  d.ins(k, s, s + 4, 3);
  D<long> e;
  long l = 0;
  D<long>::it m = {&l};
  e.emplace(m, 1, 2);
  printf("%d %d %ld\n", v, u, l);
  return 0;
}
