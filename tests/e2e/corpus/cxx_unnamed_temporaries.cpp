// Temporaries made by functional-notation casts whose type is a class
// template instance or a "typename" name: "A<int>().use()", a statement
// "Logger();" that only runs a constructor and destructor, and
// "typename N::template C<T>(x)" in a template.
#include <stdio.h>
static int trace = 0;
template <class T> struct A {
  int v;
  A() : v(3) {}
  explicit A(int x) : v(x) {}
  int use() const { return v + (int)sizeof(T); }
};
struct Logger {
  int id;
  Logger() : id(++trace) { printf("make %d\n", id); }
  explicit Logger(int k) : id(k) { printf("make %d\n", id); }
  ~Logger() { printf("drop %d\n", id); }
};
namespace N {
template <class T> struct C {
  T x;
  C() : x(T()) {}
  C(T y) : x(y * 2) {}
  T get() const { return x; }
};
}
template <class T> struct Box {
  typedef N::C<T> Inner;
};
template <class T> T twice(T y) {
  T a = typename N::template C<T>(y).get();
  T b = typename Box<T>::Inner{y}.get();
  typename N::template C<T>();
  return a + b + typename Box<T>::Inner().get();
}
template <class T> int count() {
  A<T>();
  Logger();
  return A<T>(5).use();
}
int main() {
  printf("%d %d\n", A<int>().use(), A<char>(10).use());
  Logger();
  Logger(40);
  printf("after\n");
  printf("%d\n", count<double>());
  printf("%ld %d\n", twice(21L), twice<short>(3));
  int k = (A<long>().use() + N::C<int>(4).get());
  printf("%d\n", k);
  return 0;
}
