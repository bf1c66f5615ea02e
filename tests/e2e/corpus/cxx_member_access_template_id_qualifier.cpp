// Member access qualified by a template-id ("b.Holder<int>::v",
// "p->Holder<long>::name()"): the member of that base, also when two bases
// are instances of the same template; a virtual function so named is called
// without its virtual table.  "p.x < y" stays a comparison.
#include <stdio.h>
template <class T> struct Holder {
  T v;
  static int count;
  Holder() : v(sizeof(T)) {}
  virtual int name() const { return 100 + (int)sizeof(T); }
};
template <class T> int Holder<T>::count = 40;
struct Both : Holder<int>, Holder<long long> {
  int name() const { return 7; }
};
struct One : Holder<short> {
  int x;
  int name() const { return 8; }
};
int main() {
  Both b;
  b.Holder<int>::v = 11;
  b.Holder<long long>::v = 22;
  Both* p = &b;
  printf("%d %lld %d\n", p->Holder<int>::v, p->Holder<long long>::v, b.Holder<int>::count);
  printf("%d %d %d\n", b.name(), p->Holder<int>::name(), b.Holder<long long>::name());
  One o;
  o.x = 3;
  One* q = &o;
  int y = 5;
  printf("%d %d %d %d\n", q->Holder<short>::v, o.Holder<short>::name(), o.x < y, q->x < y);
  return 0;
}
