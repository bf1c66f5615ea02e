// A C++ program for the scripted debugger session (debug_session.py):
// inside a lambda's body the debugger finds the captures by the captured
// variables' names (copies, references, init-captures, "this", implicit
// captures of [=] and [&], a mutable lambda's copies), as it finds the
// reference compiler's.  Optimised, the closure's address is followed
// from the lambda's entry, where it arrives in a register.
#include <stdio.h>

struct Meter {
  int ticks;
  int scaled(int by) {
    auto f = [this, by](int k) {
      int r = ticks * by + k; /* STOP member-entry */
      printf("member ticks=%d by=%d k=%d r=%d\n", ticks, by, k, r); /* STOP member */
      return r;
    };
    return f(1);
  }
};

template <class F> __attribute__((noinline)) int call(F f, int v) { return f(v); }

int main()
{
  int count = 3;
  double weight = 2.5;
  char tag = 't';
  long total = 0;
  int got = call([count, &weight, &total, sum = count + 4](int k) {
    total += k; /* STOP copy-entry */
    weight *= 2;
    int r = count + sum + k + (int)weight;
    printf("copy count=%d weight=%g total=%ld sum=%d r=%d\n", count, weight, total, sum, r); /* STOP copy */
    return r;
  }, 5);
  got += call([=](int k) {
    int r = count + tag + k; /* STOP all-entry */
    printf("all count=%d tag=%d r=%d\n", count, tag, r); /* STOP all */
    return r;
  }, 1);
  got += call([&](int k) {
    count += k; /* STOP refs-entry */
    printf("refs count=%d total=%ld tag=%d\n", count, total, tag); /* STOP refs */
    return count;
  }, 2);
  got += call([count](int k) mutable {
    count += k;
    printf("mutable count=%d\n", count); /* STOP mutable */
    return count;
  }, 4);
  Meter m = {6};
  got += m.scaled(7);
  printf("main got=%d\n", got);
  return 0;
}
