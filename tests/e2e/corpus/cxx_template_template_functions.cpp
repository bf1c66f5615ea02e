// Function templates over template template parameters: the template
// deduced from an argument's class (also inside pointers, references and
// other instances), given explicitly, taken from a default; used in the
// body to make other instances; overloads ordered against plainer
// templates; a template whose parameter list does not fit drops the
// candidate; alias templates over template template parameters. Instances
// that a default template argument or an alias names are complete where
// used as members.
#include <stdio.h>

template <class T> struct Box {
  T v;
  int tag() const { return 1; }
};
template <class T> struct Pair {
  T a, b;
  int tag() const { return 2; }
};
template <class T, class U> struct Two {
  T t;
  U u;
};

template <template <class> class C, class T> int size_of(const C<T>&) { return (int)sizeof(C<T>); }
template <template <class> class C, class T> C<long> widen(const C<T>& c) {
  C<long> r;
  r.v = (long)c.v * 1000;
  return r;
}
template <template <class> class C> int made() {
  C<char> c;
  return c.tag() * 10 + (int)sizeof(c);
}
template <template <class> class C = Pair> int made_default() { return made<C>(); }
template <template <class> class C, class T> int deref(C<T>* p, C<int>* q) { return p->tag() + (q ? 100 : 0); }
template <template <class, class> class C, class A, class B> int both(C<A, B> x) { return (int)sizeof(A) * 10 + (int)sizeof(B); }

// Overloads: the template template form is more specialised than T.
template <class T> int which(const T&) { return 1; }
template <template <class> class C, class T> int which(const C<T>&) { return 2; }
template <class T> int which(const Box<T>&) { return 3; }

template <template <class> class C> int which(const C<int>&) { return 4; }

// Members of a class template over a template template parameter defined
// outside the class, and member templates over one defined outside.
template <template <class> class C> struct Outer {
  C<int> x;
  int f();
  static int s;
  struct Inner;
  template <template <class> class D> int g(const D<char>&);
};
template <template <class> class C> int Outer<C>::f() { return (int)sizeof(x) + x.tag() * 100; }
template <template <class> class C> int Outer<C>::s = 4;
template <template <class> class C> struct Outer<C>::Inner { C<long> y; };
template <template <class> class C> template <template <class> class D> int Outer<C>::g(const D<char>& d) {
  return d.tag() * 10 + x.tag();
}
template <class T> struct Plain2 {
  template <template <class> class D> int h(const D<T>& d);
};
template <class T> template <template <class> class D> int Plain2<T>::h(const D<T>& d) { return d.tag() + (int)sizeof(T); }

// A template whose list does not fit is no candidate.
template <template <class> class C> int fits(int) { return 1; }
template <template <class, class> class C> int fits(long) { return 2; }

template <template <class> class C> using of_int = C<int>;
template <template <class> class C, class X = C<int> > struct Holder { X x; };
template <class T, class X = Pair<T> > struct Plain { X x; };
template <template <class> class C, class T> using twice = C<C<T> >;

int main() {
  Box<short> b;
  b.v = 7;
  Pair<double> p;
  printf("size_of: %d %d\n", size_of(b), size_of(p));
  Box<long> w = widen(b);
  printf("widen: %ld %d\n", w.v, (int)sizeof(w));
  printf("made: %d %d %d %d\n", made<Box>(), made<Pair>(), made_default(), made_default<Box>());
  Pair<int> pi;
  printf("deref: %d %d\n", deref(&p, &pi), deref(&b, (Box<int>*)0));
  Two<char, double> t;
  printf("both: %d\n", both(t));
  Pair<int> pint;
  printf("which: %d %d %d %d\n", which(3), which(p), which(b), which(pint));
  Outer<Pair> o;
  Pair<char> pc;
  Box<char> bc;
  Plain2<char> p2;
  printf("outside: %d %d %d %d %d %d\n", o.f(), Outer<Box>::s, (int)sizeof(Outer<Pair>::Inner), o.g(pc), o.g(bc),
         p2.h(bc));
  printf("fits: %d %d\n", fits<Box>(0), fits<Two>(0));
  of_int<Box> oi;
  oi.v = 5;
  twice<Pair, char> tw;
  printf("alias: %d %d %d\n", oi.v, (int)sizeof(oi), (int)sizeof(tw));
  Holder<Pair> h;
  Plain<short> pl;
  printf("defaults: %d %d\n", (int)sizeof(h), (int)sizeof(pl.x));
  return 0;
}
