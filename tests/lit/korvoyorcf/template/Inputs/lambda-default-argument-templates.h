// Templates whose default arguments hold lambdas, for
// lambda-in-template-default-argument-run.cpp and its second unit.
template <class T> int f1(T n = [] { return (T) sizeof(T); }()) { return (int) n; }
template <class T> int f2(int n = [] { return (int) sizeof(T) * 10; }()) { return n; }
// Over none of the parameters: still each instance's own closure (its
// static counter counts that instance's calls).
template <class T> int f3(T x, int n = [] { static int k; return ++k; }()) { return (int) x * 10 + n; }
// A capture-less lambda over T converted to a pointer to function.
template <class T> int f4(int (*p)(T) = [](T v) { return (int) v * 2; }) { return p((T) 21); }
namespace N {
template <class T> T f5(T n = [] { return (T) 5; }()) { return n; }
}
template <class T> struct C {
  int v;
  // A constructor's closure is named in its unified variant ("C4").
  C(int n = [](int k) { return k * (int) sizeof(T); }(3)) : v(n) {}
};
template <class T> struct S {
  T base;
  int f(int n = [] { return (int) sizeof(T); }(), int m = [] { return 3; }()) { return n * 100 + m + (int) base; }
  template <class U> int h(U n = [] { return (U) (sizeof(T) + sizeof(U)); }()) { return (int) n; }
  // One closure per instance, shared by every unit: one counter.
  static int st(int n = [] { static int calls; return ++calls; }()) { return n; }
  struct I {
    int g(int x = [] { return (int) sizeof(T) + 7; }()) { return x; }
  };
};
struct P {
  int v;
  P(int n = [] { return 6; }()) : v(n) {}
  int f(int n = [] { return 2; }()) { return n; }
  // Weak like a template's: one counter for every unit.
  static int counted(int n = [] { static int calls; return ++calls; }()) { return n; }
};
