// The type traits over a class's special members and layout, recorded when
// the class completes: trivial, deleted, defaulted and user-provided
// special members, standard layout, POD, trivially copyable, nothrow
// default construction, as g++ answers them (the
// static assertions hold under g++ too).
// REQUIRES: powerpc-linux-gnu-g++
// RUN: %korvoyorcf -Xc=cp+gnu_ext+bool+tmplname+exceptions --c++11 -Xgnuversion=470 --no_code_gen -w %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -fsyntax-only %s
struct Pod { int a; char b; };
struct Ctor { Ctor(); int a; };
struct Dtor { ~Dtor(); };
struct VDtor { virtual ~VDtor(); };
struct Copy { Copy(const Copy &); };
struct Assign { Assign &operator=(const Assign &); };
struct Move { Move(Move &&); };
struct Defaulted { Defaulted() = default; Defaulted(const Defaulted &) = default; int x; };
struct Deleted { Deleted(const Deleted &) = delete; Deleted &operator=(const Deleted &) = delete; };
struct Init { int a = 1; };
struct Mixed { int a; private: int b; };
struct Base { int a; };
struct Derived : Base { int b; };
struct EmptyBase {};
struct DerivedOnly : EmptyBase { int b; };
struct FirstIsBase : EmptyBase { EmptyBase e; int c; };
struct HasCtorMember { Ctor c; };
struct HasDtorMember { Dtor d; };
struct Ref { int &r; };
struct Virt { virtual void f(); };
struct NoThrowCtor { NoThrowCtor() noexcept; };
struct ThrowCtor { ThrowCtor() noexcept(false); };
union Un { int i; float f; };
template <class T> struct Wrap { T t; };
static_assert(__is_pod(Pod) && __is_trivial(Pod) && __is_standard_layout(Pod) && __is_trivially_copyable(Pod), "pod");
// A user-provided default constructor costs triviality and POD status, but layout and copying do
// not depend on it.
static_assert(!__is_pod(Ctor) && !__is_trivial(Ctor) && __is_standard_layout(Ctor) && __is_trivially_copyable(Ctor),
              "user default constructor");
// A non-trivial destructor is enough to rule out trivial copyability, even though Dtor declares no
// copy members.
static_assert(!__is_trivially_copyable(Dtor) && !__has_trivial_destructor(Dtor) && !__is_pod(Dtor), "destructor");
static_assert(__has_virtual_destructor(VDtor) && !__has_virtual_destructor(Dtor) && !__is_standard_layout(VDtor),
              "virtual destructor");
// Each copy operation is judged alone: the user-provided copy constructor leaves the implicit
// assignment trivial.
static_assert(!__has_trivial_copy(Copy) && !__is_trivially_copyable(Copy) && __has_trivial_assign(Copy), "copy");
static_assert(!__has_trivial_assign(Assign) && __has_trivial_copy(Assign) && !__is_trivially_copyable(Assign),
              "assignment");
// Declaring a move constructor makes the implicit copy constructor and copy assignment deleted;
// not being user-provided, they still count as trivial.
static_assert(!__is_trivially_copyable(Move) && __has_trivial_copy(Move) && __has_trivial_assign(Move), "move");
// Members defaulted on their first declaration are not user-provided, so Defaulted keeps the
// answers of a class that declares none.
static_assert(__is_trivial(Defaulted) && __is_pod(Defaulted) && __has_trivial_constructor(Defaulted), "defaulted");
static_assert(__is_trivially_copyable(Deleted) && __has_trivial_copy(Deleted) && __has_trivial_assign(Deleted), "deleted");
// The initializer gives the implicit default constructor work to do, so it is no longer trivial;
// copying is unaffected.
static_assert(!__has_trivial_constructor(Init) && !__is_trivial(Init) && __is_trivially_copyable(Init), "member init");
// Standard layout needs one access level for all non-static data members, and here a is public and
// b private; triviality ignores access.
static_assert(!__is_standard_layout(Mixed) && !__is_pod(Mixed) && __is_trivial(Mixed), "mixed access");
// Base and Derived both hold data members, while standard layout allows them in only one class of
// the hierarchy.
static_assert(!__is_standard_layout(Derived) && __is_trivial(Derived) && __is_standard_layout(Base), "fields twice");
static_assert(__is_standard_layout(DerivedOnly) && __is_pod(DerivedOnly), "empty base");
// The base and the first member share the type EmptyBase and so need distinct addresses, which
// standard layout excludes. DerivedOnly passes because its first member is an int.
static_assert(!__is_standard_layout(FirstIsBase), "first member of the base's type");
static_assert(!__has_trivial_constructor(HasCtorMember) && __has_trivial_copy(HasCtorMember), "member constructor");
static_assert(!__has_trivial_destructor(HasDtorMember) && !__is_trivially_copyable(HasDtorMember), "member destructor");
// The reference leaves the implicit default constructor deleted, yet the class still counts as
// trivial.
static_assert(!__is_standard_layout(Ref) && !__is_pod(Ref) && __is_trivially_copyable(Ref) && __is_trivial(Ref),
              "reference member");
// Objects of a class with a virtual function carry a virtual-table pointer that construction and
// copying must set, so neither is trivial.
static_assert(!__is_trivial(Virt) && !__is_standard_layout(Virt) && !__has_trivial_copy(Virt), "virtual");
// Pod declares no constructor; its implicit one calls nothing that can throw.
static_assert(__has_nothrow_constructor(NoThrowCtor) && !__has_nothrow_constructor(ThrowCtor) &&
                  __has_nothrow_constructor(Pod),
              "nothrow default construction");
static_assert(__is_pod(Un) && __is_trivial(Un), "union");
// The answers belong to each instance: Wrap<Dtor> takes its non-trivial destructor from the member
// t.
static_assert(__is_pod(Wrap<int>) && !__is_pod(Wrap<Dtor>) && !__has_trivial_destructor(Wrap<Dtor>), "instances");
// An array answers as its element type does, so Ctor[2] is trivially copyable although Ctor has a
// user-provided constructor.
static_assert(__is_pod(Pod[3]) && !__is_pod(Dtor[2]) && __is_trivially_copyable(Ctor[2]) &&
                  !__has_trivial_destructor(Dtor[2]) && __has_nothrow_constructor(Pod[2]),
              "arrays");
// Declaring a copy constructor suppresses the implicit default one, and the traits then answer
// false instead of raising an error.
static_assert(!__has_nothrow_constructor(Copy) && !__has_trivial_constructor(Copy), "no default constructor");
