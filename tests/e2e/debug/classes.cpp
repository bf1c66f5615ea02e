// A C++ program for the scripted debugger session (debug_session.py):
// members reached through virtual bases (the debugger reads the base's
// offset from the object's virtual table), pointers to a data member and
// to a member function, and an rvalue reference parameter.
#include <stdio.h>

struct Root {
  int id;
};
struct Left : virtual Root {
  int l;
};
struct Right : virtual Root {
  int r;
};
struct Join : Left, Right {
  int j;
};

struct Point {
  int x, y;
  int sum(int k) { return x + y + k; }
};

int Point::*pick = &Point::y;
int (Point::*apply)(int) = &Point::sum;

int consume(int &&moved)
{
  int got = moved * 2;
  printf("consume moved=%d got=%d\n", moved, got); /* STOP consume */
  return got;
}

int main()
{
  Join jn;
  jn.id = 11;
  jn.l = 12;
  jn.r = 13;
  jn.j = 14;
  Right &rt = jn;
  Point pt;
  pt.x = 3;
  pt.y = 9;
  int picked = pt.*pick;
  int applied = (pt.*apply)(1);
  printf("main id=%d l=%d r=%d j=%d rid=%d picked=%d applied=%d\n", jn.id, jn.l, jn.r, jn.j, rt.id, picked,
         applied); /* STOP main */
  int c = consume(picked + 1);
  printf("end c=%d\n", c);
  return 0;
}
