// A value over a function template's parameters in its signature
// (enable_if's condition, a member of a class made from them) is read for
// each candidate's arguments: a condition that makes no such member drops
// the candidate, and with none left the call has no match; over a
// parameter pack it is read with the pack's elements.
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen -DPACK %s 2>&1 | FileCheck --check-prefix=PACK %s
template <bool B, class T = void> struct enable_if {};
template <class T> struct enable_if<true, T> { typedef T type; };
template <class T> struct is_int { static const bool value = false; };
template <> struct is_int<int> { static const bool value = true; };
#if defined(PACK)
template <class... C> struct all { static const bool value = true; };
template <> struct all<char> { static const bool value = false; };
template <class... C> typename enable_if<all<C...>::value, int>::type each(C...);
int e = sizeof(each(1, 2)) + sizeof(each());
int f = sizeof(each('c'));
// PACK-NOT: error
// PACK: (17,15): error: no instance of function template "each" matches the argument list
// PACK-NOT: error
#else
template <class T> typename enable_if<is_int<T>::value, int>::type only_int(T);
template <class T> typename enable_if<(sizeof(T) > 4), char>::type only_big(T);
int a = sizeof(only_int(1)) + sizeof(only_big(1.0));
int b = sizeof(only_int(1.0));
// CHECK: (25,15): error 305: no instance of function template "only_int" matches the argument list
int c = sizeof(only_big('c'));
// CHECK: (27,15): error 305: no instance of function template "only_big" matches the argument list
// A redeclaration with the condition written alike is the same template.
template <class U> typename enable_if<is_int<U>::value, int>::type only_int(U);
int d = sizeof(only_int(2));
// CHECK-NOT: error
#endif
