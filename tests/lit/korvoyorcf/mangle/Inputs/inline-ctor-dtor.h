extern "C" int printf(const char*, ...);
struct Base {
  int b;
  Base(int x) : b(x) { printf("Base %d\n", x); }
  virtual ~Base() { printf("~Base %d\n", b); }
};
// Inline constructors and destructors of a class with a virtual base (C1
// and C2, D1 and D2 differ) and of a class template (both units make them).
struct K : virtual Base {
  int v;
  K(int x) : Base(x * 10), v(x) { printf("K %d\n", x); }
  ~K() { printf("~K %d\n", v); }
};
template <class T> struct Box {
  T t;
  Box(T x) : t(x) { printf("Box %d\n", (int)x); }
  ~Box() { printf("~Box %d\n", (int)t); }
};
int other_unit();
