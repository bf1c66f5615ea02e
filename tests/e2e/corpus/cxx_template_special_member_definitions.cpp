// Destructors and conversion functions of class templates defined outside
// the class, instantiated for two argument types.
#include <stdio.h>
int dtors = 0;
template <class X> struct S { X v; S(X x) : v(x) {} ~S(); operator X() const; };
template <class X> S<X>::~S() { ++dtors; }
template <class X> S<X>::operator X() const { return v + 1; }
int main() { { S<int> a(4); S<double> b(0.5); printf("%d %g\n", (int)a, (double)b); } printf("%d\n", dtors); return 0; }
