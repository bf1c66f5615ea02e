// Partial ordering ignores a non-deduced context nested in a parameter
// ("id<T>::type" in "pair<T, typename id<T>::type>"): each template deduces
// from the other, so the call is ambiguous, as g++ reports too (the first
// was taken as more specialized before). The plain int in its place orders.
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s
template <class T, class U> struct pair {};
template <class T> struct id { typedef T type; };
template <class T> int f(pair<T, typename id<T>::type>) { return 1; }
template <class T, class U> int f(pair<T, U>) { return 2; }
template <class T> char g(pair<T, int>);
template <class T, class U> long g(pair<T, U>);
pair<int, int> pii;
int a = f(pii);
// CHECK: ([[@LINE-1]],8): error 309: more than one instance of overloaded function "f" matches the argument list:
int b[sizeof(g(pii)) == 1 ? 1 : -1];
// CHECK-NOT: error
