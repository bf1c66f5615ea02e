// The definitions and explicit instantiations (named with qualified names,
// conversion names) that qualified-specializations-run.cpp calls.
#include "qualified-specializations.h"
template <class T> int twice(T t) { return 2 * static_cast<int>(t); }
template <class T> int N::thrice(T t) { return 3 * static_cast<int>(t); }
// Adds one before the cast, so v = 4 converts to 5.
template <class T> Conv::operator T() const { return static_cast<T>(v + 1); }
template <class T> int Conv::get(T t) const { return v * static_cast<int>(t); }
// The first list belongs to Box, the second to the conversion.
template <class U> template <class T> Box<U>::operator T() const { return static_cast<T>(v + 2); }
template int ::twice<long>(long);
// T is deduced as short from the parameter type, whereas the line above names long explicitly.
template int ::twice(short);
template int N::thrice<long>(long);
// A conversion template has no argument list to write; T comes from the target type, here long.
template Conv::operator long() const;
template Conv::operator double() const;
template int Conv::get<char>(char) const;
template int Conv::get(short) const;
template Box<int>::operator long() const;
template Box<short>::operator int() const;
template <class T> int Ops::operator()(T t) const { return v + static_cast<int>(t); }
template <class T> bool Ops::operator==(T t) const { return v == static_cast<int>(t); }
template int Ops::operator()<long>(long) const;
template bool Ops::operator==<long>(long) const;
// Reads q, so it can be instantiated for Q but not for P, which has only p.
template <class T> bool N::operator==(T a, T b) { return a.q == b.q; }
template bool N::operator==<N::Q>(N::Q, N::Q);
