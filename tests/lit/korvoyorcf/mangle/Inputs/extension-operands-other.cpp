/*
 * Defines gv and the four templates, and instantiates each for one type so that other units can
 * link to it.
 */
#include "extension-operands.h"
int gv = 40;
template <class T> auto e1(T& x) -> decltype(__extension__ x) { return x; }
template <class T> auto e2(T x) -> decltype(__extension__ (x + 1)) { return x + 1; }
template <class T> auto e3(T x) -> decltype(-__extension__ x) { return -x; }
template <class T> auto e4(T x) -> decltype(x, __extension__ gv) { return gv; }
template int& e1(int&);
template long e2(long);
template int e3(int);
// Returns gv itself, so a caller can assign through the result.
template int& e4(char);
