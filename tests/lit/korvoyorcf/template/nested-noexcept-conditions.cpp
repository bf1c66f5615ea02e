// A function template's noexcept condition may call function templates with
// noexcept conditions of their own, read while the first is (the C++
// library's vector::reserve reaches one through move_if_noexcept). A
// condition that needs itself, through a call of its own template, stops.
// The static assertions hold under g++ too.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: %korvoyorcf -Xc=cp+bool+exceptions --c++11 --no_code_gen %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -fsyntax-only %s
// RUN: not %korvoyorcf -Xc=cp+bool+exceptions --c++11 --no_code_gen -DSELF %s 2>&1 | FileCheck %s --check-prefix=SELF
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
bool b = noexcept(self(i));
// SELF: noexcept conditions that depend on themselves is not available yet
#endif
