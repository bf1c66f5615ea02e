// A C++ program for the scripted debugger session (debug_session.py):
// members reached through virtual bases (the debugger reads the base's
// offset from the object's virtual table), pointers to a data member and
// to a member function, an rvalue reference parameter, class template
// instances with a member function template, and a handler that catches
// an exception by reference.
// EXCEPTIONS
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

template <class T, int N> struct Stack {
  T items[N];
  int depth;
  void push(T v) { items[depth++] = v; }
  template <class U> U top_as() const { return U(items[depth - 1]); /* STOP top */ }
};

Stack<short, 3> shorts;

struct Fault {
  int code;
};

int risky(int v)
{
  if (v > 2)
    throw Fault{v * 10};
  return v;
}

int guarded(int v)
{
  try {
    return risky(v);
  } catch (Fault &f) {
    int seen = f.code + 1;
    printf("caught code=%d seen=%d\n", f.code, seen); /* STOP caught */
    return seen;
  }
}

int consume(int &&moved)
{
  static int uses = 6;
  int got = moved * 2;
  ++uses;
  printf("consume moved=%d got=%d uses=%d\n", moved, got, uses); /* STOP consume */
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
  shorts.push(7);
  shorts.push(-2);
  long top = shorts.top_as<long>();
  int g = guarded(4);
  printf("end g=%d c=%d depth=%d top=%ld item0=%d item1=%d\n", g, c, shorts.depth, top, shorts.items[0], shorts.items[1]);
  return 0;
}
