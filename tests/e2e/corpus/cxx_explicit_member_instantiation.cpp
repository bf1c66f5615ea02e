// Single members of class template instances explicitly instantiated and
// specialized: the specialization's own definition replaces the
// template's (static data members, out-of-class and in-class member
// functions), the others keep the template's.
#include <stdio.h>
template <class T> struct Counter {
  static T start;
  static const char* name;
  T next();
  T peek() const { return start; }
  T value;
};
template <class T> T Counter<T>::start = 10;
template <class T> const char* Counter<T>::name = "generic";
template <class T> T Counter<T>::next() { return ++value; }

template int Counter<int>::start;
template int Counter<int>::next();
template const char* Counter<short>::name;
template <> long Counter<long>::start = 1000;
template <> const char* Counter<long>::name = "long";
template <> long Counter<long>::next();
template <> long Counter<long>::next() { value += 100; return value; }
template <> char Counter<char>::peek() const { return 'p'; }

int main() {
  Counter<int> i = {0};
  Counter<long> l = {5};
  Counter<char> c = {'a'};
  i.next();
  printf("%d %d %d %s\n", i.next(), Counter<int>::start, i.peek(), Counter<int>::name);
  printf("%ld %ld %ld %s\n", l.next(), Counter<long>::start, l.peek(), Counter<long>::name);
  printf("%c %c %d %s\n", c.next(), c.peek(), Counter<char>::start, Counter<short>::name);
  return 0;
}
