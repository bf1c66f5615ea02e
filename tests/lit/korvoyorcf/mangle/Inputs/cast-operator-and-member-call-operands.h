struct S {
  int m;
  S(int v) : m(v) {}
  S() : m(1) {}
  S(int a, int b) : m(a * b) {}
  int g() const;
  S operator+(const S& o) const;
  S operator-() const;
  int operator()(int k) const;
  operator int() const;
  int operator[](int k) const;
};
S operator*(const S& a, const S& b);
struct A {
  int a, b;
};
template <int N> struct I {
  int g() const { return N; }
};
int fn(int);
// Casts: the type written is the object's, whatever the operand, so a
// member function called on it is named by its external name.
template <class T> auto c1(T t) -> decltype(const_cast<S&>(t).g());
template <class T> auto c2(T t) -> decltype(static_cast<const S&>(t).g());
template <class T> auto c3(T t) -> decltype(((const S&)t).g());
template <class T> auto c4(T t) -> decltype(S(t).g());
template <class T> auto c5(T t) -> decltype(S{t}.g());
// Braced casts over no parameter: a constructor's are conversions of a
// list, an aggregate's stay braced.
template <class T> auto b1(T t) -> decltype(S{1}.g() + t);
template <class T> auto b2(T t) -> decltype(S{}.g() + t);
template <class T> auto b3(T t) -> decltype(S{2, 3}.g() + t);
template <class T> auto b4(T t) -> decltype(A{1, 2}.a + t);
template <class T> auto b5(T t) -> decltype(I<3>{}.g() + t);
template <int N> auto b6() -> decltype(S{N}.m);
// Operator functions called by name.
template <class T> auto o1(T t) -> decltype(t.operator+(t).m);
template <class T> auto o2(T t) -> decltype(t.operator-());
template <class T> auto o3(T t) -> decltype(t.operator()(1));
template <class T> auto o4(T t) -> decltype(t.operator int());
template <class T> auto o5(T t) -> decltype(operator*(t, t));
template <class T> auto o6(T* t) -> decltype(t->operator+(*t));
template <class T> auto o7(T t) -> decltype(t.operator[](1));
template <class T> auto o8(T t) -> decltype(&T::operator());
// Called by name over no parameter's type: the function picked now.
template <class T> auto o9(T t) -> decltype(operator new(sizeof(T)));
// A function called through its address.
template <class T> auto p1(T t) -> decltype((&fn)(t));
// Member functions called from member templates: through "this".
struct M {
  int m;
  int g(int k) const;
  int h(int k) const;
  int h(long k) const;
  template <class T> auto m1(T t) -> decltype(g(t));
  template <class T> auto m2(T t) -> decltype(h(t));
  template <class T> auto m3(T t) -> decltype(g(t) + m);
  template <class T> auto m4(T t) -> decltype(M::g(t));
};
template <class U> struct C {
  U u;
  int g(int k) const;
  template <class T> auto n1(T t) -> decltype(g(t));
};
