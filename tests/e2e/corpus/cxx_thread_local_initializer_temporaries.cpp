// Thread-local variables whose initializers need temporaries (a
// new-expression's aggregate, a string built from two, a class argument,
// one a reference member keeps): each thread's are its own, as the
// variables are. The main thread and one it starts read them; the test
// library runs that thread at once over the main thread's thread-local
// objects, so the initializers make the same values in every thread and
// print nothing.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <string>
#include <thread>
struct P { int a, b; };
struct A {
  int v;
  A(int x) : v(x) {}
  ~A() { v = -1; }
};
struct R { const A& r; int k; };
static int f() { return 20; }
static std::string g() { return "bc"; }
static int h(const A& a) { return a.v * 7; }
thread_local P* p = new P{1, f()};
thread_local std::string s = std::string("a") + g();
thread_local int n = h(A(3));
thread_local R r{A(4), h(A(5))};
static thread_local std::string t = s + std::string(2, 'x');
static void show(const char* who) {
  printf("%s: %d %d %s %d %d %d %s\n", who, p->a, p->b, s.c_str(), n, r.r.v, r.k, t.c_str());
}
int main() {
  show("main");
  std::thread other([] { show("thread"); });
  other.join();
  show("main");
  return 0;
}
