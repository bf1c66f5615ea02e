/*
 * Instantiates two Nested classes whole, Deep included; the member template conv is not
 * instantiated with them.
 */
#include "member-class-template-instantiation.h"
template struct Outer<long>::Nested<char>;
template struct Outer<int>::Nested<short>;
