// A conversion function template's instance is named as the reference
// compiler names it, the qualifiers after what they qualify: "operator
// short const&<short>" (it was "operator const short&<short>", which the
// debugger showed so).
// REQUIRES: gdb-multiarch
// RUN: %korvoyorcf -Xc=cp+bool+rtti+array_nd --c++11 -O0 -g -s %t.o %s
// RUN: gdb-multiarch -q -batch -ex 'ptype R' -ex 'ptype P' %t.o 2>&1 | FileCheck %s
struct R {
  template <class T> operator const T&() const { static T t; return t; }
};
struct P {
  template <class T> operator const T*() const { return 0; }
  template <class T> operator T*() { return 0; }
  operator const char*() const { return ""; }
};
int main() {
  R q; const P cp = P(); P mp;
  const short& x = q; const long* l = cp; int* p = mp; const char* s = cp;
  return x + (l ? 1 : 0) + (p ? 1 : 0) + s[0];
}

// CHECK:      type = struct R {
// CHECK-NEXT:   public:
// CHECK-NEXT:     operator short const&<short>(void) const;
// CHECK-NEXT: }
// CHECK-NEXT: type = struct P {
// CHECK-NEXT:   public:
// CHECK-NEXT:     operator char const*(void) const;
// CHECK-NEXT:     operator int*<int>(void);
// CHECK-NEXT:     operator long const*<long>(void) const;
// CHECK-NEXT: }
