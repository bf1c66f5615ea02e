// A class template declared in a namespace and defined from an enclosing
// one through the namespace's name ("template<class C> class
// __cxx11::collate {...}" in the C++ library, with __cxx11 inline): the
// definition is that template's, its instances have its members. A name
// the namespace does not declare, or declares as no class template, is an
// error. g++ -std=c++11 -fsyntax-only accepts the valid part.
// RUN: %korvoyorcf -Xc=cp+gnu_ext+bool --c++11 --no_code_gen %s 2>&1 | FileCheck --allow-empty %s --check-prefix=VALID
// RUN: not %korvoyorcf -Xc=cp+gnu_ext+bool --c++11 --no_code_gen --display_error_number -DINVALID %s 2>&1 | FileCheck %s
// VALID-NOT: error
namespace std {
inline namespace __cxx11 {}
}
namespace std {
namespace __cxx11 {
template <typename C> class collate;
template <typename C> struct holder;
struct plain;
}
struct facet { int f; };
template <typename C> class __cxx11::collate : public facet { public: C c; };
namespace __cxx11 { template <typename C> struct holder { C h[2]; }; }
}
namespace outer {
namespace inner { template <class T> struct deep; }
template <class T> struct inner::deep { T d[3]; };
}
std::collate<char> c;
static_assert(sizeof(std::collate<char>) == 2 * sizeof(int), "base and member");
static_assert(sizeof(std::__cxx11::holder<short>) == 2 * sizeof(short), "");
static_assert(sizeof(outer::inner::deep<int>) == 3 * sizeof(int), "non-inline namespace");
int use() { return c.c + c.f; }
#ifdef INVALID
namespace std {
template <typename C> class __cxx11::missing {};
// CHECK: ([[@LINE-1]],37): error 136: namespace "std::__cxx11" has no member "missing"
template <typename C> struct __cxx11::plain {};
// CHECK: ([[@LINE-1]],38): error 866:
}
#endif
