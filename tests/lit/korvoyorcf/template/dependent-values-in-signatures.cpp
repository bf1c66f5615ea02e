// A value over the template's parameters in its signature (enable_if's
// condition) stops rather than being taken for a member of an incomplete
// class.
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen %s 2>&1 | FileCheck --check-prefix=VALUE %s
// VALUE-NOT: error
// VALUE: members of class template instances over a template's parameters in its declaration is not available yet
template <bool B, class T = void> struct enable_if {};
template <class T> struct enable_if<true, T> { typedef T type; };
template <class T> struct is_int { static const bool value = false; };
template <class T> typename enable_if<is_int<T>::value, int>::type e(T);
