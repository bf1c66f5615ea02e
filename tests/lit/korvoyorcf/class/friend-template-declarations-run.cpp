// A friend function template a class template declares is found by its name
// before the parameter list also when its return type closes two argument
// lists with one ">>" or compares inside parentheses ("E<(sizeof(Y) > 2),
// Y>"): each instance stopped at "expected an identifier". The friend can
// reach the private members. The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>

template<class T> struct W { typedef T type; };
template<bool B, class T> struct E { typedef T type; };
template<class T> using Id = typename W<T>::type;

template<class T> class box;
template<class Y> box<W<Y>> wrap(Y);
template<class Y> box<Id<Y>>* heap(Y);
template<class Y> typename E<(sizeof(Y) > 2), Y>::type peek(const box<Y>&);
template<class Y, class... A> box<Id<Y>> make(A... a);

template<class T> class box {
  T v;
  explicit box(T x) : v(x) {}
  template<class Y> friend box<W<Y>> wrap(Y);
  template<class Y> friend box<Id<Y>>* heap(Y);
  template<class Y> friend typename E<(sizeof(Y) > 2), Y>::type peek(const box<Y>&);
  template<class Y, class... A> friend box<Id<Y>> make(A... a);
public:
  box() : v() {}
  int get() const { return (int)sizeof(v); }
  T value() const { return v; }
};

template<class Y> box<W<Y>> wrap(Y) { return box<W<Y>>(W<Y>()); }
template<class Y> box<Id<Y>>* heap(Y y) { return new box<Y>(y + 1); }
template<class Y> typename E<(sizeof(Y) > 2), Y>::type peek(const box<Y>& b) { return b.v * 2; }
template<class Y, class... A> box<Id<Y>> make(A... a) { return box<Y>(Y(a...)); }

struct pt { int x, y; pt(int a, int b) : x(a), y(b) {} pt() : x(0), y(0) {} };

int main() {
  box<W<char>> w = wrap('a');
  box<int>* h = heap(41);
  box<long long> ll = make<long long>(7LL);
  box<pt> p = make<pt>(3, 4);
  printf("%d %d %d %lld %d %d\n", w.get(), h->value(), peek(*h), peek(ll), p.value().x, p.value().y);
  delete h;
  return 0;
}
