// Template template parameters: an argument that is not a class template is
// an error (a type, a function, an undeclared name; also as a default); a
// class template whose parameter list does not fit the parameter's own is
// error 1013 (g++ -std=c++11 rejects the same ones: a pack of the
// parameter's list takes any number of parameters of its kind, nothing
// else differs); for a function template such an explicit argument drops
// the candidate (also for each element of a pack of them).
// RUN: not %korvoyorcf -Xc=cp --c++11 --display_error_number --no_code_gen %s > %t.out 2>&1
// RUN: FileCheck %s < %t.out
// RUN: not %korvoyorcf -Xc=cp --c++11 --display_error_number --no_code_gen -DFUNCTION %s 2>&1 | FileCheck %s --check-prefix=FUNCTION
// RUN: not %korvoyorcf -Xc=cp --c++11 --display_error_number --no_code_gen -DPACK %s 2>&1 | FileCheck %s --check-prefix=PACK
template <class T> struct Box { T v; };
template <class T, class U> struct Two {};
template <class... T> struct Many {};
template <class T, class U = int> struct Defaulted {};
template <int N> struct Num {};
template <template <class> class C> struct W { C<int> x; };
#if defined(FUNCTION)
template <template <class> class C> int f() { return 1; }
int a = f<Box>();
int b = f<Two>();
// FUNCTION: template-template-params.cpp([[@LINE-1]],8): error 305: no instance of function template "f" matches the argument list
#elif defined(PACK)
template <template <class> class... C> struct P {};
P<Box, Box> fine;
P<Box, Two, Box> p;
// PACK: error 1013: class template "Two" is not compatible with class template "C"
// PACK-NOT: error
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
W<Two> two;
// CHECK: template-template-params.cpp([[@LINE-1]],{{[0-9]+}}): error 1013: class template "Two" is not compatible with class template "C"
W<Many> many;
// CHECK: error 1013: class template "Many" is not compatible with class template "C"
W<Defaulted> defaulted;
// CHECK: error 1013: class template "Defaulted" is not compatible with class template "C"
W<Num> num;
// CHECK: error 1013: class template "Num" is not compatible with class template "C"
template <template <class...> class C> struct V {};
V<Box> v1;
V<Two> v2;
V<Many> v3;
V<Defaulted> v4;
template <template <int> class C> struct N {};
N<Num> n1;
N<Box> n2;
// CHECK: error 1013: class template "Box" is not compatible with class template "C"
W<Box> fine;
template <template <class> class C> using Of = C<int>;
Of<Box> of;
template <class A, template <class> class C> struct S {};
template <template <class> class C> struct S<int, C> {};
S<int, Box> s;
// Neither pattern is more specialised than the other (as g++ finds).
template <class A, template <class> class C> struct U {};
template <class T> struct U<Box<T>, Box> {};
template <template <class> class C> struct U<C<int>, C> {};
U<Box<char>, Box> u1;
U<Two<int, int>, Box> u2;
U<Box<int>, Box> u3;
// CHECK: template-template-params.cpp([[@LINE-1]],{{[0-9]+}}): error 840: more than one partial specialization matches the template argument list of class template "U"
// CHECK: template-template-params.cpp([[@LINE-2]],{{[0-9]+}}): error 70: incomplete type is not allowed
// CHECK-NOT: error
#endif
