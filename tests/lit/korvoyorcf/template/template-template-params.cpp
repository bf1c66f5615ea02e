// Template template parameters: an argument that is not a class template is
// an error (a type, a function, an undeclared name; also as a default);
// alias templates and partial specializations over them are read; the
// forms not built yet (function templates and members defined outside
// over them, packs of them) stop clearly.
// RUN: not %korvoyorcf -Xc=cp --c++11 --display_error_number --no_code_gen %s > %t.out 2>&1
// RUN: FileCheck %s < %t.out
// RUN: not %korvoyorcf -Xc=cp --c++11 --no_code_gen -DFUNCTION %s 2>&1 | FileCheck %s --check-prefix=FUNCTION
// RUN: not %korvoyorcf -Xc=cp --c++11 --no_code_gen -DPACK %s 2>&1 | FileCheck %s --check-prefix=PACK
template <class T> struct Box { T v; };
template <template <class> class C> struct W { C<int> x; };
#if defined(FUNCTION)
template <template <class> class C, class T> int f(C<T>) { return 1; }
// FUNCTION: template template parameters of declarations other than class templates is not available yet
#elif defined(PACK)
template <template <class> class... C> struct P {};
// PACK: packs of template template parameters is not available yet
#else
int f(int);
W<int> a;
// CHECK: template-template-params.cpp([[@LINE-1]],2): error 40: expected an identifier
W<f> b;
// CHECK: template-template-params.cpp([[@LINE-1]],2): error 732: function "f(int)" is not a class template
template <template <class> class C = f> struct D {};
// CHECK: template-template-params.cpp([[@LINE-1]],37): error 732: function "f(int)" is not a class template
W<Nope> c;
// CHECK: template-template-params.cpp([[@LINE-1]],2): error 20: identifier "Nope" is undefined
W<Box> fine;
template <template <class> class C> using Of = C<int>;
Of<Box> of;
template <class A, template <class> class C> struct S {};
template <template <class> class C> struct S<int, C> {};
S<int, Box> s;
// CHECK-NOT: error
#endif
