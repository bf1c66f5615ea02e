/* Befriends functions whose signatures name A's private k or I, then redeclares some at namespace
   scope, where the signatures must match to name the same entities. Argument-dependent lookup
   through the A* parameter finds the friends defined inside the class. */
class A {
  static int k(int);
  typedef int I;
  template <class T> friend auto f(T t) -> decltype(A::k(t));
  friend auto g(int t) -> decltype(A::k(t));
  friend I h(I);
  template <class T> friend auto inside(T t, A*) -> decltype(A::k(t)) { return A::k(t) * 10; }
  template <class T> friend auto unqualified(T t, A*) -> decltype(k(t)) { return k(t) * 3; }
};
struct S {
  static int k(int x) { return x - 1; }
  template <class T> auto m(T t) -> decltype(k(t)) { return k(t); }
};
template <class T> auto f(T t) -> decltype(A::k(t));
auto g(int t) -> decltype(A::k(t));
A::I h(A::I);
template <class U> auto thrown(U u) -> decltype(throw u, 1);
