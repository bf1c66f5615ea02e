// A class template instance's member noexcept condition that does not read
// for the instance's arguments is an error where the member is first
// needed, named as the instance of the member (g++: "In instantiation of
// void S<T>::f() [with T = None]"): a call, the noexcept operator, the
// member's address. A virtual member's is read with the class, whose
// table uses it. One that needs itself finds that it may throw (no message).
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not='): error'
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen -DSELF %s 2>&1 | FileCheck %s --implicit-check-not='): error'
struct None {};
template <class T> struct S {
  void f() noexcept(T::value) {}
  void g() noexcept(T::value) {}
  static void h() noexcept(T::value) {}
  void unused() noexcept(T::value) {}
  void self() noexcept(noexcept(this->self())) {}
};
template <class T> struct V {
  virtual void v() noexcept(T::value) {}
};
int main() {
  S<None>* s = 0;
  s->f();
  bool b = noexcept(s->g());
  void (*p)() = &S<None>::h;
  V<None> v;
#ifdef SELF
  s->self();
  static_assert(!noexcept(s->self()), "");
#endif
  return b && p;
}
// CHECK: (11,23): error 136: class "None" has no member "value"
// CHECK: detected during instantiation of "void S<None>::f()" at line 22
// CHECK: (12,23): error 136: class "None" has no member "value"
// CHECK: detected during instantiation of "void S<None>::g()" at line 23
// CHECK: (13,30): error 136: class "None" has no member "value"
// CHECK: detected during instantiation of "void S<None>::h()" at line 24
// CHECK: (18,31): error 136: class "None" has no member "value"
// CHECK: detected during instantiation of class template "V<None>" at line 25
