// A function template over a parameter pack and one over a single
// parameter of the same form are two templates that overload, not a
// redeclaration ("class T" against "class... T"): the second definition
// was refused as a redefinition. The non-variadic one is more specialized.
// g++ -std=c++11 -fsyntax-only accepts this file.
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen %s 2>&1 | FileCheck --allow-empty %s
// CHECK-NOT: error
template <class T> constexpr int one(T) { return 1; }
template <class... T> constexpr int one(T...) { return 2; }
template <class T> constexpr int ref(T&) { return 1; }
template <class... T> constexpr int ref(T&...) { return 2; }
template <template <class> class C> constexpr int tt(C<int>*) { return 1; }
template <template <class> class... C> constexpr int tt(C<int>*...) { return 2; }
template <class T> struct box {};
int i;
static_assert(one(1) == 1 && one(1, 2) == 2 && one() == 2, "");
static_assert(ref(i) == 1 && ref(i, i) == 2, "");
static_assert(tt((box<int>*)0) == 1 && tt((box<int>*)0, (box<int>*)0) == 2, "");
// The same templates declared again are still two.
template <class... T> constexpr int one(T...);
template <class T> constexpr int one(T);
static_assert(one(1) == 1 && one(1, 2) == 2, "");
