// A function template's noexcept condition may call function templates with
// noexcept conditions of their own, read while the first is (the C++
// library's vector::reserve reaches one through move_if_noexcept). A
// condition that needs itself, through a call of its own template, finds the
// function as it stands while the condition is read: it may throw (g++
// finds no "self" there). Before, that stopped.
// The static assertions hold under g++ too.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: %korvoyorcf -Xc=cp+bool+exceptions --c++11 --no_code_gen %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -fsyntax-only %s
// RUN: %korvoyorcf -Xc=cp+bool+exceptions --c++11 --no_code_gen -DSELF %s
struct Throws {
  Throws() noexcept(false);
};
struct Quiet {
  Quiet() noexcept;
};
template <class T> void make(T *) noexcept(noexcept(T()));
template <class T> void outer(T *p) noexcept(noexcept(make(p)));
template <class T> void twice(T *p) noexcept(noexcept(outer(p)) && noexcept(make(p)));
Quiet *q;
Throws *t;
static_assert(noexcept(outer(q)), "");
static_assert(!noexcept(outer(t)), "");
static_assert(noexcept(twice(q)), "");
static_assert(!noexcept(twice(t)), "");
#ifdef SELF
template <class T> void self(T t) noexcept(noexcept(self(t)));
int *i;
static_assert(!noexcept(self(i)), "");
#endif
