// Defines S::x, zero-initialised, while S::d is only declared in this unit.
struct S { static int x; static double d[4]; };
int S::x;
