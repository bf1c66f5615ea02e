// A C++ program for the scripted debugger session (debug_session.py):
// parameters of a class with a copy constructor and a destructor, which
// the caller passes by the address of its copy; the debugger shows the
// object itself (in a register, in the frame, in the caller's argument
// area), and its members; function types (a member function's
// declaration, a pointer to a function) list such a parameter as the class.
#include <stdio.h>

struct Money {
  int units, cents;
  Money(int u, int c) : units(u), cents(c) {}
  Money(const Money &o) : units(o.units), cents(o.cents) { ++copies; }
  ~Money() { ++gone; }
  int plus(Money other) const { return units + other.units; }
  static int copies, gone;
};
int Money::copies = 0;
int Money::gone = 0;

__attribute__((noinline)) int total(Money m, int times)
{
  int sum = (m.units * 100 + m.cents) * times;
  printf("total units=%d cents=%d times=%d sum=%d\n", m.units, m.cents, times, sum); /* STOP total */
  return sum + m.units;
}

// The ninth argument: its address arrives in the caller's argument area.
__attribute__((noinline)) int ninth(int a, int b, int c, int d, int e, int f, int g, int h, Money m)
{
  int mix = a + b + c + d + e + f + g + h + m.cents;
  printf("ninth units=%d cents=%d mix=%d\n", m.units, m.cents, mix); /* STOP ninth */
  return mix;
}

int (*pick)(Money, int) = total;

int main()
{
  Money price(3, 25);
  int r = pick(price, 2);
  r += ninth(1, 2, 3, 4, 5, 6, 7, 8, Money(9, 40));
  r += price.plus(price);
  printf("main r=%d copies=%d\n", r, Money::copies); /* STOP main */
  return 0;
}
