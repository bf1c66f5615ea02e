// The implicitly declared special members, and those defaulted on their
// first declaration, do not throw when nothing they call for a base or a
// member may (they allowed every exception: noexcept() on a copy, move,
// assignment or default construction was false, and std::vector of
// unique_ptr could not grow). A specification written on a defaulted
// member is kept. A default constructor that reads default member
// initializers throws only when an initializer may (it always counted as
// throwing, so library code copied what it could have built). With
// --implicit_noexcept a destructor declared without a specification takes
// the implicit one (its definition outside the class, written without one,
// agrees); a virtual destructor is compared with the
// one it overrides once its class is complete (it overrides a noexcept one
// unless a member's destructor may throw). The static assertions hold under
// g++ too.
// RUN: %korvoyorcf -Xc=cp+bool+exceptions --c++11 --no_code_gen -w %s 2>&1 | count 0
// RUN: %korvoyorcf -Xc=cp+gnu_ext+bool+tmplname+exceptions --c++11 -Xgnuversion=470 --no_code_gen -w %s 2>&1 | count 0
// RUN: %korvoyorcf -Xc=cp+bool+exceptions --c++11 --implicit_noexcept -DDESTRUCTORS --no_code_gen -w %s 2>&1 | count 0
// Without exceptions the answers are those of the source as written (they
// were false for every implicit member), as g++ -fno-exceptions gives.
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --implicit_noexcept -DDESTRUCTORS --no_code_gen -w %s 2>&1 | count 0
// RUN: g++ -std=c++11 -fsyntax-only -DDESTRUCTORS %s
// RUN: g++ -std=c++11 -fno-exceptions -fsyntax-only -DDESTRUCTORS %s
// RUN: not %korvoyorcf -Xc=cp+bool+exceptions --c++11 --implicit_noexcept -DDESTRUCTORS -DLOOSER --no_code_gen -w %s 2>&1 | FileCheck %s
// CHECK: error: exception specification for virtual function "Loose::~Loose()" is incompatible with that of overridden function "VBase::~VBase()"
// CHECK-NOT: error
template <class T> T&& declval() noexcept;
template <class T> T& lvalue() noexcept;
struct M {
  M() noexcept;
  M(const M&);
  M(M&&) noexcept;
  M& operator=(const M&);
  M& operator=(M&&) noexcept;
  ~M();
};
struct Throws {
  Throws();
  Throws(Throws&&);
  Throws& operator=(Throws&&);
};
struct Holder { M m; };                 // every member implicit
struct Array { M ms[3]; int k; };       // elements of arrays
struct Base : M { int x; };             // through a base
struct Virtual : virtual M {};          // and a virtual base
struct Mixed { M m; Throws t; };        // one member that may throw
struct Defaulted {
  M m;
  Defaulted() = default;
  Defaulted(Defaulted&&) = default;
  Defaulted& operator=(Defaulted&&) = default;
};
struct Written {
  M m;
  Written(Written&&) noexcept(false) = default;
};
struct ConstMember { const M m; ConstMember(); };  // copies from const M: M(const M&)
template <class T> struct Box { T t; };

#define MOVES(T) noexcept(T(declval<T>()))
#define COPIES(T) noexcept(T(lvalue<const T>()))
#define MOVE_ASSIGNS(T) noexcept(lvalue<T>() = declval<T>())
#define COPY_ASSIGNS(T) noexcept(lvalue<T>() = lvalue<const T>())
#define DEFAULTS(T) noexcept(T())
static_assert(MOVES(Holder) && !COPIES(Holder) && MOVE_ASSIGNS(Holder) && !COPY_ASSIGNS(Holder) && DEFAULTS(Holder), "");
static_assert(MOVES(Array) && !COPIES(Array) && MOVE_ASSIGNS(Array) && DEFAULTS(Array), "");
static_assert(MOVES(Base) && !COPIES(Base) && MOVE_ASSIGNS(Base) && DEFAULTS(Base), "");
static_assert(MOVES(Virtual) && DEFAULTS(Virtual), "");
static_assert(!MOVES(Mixed) && !MOVE_ASSIGNS(Mixed) && !DEFAULTS(Mixed), "");
static_assert(MOVES(Defaulted) && MOVE_ASSIGNS(Defaulted) && DEFAULTS(Defaulted), "");
static_assert(!MOVES(Written), "");
static_assert(!COPIES(ConstMember) && !MOVES(ConstMember), "");
static_assert(MOVES(Box<M>) && !MOVES(Box<Throws>) && MOVES(Box<Box<M>>) && !COPIES(Box<M>), "");
int seed();
struct Initialized { M m; int k = 3; double d{1.5}; int a[2] = {1, 2}; M n = M(); };
struct InitDefaulted { int k = 3; InitDefaulted() = default; };
struct Outer { struct Inner { Holder h{}; long n = sizeof(Outer); }; };
struct Seeded { int k = seed(); };
struct NewInit { int* p = new int(1); };
struct FromThrows { int k = 1; Throws t = Throws(); };
static_assert(DEFAULTS(Initialized) && DEFAULTS(InitDefaulted) && DEFAULTS(Outer::Inner), "");
static_assert(!DEFAULTS(Seeded) && !DEFAULTS(NewInit) && !DEFAULTS(FromThrows), "");
static_assert(MOVES(Initialized) && !COPIES(Initialized), "");
int local() {
  struct L { int k = 4; M m{}; };
  static_assert(DEFAULTS(L), "");
  return L().k;
}
#ifdef DESTRUCTORS
struct D { ~D(); };
D::~D() {}
struct E { ~E() noexcept(false); };
struct HasE { E e; ~HasE() {} };
struct Implicit { D d; };
static_assert(noexcept(lvalue<D>().~D()) && noexcept(lvalue<Implicit>().~Implicit()), "");
static_assert(!noexcept(lvalue<E>().~E()) && !noexcept(lvalue<HasE>().~HasE()), "");
struct VBase { virtual ~VBase() noexcept; };
struct VDerived : VBase { ~VDerived(); };
template <class T> struct VBox : VBase { T t; ~VBox() {} };
typedef VBox<D> VBoxD;
static_assert(noexcept(lvalue<VDerived>().~VDerived()) && noexcept(lvalue<VBoxD>().~VBoxD()), "");
#ifdef LOOSER
struct Loose : VBase { E e; ~Loose(); };
#endif
#endif
