// Operator function templates befriended by a class template: every
// specialization reaches the private members.
#include <stdio.h>
template <class T> class Val;
template <class T> bool operator==(const Val<T>&, const Val<T>&);
template <class T> Val<T> operator+(const Val<T>&, const Val<T>&);
template <class T> class Val {
  T v;
  // U is the friend's own parameter, so each Val<T> befriends the operator's instances for all
  // types, not just its own.
  template <class U> friend bool operator==(const Val<U>&, const Val<U>&);
  template <class U> friend Val<U> operator+(const Val<U>&, const Val<U>&);
 public:
  explicit Val(T x) : v(x) {}
  T get() const { return v; }
};
template <class T> bool operator==(const Val<T>& a, const Val<T>& b) { return a.v == b.v; }
// The constructor is explicit, so the sum has to be wrapped by name; returning a bare T would not
// compile. For 2 and 3 it yields 5.
template <class T> Val<T> operator+(const Val<T>& a, const Val<T>& b) { return Val<T>(a.v + b.v); }
int main() {
  Val<int> a(2), b(2), c(3);
  Val<double> d(1.5);
  printf("%d %d %d %.1f\n", a == b, a == c, (a + c).get(), (d + d).get());
  return 0;
}
