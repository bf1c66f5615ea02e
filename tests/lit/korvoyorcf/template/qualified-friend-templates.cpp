// Friend function templates named with a namespace qualifier ("friend int
// n::peek(const T&);", std's shared_ptr friends): the template of that
// namespace gets access, one of the same name elsewhere does not.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen -w %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -fsyntax-only %s
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen --display_error_number -w -DBAD %s 2>&1 | FileCheck %s
template <class T> int glob(const T& t);
namespace n { template <class T> int peek(const T& t); }
class Box {
  int secret = 42;
  template <class T> friend int n::peek(const T&);
  template <class T> friend int ::glob(const T&);
};
namespace n { template <class T> int peek(const T& t) { return t.secret; } }
template <class T> int glob(const T& t) { return t.secret + 1; }
int use() { Box b; return n::peek(b) + glob(b); }
#ifdef BAD
namespace m { template <class T> int peek(const T& t) { return t.secret; } }
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 266-D: member "Box::secret" (declared at line {{[0-9]+}}) is inaccessible
int bad() { Box b; return m::peek(b); }
#endif
