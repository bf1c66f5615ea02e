// Partial ordering when one pattern holds an alias template's use over its
// parameters that names a plain type ("void_t<typename C::type>" against
// "void", the library's __common_type_fold behind common_type of three
// types, <chrono> and <thread>): the use stands for the type it names, so
// the pattern with it is the more specialized. Before, error 840 (more
// than one partial specialization matches).
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen %s 2>&1 | FileCheck --allow-empty %s
// CHECK-NOT: error
template<typename...> using void_t = void;
template<typename...> struct pack {};
template<typename, typename, typename = void> struct fold;
template<typename C, typename... R> struct fold<C, pack<R...>, void_t<typename C::type>> { static const int value = 1; };
template<typename C, typename R> struct fold<C, R, void> { static const int value = 2; };
struct with { typedef int type; };
struct without {};
int a[fold<with, pack<int, long>>::value == 1 ? 1 : -1];
int b[fold<without, pack<int>>::value == 2 ? 1 : -1];
int c[fold<with, int>::value == 2 ? 1 : -1];
