// A braced list converted to a reference parameter: of const T& and T&&
// the rvalue reference wins (both bind the list's temporary); the calls
// were ambiguous (309), so std::set<T>::insert({...}) was refused. A list
// to T by value against const T& stays ambiguous. The same as g++ -std=c++11.
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s > %t 2>&1
// RUN: FileCheck %s --implicit-check-not=error < %t
struct S { int a, b; };
struct C { C(int, int) {} };
char (&f(const S&))[1];
char (&f(S&&))[2];
char (&g(const C&))[1];
char (&g(C&&))[2];
char (&h(const int&))[1];
char (&h(int&&))[2];
static_assert(sizeof(f({1, 2})) == 2 && sizeof(g({1, 2})) == 2 && sizeof(h({3})) == 2, "");
template <class T> struct Set {
  char (&insert(const T&))[1];
  char (&insert(T&&))[2];
};
static_assert(sizeof(Set<S>().insert({1, 2})) == 2, "");
int k(S);
int k(const S&);
int use() { return k({1, 2}); }
// CHECK: ([[@LINE-1]],19): error 309: more than one instance of overloaded function "k" matches the argument list
