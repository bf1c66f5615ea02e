// An operator function of a cast of a parameter, picked in the template's
// declaration by g++: stops rather than naming the operator.
struct S {
  int operator[](int k) const;
};
template <class T> auto f(T t) -> decltype(static_cast<const S&>(t)[1]);
int use(S s) { return f(s); }
