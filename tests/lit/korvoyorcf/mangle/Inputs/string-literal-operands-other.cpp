/*
 * Defines templates whose return types contain string or floating literals, and instantiates them
 * with the resulting types written out.
 */
#include "string-literal-operands.h"
template <class T> auto s1(T t) -> decltype(t, "abc") { return "abc"; }
template <class T> auto s2(T t) -> decltype("ab"[0] + t) { return "ab"[0] + t; }
// Adjacent literals join before sizeof is applied: "abc" takes 4 bytes with its terminator, so
// s3(1) is 5.
template <class T> auto s3(T t) -> decltype(sizeof("a" "bc") + t) { return sizeof("a" "bc") + t; }
// t is an offset into the three-element array, so it must be 0 to 3.
template <class T> auto s4(T t) -> decltype(t + L"xy") { return t + L"xy"; }
template <class T> auto s5(T t, decltype("xy") u) -> decltype(t, u"ab") { return u"ab"; }
template <class T> auto s6(T t) -> decltype(t, "") { return ""; }
template <class T> auto f1(T t) -> decltype(t * 1.5f + 2.25) { return t * 1.5f + 2.25; }
template <class T> template <class U> auto W<T>::m(U u) -> decltype(u + "wxyz") { return u + "wxyz"; }
// A string literal is an lvalue array, so the result is a reference to four chars, not a pointer.
template const char (&s1(int))[4];
template int s2(int);
template unsigned s3(unsigned);
template const wchar_t* s4(int);
template const char16_t (&s5(long, const char (&)[3]))[3];
template const char (&s6(char))[1];
template const char* W<int>::m(int);
// f1(2) is 2 * 1.5f + 2.25 = 5.25.
template double f1(int);
