// References bound to the result of a conversion function: a conversion
// returning a reference and one returning a value, bound to const
// references of the same and of another type (was: the result taken as
// the address, a crash).
#include <stdio.h>
long g = 7;
struct Ref { operator const long&() const { return g; } };
struct Val { operator long() const { return 8; } };
int main() { Ref r; const long& l = r; printf("%ld\n", l); Val v; const long& m = v; const int& n = v; printf("%ld %d\n", m, n); return 0; }
