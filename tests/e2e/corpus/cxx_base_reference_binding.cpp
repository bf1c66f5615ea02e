// A const reference to a base class bound to a derived xvalue (the
// library's move constructors pass std::move(x) on to a base's copy
// constructor) and to a derived prvalue (through its temporary).
#include <stdio.h>
struct B { int b; B(int v) : b(v) {} B(const B& o) : b(o.b + 100) {} };
struct D : B { int d; D(int v) : B(v), d(v * 2) {} };
template <typename T> T&& mv(T& t) { return static_cast<T&&>(t); }
int get(const B& r) { return r.b; }
D make(int v) { return D(v); }
struct E : B { E(E&& x) : B(mv(x)) {} E(int v) : B(v) {} };
int main() {
  D d(5);
  const B& x = mv(d);      // xvalue of D
  const B& y = make(7);    // prvalue of D
  E e(3); E f(mv(e));
  printf("%d %d %d %d %d\n", x.b, y.b, get(mv(d)), get(make(9)), f.b);
  return 0;
}
