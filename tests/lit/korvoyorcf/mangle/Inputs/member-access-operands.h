template <class T> struct C {
  T v;
  C() : v(T(3)) {}
};
struct S {
  int m;
  int g() const;
  static int sm;
  int a[3];
  S *self;
};
extern S gs;
extern S *gp;
int fn(int);
template <class T> int a1(T, decltype(C<int>().v));
template <class T> int a2(T, decltype(S().m));
template <class T> int a3(T, decltype(gs.m));
template <class T> int a4(T, decltype(gp->m));
template <class T> int a5(T, decltype((gs.m)));
template <class T> int a6(T, decltype(S().m + 1));
template <class T> int a7(T, decltype(gs.sm));
template <class T> int a8(T, decltype(fn(gs.m)));
template <class T> int a9(T, decltype(sizeof(gs.m)));
template <class T> int a10(T, decltype(&gs.m));
template <class T> int a11(T, decltype(gs.a[1]));
template <class T> int a12(T, decltype(gs.self->m));
template <class T> int a13(T, decltype(gs.m ? 1 : 2));
template <class T> int a14(T, decltype((long)gs.m));
template <class T> auto a15(T t) -> decltype(gs.m + t);
template <class T> decltype(C<T>().v) a16(T, decltype(gs.m) = 4);
// A member function called through an object over no parameter is
// spelled by its external name; an object in parentheses starts no
// parenthesized operand.
template <class T> auto c1(T t) -> decltype(gs.g() + t);
template <class T> auto c2(T t) -> decltype(gs.self->g() * t);
template <class T> int c3(T t, decltype((gp + 0)->m));
template <class T> auto c4(T t) -> decltype((t + gp)->m);
// No member access kept: a member function's call, a static member by its
// qualified name.
template <class T> int b1(T, decltype(S().g()));
template <class T> int b2(T, decltype(S::sm));
template <class T> struct D {
  int q(decltype(C<int>().v));
  template <class U> int r(U, decltype(C<int>().v));
};
