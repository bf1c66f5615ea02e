// "template<class, class> friend struct B::S;" befriends the member class
// template S of class B: each instance of S, of its primary template and
// of its partial specializations, reads the private members (the C++
// library's <future> befriends _State_base::_Setter so). Named directly,
// through a typedef of B, and from a class template whose typedef names B;
// befriended in a namespace. Before, the declaration was refused with
// error 136 (class "B" has no member "S"). The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>

struct B {
  template <class R, class A> struct S {
    static int get(const R &r) { return r.x; }
  };
  template <class R, class A> struct S<R, A &> {
    static int get(const R &r) { return r.x * 10; }
  };
};
typedef B BA;
namespace n {
struct O {
  template <class R> struct In {
    static int get(const R &r) { return r.x + 1000; }
  };
};
}  // namespace n
class Q {
  template <typename, typename> friend struct B::S;
  template <typename> friend struct n::O::In;
  int x = 6;
};
class QT {
  template <typename, typename> friend struct BA::S;
  int x = 7;
};
template <class T> class P {
  typedef BA St;
  template <typename, typename> friend struct St::S;
  T x;

 public:
  explicit P(T v) : x(v) {}
};
int main() {
  Q q;
  QT qt;
  P<int> p(8);
  P<short> ps(9);
  printf("%d %d %d %d\n", B::S<Q, int>::get(q), B::S<Q, int &>::get(q), n::O::In<Q>::get(q), B::S<QT, char>::get(qt));
  printf("%d %d %d\n", B::S<P<int>, int>::get(p), B::S<P<int>, long &>::get(p), B::S<P<short>, int>::get(ps));
  return 0;
}
