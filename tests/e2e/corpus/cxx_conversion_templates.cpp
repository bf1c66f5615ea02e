// Conversion function templates: the result type deduced from the
// conversion's target (value, pointer and reference forms, a const
// object), inherited from a base, chosen next to a non-template conversion
// (the non-template one wins a tie), and used in initialization,
// assignment, arguments and returns.
#include <stdio.h>

struct Any {
  int v;
  template <class T> operator T() const { return T(v) + T(1); }
  template <class T> operator T*() { return reinterpret_cast<T*>(&v); }
};
namespace q {
struct Ref {
  template <class T> operator const T&() const {
    static T t = T(7);
    return t;
  }
};
}  // namespace q
struct Derived : Any {
  Derived(int x) { v = x; }
};
struct Mixed {
  operator int() const { return 1; }
  template <class T> operator T() const { return T(2); }
};

double half(double d) { return d / 2; }
long back(const Any& a) { return a; }

int main() {
  Any a{41};
  int i = a;
  double d = a;
  int* p = a;
  *p = 9;
  q::Ref r;
  const long& l = r;
  const short& s = r;
  Derived dv(4);
  int j = dv;
  Mixed m;
  int mi = m;
  double md = m;
  long k = 0;
  k = a;
  printf("%d %g %d %ld %d %d\n", i, d, a.v, l, s, j);
  printf("%d %g %g %ld %ld\n", mi, md, half(a), k, back(a));
  return 0;
}
