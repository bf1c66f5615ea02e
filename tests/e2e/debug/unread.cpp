// A C++ program for the scripted debugger session (debug_session.py):
// objects of internal linkage that nothing reads. Unoptimised they have
// storage and the debugger reads them there, as it reads any other;
// optimised, one of integer or floating type keeps its initial value (no
// code can change it) and is described by that value.
#include <stdio.h>

struct Pair { int first, second; };

static int counter = 3;
static double level = -1.25;
static int blank;
const char *const motto = "abc";
static const char *greeting = "hello";
static Pair spare = {6, 7};
static short steps[3] = {4, 5, 6};
namespace {
long hidden = 17;
}

int visit(int n)
{
  static int visits = 11;
  static const char *const label = "lb";
  int r = n * 2;
  printf("visit n=%d r=%d\n", n, r); /* STOP visit */
  return r;
}

int main()
{
  int got = visit(4);
  printf("main got=%d\n", got);
  return 0;
}
