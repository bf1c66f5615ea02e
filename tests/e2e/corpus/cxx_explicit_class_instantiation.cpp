// Explicit instantiations of class templates: a "template struct" instance
// whose members are called after the directive, an
// explicit specialization left alone by a later directive, and an "extern
// template" instance defined by a directive further down the unit. Inside
// the specialization, the template's name is the class (its constructor).
#include <stdio.h>
template <class T> struct Acc {
  T total;
  Acc() : total(0) {}
  void add(T v);
  T get() const { return total; }
  static int width() { return (int)sizeof(T); }
};
template <class T> void Acc<T>::add(T v) { total += v; }
template struct Acc<int>;
template <> struct Acc<char> {
  int total;
  Acc() : total(100) {}
  Acc* self() { return this; }
  void add(char v) { total -= v; }
  int get() const { return total; }
};
template struct Acc<char>;
extern template struct Acc<short>;
int main() {
  Acc<int> a;
  for (int i = 1; i <= 4; ++i) a.add(i * 3);
  printf("int %d width %d\n", a.get(), Acc<int>::width());
  Acc<char> c;
  c.self()->add(7);
  printf("char %d\n", c.get());
  Acc<short> s;
  s.add(5);
  s.add(-2);
  printf("short %d width %d\n", (int)s.get(), Acc<short>::width());
  return 0;
}
template struct Acc<short>;
