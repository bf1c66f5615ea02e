// Constructor templates of a member class template, in a plain class and
// in a class template: inside an instance the class's bare name is the
// instance (its constructor), not the enclosing class's member template
// ("argument list for class template is missing" stopped each of them).
// An iterator converts to its const_iterator through one; a non-template
// constructor of the same signature wins over the template; a definition
// outside the classes names the same constructor. The values and the
// instances' names are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -w -I%S/../../../e2e/include -s %t/ours.o %s && powerpc-linux-gnu-g++ -std=c++11 -fsigned-char -w -c %s -o %t/gxx.o
// RUN: powerpc64-linux-gnu-nm %t/ours.o | grep -o ' [TW] \.\{0,1\}_ZN.*C[12]I.*' | sed 's/ [TW] \.\{0,1\}//;s/C2/C1/' | sort -u > %t/ours.syms
// RUN: powerpc-linux-gnu-nm %t/gxx.o | grep -o ' [TW] _ZN.*C[12]I.*' | sed 's/ [TW] //;s/C2/C1/' | sort -u > %t/gxx.syms
// RUN: test -s %t/gxx.syms && diff %t/gxx.syms %t/ours.syms
#include <stdio.h>

struct Plain {
  template <class Q> struct Box {
    Q v;
    int how;
    Box(Q q) : v(q), how(0) {}
    template <class R> Box(const Box<R>& o) : v((Q)o.v), how(1) {}
    template <class R> Box(R* p, int n);
    Box(const Box<char>& o) : v(o.v), how(2) {}  // beats the template
  };
};
template <class Q> template <class R> Plain::Box<Q>::Box(R* p, int n) : v((Q)(p[0] * n)), how(3) {}

template <class T, int N> struct Vec {
  T d[N];
  template <class Q> struct iter {
    Q* p;
    iter(Q* q) : p(q) {}
    template <class R> iter(const iter<R>& o) : p(o.p) {}
    template <class R> iter(R* q, int k) : p(q + k) {}
    Q& operator*() const { return *p; }
    iter& operator++() { ++p; return *this; }
    bool operator!=(const iter& o) const { return p != o.p; }
  };
  typedef iter<T> iterator;
  typedef iter<const T> const_iterator;
  iterator begin() { return iterator(d); }
  iterator end() { return iterator(d + N); }
};

int main() {
  Plain::Box<int> a(7);
  Plain::Box<long> b(a);
  Plain::Box<char> c('x');
  Plain::Box<int> d(c);
  short s[1] = {5};
  Plain::Box<long> e(s, 3);
  printf("%ld %d / %d %d / %ld %d\n", b.v, b.how, d.v, d.how, e.v, e.how);

  Vec<int, 4> v;
  for (int i = 0; i < 4; ++i) v.d[i] = 10 * i + 1;
  Vec<int, 4>::const_iterator first = v.begin(), last = v.end();
  int sum = 0;
  for (Vec<int, 4>::const_iterator i = first; i != last; ++i) sum += *i;
  Vec<int, 4>::const_iterator third(v.d, 2);
  printf("%d %d\n", sum, *third);
  return 0;
}
