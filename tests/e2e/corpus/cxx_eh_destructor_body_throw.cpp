// EXCEPTIONS
// An exception out of a destructor's body (noexcept(false)) destroys the
// object's members and bases, before the handlers of a function try
// block; a function try block whose body cannot throw keeps its objects'
// cleanups (the program once failed to compile).
#include <stdio.h>
struct T {
  int v;
  T(int x) : v(x) { printf("T%d\n", v); }
  ~T() { printf("~T%d\n", v); }
};
struct Base {
  T bt;
  Base() : bt(0) {}
  ~Base() noexcept(false) { printf("~Base\n"); }
};
struct D : Base {
  T t, u;
  D() : t(1), u(2) {}
  ~D() noexcept(false) try {
    printf("~D body\n");
    throw 5;
  } catch (int e) {
    printf("~D handler %d\n", e);
  }
};
struct E : Base {
  T t;
  E() : t(3) {}
  ~E() noexcept(false) {
    printf("~E body\n");
    if (t.v == 3) throw 6;
    printf("not reached\n");
  }
};
struct V : virtual Base {
  T w;
  V() : w(4) {}
  ~V() noexcept(false) { throw 7; }
};
struct F {
  T t;
  ~F() noexcept(false) try { printf("~F body\n"); } catch (...) { printf("never\n"); }
};
struct H {
  T t;
  ~H() noexcept(false) try { t.v++; } catch (...) { printf("never\n"); }
};
int main() {
  try { D d; } catch (int e) { printf("from ~D %d\n", e); }
  try { E e; } catch (int x) { printf("from ~E %d\n", x); }
  try { V v; } catch (int x) { printf("from ~V %d\n", x); }
  try { F f{T(9)}; } catch (...) { printf("no\n"); }
  try { H h{T(10)}; } catch (...) { printf("no\n"); }
  try { D *p = new D; delete p; } catch (int e) { printf("from delete %d\n", e); }
  return 0;
}
