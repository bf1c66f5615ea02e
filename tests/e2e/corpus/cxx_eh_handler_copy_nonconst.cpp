// EXCEPTIONS
// A class caught by value is copied from the exception object, a
// modifiable lvalue: a copy constructor taking "Z&" copies it (it was
// rejected with "no suitable constructor"); a const handler parameter
// prefers the one taking "const W&", as g++ does.
#include <stdio.h>
struct Z { int v; Z(int x) : v(x) {} Z(Z& o) : v(o.v + 1) { printf("copy Z& %d\n", o.v); } };
struct W { int v; W(int x) : v(x) {} W(W& o) : v(o.v + 10) { printf("copy W& %d\n", o.v); }
           W(const W& o) : v(o.v + 100) { printf("copy const W& %d\n", o.v); } };
Z gz(1);
int main() {
  try { throw gz; } catch (Z z) { printf("caught %d\n", z.v); }
  try { throw W(2); } catch (W w) { printf("caught %d\n", w.v); }
  try { throw W(3); } catch (const W w) { printf("caught %d\n", w.v); }
  return 0;
}
