// A member alias template of a class template computes a value from its
// own parameters with the base's injected name as a template-id
// ("is_c<base<T>, Args...>::value" in a class derived from base<T>, as the
// library's shared_ptr has "is_constructible<__shared_ptr<_Tp>, _Args...>"):
// the value is read for each use of the alias (it stopped with "members of
// class template instances over a template's parameters in its
// declaration is not available yet"). The answers are g++'s.
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen %s 2>&1 | FileCheck --allow-empty %s
// CHECK-NOT: error
// CHECK-NOT: not available
template <bool B, class T = void> struct enable_if {};
template <class T> struct enable_if<true, T> { typedef T type; };
template <class T, class... A> struct is_c { static const bool value = sizeof...(A) == 1; };
template <class T> struct base {};
template <class T> struct sp : base<T> {
  template <class... Args> using C = typename enable_if<is_c<base<T>, Args...>::value>::type;
  template <class Y, class = C<Y*> > sp(Y*) : which(1) {}
  template <class Y, class Z, class = C<Y*, Z*> > sp(Y*, Z*) : which(2) {}
  sp() : which(0) {}
  int which;
};
sp<int> a;
sp<int> b((int*)0);
char checks[sizeof(sp<long>::C<int>*) == sizeof(void*) ? 1 : -1];
