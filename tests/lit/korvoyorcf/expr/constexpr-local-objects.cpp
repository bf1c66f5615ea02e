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
