// Operator corners: prefix and postfix increments returning the right
// values, compound assignments chained, comparisons of objects converting
// to a common type, the conditional operator with class operands of one
// type and with a conversion, assignment operators returning references
// used as lvalues, unary plus/minus/complement on a class, operator!
// and logical operators on explicit-bool classes, and a subscript
// returning a proxy that assigns through.
#include <stdio.h>
struct Counter {
  int v;
  Counter(int x = 0) : v(x) {}
  Counter& operator++() { ++v; return *this; }
  Counter operator++(int) { Counter t = *this; ++v; return t; }
  Counter& operator--() { --v; return *this; }
  Counter operator--(int) { Counter t = *this; --v; return t; }
  Counter& operator+=(const Counter& o) { v += o.v; return *this; }
  Counter& operator*=(int k) { v *= k; return *this; }
  Counter operator+() const { return *this; }
  Counter operator-() const { return Counter(-v); }
  Counter operator~() const { return Counter(~v); }
  friend bool operator==(const Counter& a, const Counter& b) { return a.v == b.v; }
  friend bool operator<(const Counter& a, const Counter& b) { return a.v < b.v; }
};
struct Flag {
  bool on;
  explicit operator bool() const { return on; }
  bool operator!() const { return !on; }
};
struct Bits {
  unsigned w = 0;
  struct Ref {
    Bits& b; int i;
    Ref& operator=(bool x) { if (x) b.w |= 1u << i; else b.w &= ~(1u << i); return *this; }
    operator bool() const { return b.w >> i & 1; }
  };
  Ref operator[](int i) { return Ref{*this, i}; }
};
int main() {
  Counter c(5);
  Counter a = c++;
  Counter b = ++c;
  Counter d = c--;
  Counter e = --c;
  printf("inc %d %d %d %d now %d\n", a.v, b.v, d.v, e.v, c.v);
  Counter x(1), y(2), z(3);
  (x += y) += z;
  (y *= 3) *= 2;
  printf("compound %d %d\n", x.v, y.v);
  (x = y) = z;
  printf("assign %d\n", x.v);
  printf("unary %d %d %d\n", (+c).v, (-c).v, (~c).v);
  printf("cmp %d %d %d %d\n", c == 5, 5 == c, Counter(3) < 4, 2 < Counter(3));
  bool pick = c.v > 3;
  Counter m = pick ? c : Counter(100);
  Counter n = !pick ? c : 42;
  printf("cond %d %d\n", m.v, n.v);
  Flag on{true}, off{false};
  printf("flags %d %d %d %d %d\n", !on, !off, on && !off, off || on, on ? 1 : 2);
  if (on) printf("on is true\n");
  Bits bits;
  bits[3] = true;
  bits[5] = (bool)bits[3];
  bits[3] = false;
  printf("bits %x %d %d\n", bits.w, (bool)bits[5], (bool)bits[3]);
  int arr[4] = {10, 20, 30, 40};
  int* p = arr;
  int v1 = *p++;
  int v2 = *++p;
  int v3 = (*p)++;
  printf("ptr %d %d %d %d\n", v1, v2, v3, arr[2]);
  return 0;
}
