// Overload resolution: exact match over promotion over conversion, const&
// versus && parameters, pointer versus bool versus nullptr_t, a template
// against a non-template, ellipsis as the last resort, ref-qualified and
// const-qualified members, default arguments, and user conversions ranked
// below standard ones.
#include <stdio.h>
#include <stddef.h>
// Each function returns a label naming its own overload, so main's output shows which candidate
// every argument picked. Functions sharing a name form one set, and main calls that set with
// arguments that several members could accept. Adding a parameter type to a set can change a
// printed label or make an existing call ambiguous.
const char* f(int) { return "int"; }
const char* f(long) { return "long"; }
const char* f(double) { return "double"; }
const char* f(const char*) { return "const char*"; }
const char* f(...) { return "..."; }
const char* g(bool) { return "bool"; }
const char* g(void*) { return "void*"; }
const char* g(decltype(nullptr)) { return "nullptr_t"; }
const char* h(int&) { return "int&"; }
const char* h(const int&) { return "const int&"; }
const char* h(int&&) { return "int&&"; }
template <class T> const char* t(T) { return "template"; }
const char* t(int) { return "non-template"; }
// For &i, t(T) with T = int* matches exactly too; partial ordering picks this one as more
// specialized.
template <class T> const char* t(T*) { return "template pointer"; }
struct Meters { double v; Meters(double x) : v(x) {} };
const char* u(Meters) { return "Meters"; }
const char* u(long) { return "long"; }
struct S {
  const char* m() & { return "lvalue"; }
  const char* m() && { return "rvalue"; }
  const char* c() { return "non-const"; }
  const char* c() const { return "const"; }
  const char* d(int a, int b = 2) { static char buf[16]; snprintf(buf, sizeof buf, "d%d", a + b); return buf; }
};
const char* k(short) { return "short"; }
const char* k(unsigned) { return "unsigned"; }
const char* k(float) { return "float"; }
struct E { enum Tag { A, B }; };
const char* w(int) { return "int"; }
const char* w(unsigned char) { return "uchar"; }
int main() {
  short sh = 1; float fl = 1; char ch = 'a'; unsigned long ul = 1;
  printf("f: %s %s %s %s %s %s %s\n", f(1), f(1L), f(sh), f(fl), f(ch), f("s"), f(S()));
  (void)ul;
  int* ip = nullptr;
  // ip converts to both void* and bool, and the pointer conversion to void* ranks above the one to
  // bool.
  printf("g: %s %s %s %s\n", g(true), g(ip), g(nullptr), g(1 == 1));
  int i = 0; const int ci = 0;
  printf("h: %s %s %s %s\n", h(i), h(ci), h(3), h(static_cast<int&&>(i)));
  printf("t: %s %s %s %s\n", t(1), t(1.0), t(&i), t('c'));
  // 1.5 goes to long, a standard conversion, although Meters takes a double exactly through its
  // constructor.
  printf("u: %s %s %s\n", u(1.5), u(2), u(Meters(3)));
  S s; const S cs = S();
  printf("S: %s %s %s %s %s %s\n", s.m(), S().m(), s.c(), cs.c(), s.d(1), s.d(1, 10));
  printf("k: %s %s %s\n", k(sh), k(1u), k(2.5f));
  // ch promotes to int, which beats the conversion to unsigned char.
  printf("w: %s %s %s\n", w(E::A), w((unsigned char)3), w(ch));
  return 0;
}
