// EXCEPTIONS
// A destructor declared without an exception specification is noexcept
// unless the destructor of a base or member may throw: an exception that
// leaves one ends the program in terminate (abort), even with a handler
// waiting outside. Destructors that may throw (noexcept(false), or through
// a member or base) let it out to the handler. A derived class's virtual
// destructor that takes the implicit specification overrides a noexcept one.
#include <stdio.h>
int which;
struct Loose { ~Loose() noexcept(false) { if (which == 1) throw 1; } };
struct HasLoose { Loose m; ~HasLoose() { if (which == 2) throw 2; } };
struct FromLoose : Loose { ~FromLoose() { if (which == 3) throw 3; } };
struct Base { virtual ~Base() noexcept {} };
struct Derived : Base { ~Derived() { printf("~Derived\n"); } };
struct Tight { int n; ~Tight(); };
Tight::~Tight() { printf("~Tight %d\n", n); fflush(stdout); if (which == 4) throw 4; }
void run() {
  switch (which) {
    case 1: { Loose a; break; }
    case 2: { HasLoose b; break; }
    case 3: { FromLoose c; break; }
    case 4: { Tight e{4}; break; }
  }
}
int main() {
  Base* p = new Derived;
  delete p;
  for (which = 1; which <= 4; ++which) {
    try {
      run();
      printf("%d: no exception\n", which);
    } catch (int e) {
      printf("%d: caught %d\n", which, e);
    }
    fflush(stdout);
  }
  return 0;
}
