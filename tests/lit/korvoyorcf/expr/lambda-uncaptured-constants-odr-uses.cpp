// A lambda without a capture default reads an enclosing const variable's
// constant value without a capture, but its object needs one: a reference
// to its type bound to it, or its address, is the error any uncaptured
// variable gives (1890), as g++ refuses them. Before, the reference was
// bound to a copy of the value and accepted. A reference to another type
// takes a converted copy and needs no capture; so do values computed from
// the variable, and a conditional's arm.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: %korvoyorcf -Xc=cp+bool --c++14 -s %t.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++14 -fsyntax-only -pedantic-errors %s
// RUN: not %korvoyorcf -Xc=cp+bool --c++14 -DBAD -s %t-bad.o %s 2>&1 | FileCheck --check-prefix=BAD %s
// RUN: not powerpc-linux-gnu-g++ -std=c++14 -fsyntax-only -DBAD %s 2>&1 | FileCheck --check-prefix=GXX %s
// GXX-COUNT-9: error: {{.*}} is not captured
// GXX-NOT: error
int values() {
  const int K = 3;
  auto converted = [] { const long& r = K; return (int)r; };
  auto other_sign = [] { const unsigned& r = K; return (int)r; };
  auto computed = [] { const int& a = +K; const int& b = K * 1; const int& c = static_cast<int>(K); return a + b + c; };
  auto arm = [](bool c) { const int& r = c ? K : 1; return r + (K ? 2 : 1); };
  auto generic = [](auto x) { const long& r = K; return x + r; };
  return converted() + other_sign() + computed() + arm(true) + generic(1);
}
#ifdef BAD
int uses() {
  const int K = 3;
  const double D = 1.5;
  // BAD-DAG: ([[@LINE+1]],{{[0-9]+}}): error: an enclosing-function local variable cannot be referenced in a lambda body unless it is in the capture list
  auto bound = [] { const int& r = K; return r; };
  // BAD-DAG: ([[@LINE+1]],{{[0-9]+}}): error: an enclosing-function local variable cannot be referenced in a lambda body unless it is in the capture list
  auto parenthesized = [] { const int& r = (K); return r; };
  // BAD-DAG: ([[@LINE+1]],{{[0-9]+}}): error: an enclosing-function local variable cannot be referenced in a lambda body unless it is in the capture list
  auto rvalue = [] { const int&& r = K; return r; };
  // BAD-DAG: ([[@LINE+1]],{{[0-9]+}}): error: an enclosing-function local variable cannot be referenced in a lambda body unless it is in the capture list
  auto address = [] { return *&K; };
  // BAD-DAG: ([[@LINE+1]],{{[0-9]+}}): error: an enclosing-function local variable cannot be referenced in a lambda body unless it is in the capture list
  auto address_parenthesized = [] { const int* p = &(K); return *p; };
  // BAD-DAG: ([[@LINE+1]],{{[0-9]+}}): error: an enclosing-function local variable cannot be referenced in a lambda body unless it is in the capture list
  auto floating = [] { const double& r = D; return (int)r; };
  // BAD-DAG: ([[@LINE+1]],{{[0-9]+}}): error: an enclosing-function local variable cannot be referenced in a lambda body unless it is in the capture list
  auto member = [] { struct Q { const int& m; }; Q q{K}; return q.m; };
  // BAD-DAG: ([[@LINE+1]],{{[0-9]+}}): error: an enclosing-function local variable cannot be referenced in a lambda body unless it is in the capture list
  auto generic = [](auto x) { const int& r = K; return x + r; };
  // BAD-DAG: ([[@LINE+1]],{{[0-9]+}}): error: an enclosing-function local variable cannot be referenced in a lambda body unless it is in the capture list
  auto nested = [] { return [] { return &K != nullptr; }(); };
  return bound() + parenthesized() + rvalue() + address() + address_parenthesized() + floating() + member() +
         generic(1) + nested();
}
#endif
// BAD-NOT: error
