// A friend defined in a class template is referenced by a member of
// another instance before its own instance's definition is made (at the
// end of the unit, in the namespace reopened for it): no "referenced but
// not defined" when the namespace is reopened (every <vector>, <map> or
// <deque> unit gave hundreds for allocator's and the iterators' operators,
// g++ none). An inline function that is really never defined still is.
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+gnu_ext --c++11 -Xgnuversion=470 --display_error_number -s %t.o %s 2>&1 | FileCheck %s --implicit-check-not=warning
namespace N {
template <class T> struct A {
  friend bool operator==(const A&, const A&) { return true; }
  friend bool operator!=(const A& x, const A& y) { return !(x == y); }
};
template <class T> struct V {
  A<T> a;
  bool f() const;
  bool g() const;
};
template <class T> bool V<T>::f() const { return a == a; }
template <class T> bool V<T>::g() const { return a != a; }
}  // namespace N
inline int h();
// CHECK: ([[@LINE-1]],11): warning 823: extern inline function "h()" was referenced but not defined
int main() {
  N::V<int> v;
  return v.f() + v.g() + h();
}
