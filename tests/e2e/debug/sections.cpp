// A C++ program for the scripted debugger session (debug_session.py),
// compiled with -tc191: routines placed in sections of their own (by a
// section attribute, by a code_seg pragma: a static routine, a member
// function and a function template instance) get debug units of their own;
// an inline member function of the text section stays in the main unit.
// The session stops in each and reads its parameters and locals.
#include <stdio.h>

struct Meter {
  int ticks;
  int scale;
  int reading() const { return ticks * scale; }
  int advance(int by);
};

#pragma code_seg("meter_code")
int Meter::advance(int by)
{
  ticks += by;
  int now = reading();
  printf("advance by=%d ticks=%d now=%d\n", by, ticks, now); /* STOP advance */
  return now;
}

__attribute__((section("hot_code"))) int hot(int x)
{
  int y = x * 3;
  printf("hot x=%d y=%d\n", x, y); /* STOP hot */
  return y + 1;
}

template <class T> T largest(T a, T b)
{
  T big = a > b ? a : b;
  printf("largest big=%d\n", (int)big); /* STOP largest */
  return big;
}
#pragma code_seg()

#pragma code_seg("kcode")
static int cold(int c)
{
  int d = c - 1;
  printf("cold c=%d d=%d\n", c, d); /* STOP cold */
  return d;
}
#pragma code_seg()

int plain(int a)
{
  int b = a + 2;
  printf("plain a=%d b=%d\n", a, b); /* STOP plain */
  return b;
}

int main()
{
  Meter m;
  m.ticks = 5;
  m.scale = 2;
  int r = hot(4);
  r += plain(5);
  r += cold(6);
  r += m.advance(3);
  r += largest(7, 9);
  printf("main r=%d\n", r); /* STOP main */
  return 0;
}
