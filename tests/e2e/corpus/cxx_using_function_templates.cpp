// A using-declaration in a block of a name that is a set of function
// templates (or functions and templates) hides the enclosing namespace's
// functions of the name: the templates were left out and the outer
// function was called.
#include <stdio.h>
namespace lib {
template <class T> const char* pick(T) { return "lib::pick<T>"; }
template <class T> const char* pick(T*, int) { return "lib::pick<T*>"; }
const char* mix(double) { return "lib::mix(double)"; }
template <class T> const char* mix(T) { return "lib::mix<T>"; }
template <class T> void swap(T& a, T& b) { T t = a; a = b; b = t; }
template <class T, unsigned N> void swap(T (&a)[N], T (&b)[N]) { for (unsigned i = 0; i < N; ++i) swap(a[i], b[i]); }
}  // namespace lib
namespace app {
const char* pick(long) { return "app::pick(long)"; }
const char* mix(long) { return "app::mix(long)"; }
enum class Day { Mon, Tue };
struct Slot { Day d; int h[2]; };
void swap(Slot& a, Slot& b) {
  using lib::swap;
  swap(a.d, b.d);
  swap(a.h, b.h);
}
const char* inner() {
  using lib::pick;
  return pick(1);
}
const char* inner_mix() {
  using lib::mix;
  return mix(1);
}
}  // namespace app
namespace outer {
using lib::pick;
const char* at_namespace() { return pick(2); }
}  // namespace outer
int main() {
  app::Slot a{app::Day::Mon, {1, 2}}, b{app::Day::Tue, {3, 4}};
  swap(a, b);
  printf("%d %d %d / %d %d %d\n", static_cast<int>(a.d), a.h[0], a.h[1], static_cast<int>(b.d), b.h[0], b.h[1]);
  printf("%s %s %s\n", app::inner(), app::inner_mix(), outer::at_namespace());
  return 0;
}
