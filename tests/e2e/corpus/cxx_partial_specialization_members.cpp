// Members of partial specializations defined outside their class
// ("template <class A> int Box<bool, A>::f()"): made for the instances of
// that specialization only, also for an instance of the primary template
// made before the definition (it keeps the primary's member).
#include <stdio.h>
template <class T, class A> struct Box { int f(); int g() { return 1; } };
template <class A> struct Box<bool, A> { int f(); A g(); };
template <class T, class A> int Box<T, A>::f() { return 10; }
Box<int, char> early;
int early_f() { return early.f(); }
template <class A> int Box<bool, A>::f() { return 20 + (int)sizeof(A); }
template <class A> A Box<bool, A>::g() { return A(30); }
template <class T> struct Ptr;
template <class T> struct Ptr<T*> { static int h(); };
template <class T> struct Ptr<T**> { static int h(); };
template <class T> int Ptr<T*>::h() { return (int)sizeof(T); }
template <class T> int Ptr<T**>::h() { return 100 + (int)sizeof(T); }
int main() {
  Box<bool, short> b;
  Box<char, int> c;
  printf("%d %d %d %d %d\n", early_f(), c.f(), c.g(), b.f(), (int)b.g());
  printf("%d %d\n", Ptr<double*>::h(), Ptr<char**>::h());
  return 0;
}
