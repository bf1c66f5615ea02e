// A value over a function template's parameters in its signature
// (enable_if's condition, a member of a class made from them) is read for
// each candidate's arguments: a condition that makes no such member drops
// the candidate, and with none left the call has no match. Over a
// parameter pack the value still stops clearly.
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen -DPACK %s 2>&1 | FileCheck --check-prefix=PACK %s
template <bool B, class T = void> struct enable_if {};
template <class T> struct enable_if<true, T> { typedef T type; };
template <class T> struct is_int { static const bool value = false; };
template <> struct is_int<int> { static const bool value = true; };
#if defined(PACK)
template <class... C> struct all { static const bool value = true; };
template <class... C> typename enable_if<all<C...>::value, int>::type each(C...);
// PACK: members of class template instances over a template's parameters in its declaration is not available yet
#else
template <class T> typename enable_if<is_int<T>::value, int>::type only_int(T);
template <class T> typename enable_if<(sizeof(T) > 4), char>::type only_big(T);
int a = sizeof(only_int(1)) + sizeof(only_big(1.0));
int b = sizeof(only_int(1.0));
// CHECK: (20,15): error 305: no instance of function template "only_int" matches the argument list
int c = sizeof(only_big('c'));
// CHECK: (22,15): error 305: no instance of function template "only_big" matches the argument list
// A redeclaration with the condition written alike is the same template.
template <class U> typename enable_if<is_int<U>::value, int>::type only_int(U);
int d = sizeof(only_int(2));
// CHECK-NOT: error
#endif
