// expressions: overloaded comma and ->*, ?: with classes and conversions,
// pointer-to-member-function calls through ->*, sequencing, compound
// assignment on members through references, bit-fields with operators
#include <stdio.h>
struct Seq {
  int n;
  // Moves the left number up one decimal place and adds the right; the comma groups leftwards, so
  // 1, 2, 3 gives 12, then 123.
  Seq operator,(const Seq& o) const { return Seq{n * 10 + o.n}; }
};
struct Obj { int v; int twice() const { return v * 2; } int add(int k) { v += k; return v; } };
struct Handle {
  Obj* o;
  template <class R, class... A> struct Bound {
    Obj* o; R (Obj::*f)(A...);
    R operator()(A... a) const { return (o->*f)(a...); }
  };
  // Returns object and function together for a later call; callers parenthesize h->*f because the
  // call's own parentheses bind tighter.
  template <class R, class... A> Bound<R, A...> operator->*(R (Obj::*f)(A...)) const { return {o, f}; }
  int& operator->*(int Obj::*m) const { return o->*m; }
};
struct Wide { long v; Wide(long x) : v(x) {} operator long() const { return v; } };
struct Bits { unsigned a : 3; signed b : 5; unsigned c : 8; };
int main() {
  Seq s = (Seq{1}, Seq{2}, Seq{3});
  printf("%d\n", s.n);
  Obj ob{5};
  Handle h{&ob};
  int r1 = (h->*&Obj::add)(3);
  h->*&Obj::v += 10;
  int (Obj::*tw)() const = &Obj::twice;
  printf("%d %d %d\n", r1, ob.v, (ob.*tw)());
  bool flag = ob.v > 10;
  Wide w = flag ? Wide(7) : Wide(9L);
  long l = !flag ? 3L : (long)Wide(8);
  // One arm is an lvalue and the other a temporary, so ?: yields a copy of ob, which the const
  // reference keeps alive.
  const Obj& pick = flag ? ob : Obj{0};
  printf("%ld %ld %d\n", (long)w, l, pick.v);
  Bits b{5, -3, 200};
  // Each result is cut to its field's width: 11 becomes 3 in 3 bits, -23 becomes 9 in 5 signed
  // bits, 400 becomes 144 in 8.
  b.a += 6;
  b.b -= 20;
  b.c *= 2;
  int sum = b.a + b.b + b.c;
  unsigned shifted = b.c << 4;
  printf("%u %d %u %d %u\n", (unsigned)b.a, (int)b.b, (unsigned)b.c, sum, shifted);
  int arr[4] = {1, 2, 3, 4};
  int* p = arr;
  int x = (p += 2, *p--) * 10 + *p;
  int& ref = arr[3];
  ref <<= 2;
  ref |= 1;
  printf("%d %d %d\n", x, arr[3], (int)(&arr[3] - p));
  unsigned u = 7;
  int i = -3;
  // i converts to unsigned before the multiplication, so with 32-bit int mix is 4294967275, not
  // -21; the same conversion makes i < u false.
  long long mix = u * i;
  unsigned long long big = 1ULL << 40;
  printf("%lld %llu %d\n", mix, big >> 35, (int)(i < u));
  return 0;
}
