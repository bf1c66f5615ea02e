// Braced lists given to function templates: std::initializer_list<T>
// parameters deduce T from the elements; other parameters take the list by
// conversion once their type is deduced from another argument or given.
#include <initializer_list>
#include <stdio.h>
struct P { int x, y; };
template <class T> T sum(std::initializer_list<T> l) { T t = 0; for (const T* p = l.begin(); p != l.end(); ++p) t += *p; return t; }
template <class T> unsigned count(const std::initializer_list<T>& l) { return l.size(); }
template <class T> int first(T a, const P& p) { return (int)a + p.x * 10 + p.y * 100; }
template <class T> void show(const T& v) { printf("%d %d\n", v.x, v.y); }
template <class T> int conv(T v) { return (int)v; }
template <class T, class... R> int packed(T a, R... r) { return a + (int)sizeof...(r); }
int main() {
  printf("%d %g %u\n", sum({1, 2, 3}), sum({0.5, 1.25}), count({'a', 'b', 'c', 'd'}));
  printf("%d\n", first(3, {4, 5}));
  // A nested list is not deduced from; it converts to the deduced type.
  printf("%d\n", sum({1, {2}, 3}));
  show<P>({7, 8});
  printf("%d\n", conv<int>({42}));
  printf("%d\n", packed<int, P>(1, {2, 3}));
  return 0;
}
