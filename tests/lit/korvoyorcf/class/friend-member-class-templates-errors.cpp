// The invalid neighbours of a member class template befriended by its
// qualified name, each of which g++ refuses too: the class must have a
// member class template of that name (not a class, not a function
// template); another class's template of the same name, and another
// member template of the class, are no friends.
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not='): error'
struct B {
  template <class R> struct S {
    static int get(const R &r) { return r.x; }
  };
  template <class R> struct U;
  struct Plain {};
  template <class R> static int f(const R &r);
};
struct D {
  template <class R> struct S;
};
class K {
  template <class> friend struct B::S;
  // CHECK: friend-member-class-templates-errors.cpp([[@LINE+1]],{{[0-9]+}}): error 136: class "B" has no member "Missing"
  template <class> friend struct B::Missing;
  // CHECK: friend-member-class-templates-errors.cpp([[@LINE+1]],{{[0-9]+}}): error 136: class "B" has no member "Plain"
  template <class> friend struct B::Plain;
  // CHECK: friend-member-class-templates-errors.cpp([[@LINE+1]],{{[0-9]+}}): error 136: class "B" has no member "f"
  template <class> friend struct B::f;
  int x = 1;
};
template <class R> struct B::U {
  // CHECK: friend-member-class-templates-errors.cpp([[@LINE+1]],{{[0-9]+}}): error 266-D: member "K::x"
  static int get(const R &r) { return r.x; }
};
template <class R> struct D::S {
  // CHECK: friend-member-class-templates-errors.cpp([[@LINE+1]],{{[0-9]+}}): error 266-D: member "K::x"
  static int get(const R &r) { return r.x; }
};
int main() {
  K k;
  return B::S<K>::get(k) + B::U<K>::get(k) + D::S<K>::get(k);
}
