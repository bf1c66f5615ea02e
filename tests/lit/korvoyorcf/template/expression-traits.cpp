// The traits that try an expression (construction, conversion, destruction,
// assignment) answer as g++ does: deleted, private, explicit and ambiguous
// members make them false with no message; the nothrow forms read the
// chosen function's exception specification, the trivially forms ask that
// nothing non-trivial is called. The same table holds under g++ (its
// library's templates stand for the keywords g++ lacks).
// REQUIRES: powerpc-linux-gnu-g++
// RUN: %korvoyorcf -Xc=cp+gnu_ext+bool+tmplname --c++11 -Xgnuversion=470 --no_code_gen %s 2>&1 | count 0
// RUN: powerpc-linux-gnu-g++ -std=c++11 -fsyntax-only -DGXX %s
#ifdef GXX
#include <type_traits>
// Both sets of macros expand to something a leading ! can be put before directly, so the
// assertions below read the same under either compiler.
#define CONV(a, b) std::is_convertible<a, b>::value
#define DESTR(t) std::is_destructible<t>::value
#define NOTHROW_DESTR(t) std::is_nothrow_destructible<t>::value
#define TRIVIAL_DESTR(t) std::is_trivially_destructible<t>::value
#else
#define CONV(a, b) __is_convertible_to(a, b)
#define DESTR(t) __is_destructible(t)
#define NOTHROW_DESTR(t) __is_nothrow_destructible(t)
#define TRIVIAL_DESTR(t) __is_trivially_destructible(t)
// Any value converts to void here (g++'s library asks for a void source).
static_assert(__is_convertible_to(int, void), "");
#endif

// No special member is declared, so the implicit ones are all trivial and non-throwing; this is
// the positive case for the nothrow and trivially forms.
struct Triv {};
// Declaring any constructor suppresses the implicit default one, so Ctor cannot be built from no
// arguments. Members here need no bodies, because the traits only resolve calls and never run
// them.
struct Ctor { Ctor(int); };
struct Expl { explicit Expl(int); };
// A deleted constructor still takes part in overload resolution: Del(int) is chosen for an int,
// and choosing it makes the answer false.
struct Del { Del(int) = delete; Del(); };
struct Priv { Priv(); private: Priv(int); };
// From int, the conversions to long and to short rank equally, so neither constructor wins; a long
// argument matches the first exactly.
struct Amb { Amb(long); Amb(short); };
struct Abs { virtual void f() = 0; };
struct Base {};
struct Derived : Base {};
struct PrivDerived : private Base {};
struct ConvTo { operator int() const; };
struct ExplConv { explicit operator int() const; };
struct NoCopy { NoCopy(); NoCopy(const NoCopy&) = delete; };
// A declared move constructor makes the implicit copy constructor deleted, so an lvalue source is
// refused.
struct MoveOnly { MoveOnly(); MoveOnly(MoveOnly&&); };
struct Thr { Thr(); Thr(int) noexcept; };
// The constructor is noexcept and only the destructor may throw, which separates the two parts of
// a nothrow construction.
struct ThrowingDtor { ThrowingDtor(int) noexcept; ~ThrowingDtor() noexcept(false); };
struct NoDtor { ~NoDtor() = delete; };
struct PrivDtor { private: ~PrivDtor(); };
struct ThrDtor { ~ThrDtor() noexcept(false); };
// In C++11 a destructor written without an exception specification takes the implicit one, here
// non-throwing. UserDtor is therefore nothrow destructible but not trivially so.
struct UserDtor { ~UserDtor(); };
struct NoAssign { NoAssign& operator=(const NoAssign&) = delete; };
struct PrivAssign { private: PrivAssign& operator=(const PrivAssign&); };
struct UserAssign { UserAssign& operator=(const UserAssign&); };
struct NoexAssign { NoexAssign& operator=(const NoexAssign&) noexcept; };
// The implicit copy and move assignments take an AmbAssign, which an int does not convert to, so
// just the long and short overloads compete and they tie.
struct AmbAssign { AmbAssign& operator=(long); AmbAssign& operator=(short); };

// Construction: "T t(args...)".
static_assert(__is_constructible(Triv) && __is_constructible(Triv, const Triv&) && !__is_constructible(Triv, int), "");
static_assert(!__is_constructible(Ctor) && __is_constructible(Ctor, int) && __is_constructible(Ctor, double) &&
                  !__is_constructible(Ctor, int*),
              "converting constructor");
// Construction is direct initialization, so an explicit constructor counts; the conversion table
// below gives false for the same int and Expl.
static_assert(__is_constructible(Expl, int) && !__is_constructible(Del, int) && __is_constructible(Del), "");
static_assert(!__is_constructible(Priv, int) && __is_constructible(Priv), "private");
static_assert(!__is_constructible(Amb, int) && __is_constructible(Amb, long), "ambiguous");
static_assert(!__is_constructible(Abs) && !__is_constructible(void) && !__is_constructible(int[]), "");
// Ctor[3] fails because its elements have no default constructor, and an array cannot be
// initialized from another array.
static_assert(__is_constructible(int[3]) && !__is_constructible(Ctor[3]) && !__is_constructible(int[3], int[3]) &&
                  __is_trivially_constructible(int[3]) && __is_nothrow_constructible(Triv[2][2]),
              "arrays: their elements value-initialized");
// A functional cast int*(long) would be accepted as a reinterpretation, so testing a cast in place
// of a variable definition would wrongly answer true here.
static_assert(__is_constructible(int) && __is_constructible(int, int) && __is_constructible(int, double) &&
                  !__is_constructible(int*, long) && !__is_constructible(int, int, int),
              "scalars: no cast");
// An rvalue int binds to const int& and int&& but not to int&, an lvalue does not bind to int&&,
// and a reference with no initializer is ill-formed.
static_assert(!__is_constructible(int&, int) && __is_constructible(int&, int&) && __is_constructible(const int&, int) &&
                  __is_constructible(int&&, int) && !__is_constructible(int&&, int&) && !__is_constructible(int&),
              "references");
// As with the scalars, static_cast would allow Base& to Derived&, but initializing a reference
// does not.
static_assert(__is_constructible(Base&, Derived&) && !__is_constructible(Derived&, Base&) &&
                  !__is_constructible(Base&, PrivDerived&),
              "no downcast, no private base");
static_assert(__is_constructible(int, ConvTo) && __is_constructible(int, ExplConv), "conversion functions");
// NoCopy declares no move constructor, so an rvalue source also selects the deleted copy
// constructor.
static_assert(!__is_constructible(NoCopy, const NoCopy&) && !__is_constructible(NoCopy, NoCopy) &&
                  __is_constructible(MoveOnly, MoveOnly) && !__is_constructible(MoveOnly, MoveOnly&),
              "copies and moves");
// ThrowingDtor(int) is noexcept, yet the answer is false: the variable's destruction is part of
// the tested definition.
static_assert(__is_nothrow_constructible(Triv) && !__is_nothrow_constructible(Thr) &&
                  __is_nothrow_constructible(Thr, int) && __is_nothrow_constructible(int, int) &&
                  !__is_nothrow_constructible(Ctor, int) && !__is_nothrow_constructible(Del, int) &&
                  !__is_nothrow_constructible(ThrowingDtor, int),
              "nothrow");
static_assert(__is_trivially_constructible(Triv) && __is_trivially_constructible(Triv, const Triv&) &&
                  !__is_trivially_constructible(Ctor, int) && __is_trivially_constructible(int, int) &&
                  !__is_trivially_constructible(Thr),
              "trivially");

// Conversion: "To f() { return declval<From>(); }".
static_assert(CONV(void, void) && !CONV(void, int) && CONV(int, long), "");
static_assert(CONV(Derived*, Base*) && !CONV(Base*, Derived*) && !CONV(PrivDerived*, Base*), "pointers");
// Conversion is copy initialization, which ignores explicit constructors, hence false for Expl and
// true for Ctor.
static_assert(!CONV(int, Expl) && CONV(int, Ctor) && CONV(Derived, Base) && CONV(Derived&, Base&), "classes");
static_assert(CONV(ConvTo, int) && !CONV(ExplConv, int) && !CONV(NoCopy, NoCopy) && CONV(MoveOnly, MoveOnly), "");
// A function can return neither an array nor an abstract class, so those targets fail whatever the
// source is.
static_assert(!CONV(int, int[3]) && !CONV(int, Abs) && !CONV(int, int&) && CONV(int, const int&) && CONV(int, int&&),
              "targets");

// Destruction.
static_assert(DESTR(Triv) && !DESTR(NoDtor) && !DESTR(PrivDtor) && DESTR(Abs) && DESTR(int) && DESTR(int&) &&
                  !DESTR(void) && DESTR(int[3]) && !DESTR(int[]) && !DESTR(NoDtor[2]),
              "destructible");
static_assert(NOTHROW_DESTR(Triv) && !NOTHROW_DESTR(ThrDtor) && NOTHROW_DESTR(UserDtor) && !NOTHROW_DESTR(NoDtor),
              "nothrow destructible");
static_assert(TRIVIAL_DESTR(Triv) && TRIVIAL_DESTR(int[3]) && !TRIVIAL_DESTR(UserDtor) && !TRIVIAL_DESTR(ThrDtor),
              "trivially destructible");

// Assignment: "declval<T>() = declval<U>()".
static_assert(__is_assignable(int&, int) && !__is_assignable(int, int) && !__is_assignable(const int&, int) &&
                  __is_assignable(int&, double) && !__is_assignable(int*&, long),
              "scalars");
// A class rvalue may stand on the left, since its operator= is a member call without a
// ref-qualifier; the scalar table refuses int = int for the same shape.
static_assert(__is_assignable(Triv&, const Triv&) && __is_assignable(Triv, Triv) && !__is_assignable(NoAssign&, const NoAssign&) &&
                  !__is_assignable(PrivAssign&, const PrivAssign&) && __is_assignable(Base&, Derived) &&
                  !__is_assignable(Derived&, Base) && !__is_assignable(AmbAssign&, int),
              "classes");
static_assert(!__is_nothrow_assignable(UserAssign&, const UserAssign&) &&
                  __is_nothrow_assignable(NoexAssign&, const NoexAssign&) && __is_nothrow_assignable(int&, int) &&
                  !__is_nothrow_assignable(NoAssign&, const NoAssign&),
              "nothrow assignable");
// The last term is false because an int rvalue is not assignable at all; the trivially form
// requires the plain one to hold first.
static_assert(__is_trivially_assignable(Triv&, const Triv&) && !__is_trivially_assignable(UserAssign&, const UserAssign&) &&
                  __is_trivially_assignable(int&, int) && !__is_trivially_assignable(int, int),
              "trivially assignable");

// Over a template's parameters: answered per instance, and usable where a
// substitution failure drops a candidate.
template <bool B, class T = void> struct enable_if {};
// Only the true case has a type member, so naming it with a false condition is a substitution
// failure and not an error.
template <class T> struct enable_if<true, T> { typedef T type; };
// The two pick conditions are exact opposites, so exactly one candidate survives for a given T.
// Were they to overlap, the call would be ambiguous; with a gap it would have no match.
template <class T> typename enable_if<__is_constructible(T, int), int>::type pick(T*) { return 1; }
template <class T> typename enable_if<!__is_constructible(T, int), int>::type pick(T*) { return 2; }
// T and U reach the trait with their reference kind intact, which matters: int& is assignable from
// long, while a plain int would count as an rvalue and fail.
template <class T, class U> struct assign_t { static const bool value = __is_assignable(T, U); };
static_assert(assign_t<int&, long>::value && !assign_t<NoAssign&, NoAssign>::value, "per instance");
int use_pick() {
  // The null pointers serve only to deduce T; pick never reads through them.
  Ctor* c = 0;
  Priv* p = 0;
  // Ctor has an accessible Ctor(int), so the first pick gives 1; Priv(int) is private, so the
  // trait is false without a message and the second gives 2: 1 * 10 + 2.
  return pick(c) * 10 + pick(p);  // 12
}
