/*
 * Emits all of Outer<int>::Inner, but only the static count for short and long.
 */
#include "member-class-instantiation.h"
template struct Outer<int>::Inner;
extern template struct Outer<short>::Inner;
template int Outer<short>::Inner::count;
template int Outer<long>::Inner::count;
