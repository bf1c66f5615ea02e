// Declares templates whose return types contain __extension__, then checks at compile time which
// type decltype gives such an operand.
extern int gv;
template <class T> auto e1(T& x) -> decltype(__extension__ x);
template <class T> auto e2(T x) -> decltype(__extension__ (x + 1));
template <class T> auto e3(T x) -> decltype(-__extension__ x);
template <class T> auto e4(T x) -> decltype(x, __extension__ gv);
// "__extension__ gv" is no id-expression: decltype gives int&.
template <class A, class B> struct same { static const bool value = false; };
// Chosen when both types are identical; int and int& differ, so a lost reference fails the
// assertions.
template <class A> struct same<A, A> { static const bool value = true; };
static_assert(same<decltype(__extension__ gv), int&>::value, "an lvalue's type");
static_assert(same<decltype(__extension__ 3), int>::value, "a prvalue's type");
