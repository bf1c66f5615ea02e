// casts and conversions: static/const/reinterpret casts, functional casts,
// derived/base conversions, pointer-to-member, user conversions in
// arithmetic and initialization, conversion chains, narrowing, enums
#include <stdio.h>
// Views a single D through base pointers, member pointers and an integer address, then converts
// class, enum and numeric values, printing each group. The object d is shared, so the 44 written
// through md is what again->d reads later.
struct B1 { int b1 = 11; virtual ~B1() {} virtual int id() const { return 1; } };
struct B2 { int b2 = 22; int get2() const { return b2; } };
struct D : B1, B2 { int d = 33; int id() const override { return 3; } };
struct Celsius {
  double v;
  Celsius(double x) : v(x) {}
  operator double() const { return v; }
};
struct Small { int x; operator long() const { return x * 3L; } };
enum class Mode : short { A = 1, B = 300 };
enum Plain { P0, P1, P2 };
int take_long(long l) { return (int)l; }
int main() {
  D d;
  B2* p2 = &d;
  B1& r1 = d;
  D* back = static_cast<D*>(p2);
  // With the Itanium C++ ABI and 8-byte pointers, B2 sits at offset 12, in B1's tail padding,
  // while sizeof(B1) is 16, so the last value is 0.
  printf("%d %d %d %d\n", p2->b2, r1.id(), back->d, (int)((char*)p2 - (char*)&d == (int)sizeof(B1)));
  const D* cd = &d;
  // Writing through md is defined because d itself is not const.
  D* md = const_cast<D*>(cd);
  md->d = 44;
  unsigned long addr = reinterpret_cast<unsigned long>(&d);
  D* again = reinterpret_cast<D*>(addr);
  printf("%d %d\n", again->d, (int)(again == &d));
  int B2::*pm = &B2::b2;
  int (B2::*pf)() const = &B2::get2;
  int D::*dpm = pm;
  printf("%d %d %d\n", d.*pm, (d.*pf)(), d.*dpm);
  Celsius c = 21.5;
  double twice = c * 2;
  Celsius sum = c + 1.0;
  printf("%g %g\n", twice, (double)sum);
  Small s{7};
  long l = s + 1;
  int t = take_long(s);
  printf("%ld %d %d\n", l, t, (int)(s < 30));
  Mode m = Mode::B;
  short sv = static_cast<short>(m);
  Plain p = static_cast<Plain>(2);
  int pi = p + 1;
  // Keeps the value modulo 256: 300 becomes 44.
  unsigned char uc = static_cast<unsigned char>(sv);
  printf("%d %d %d %d\n", sv, (int)p, pi, uc);
  double dd = -3.7;
  int trunc = int(dd);
  unsigned u = unsigned(-1);
  // Widening before the shift keeps the high bits: 4294967295 * 16 = 68719476720.
  long long big = (long long)u << 4;
  float f = static_cast<float>(1) / 3;
  printf("%d %u %lld %.6f\n", trunc, u, big, f);
  B1* bp = &d;
  D* dp = dynamic_cast<D*>(bp);
  B2* cross = dynamic_cast<B2*>(bp);
  printf("%d %d\n", (int)(dp == &d), cross->b2);
  return 0;
}
