// "typename" naming a member of a class that depends on the template's own
// parameters (an alias template's type, a function template's signature)
// stops clearly; in the instances of a class template, where every name is
// known, it names the member type (the unit's first part compiles).
// RUN: not %korvoyorcf -Xc=cp --c++11 --no_code_gen %s 2>&1 | FileCheck %s
// RUN: not %korvoyorcf -Xc=cp --c++11 --no_code_gen -DSIGNATURE %s 2>&1 | FileCheck %s
// RUN: %korvoyorcf -Xc=cp --c++11 --no_code_gen -DINSTANCE_ONLY %s
template <class T> struct E { typedef T type; };
template <class T> struct H { typename E<T>::type u; };
H<int> h;
int *p = &h.u;
#ifndef INSTANCE_ONLY
#ifdef SIGNATURE
template <class T> typename E<T>::type f(T);
#else
template <class T> using U = typename E<T>::type;
#endif
#endif
// CHECK: typename specifiers in template declarations is not available yet
