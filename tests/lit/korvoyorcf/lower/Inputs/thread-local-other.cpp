// The unit that defines the thread-local variables the test's main unit
// uses through "extern thread_local".
int made;
static int next() { return ++made * 10; }
thread_local int counted = next();   // initialized at run time
thread_local int plain = 5;          // constant: no initialization routine
struct Box {
  int v;
  Box() : v(next() + 1) {}
};
thread_local Box box;
