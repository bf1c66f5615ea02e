class A {
  static int k(int);
  typedef int I;
  template <class T> friend auto f(T t) -> decltype(A::k(t));
  friend auto g(int t) -> decltype(A::k(t));
  friend I h(I);
  template <class T> friend auto inside(T t, A*) -> decltype(A::k(t)) { return A::k(t) * 10; }
};
template <class T> auto f(T t) -> decltype(A::k(t));
auto g(int t) -> decltype(A::k(t));
A::I h(A::I);
template <class U> auto thrown(U u) -> decltype(throw u, 1);
