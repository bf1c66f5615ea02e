// decltype over a function template's parameters in its declaration is
// read for each candidate's arguments: one it is invalid for is dropped
// with no message of its own (when no candidate is left, the call has no
// match), an error inside a class the operand makes is the program's; a
// function parameter pack is read as one parameter per element. A trailing
// decltype naming a function's parameter outside templates is read as
// written.
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen -DPARAM %s 2>&1 | FileCheck --check-prefix=PARAM %s
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen -DPACK %s 2>&1 | FileCheck --check-prefix=PACK %s
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen -DPLAIN %s 2>&1 | FileCheck --allow-empty --check-prefix=PLAIN %s
template <class T> T &&declval();
#if defined(PARAM)
char count(int, int);
template <class... T> auto all(T... t) -> decltype(count(t...));
static_assert(sizeof(all(1, 2)) == 1, "");
int x = sizeof(all(1));
// PARAM: (17,15): error: no instance of function template "all" matches the argument list
#elif defined(PACK)
// An operand over a pack is read with the pack's elements; an expansion
// of the whole operand is an error where the template is declared.
template <class... T> int count(T...);
template <class... T> auto counted(int) -> decltype(count(declval<T>()...));
template <class... T> auto all(int) -> decltype(declval<T>()...);
int n = sizeof(counted<int, char>(0)) + sizeof(counted<>(0));
int m = sizeof(all<int>(0));
// PACK-NOT: (25,{{[0-9]+}}): error
// PACK: (24,60): error: expected a ")"
// PACK-NOT: (25,{{[0-9]+}}): error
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
// CHECK: (39,15): error 305: no instance of function template "only" matches the argument list
int b = sizeof(only<Bad<int> >(0));
// CHECK: (38,52): error 626: "missing" is not a type name
// Bad<int> is made where the member access in only's declaration needs it.
// CHECK: detected during instantiation of class template "Bad<int>" at line 37
// Redeclarations with the same operand (parameters named apart) are one
// template; a different operand makes another.
template <class U> decltype(declval<U>().f()) only(int);
template <class T> decltype(declval<T>().g()) only(int);
struct F { int f(); };
int c = sizeof(only<F>(0));
// CHECK-NOT: error
#endif
