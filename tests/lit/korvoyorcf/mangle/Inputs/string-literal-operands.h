/* Declares templates whose return types contain literals, so array lengths and character types
   enter the deduced types. */
template <class T> auto s1(T t) -> decltype(t, "abc");
template <class T> auto s2(T t) -> decltype("ab"[0] + t);
template <class T> auto s3(T t) -> decltype(sizeof("a" "bc") + t);
template <class T> auto s4(T t) -> decltype(t + L"xy");
/* u must be an array of exactly three const chars; a pointer does not bind. */
template <class T> auto s5(T t, decltype("xy") u) -> decltype(t, u"ab");
template <class T> auto s6(T t) -> decltype(t, "");
template <class T> auto f1(T t) -> decltype(t * 1.5f + 2.25);
template <class T> struct W {
  template <class U> auto m(U u) -> decltype(u + "wxyz");
};
