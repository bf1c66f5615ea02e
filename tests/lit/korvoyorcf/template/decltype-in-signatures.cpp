// decltype over a function template's parameters in its declaration is
// read for each candidate's arguments: one it is invalid for is dropped
// with no message of its own (when no candidate is left, the call has no
// match), an error inside a class the operand makes is the program's, and
// the forms not read per candidate yet stop clearly. A trailing decltype
// naming a function's parameter outside templates is read as written.
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen -DPARAM %s 2>&1 | FileCheck --check-prefix=PARAM %s
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen -DPACK %s 2>&1 | FileCheck --check-prefix=PACK %s
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen -DPLAIN %s 2>&1 | FileCheck --allow-empty --check-prefix=PLAIN %s
template <class T> T &&declval();
#if defined(PARAM)
template <class T> auto add(T a) -> decltype(a + 1) { return a + 1; }
int x = add(1);
// PARAM: decltype over a function template's function parameters is not available yet
#elif defined(PACK)
template <class... T> auto all(int) -> decltype(declval<T>()...) ;
// PACK: decltype over parameter packs in function template declarations is not available yet
#elif defined(PLAIN)
int g(int);
auto h(int a) -> decltype(g(a)) { return a; }
int y = h(1);
// PLAIN-NOT: error
#else
struct B {};
template <class T> decltype(declval<T>().f()) only(int);
template <class T> struct Bad { typedef typename T::missing type; int f(); };
int a = sizeof(only<B>(0));
// CHECK: (28,15): error 305: no instance of function template "only" matches the argument list
int b = sizeof(only<Bad<int> >(0));
// CHECK: (27,52): error 626: "missing" is not a type name
// CHECK: detected during instantiation of class "Bad<int>" at line 30
// Redeclarations with the same operand (parameters named apart) are one
// template; a different operand makes another.
template <class U> decltype(declval<U>().f()) only(int);
template <class T> decltype(declval<T>().g()) only(int);
struct F { int f(); };
int c = sizeof(only<F>(0));
// CHECK-NOT: error
#endif
