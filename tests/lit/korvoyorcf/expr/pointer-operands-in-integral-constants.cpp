// C++11 integral constant expressions may go through pointers on the way:
// a null pointer cast ("(T*)0") as a constexpr function's argument or a
// template argument, a pointer or std::nullptr_t template parameter as an
// operand ("P ? 1 : 2", "P == nullptr"). They were refused ("type of cast
// must be integral or enum", "expression must have integral or unscoped
// enum type"). A pointer made from a non-zero integer, and an address
// converted to an integer, are still no constants. g++ -std=c++11
// -fsyntax-only accepts the file without BAD.
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen %s 2>&1 | FileCheck --allow-empty %s
// CHECK-NOT: error
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen -DBAD %s 2>&1 | FileCheck --check-prefix=BAD %s --implicit-check-not=error
int g;
template <int* P> struct W { static const int v = P ? 1 : 2; static const bool n = P == nullptr; };
static_assert(W<nullptr>::v == 2 && W<(int*)0>::v == 2 && W<&g>::v == 1 && W<nullptr>::n && !W<&g>::n, "");
template <decltype(nullptr) N> struct Z { static const int v = N ? 1 : 2; };
static_assert(Z<nullptr>::v == 2, "");
int arr[W<&g>::v];
constexpr int f(const int* p) { return p ? 1 : 3; }
static_assert(f((int*)0) == 3 && f((const int*)nullptr) == 3, "");
static_assert((int*)0 == nullptr, "");
template <class T> struct box {};
template <template <class> class C> constexpr int tt(C<int>*) { return 1; }
static_assert(tt((box<int>*)0) == 1, "");
#ifdef BAD
static_assert(f((int*)1) == 1, "");
// BAD: ([[#@LINE-1]],16): error: type of cast must be integral or enum
static_assert((long)&g, "");
// BAD: ([[#@LINE-1]],20): error: expression must be an integral constant expression
// BAD: ([[#@LINE-2]],14): error: expression must be an integral constant expression
#endif
