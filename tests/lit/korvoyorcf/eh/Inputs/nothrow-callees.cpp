// Callees of nothrow-control-run.cpp, in a unit of their own, so that the
// caller knows of them only what control nothrow says.
int total;
extern "C" void note(int v) { total += v; }
void count(int v) { total += v; }
void thrower(int v) {
  if (v == 7) throw v;
  total += v;
}
