// An enclosing const variable a lambda did not capture stands for its
// object as the right operand of a comma and as both arms of a conditional
// that are objects of one type: a reference to its type bound to that, or
// its address, needs the capture (1890), as g++ refuses them. Before, the
// comma and the conditional took the value and the reference was bound to
// a temporary copy. A conversion, a value computed from the result, or an
// arm that is a value keeps needing no capture.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti+exceptions --c++14 -s %t.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++14 -fsyntax-only -pedantic-errors %s
// RUN: not %korvoyorcf -Xc=cp+bool+wchar_t+rtti+exceptions --c++14 -DBAD -s %t-bad.o %s 2>&1 | FileCheck --check-prefix=BAD %s
// RUN: not powerpc-linux-gnu-g++ -std=c++14 -fsyntax-only -DBAD %s 2>&1 | FileCheck --check-prefix=GXX %s
// GXX-COUNT-11: error: {{.*}} is not captured
// GXX-NOT: error
int g(const int&);
int values(bool c) {
  const int K = 3;
  const short S = 2;
  auto converted = [](bool c) { const long& r = (0, K); const long& s = c ? K : K; return (int)(r + s); };
  auto computed = [](bool c) { const int& r = (0, K) + 1; const int& s = (c ? K : K) * 2; return r + s; };
  auto cast = [](bool c) { const int& r = static_cast<int>((0, K)); const int& s = +(c ? K : K); return r + s; };
  auto read = [](bool c) { int v = (0, K); int w = c ? K : K; return v + w + (c ? K : (0, K)); };
  auto other_type = [](bool c) { const int& r = c ? K : S; const int& s = (0, S); return r + s; };
  auto value_arm = [](bool c) { return g((int)(0, K)) + g(c ? K : 1) + g(true ? K : 2) + (int)sizeof(&(0, K)); };
  auto generic = [](auto c) { const long& r = (0, K); const int& s = c ? K : K + 0; return (int)r + s; };
  auto copied = [=](bool c) { const int& r = (0, K); const int& s = c ? K : K; return r + s + *&(0, K); };
  auto referenced = [&](bool c) { const int& r = (0, K); const int& s = c ? K : K; return r + s; };
  return converted(c) + computed(c) + cast(c) + read(c) + other_type(c) + value_arm(c) + generic(c) + copied(c) +
         referenced(c);
}
#ifdef BAD
int uses(bool c) {
  const int K = 3;
  // BAD-DAG: ([[@LINE+1]],{{[0-9]+}}): error: an enclosing-function local variable cannot be referenced in a lambda body unless it is in the capture list
  auto comma = [] { const int& r = (0, K); return r; };
  // BAD-DAG: ([[@LINE+1]],{{[0-9]+}}): error: an enclosing-function local variable cannot be referenced in a lambda body unless it is in the capture list
  auto nested_comma = [] { const int& r = ((0, (1, K))); return r; };
  // BAD-DAG: ([[@LINE+1]],{{[0-9]+}}): error: an enclosing-function local variable cannot be referenced in a lambda body unless it is in the capture list
  auto conditional = [](bool c) { const int& r = c ? K : K; return r; };
  // BAD-DAG: ([[@LINE+1]],{{[0-9]+}}): error: an enclosing-function local variable cannot be referenced in a lambda body unless it is in the capture list
  auto mixed_arms = [](bool c) { const int& r = c ? (0, K) : (K); return r; };
  // BAD-DAG: ([[@LINE+1]],{{[0-9]+}}): error: an enclosing-function local variable cannot be referenced in a lambda body unless it is in the capture list
  auto object_arm = [](int x, bool c) { const int& r = c ? K : x; return r; };
  // BAD-DAG: ([[@LINE+1]],{{[0-9]+}}): error: an enclosing-function local variable cannot be referenced in a lambda body unless it is in the capture list
  auto throw_arm = [](bool c) { const int& r = c ? K : throw 1; return r; };
  // BAD-DAG: ([[@LINE+1]],{{[0-9]+}}): error: an enclosing-function local variable cannot be referenced in a lambda body unless it is in the capture list
  auto address = [](bool c) { const int* p = &(c ? K : (1, K)); return *p + *&(0, K); };
  // BAD-DAG: ([[@LINE+1]],{{[0-9]+}}): error: an enclosing-function local variable cannot be referenced in a lambda body unless it is in the capture list
  auto member = [](bool c) { struct Q { const int& m; }; Q q{(c ? K : K)}; return q.m; };
  // BAD-DAG: ([[@LINE+1]],{{[0-9]+}}): error: an enclosing-function local variable cannot be referenced in a lambda body unless it is in the capture list
  auto generic = [](auto c) { const int& r = c ? K : K; return r; };
  // BAD-DAG: ([[@LINE+1]],{{[0-9]+}}): error: an enclosing-function local variable cannot be referenced in a lambda body unless it is in the capture list
  auto nested = [](bool c) { return [c] { const int& r = (c, K); return r; }(); };
  return comma() + nested_comma() + conditional(c) + mixed_arms(c) + object_arm(1, c) + throw_arm(c) + address(c) +
         member(c) + generic(c) + nested(c);
}
#endif
// BAD-NOT: error
