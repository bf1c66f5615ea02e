// The noexcept operator and the type-trait keywords as values a program
// uses: a choice between moving and copying by whether the move cannot
// throw (as containers make it), a dispatch on class kinds through a
// class template, and counts over parameter packs of traits; conditions of
// function templates over their function parameters (std's swap of pairs)
// and over packs.
// TYPE_TRAITS
#include <stdio.h>
template <class T> T&& declval() noexcept;
template <class T> T&& move_it(T& t) noexcept { return static_cast<T&&>(t); }
struct Safe {
  int v;
  Safe(int x) : v(x) {}
  Safe(const Safe& o) noexcept : v(o.v + 100) {}
  Safe(Safe&& o) noexcept : v(o.v + 1) {}
};
struct Risky {
  int v;
  Risky(int x) : v(x) {}
  Risky(const Risky& o) : v(o.v + 100) {}
  Risky(Risky&& o) : v(o.v + 1) {}
};
template <bool B> struct pick;
template <> struct pick<true> {
  template <class T> static int make(T& t) {
    T r(move_it(t));
    return r.v;
  }
};
template <> struct pick<false> {
  template <class T> static int make(T& t) {
    T r(t);
    return r.v;
  }
};
template <class T> struct nothrow_move { static const bool value = noexcept(T(declval<T>())); };
template <class T> int relocate(T& t) { return pick<nothrow_move<T>::value>::template make<T>(t); }
struct Base { virtual ~Base() {} };
struct Derived : Base {};
struct Plain {};
union Either { int i; float f; };
enum Colour { red };
template <class T> int kind() {
  return __is_union(T) ? 1 : __is_enum(T) ? 2 : __is_polymorphic(T) ? 3 : __is_empty(T) ? 4 : __is_class(T) ? 5 : 0;
}
template <class B, class... D> struct bases_of;
template <class B> struct bases_of<B> { static const int count = 0; };
template <class B, class T, class... R> struct bases_of<B, T, R...> {
  static const int count = (__is_base_of(B, T) ? 1 : 0) + bases_of<B, R...>::count;
};
void may_throw();
void never_throws() noexcept;
struct Assigns {
  int v;
  Assigns& operator=(const Assigns& o) {
    v = o.v;
    return *this;
  }
};
template <class A, class B> struct duo {
  A a;
  B b;
  void swap(duo& o) noexcept(noexcept(declval<A&>() = declval<A&>())) {
    A t = a;
    a = o.a;
    o.a = t;
  }
};
template <class A, class B> void swap(duo<A, B>& x, duo<A, B>& y) noexcept(noexcept(x.swap(y))) { x.swap(y); }
template <class... Ts> int count_all(Ts...) noexcept(sizeof...(Ts) < 2) { return (int)sizeof...(Ts); }
template <class T, class... Ts> int copy_first(const T& t, Ts...) noexcept(noexcept(T(t))) { return 1; }

int main() {
  Safe s(1);
  Risky r(1);
  printf("%d %d\n", relocate(s), relocate(r));
  duo<int, int> p, q;
  duo<Assigns, int> rp, rq;
  p.a = 1;
  q.a = 2;
  swap(p, q);
  printf("swap %d %d %d %d\n", (int)noexcept(swap(p, q)), (int)noexcept(swap(rp, rq)), p.a, q.a);
  printf("packs %d %d %d %d\n", (int)noexcept(count_all(1)), (int)noexcept(count_all(1, 2)),
         (int)noexcept(copy_first(s, 1, 2)), (int)noexcept(copy_first(r)));
  printf("%d %d %d %d\n", (int)noexcept(may_throw()), (int)noexcept(never_throws()), (int)noexcept(s.v + 1),
         (int)nothrow_move<Risky>::value);
  printf("%d %d %d %d %d %d\n", kind<Either>(), kind<Colour>(), kind<Derived>(), kind<Plain>(), kind<int>(),
         kind<Base>());
  printf("%d %d\n", bases_of<Base, Derived, Plain, Base, Either>::count, (int)__is_final(Plain));
  return 0;
}
void may_throw() {}
void never_throws() noexcept {}
