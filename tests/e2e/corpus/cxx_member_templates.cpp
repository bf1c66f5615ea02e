// Member templates: a buffer whose append, fill and conversion are member
// function templates (defined in and outside the class, with deduced and
// explicit arguments, called through objects, pointers and from other
// members), a class template with a member template defined under two
// headers, a constructor template, a static member template and a member
// class template that names its enclosing template's parameter.
#include <stdio.h>

struct Buffer {
  int data[16];
  int n;
  Buffer() : n(0) {}
  template <class T> Buffer(const T *p, int count) : n(0) { append_all(p, count); }
  template <class T> void append(T v) { if (n < 16) data[n++] = (int)v; }
  template <class T> void append_all(const T *p, int count);
  template <class T> T sum_as() const {
    T s = 0;
    for (int i = 0; i < n; ++i) s += (T)data[i];
    return s;
  }
  template <class T> static T scaled(T v, int k) { return v * (T)k; }
};
template <class T> void Buffer::append_all(const T *p, int count) {
  for (int i = 0; i < count; ++i) append(p[i]);
}

template <class T> struct Box {
  T value;
  template <class U> Box<U> cast() const;
  template <class U> T plus(U u) const { return value + (T)u; }
  template <class U> struct With { U extra; T base; T total() const { return base + (T)extra; } };
};
template <class T> template <class U> Box<U> Box<T>::cast() const {
  Box<U> b;
  b.value = (U)value;
  return b;
}

int main() {
  Buffer b;
  b.append(3);
  b.append('A');
  b.append(2.75);
  Buffer *pb = &b;
  pb->append(10L);
  printf("%d %d %ld\n", b.n, b.sum_as<int>(), pb->template sum_as<long>());
  short shorts[3] = {1, 2, 3};
  Buffer c(shorts, 3);
  double ds[2] = {1.5, 2.5};
  c.append_all(ds, 2);
  printf("%d %d %.1f\n", c.n, c.sum_as<int>(), c.sum_as<double>());
  printf("%d %.2f\n", Buffer::scaled(7, 3), Buffer::scaled(1.25, 4));
  Box<double> x;
  x.value = 6.75;
  Box<int> y = x.cast<int>();
  printf("%d %.2f %d\n", y.value, x.plus(1), y.plus(2.9));
  Box<long>::With<char> w;
  w.extra = 5;
  w.base = 100;
  printf("%ld\n", w.total());
  return b.n + c.n;
}
