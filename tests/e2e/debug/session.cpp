// A C++ program for the scripted debugger session (debug_session.py): a
// class object and a reference parameter, printed by the program where the
// session stops.
#include <stdio.h>

class Shape {
 public:
  int w, h;
  char tag;
  int area() const { return w * h; }
};

int total = 0;

int use(Shape &s, int k)
{
  int v = s.area() * k;
  total += v;
  printf("use k=%d v=%d total=%d s.w=%d s.h=%d\n", k, v, total, s.w, s.h); /* STOP use */
  return v;
}

int main()
{
  Shape sh;
  sh.w = 3;
  sh.h = 4;
  sh.tag = 's';
  int r = use(sh, 2);
  printf("main r=%d sh.w=%d sh.h=%d\n", r, sh.w, sh.h); /* STOP main */
  return 0;
}
