// Block-scope objects in constant expressions: the members and elements of
// constexpr objects are constants, their addresses are not; objects that
// are not constexpr (a const array too) give no constants. g++ -std=c++11
// -pedantic-errors -fsyntax-only accepts and rejects the same lines, except
// the one marked, which g++ accepts: an address of the object that a call
// gives back to the same expression stays refused here (2603).
// (Run-time uses: corpus cxx_constexpr_local_objects.cpp.)
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s < %t --implicit-check-not='): error'
struct P {
  long v;
  int w[2];
  constexpr long get() const { return v; }
  constexpr const P* self() const { return this; }
};
int f(int n) {
  constexpr P lp{7, {1, 2}};
  const int carr[2] = {3, 4};
  static_assert(lp.get() + lp.w[1] == 9, "");
  static_assert(carr[1] == 4, "");
  // CHECK: ([[@LINE-1]],16): error 28: expression must have a constant value
  P plain{1, {2, 3}};
  int array[2] = {5, 6};
  static_assert(plain.v == 1, "");
  // CHECK: ([[@LINE-1]],16): error 28: expression must have a constant value
  static_assert(array[0] == 5, "");
  // CHECK: ([[@LINE-1]],16): error 28: expression must have a constant value
  constexpr const P* address = lp.self();
  // CHECK: ([[@LINE-1]],31): error 28: expression must have a constant value
  constexpr const int* element = &carr[0];
  // CHECK: ([[@LINE-1]],33): error 28: expression must have a constant value
  static_assert(lp.self()->v == 7, "");  // g++ accepts
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 2603: expression is not constant due to a dangling pointer
  switch (n) {
    case lp.w[0]: return 1;
    case carr[0]: return 2;
    // CHECK: ([[@LINE-1]],9): error 28: expression must have a constant value
  }
  return (int)(address - element);
}
// A member function returning a reference into such an object: its value
// is read, its address is no constant (g++ agrees).
template <class T, unsigned N> struct array {
  T elems[N];
  constexpr const T& at(unsigned i) const { return elems[i]; }
};
int g() {
  constexpr array<int, 2> local = {{5, 6}};
  static_assert(local.at(1) == 6, "");
  constexpr const int* p = &local.at(1);
  // CHECK: ([[@LINE-1]],27): error 28: expression must have a constant value
  constexpr const int& r = local.at(0);
  // CHECK: ([[@LINE-1]],27): error 28: expression must have a constant value
  return *p + r;
}
// A reference parameter binds such an object (a scalar too) as "this"
// does: the call reads it, and a reference the call gives back is read in
// the same expression; only its address is no constant (g++ agrees: these
// calls were refused, 2563).
struct V {
  int x, y;
  constexpr V(int a, int b) : x(a), y(b) {}
  constexpr const int& xref() const { return x; }
};
constexpr int dot(const V& a, const V& b) { return a.x * b.x + a.y * b.y; }
constexpr const V& id(const V& v) { return v; }
constexpr const int& px(const V& v) { return v.x; }
constexpr int twice(const int& k) { return 2 * k; }
int h() {
  constexpr V a(3, 4), b(1, 2);
  constexpr int k = 5;
  static_assert(dot(a, b) == 11 && dot(a, V(1, 1)) == 7, "");
  static_assert(id(a).y == 4 && px(b) == 1 && a.xref() == 3 && twice(k) == 10 && twice(a.y) == 8, "");
  int sized[dot(b, b)];
  constexpr int n = dot(id(a), id(b)) + twice(px(a));
  constexpr const int& r = px(a);
  // CHECK: ([[@LINE-1]],27): error 28: expression must have a constant value
  V c(1, 2);
  static_assert(dot(c, a) == 11, "");
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error {{28|2563}}:
  return n + r + (int)sizeof(sized);
}
