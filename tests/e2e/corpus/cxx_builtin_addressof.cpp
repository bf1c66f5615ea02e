// __builtin_addressof (the C++ library's std::addressof): the address of
// an object whatever operator& its class declares, of a function, in a
// template and in a constant expression.
#include <stdio.h>
struct Odd {
  int v;
  Odd* operator&() { return 0; }
};
template <class T> constexpr T* addr(T& r) { return __builtin_addressof(r); }
int g;
constexpr int* pg = __builtin_addressof(g);
int three(int) { return 3; }
int main() {
  Odd o;
  o.v = 5;
  Odd* p = addr(o);
  int (*fp)(int) = __builtin_addressof(three);
  Odd arr[2];
  arr[1].v = 9;
  printf("%d %d %d %d %d\n", p->v, &o == 0, pg == addr(g), fp(1), addr(arr)[0][1].v);
  return 0;
}
