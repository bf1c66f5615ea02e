// A function parameter pack's name belongs to its own declaration: a
// member template of a class template may declare a pack of the same name
// as another member's (std's _Tuple_impl constructors), a later member
// template may declare one of that name over the class template's own pack,
// and a use outside any "..." is still error 2074 where it is.
// RUN: not %korvoyorcf -Xc=cp --c++11 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s
int g(int, int);
template <class... T> struct Members {
  Members(T... t) { g(t...); }
  template <class... U> Members(int, U... t) { g(t...); }
  Members(long h, T... t) : Members(t...) {}
  void bad(T... t) { g(t, 2); }
};
// CHECK: ([[@LINE-2]],23): error 2074: parameter pack "t" was referenced but not expanded
Members<int, int> members(1, 2);
struct Tag {};
template <class... T> struct Tails {
  template <class... U> Tails(int, U... t) : n(g(t...)) {}
  template <class A> Tails(Tag, A, T... t) : n(g(t...)) {}
  int n;
};
Tails<int, int> tails(0, 1, 2);
Tag tag;
Tails<int, int> tails_tagged(tag, 'a', 1, 2);
Members<int, int> more(1, 2L, 3L);
// CHECK-NOT: {{error|not available}}
