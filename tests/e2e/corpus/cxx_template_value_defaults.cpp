// Non-type template parameter defaults that name earlier parameters (a
// static member of a class made from them, a size, a conditional), read
// for each use: choosing a partial specialization of a class template and
// giving a function template its value.
#include <stdio.h>
template <class T> struct is_int { static const bool value = false; };
template <> struct is_int<int> { static const bool value = true; };
template <class T, bool = is_int<T>::value> struct helper { static const int v = 1; };
template <class T> struct helper<T, true> { static const int v = 2; };
template <class T, int N = sizeof(T) * 2> int twice_size() { return N; }
template <class T, int N = is_int<T>::value ? 10 : 20> int pick(T) { return N; }
int main() {
  printf("%d %d %d %d %d\n", helper<int>::v, helper<char>::v, twice_size<double>(), pick(1), pick('a'));
  return 0;
}
