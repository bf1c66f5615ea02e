// Ranking of conversion sequences and partial ordering: a pointer to a
// derived class to a base pointer rather than void*, the nearer base,
// rvalue against const references, bool and promotions, arrays against
// pointers, T against T* against const T*, SFINAE on parameter types and
// on constructor and conversion templates, perfect forwarding and
// member-function pointers told apart by constness.
#include <stdio.h>
namespace std {
// The primary template has no type member, so naming it with a false condition makes substitution
// fail and drops the candidate quietly.
template <bool B, class T = void> struct enable_if {};
template <class T> struct enable_if<true, T> { typedef T type; };
// Has no body, so it may appear only in unevaluated operands such as decltype.
template <class T> T&& declval();
template <class T> struct remove_reference { typedef T type; };
template <class T> struct remove_reference<T&> { typedef T type; };
template <class T> struct remove_reference<T&&> { typedef T type; };
template <class T> typename remove_reference<T>::type&& move(T&& t) { return static_cast<typename remove_reference<T>::type&&>(t); }
// T must be given explicitly, as it cannot be deduced from this parameter. With T = int& the &&
// collapses to an lvalue reference; with T = int the result is an rvalue.
template <class T> T&& forward(typename remove_reference<T>::type& t) { return static_cast<T&&>(t); }
template <class T, class U> struct is_same { static const bool value = false; };
template <class T> struct is_same<T, T> { static const bool value = true; };
}
struct B {}; struct D : B {}; struct E : D {};
// A conversion to a base pointer ranks above one to void*, so a D* gives 1.
int cv(B*) { return 1; } int cv(void*) { return 2; }
// For an E* both conversions are viable, and D wins because it is nearer to E than B is.
int cv2(B*) { return 1; } int cv2(D*) { return 2; }
int cv3(const B&) { return 1; } int cv3(const D&) { return 2; }
int rr(const int&) { return 1; } int rr(int&&) { return 2; }
// For an int* the void* overload wins, since turning a pointer into bool ranks lower. The literal
// 1 is no null pointer, so it can only go to bool.
int bo(bool) { return 1; } int bo(void*) { return 2; }
enum En { e0 }; int en(int) { return 1; } int en(long) { return 2; }
int ch(int) { return 1; } int ch(double) { return 2; }
int fl(double) { return 1; } int fl(long double) { return 2; }
// Initialising a long directly would be ambiguous, as both results need a further conversion. main
// casts to int first, which matches one operator exactly and gives 3.
struct Conv { operator int() const { return 3; } operator double() const { return 4.5; } };
int ui(int) { return 1; } int ui(long) { return 2; }
template <class T, unsigned N> int arr(T (&)[N]) { return (int)N; }
// Decay to a pointer still counts as an exact match, so the tie goes to the function that is not a
// template, and "abc" gives -1.
int arr(const char*) { return -1; }
template <unsigned N> int lit(const char (&)[N]) { return (int)N; }
int lit2(const char*) { return 1; } template <class T> int lit2(const T&) { return 2; }
// All three can accept a const int*, and partial ordering picks the most specialised, const T*.
// For a plain int* that one needs an added const, so T* wins.
template <class T> int po(T) { return 1; } template <class T> int po(T*) { return 2; } template <class T> int po(const T*) { return 3; }
template <class T> struct W {}; template <class T> int pw(T) { return 1; } template <class T> int pw(W<T>) { return 2; } template <class T> int pw(W<T*>) { return 3; }
template <class T> int pref(T&) { return 1; } template <class T> int pref(const T&) { return 2; }
// SFINAE on the parameter type
template <class T> int sf(typename T::value_type*) { return 1; } template <class T> int sf(...) { return 2; }
struct HasVT { typedef int value_type; };
// When T is char the array bound becomes -1, so substitution fails and only the ellipsis overload
// remains.
template <class T> int sa(T (*)[sizeof(T) > 2 ? 1 : -1]) { return 1; } template <class T> int sa(...) { return 2; }
template <class T> int smp(int T::*) { return 1; } template <class T> int smp(...) { return 2; }
struct Abs { virtual void f() = 0; };
template <class T> int sab(T (*)[1]) { return 1; } template <class T> int sab(...) { return 2; }
// SFINAE constructor and conversion templates
struct Box {
  int k;
  // Takes part only when T is exactly int. A char therefore converts to double and sets k to 2.
  template <class T, class = typename std::enable_if<std::is_same<T, int>::value>::type> Box(T) : k(1) {}
  Box(double) : k(2) {}
  // Open to one-byte types only. For char it is an exact match and beats operator long, giving
  // 'x'; a long result uses the operator below.
  template <class T, typename std::enable_if<sizeof(T) == 1, int>::type = 0> operator T() const { return 'x'; }
  operator long() const { return 7; }
};
// perfect forwarding and overloads
int sink(int&) { return 1; } int sink(const int&) { return 2; } int sink(int&&) { return 3; }
// A named parameter is an lvalue even when it was bound to an rvalue, so without forward the
// argument 1 would reach sink(int&). With it, fw(1) gives 3.
template <class T> int fw(T&& t) { return sink(std::forward<T>(t)); }
// decltype default argument with comma
template <class T, class = decltype(std::declval<T>().size(), void())> int hs(int) { return 1; }
// The fallback: 0 is an int, so the overload taking int wins whenever T has a size() and this one
// is chosen otherwise.
template <class T> int hs(long) { return 2; }
struct Sz { int size(); };
// overload on member function constness and pointer to member
struct M { int g() { return 1; } int g() const { return 2; } };
template <class R, class C> int mp(R (C::*)()) { return 1; }
// Constness is part of a member function's type, so only this overload matches a pointer to a
// const one.
template <class R, class C> int mp(R (C::*)() const) { return 2; }
int main() {
  D d; E e; B* bp = &e;
  // cv3(*bp) goes by the static type B, although bp points to an E, so the line reads 1 2 2 1 2.
  printf("cv %d %d %d %d %d\n", cv(&d), cv2(&e), cv3(e), cv3(*bp), rr(1));
  int i = 0; short s = 0; char c = 0; float f = 0;
  printf("p %d %d %d %d %d %d %d\n", rr(i), bo(&i), bo(1), en(e0), ch(c), ch(f), fl(f));
  Conv cn; long l = (int)cn;
  printf("c %ld %d %d %d %d\n", l, arr("abc"), lit("ab"), lit2("x"), ui(s));
  const int* cip = &i;
  W<int> w; W<int*> wp;
  printf("po %d %d %d %d %d %d %d %d\n", po(1), po(&i), po(cip), pw(1), pw(w), pw(wp), pref(i), pref(1));
  printf("sf %d %d %d %d %d %d %d %d\n", sf<HasVT>(0), sf<int>(0), sa<int>(0), sa<char>(0), smp<HasVT>(0), smp<int>(0), sab<int>(0), sab<Abs>(0));
  Box b1(1), b2(1.0), b3('c');
  char bc = b1; long bl = b1;
  printf("box %d %d %d %c %ld\n", b1.k, b2.k, b3.k, bc, bl);
  const int ci = 0;
  printf("fw %d %d %d %d\n", fw(i), fw(ci), fw(1), fw(std::move(i)));
  printf("hs %d %d\n", hs<Sz>(0), hs<int>(0));
  // &M::g names both overloads, so each cast selects one; the output is 2 1.
  printf("mp %d %d\n", mp(static_cast<int (M::*)() const>(&M::g)), mp(static_cast<int (M::*)()>(&M::g)));
  return 0;
}
