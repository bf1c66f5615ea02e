/* Pairs friend declarations written with a private typedef of int with declarations that spell int
   or B::I; both must name one function. */
class B {
  typedef int I;
  template <class T> friend I u(T, I);
};
struct A {
  template <class T> int f(T, int);
  int g(int);
  struct N { int h(int); };
};
class C {
  typedef int I;
  template <class T> friend int A::f(T, I);
  friend int A::g(int);
  friend int A::N::h(int);
};
template <class T> B::I u(T, B::I);
