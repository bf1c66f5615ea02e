// Friend templates named with qualifiers: a function template or class
// template of another namespace (nested, through an alias, or the global
// one with "::") befriended by a class or class template; each of their
// instances reads the private members.
#include <stdio.h>
namespace N {
template <class T> int peek(const T& v);
template <class T> struct Reader;
namespace M { template <class T> int deep(T v); }
}
namespace Alias = N::M;
template <class T> struct Global;
class Box {
  int secret;
 public:
  explicit Box(int s) : secret(s) {}
  template <class T> friend int N::peek(const T& v);
  template <class T> friend struct N::Reader;
  template <class T> friend int Alias::deep(T v);
  template <class T> friend struct ::Global;
};
template <class U> class Pair {
  U first, second;
 public:
  Pair(U a, U b) : first(a), second(b) {}
  template <class T> friend int N::peek(const T& v);
};
namespace N {
template <class T> int peek(const T& v) { return (int)sizeof(T); }
template <> int peek(const Box& b) { return b.secret; }
template <> int peek(const Pair<short>& p) { return p.first + p.second; }
template <class T> struct Reader { int read(const Box& b) { return b.secret * 2; } };
namespace M { template <class T> int deep(T v) { return Box(v).secret + 1; } }
}
template <class T> struct Global { T get(const Box& b) { return (T)b.secret / 2; } };
int main() {
  Box b(21);
  printf("%d %d %d\n", N::peek(b), N::peek(Pair<short>(3, 4)), N::peek(2.5));
  printf("%d %d\n", N::Reader<int>().read(b), N::Reader<char>().read(Box(5)));
  printf("%d %g\n", N::M::deep(9), Global<double>().get(b));
  return 0;
}
