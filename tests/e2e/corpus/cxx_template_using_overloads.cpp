// A function template declared in a scope where a using-declaration
// brought in functions of the same name (as std's isspace template beside
// "using ::isspace;"): both overload, each call takes the one that fits.
#include <stdio.h>
int classify(int c) { return c == ' ' ? 1 : 0; }
namespace n {
int pick(long v) { return (int)v + 1000; }
}
namespace lib {
using ::classify;
struct locale {
  int shift;
};
template <class C> int classify(C c, const locale& l) { return (int)c + l.shift; }
using n::pick;
template <class T> int pick(T* p) { return *p * 2; }
template <class T> int pick(T a, T b) { return (int)(a + b); }
}  // namespace lib
int main() {
  lib::locale l = {100};
  int v = 21;
  printf("%d %d %d\n", lib::classify(' '), lib::classify('a'), lib::classify('a', l));
  printf("%d %d %d\n", lib::pick(5L), lib::pick(&v), lib::pick(2.5, 3.5));
  return 0;
}
