// The external names of member functions (const ones too), static members
// (of data and functions), members defined outside their class and
// function template instances (arguments, template parameters in the
// signature and their substitutions). Our object's symbols must be the
// reference compiler's.
// REQUIRES: powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// A routine of ours is a descriptor and a code entry ".name"; calls name the entry.
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\([_A-Za-z].*\)$/\1/p' | grep -E '^(_Z|[a-z])' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \([_A-Za-z].*\)$/\1/p' | grep -E '^(_Z|[a-z])' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt

struct Point {
  int x, y;
  int sum() const { return x + y; }
  void move(int dx, Point *other);
  static int origin;
  static Point *pick(Point *p, const Point *q) { return p ? p : 0; }
};
int Point::origin = 0;
void Point::move(int dx, Point *other) { x += dx; other->y += dx; }
int use_point() {
  Point p;
  p.x = 1;
  p.y = 2;
  Point *pp = &p;
  p.move(1, Point::pick(pp, pp));
  return p.sum() + Point::origin;
}

template <class T> T mx(T a, T b) { if (a > b) return a; return b; }
template <class T> void two(T *, T, int) {}
template <class T> const T *first(const T *p, unsigned long n) { return n ? p : 0; }
template <class T> T addk(T a, const T *p) { return a + *p; }
int use_templates() {
  int i = 1;
  long l = 2;
  two<char>(0, 'a', 1);
  return mx(1, 2) + (int)mx(1.0, 2.0) + (int)addk<long>(1L, &l) + addk(1, &i) + *first(&i, 1);
}

// Class template instances: members defined in and outside the class,
// static data members, instances in a namespace and as arguments (with
// the substitutions they make), non-type arguments and a function
// template whose signature names an instance over its parameters.
template <class T, int N> struct Vec {
  T d[N];
  T at(int i) const { return d[i]; }
  void put(int i, T v);
  static int made;
};
template <class T, int N> void Vec<T, N>::put(int i, T v) { d[i] = v; }
template <class T, int N> int Vec<T, N>::made = 0;
template <class T, int N> T total(const Vec<T, N> &v) { return v.d[0]; }
namespace ns {
template <class T> struct Box {
  T v;
  void set(T x);
  static int count;
};
template <class T> void Box<T>::set(T x) { v = x; }
template <class T> int Box<T>::count = 1;
}
int use_class_templates() {
  Vec<int, 3> v;
  Vec<char, -2 + 4> c;
  ns::Box<Vec<int, 3> > b;
  ns::Box<ns::Box<int> *> bb;
  v.put(0, 1);
  c.put(1, 'a');
  b.set(v);
  bb.set(0);
  return v.at(0) + c.at(1) + total(v) + Vec<int, 3>::made + ns::Box<int>::count + ns::Box<char>::count;
}

// A function template of a namespace, called from outside it.
namespace ns {
template <class T> T twice(T v) { return v + v; }
}
int use_namespace_template() { return ns::twice(2) + (int)ns::twice(1.5); }
namespace ns {
template <class T> struct Pair { T a, b; T sum() const { return a + b; } };
}
int use_reopened_namespace() { ns::Pair<long> p = {1, 2}; return (int)p.sum(); }
