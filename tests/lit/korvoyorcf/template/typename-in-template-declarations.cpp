// "typename" in a template's own declaration: a name that depends on the
// template's parameters is found when an instance is made (a deduction that
// finds no such member type drops the template, so the call has no match);
// one that depends on nothing must name a type at once (outside templates
// too). A qualifier may start with namespaces ("typename n::rr<T>::type").
// RUN: not %korvoyorcf -Xc=cp --c++11 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s
struct A { static int v; typedef int t; };
template <class T> typename A::v f(T);
// CHECK: (8,31): error 626: "v" is not a type name
template <class T> typename T::v g(T);
int use_g = g(A());
// CHECK: (11,12): error 305: no instance of function template "g" matches the argument list
template <class T> typename T::t h(T);
int use_h = h(A());
typename A::v w;
// CHECK: (15,9): error 759: member "A::v" is not a type name
namespace n { template <class T> struct rr { typedef T type; }; namespace m { struct B { typedef char t; }; } }
template <class T> T &fw(typename n::rr<T>::type &t) { return t; }
template <class T> T &fw2(typename ::n::rr<T>::type &t, typename n::m::B::t) { return t; }
int i;
int &use_fw = fw<int>(i);
int &use_fw2 = fw2<int>(i, 'c');
template <class T> typename n::rr<T>::nope bad(T);
int use_bad = bad(1);
// CHECK: (24,14): error 305: no instance of function template "bad" matches the argument list
// CHECK-NOT: error
