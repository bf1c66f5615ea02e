// The noexcept conditions of function templates for instances made late:
// by a member of a class template instance that a function template
// instance's body is the first to use (made after the first round of
// pending instances), directly and as a call candidate chosen there.
#include <stdio.h>

template <class T> void g(T) noexcept(sizeof(T) > 1) {}
template <class T> T twice(T x) noexcept(sizeof(T) > 2) { return x + x; }

template <bool B> struct pick { static const char* name() { return "copy"; } };
template <> struct pick<true> { static const char* name() { return "move"; } };

template <class T> struct S {
  static int direct() { return noexcept(g(T())); }
  static int chosen() {
    T t = T(1);
    return noexcept(twice(t)) ? twice(t) : -1;
  }
  static const char* how() { return pick<noexcept(g(T()))>::name(); }
};

template <class T> int h() { return S<T>::direct() * 100 + S<T>::chosen(); }
template <class T> const char* how() { return S<T>::how(); }

int main() {
  printf("%d %d %d\n", h<int>(), h<short>(), h<char>());
  printf("%s %s\n", how<long>(), how<char>());
  return 0;
}
