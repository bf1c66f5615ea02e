#include "friend-template-declarations.h"
template <class T> B::I u(T t, B::I i) { return (B::I)t + i; }
template <class T> int A::f(T t, C::I i) { return (C::I)t * i; }
int A::g(C::I i) { return i * 100; }
int A::N::h(C::I i) { return i - 1; }
template int u(int, int);
template int u(char, int);
template int A::f(int, int);
template int A::f(double, int);
