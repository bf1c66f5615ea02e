// Defaults of function templates read for each instance whose call uses
// them, in the forms whose reading could give up before it started (a
// pack's elements, a member template of a class template, a default naming
// an outer template's parameter, a friend template, a template template
// argument, a call in another template's definition): each is read for
// the instance's arguments. A reading that gives up now stops with "not
// available yet" rather than leave the call an error without a message.
// The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/gxx.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/gxx.out %t/ours.out
extern "C" int printf(const char*, ...);
template <class T> struct W { T a, b; };
template <class... Ts> struct Tup {};
// Packs.
template <class... Ts> int p1(int n = sizeof...(Ts)) { return n; }
template <class T, class... Ts> int p2(T t, int n = sizeof...(Ts) + sizeof(T)) { return n + (int) t; }
template <int... Ns> int p3(int n = sizeof...(Ns)) { return n; }
template <class... Ts> int p4(Tup<Ts...>, int n = sizeof...(Ts)) { return n; }
template <class T, class... Ts> int p5(T, int n = sizeof(Tup<T, Ts...>) + sizeof...(Ts)) { return n; }
template <class... Ts> struct V {
  template <class U> int g(U u, int n = sizeof...(Ts) * 10 + sizeof(U)) { return n; }
};
// Member templates of class templates, over the outer parameters too.
template <class T> struct S {
  template <class U> int f(U u, int n = sizeof(T) * 10 + sizeof(U)) { return n; }
  template <class U> static int s(int n = sizeof(T) * 100 + sizeof(U)) { return n; }
  template <class U> struct I {
    template <class X> int g(int n = sizeof(T) + sizeof(U) + sizeof(X)) { return n; }
  };
  template <class U, class X = T> int d(int n = sizeof(X) + sizeof(U)) { return n; }
  template <class... Us> static int h(int n = sizeof...(Us) + sizeof(T)) { return n; }
};
template <class T> struct PS;
template <class T> struct PS<T*> {
  template <class U> int g(int n = sizeof(U) + sizeof(T)) { return n; }
};
// Friend templates.
template <class T> struct F {
  template <class U> friend int fr(U u, F<T>*, int n = sizeof(T) * 10 + sizeof(U)) { return n; }
  friend int fr2(F<T>*, int n = sizeof(T)) { return n; }
};
// Template parameters with defaults, template template parameters, aliases.
template <class T, class U = short> int d1(T t, int n = sizeof(U) + sizeof(T)) { return n; }
template <class T, template <class> class C = W> int d2(T t, int n = sizeof(C<T>)) { return n; }
template <class T, int N = sizeof(T) * 2> int d3(T t, int n = N + 1) { return n; }
template <template <class> class C, class T> int d4(int n = sizeof(C<T>)) { return n; }
template <class T> using Ptr = T*;
template <class T> int d5(int n = sizeof(Ptr<T>) + 10) { return n; }
struct Has {
  template <class U> struct X { enum { v = sizeof(U) }; };
};
template <class T> int d6(int n = T::template X<long>::v) { return n; }
// Calls in other templates' definitions.
template <class T> int h1(int n = sizeof(T)) { return n; }
template <class U> int c1() { return h1<U>() + p1<U, U>(); }
template <class... Us> int c2() { return p1<Us...>() + p1<int, Us...>() + p2<int, Us...>(1); }
template <int N> int nv(int n = N + 1) { return n; }
template <int M> int c3() { return nv<M * 2>() + p3<M, M>(); }
template <class T> int c4() { return S<T>::template s<T>() + S<int>::template s<T>() + S<T>::template h<int, int>(); }
template <template <class> class C, class... Us> int c5() { return d4<C, int>() + d4<W, char>() + p1<C<int>, Us...>(); }
int main() {
  V<int, char> v;
  printf("%d %d %d %d %d %d\n", p1<int, char, long>(), p2<int, char>(1), p3<1, 2>(), p4(Tup<int, int>()),
         p5<int, char, short>(1), v.g(1));
  S<char> s;
  S<int>::I<char> i;
  PS<int*> ps;
  printf("%d %d %d %d %d %d\n", s.f(1.0), S<char>::s<int>(), i.g<short>(), s.d<int>(), S<long>::h<int, int, int>(),
         ps.g<char>());
  F<long> fl;
  printf("%d %d\n", fr(1, &fl), fr2(&fl));
  printf("%d %d %d %d %d %d\n", d1(1), d2('c'), d3(1), d4<W, int>(), d5<char>(), d6<Has>());
  printf("%d %d %d %d %d\n", c1<char>(), c2<char, short>(), c3<3>(), c4<char>(), c5<W, int>());
  return 0;
}
