// A C++ program for the scripted debugger session (debug_session.py):
// classes, enumerations and typedefs declared in function bodies. Each is
// described in the function or block that declares it, so the debugger
// finds the one in scope: the two functions' "Item" and "Small" differ
// (described at file level, the second function's names showed the first
// function's types), and a block's own types are found inside it. A
// using-directive and a namespace alias in a function body bring their
// names in there.
#include <stdio.h>

namespace units {
int scale = 10;
namespace metric {
int base = 100;
}
}  // namespace units

int first_local(int n)
{
  struct Item { int count; int twice() const { return count * 2; } };
  typedef short Small;
  using namespace units;
  namespace um = units::metric;
  Item it = {n};
  Small sm = 3;
  printf("first count=%d sm=%d scale=%d base=%d\n", it.twice(), sm, scale, um::base); /* STOP first */
  return it.count + sm;
}

int second_local(int n)
{
  struct Item { double weight; int count; };
  typedef long Small;
  using Ratio = float;
  enum Mode { off, on };
  Item it = {1.5, n};
  Small sm = 4;
  Ratio q = 0.5f;
  Mode md = on;
  int r = it.count + (int)sm;
  {
    struct Inner { char c; };
    typedef unsigned char Byte;
    Inner in = {'x'};
    Byte b = 9;
    r += in.c + b;
    printf("second r=%d sm=%ld b=%d md=%d\n", r, sm, b, (int)md); /* STOP second */
  }
  return r;
}

int main()
{
  int r = first_local(5) + second_local(6);
  printf("main r=%d\n", r);
  return 0;
}
