// "friend class X;" in a class template, X declared nowhere yet, names a
// class of the template's namespace: the "class X" defined there later is
// that friend (before, each instance made an X of its own and the real X
// was refused its private members, error 266). Instances made before X's
// definition, after it, inside the namespace and from outside it; a second
// instance finds the class the first declared. The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>

template <class T> class Box {
  T t;
  friend class Peek;
  friend struct Look;

 public:
  explicit Box(T v) : t(v) {}
};
Box<short> early(4);  // an instance before Peek exists
class Peek {
 public:
  static int get(const Box<int>& b) { return b.t; }
  static int get(const Box<short>& b) { return b.t * 10; }
};
struct Look {
  template <class U> static U get(const Box<U>& b) { return b.t + 1; }
};

namespace N {
template <class T> struct H {
  explicit H(T x) : v(x) {}

 private:
  T v;
  friend class K;
};
H<int> inside(7);  // instantiated while N is open, K still unknown
class K {
 public:
  int g(const H<int>& h) const { return h.v; }
  long g(const H<long>& h) const { return h.v * 2; }
};
template <class T> class P { T w = 5; friend struct Q; };
}  // namespace N
N::P<int> outside;  // instantiated from outside N, Q still unknown
namespace N {
struct Q { static int get(const P<int>& p) { return p.w; } };
}  // namespace N

int main() {
  Box<int> b(5);
  Box<long> c(6);
  N::K k;
  printf("%d %d %ld %d\n", Peek::get(b), Peek::get(early), Look::get(c), Look::get(b));
  printf("%d %ld %d\n", k.g(N::inside), k.g(N::H<long>(8)), N::Q::get(outside));
  return 0;
}
