// The external names of operator function template instances: namespace
// scope binary and unary operators (the unary code chosen by the template's
// own operand count), one in a named namespace, and member operator
// templates of a class and of a class template (operator= among them).
// Our object's symbols must be the reference compiler's.
// REQUIRES: powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\([_A-Za-z].*\)$/\1/p' | grep -E '^(_Z|[a-z])' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \([_A-Za-z].*\)$/\1/p' | grep -E '^(_Z|[a-z])' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt

template <class T> struct pr { T a, b; };
template <class T> bool operator==(const pr<T>& x, const pr<T>& y) { return x.a == y.a && x.b == y.b; }
template <class T> bool operator!=(const pr<T>& x, const pr<T>& y) { return !(x == y); }
template <class T> pr<T> operator-(const pr<T>& x) { pr<T> r = {-x.a, -x.b}; return r; }
template <class T, class U> pr<T> operator+(const pr<T>& x, U u) { pr<T> r = {x.a + (T)u, x.b}; return r; }
struct num {
  int v;
  template <class T> num& operator+=(T t) { v += (int)t; return *this; }
  template <class T> int operator()(T t, int k) const { return v * k + (int)t; }
  template <class T> bool operator<(const T& o) const { return v < o.v; }
};
template <class T> struct wrap {
  T v;
  template <class U> wrap& operator=(const wrap<U>& o) { v = (T)o.v; return *this; }
  template <class U> T operator*(U u) const { return v * (T)u; }
};
namespace ns { struct Z { int z; }; template <class T> int operator%(const Z& a, T b) { return a.z % (int)b; } }
int use() {
  pr<int> p = {1, 2}, q = {1, 2}, r = {3, 4};
  pr<int> n = -r;
  pr<int> s = p + 2.5;
  num a = {1}, b = {5};
  a += 2.5;
  wrap<int> w = {3}; wrap<double> d = {7.9};
  w = d;
  ns::Z z = {7};
  return (p == q) + (p != r) + n.a + s.a + a(3, 10) + (a < b) + w * 2.0 + z % 4L;
}
