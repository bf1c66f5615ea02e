// The traits that try an expression, as a program's templates use them:
// overloads chosen by whether a type can be made from an argument, assigned
// from it or moved without throwing (the choices a library's containers
// make); direct-initialization that may take an explicit conversion
// function; the trivial assignment of an object an xvalue designates.
// TYPE_TRAITS
#include <stdio.h>
template <bool B, class T = void> struct enable_if {};
template <class T> struct enable_if<true, T> { typedef T type; };
struct FromInt {
  int v;
  FromInt(int x) : v(x * 2) {}
};
struct Explicit {
  int v;
  explicit Explicit(int x) : v(x + 1) {}
};
struct Hidden {
  int v;
  Hidden() : v(5) {}
 private:
  Hidden(int);
};
struct NoAssign {
  int v;
  NoAssign& operator=(const NoAssign&) = delete;
};
struct Mover {
  int v;
  Mover(int x) : v(x) {}
  Mover(const Mover& o) : v(o.v + 100) {}
  Mover(Mover&& o) noexcept : v(o.v + 1) {}
};
struct Copier {
  int v;
  Copier(int x) : v(x) {}
  Copier(const Copier& o) : v(o.v + 100) {}
  Copier(Copier&& o) : v(o.v + 1) {}
};
struct Value {
  int a, b;
};
struct Wrapped {
  int v;
  explicit operator int() const { return v * 3; }
};

template <class T> struct from_int { static const bool value = __is_constructible(T, int); };
template <class T, class U> struct assigns { static const bool value = __is_assignable(T&, const U&); };
template <class T> struct moves_safely { static const bool value = __is_nothrow_constructible(T, T&&); };
template <bool B> struct negate { static const bool value = !B; };

template <class T> typename enable_if<from_int<T>::value, int>::type make(int x, T*) { return T(x).v; }
template <class T> typename enable_if<negate<from_int<T>::value>::value, int>::type make(int, T*) { return -1; }
template <class T, class U> typename enable_if<assigns<T, U>::value, int>::type put(T& t, const U& u) {
  t = u;
  return 1;
}
template <class T, class U> typename enable_if<negate<assigns<T, U>::value>::value, int>::type put(T&, const U&) {
  return 0;
}
// A container moves an element whose move cannot throw, else copies it.
template <class T> typename enable_if<moves_safely<T>::value, T>::type relocate(T& t) { return static_cast<T&&>(t); }
template <class T> typename enable_if<negate<moves_safely<T>::value>::value, T>::type relocate(T& t) { return t; }
Value&& as_xvalue(Value& v) { return static_cast<Value&&>(v); }

int main() {
  printf("make: %d %d %d %d\n", make(4, (FromInt*)0), make(4, (Explicit*)0), make(4, (Hidden*)0),
         make(4, (int**)0));
  int i = 0;
  NoAssign na = {3};
  printf("put: %d %d %d\n", put(i, 7), i, put(na, na));
  Mover m(10);
  Copier c(20);
  printf("relocate: %d %d\n", relocate(m).v, relocate(c).v);
  printf("traits: %d %d %d %d\n", __is_constructible(int, Wrapped), __is_assignable(int&, Wrapped),
         __is_nothrow_assignable(int&, int), __is_trivially_assignable(Value&, const Value&));
  Wrapped w = {4};
  int direct(w);
  Value v = {1, 2}, x = {8, 9};
  as_xvalue(v) = x;
  printf("direct %d, xvalue assigned %d %d\n", direct, v.a, v.b);
  return 0;
}
