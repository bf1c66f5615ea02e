// A C++ program for the scripted debugger session (debug_session.py): a
// class object and a reference parameter, a member function defined outside
// its class, a static data member, namespace members (the namespace opened
// twice), a function template instance, printed by the program where the
// session stops, and constants of internal linkage that nothing reads.
#include <stdio.h>

class Shape {
 public:
  int w, h;
  char tag;
  static int made;
  int area() const { return w * h; }
  int grow(int by);
};

int Shape::made = 0;

// Never read: they take no storage, their values are in their descriptions.
const int k = 5;
static const double ratio = 2.5;
const long long wide = -(1LL << 40);
const char letter = 'x';

namespace geo {
int scale = 5;
const long limit = -12;
}

namespace geo {
namespace unit {
int depth = 7;
}
int scaled(int v) { return v * scale + unit::depth; }
}

template <class T> T twice(T v)
{
  T r = v + v;
  return r; /* STOP twice */
}

int Shape::grow(int by)
{
  w += by;
  ++made;
  printf("grow by=%d w=%d made=%d\n", by, w, made); /* STOP grow */
  return w;
}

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
  int g = sh.grow(geo::scaled(1) - 10);
  int t = twice(g);
  printf("end g=%d t=%d scale=%d depth=%d\n", g, t, geo::scale, geo::unit::depth);
  return 0;
}
