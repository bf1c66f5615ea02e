// Braced lists given to function templates: a std::initializer_list<P>
// parameter deduces P from every element (an empty list or elements of two
// types deduce nothing); any other parameter is not deduced from the list,
// so it needs its type from elsewhere. An array parameter P[N] deduces P
// from the elements and N from their count (run: braced-list-array-
// deduction-run.cpp); elements of two types, an empty list, nested lists
// and a P the other arguments contradict deduce nothing.
// RUN: not %korvoyorcf -Xc=cp --c++11 --display_error_number --no_code_gen -I%S/../../../e2e/include %s > %t.out 2>&1
// RUN: FileCheck %s < %t.out
// RUN: not %korvoyorcf -Xc=cp --c++11 --display_error_number --no_code_gen -I%S/../../../e2e/include -DARRAY %s 2>&1 | FileCheck %s --check-prefix=ARRAY
#include <initializer_list>
template <class T> T first(std::initializer_list<T> l) { return *l.begin(); }
template <class T> int one(T) { return 0; }
template <class T> int pair(T, const T&) { return 0; }
#if defined(ARRAY)
template <class T, int N> int count(const T (&)[N]) { return N; }
template <class T, int N> int both(const T (&)[N], T) { return N; }
int a = count({1, 2.0});
int b = count({});
int c = count({{1}, {2}});
int d = both({1, 2}, 1L);
int e = both({1, 2}, 1);
// ARRAY: (18,8): error 305: no instance of function template "count" matches
// ARRAY: (19,8): error 305: no instance of function template "count" matches
// ARRAY: (20,8): error 305: no instance of function template "count" matches
// ARRAY: (21,8): error 305: no instance of function template "both" matches
// ARRAY-NOT: error
#else
int empty = first({});
int mixed = first({1, 2.0});
int alone = one({1});
int fixed = pair(1, {2});
int given = one<long>({3});
int wrong = pair(1, {2, 3});
#endif
// CHECK: (29,12): error 305: no instance of function template "first" matches the argument list
// CHECK-NEXT: argument types are: ({...})
// CHECK: (30,12): error 305: no instance of function template "first" matches
// CHECK: (31,12): error 305: no instance of function template "one" matches
// CHECK: (34,12): error 305: no instance of function template "pair" matches
// CHECK-NOT: error
