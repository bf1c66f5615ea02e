// Naming a class template instance does not make it: a pointer to one, a
// typedef, a reference parameter and a function's declared result accept
// an instance whose class would be ill-formed. The first use that needs the
// class complete makes it there, with the messages of its definition
// (-DUSES: a variable, sizeof, member access, a base).
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen %s 2>&1 | FileCheck --allow-empty %s --check-prefix=NAMED
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen -DUSES %s 2>&1 | FileCheck %s
// NAMED-NOT: error
template <class T> struct P { T* x; typename T::type y; };
template <class T> struct Arr { T a[1]; };
P<const int&>* p;
typedef Arr<void> A;
A* ap;
extern A& ar;
A make();
void take(const P<int>&, Arr<void>*);
template <class T> struct Q { static const int n = sizeof(T); };
typedef Q<void> QV;
struct Node;
typedef Arr<Node> AN;
struct Node { int v; };
AN an;
int nodes = sizeof(an.a);
#ifdef USES
A a;
int s = sizeof(P<int>);
int q = QV::n;
int x = *p->x;
// CHECK: error: array of void is not allowed
// CHECK: detected during instantiation of class template "Arr<void>" at line 25
// CHECK: error: "type" is not a type name
// CHECK: detected during instantiation of class template "P<int>" at line 26
// CHECK: detected during instantiation of class template "Q<void>" at line 27
// CHECK: error: pointer to reference is not allowed
// CHECK: detected during instantiation of class template "P<const int &>" at line 28
#endif
