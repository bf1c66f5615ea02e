// A constructor that copies an empty base ("H(const A& a) : A(a)") stores
// nothing: the empty base shares its address with the object's first member
// or another base (a shared_ptr deleter's control block), and the byte the
// copy stored overwrote that member's first byte. The values are g++'s.
// TYPE_TRAITS
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>

struct A {
  int tag() const { return 3; }
};
struct W {
  int* n;
  explicit W(int* p) : n(p) {}
};
struct H : A {
  explicit H(const A& a) : A(a) {}
};
// The empty base behind a base with data: both at offset 0.
struct I : W, H {
  I(int* p, const A& a) : W(p), H(a), ptr(p) {}
  int* ptr;
};

// A holder that keeps an empty type as a private base, another type as a
// member; the empty one after the one with data.
template<class T> struct is_empty_type { static const bool value = __is_empty(T); };
template<int N, class T, bool = is_empty_type<T>::value> struct slot;
template<int N, class T> struct slot<N, T, true> : private T {
  explicit slot(const T& t) : T(t) {}
  static T& get(slot& s) { return static_cast<T&>(s); }
};
template<int N, class T> struct slot<N, T, false> {
  explicit slot(const T& t) : value(t) {}
  static T& get(slot& s) { return s.value; }
  T value;
};
struct Counter {
  int* count;
  void operator()() const { ++*count; }
};
struct Pair : slot<0, Counter>, slot<1, A> {
  typedef slot<0, Counter> first_slot;
  typedef slot<1, ::A> second_slot;
  Pair(const Counter& c, const ::A& a) : first_slot(c), second_slot(a) {}
  Counter& first() { return first_slot::get(*this); }
  ::A& second() { return second_slot::get(*this); }
};

int main() {
  int v = 8, count = 0;
  A a;
  I i(&v, a);
  printf("%d %d %d\n", (int)sizeof(I), i.n == &v, *i.ptr);
  Counter c = {&count};
  Pair p(c, a);
  p.first()();
  p.first()();
  printf("%d %d %d\n", (int)sizeof(Pair), count, p.second().tag());
  return 0;
}
