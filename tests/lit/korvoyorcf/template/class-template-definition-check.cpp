// The member functions of class templates with base classes, constructor
// initializers, member templates, trailing return types, nested classes,
// partial specializations, friends and function-try-blocks are checked
// where they stand, as a function template's body is: each error at its
// file and line, once with instances. In a class with a base that depends
// on a parameter, unqualified lookup does not look into that base, where
// the template is defined or in an instance: a name that only the base
// declares is reported where the template is defined (g++ reports it
// unless -fpermissive). The valid part has no message and runs against
// g++.
// RUN: not %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not=error --implicit-check-not=warning
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 -DVALID -s %t.o %s 2>&1 | count 0
// RUN: powerpc-linux-gnu-g++ -std=c++11 -fsyntax-only -pedantic-errors -DVALID %s
void takes_int(int);
int counter;
template <class T> struct Base { int from_base; void base_call(int); };
struct Plain { void plain_call(); };
template <class T> struct Derived : Base<T>, Plain {
  Derived() : Base<T>(), n{0} { plain_call(); this->base_call(n); }
  template <class U> int member_template(U u) { takes_int(n); return u.size(); }
  auto trailing() -> int { counter += n; return n; }
  struct Nested { void m() { takes_int(counter); } };
  friend void befriended(Derived &d) { takes_int(d.n); }
  void tried(T x) try { int i = x; takes_int(i); } catch (...) { x.go(); }
  int n;
};
template <class T> struct Derived<T *> { void f() { takes_int(1); } };
int use() {
  Derived<int> d;
  befriended(d);
  Derived<int>::Nested().m();
  Derived<int *>().f();
  return d.trailing();
}
#ifndef VALID
template <class T> struct Bad : Plain {
  // CHECK: definition-check.cpp([[@LINE+1]],22): error 20: identifier "undeclared_in_ctor" is undefined
  Bad() : n(0) { n++; undeclared_in_ctor(); plain_call(); }
  // CHECK: definition-check.cpp([[@LINE+1]],57): error 20: identifier "undeclared_in_member_template" is undefined
  template <class U> void member_template(U u) { u.go(); undeclared_in_member_template(); }
  // CHECK: definition-check.cpp([[@LINE+1]],38): error 117: a break statement may only be used within a loop or switch
  auto trailing() -> int { counter++; break; return n; }
  // CHECK: definition-check.cpp([[@LINE+1]],39): error 65: expected a ";"
  struct Nested { void m() { int j = 1 takes_int(j); } };
  // CHECK: definition-check.cpp([[@LINE+1]],34): error 20: identifier "undeclared_in_friend" is undefined
  friend void befriended(Bad &) { undeclared_in_friend(); }
  // CHECK: definition-check.cpp([[@LINE+1]],35): error 154: expression must have class type
  void tried(T x) try { int i = x; i.go(); } catch (...) { x.go(); }
  int n;
};
// CHECK: definition-check.cpp([[@LINE+1]],56): error 20: identifier "undeclared_in_partial" is undefined
template <class T> struct Bad<T *> { void f() { T::g(); undeclared_in_partial(); } };
// A local declared of a known type from a parameter is no dependent name.
// CHECK: definition-check.cpp([[@LINE+1]],69): error 20: identifier "undeclared_k" is undefined
template <class T> void through_local(T x) { int i = x; long &r = x; undeclared_k(i, r); }
// A dependent base: a name only the base declares, unqualified, is
// reported where the template is defined (and not again by the instance);
// through this-> it is the instance's.
template <class T> struct OnDependentBase : Base<T> {
  // CHECK-DAG: definition-check.cpp([[@LINE+2]],47): error 20: identifier "base_call" is undefined
  // CHECK-DAG: definition-check.cpp([[@LINE+1]],74): error 117: a break statement
  void f() { this->base_call(this->from_base); base_call(1); } void g() { break; }
};
int use_bad() {
  Bad<int> b;
  OnDependentBase<int> d;
  d.f();
  return b.n;
}
#endif
