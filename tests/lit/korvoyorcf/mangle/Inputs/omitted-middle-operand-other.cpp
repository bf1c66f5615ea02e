/*
 * Defines and instantiates templates over the GNU form a ?: b, which evaluates a once and yields
 * it when nonzero, otherwise b.
 */
#include "omitted-middle-operand.h"
template <class T> auto m1(T t) -> decltype(t ?: 1) { return t ?: 1; }
// Gives 12 for t = 4, and (0 + 2) * 3 = 6 for t = 0.
template <class T> auto m2(T t) -> decltype((t ?: t + 2) * 3) { return (t ?: t + 2) * 3; }
// m3(1, 0) is 4 and m3(0, 9) is 5.
template <class T> auto m3(T t, T u) -> decltype(t ? u ?: 4 : 5) { return t ? u ?: 4 : 5; }
template <class T> auto Q::m(T t) -> decltype(t ?: 'z') { return t ?: 'z'; }
template int m1(int);
template long m1(long);
template int m2(int);
template int m3(int, int);
template int Q::m(int);
