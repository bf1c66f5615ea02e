// Pointers to members of class template instances: data and function
// members at file scope and in bodies, nested in parentheses, in
// parameters, type-ids and typedefs, of a namespace's template and of a
// member class of an instance.
#include <stdio.h>
template <class T> struct Box {
  T value;
  T twice;
  T add(T x) { return value + x; }
  T get() const { return value; }
  struct Inner { int n; int bump(int k) { return n += k; } };
};
namespace lib {
template <class T, int N> struct Arr { T a[N]; T first() const { return a[0]; } };
}

int (Box<int>::*file_fn)(int) = &Box<int>::add;
int Box<int>::*file_data = &Box<int>::value;
long (Box<long>::*const_fn)() const = &Box<long>::get;
typedef int (Box<int>::*BoxFn)(int);
int (lib::Arr<int, 3>::*arr_first)() const = &lib::Arr<int, 3>::first;

static int apply(Box<int>& b, int (Box<int>::*f)(int), int Box<int>::*d, int x) { return (b.*f)(x) + b.*d; }

int main() {
  Box<int> b = {5, 10};
  int (Box<int>::*p)(int) = &Box<int>::add;
  int Box<int>::*q = &Box<int>::twice;
  BoxFn r = p;
  printf("%d %d %d\n", (b.*p)(1), b.*q, (b.*r)(2));
  printf("%d %d\n", (b.*file_fn)(3), b.*file_data);
  Box<long> bl = {7, 0};
  printf("%ld\n", (bl.*const_fn)());
  printf("%d\n", apply(b, &Box<int>::add, &Box<int>::twice, 4));
  Box<int>* pb = &b;
  b.*q = 12;
  printf("%d %d\n", pb->*q, (pb->*p)(0));
  int (Box<int>::Inner::*bump)(int) = &Box<int>::Inner::bump;
  int Box<int>::Inner::*n = &Box<int>::Inner::n;
  Box<int>::Inner in = {1};
  (in.*bump)(4);
  printf("%d\n", in.*n);
  lib::Arr<int, 3> arr = {{9, 8, 7}};
  printf("%d %u\n", (arr.*arr_first)(), (unsigned)sizeof(int (Box<int>::*)(int)));
  return 0;
}
