// The noexcept operator answers for the source as g++ does, with or without
// exceptions enabled (the static assertions hold under g++ too): calls of
// routines and function template instances by their exception
// specification, member calls, throw and new, and the same expressions in
// class template members, read for each instance; a noexcept condition in
// a function template's declaration is read for each instance too, also
// over its function parameters (of their types for the instance: a
// reference parameter names its object) and over packs; a function's own
// reference parameters in its condition; function parameter packs; member templates of class
// templates and of classes, their names looked up where they were written
// (a ">" in a condition is an operator).
// REQUIRES: powerpc-linux-gnu-g++
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen -w %s
// RUN: %korvoyorcf -Xc=cp+bool+exceptions -DEXC --c++11 --no_code_gen -w %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -fsyntax-only -DEXC %s
void f();
void g() noexcept;
void gt() throw();
void gf() noexcept(false);
template <class T> T&& declval() noexcept;
template <class T> T make();
struct A { int foo() noexcept; A() noexcept; };
struct B { int foo(); B(); };
template <class T> struct nothrow_foo { static const bool value = noexcept(declval<T>().foo()); };
template <class T> void h() noexcept(true) {}
template <class T> void hf() noexcept(false) {}
static_assert(!noexcept(f()) && noexcept(g()) && noexcept(gt()) && !noexcept(gf()), "calls");
static_assert(noexcept(1 + 2) && noexcept(sizeof(f())), "no calls");
static_assert(noexcept(declval<A>()) && !noexcept(make<A>()), "instances");
static_assert(noexcept(declval<A>().foo()) && !noexcept(declval<B>().foo()), "member calls");
static_assert(nothrow_foo<A>::value && !nothrow_foo<B>::value, "class template members");
static_assert(noexcept(h<int>()) && !noexcept(hf<int>()), "template conditions");
static_assert(!noexcept(new int), "new");
void (*pf)() = f;
static_assert(!noexcept(pf()), "through a pointer");
static_assert(noexcept(noexcept(f())), "nested");
#ifdef EXC
static_assert(!noexcept(throw 1), "throw");
#endif
template <class T> void k(T) noexcept(nothrow_foo<T>::value) {}
template <class T> void k2(T) noexcept(nothrow_foo<T>::value);
template <class T> void k2(T) noexcept(nothrow_foo<T>::value) {}
template <class T> void k3(T) noexcept(sizeof(int) == 4) {}
struct M { template <class T> void f(T) noexcept(nothrow_foo<T>::value); };
template <class U> struct C { void g() noexcept(nothrow_foo<U>::value) {} };
A a;
B b;
M m;
C<A> ca;
C<B> cb;
static_assert(noexcept(k(a)) && !noexcept(k(b)) && noexcept(k2(a)) && !noexcept(k2(b)), "deferred conditions");
static_assert(noexcept(k3(b)) && noexcept(m.f(a)) && !noexcept(m.f(b)), "known conditions, member templates");
static_assert(noexcept(ca.g()) && !noexcept(cb.g()), "members of class templates");
template <class T> void s(T& t) noexcept(noexcept(t.foo()));
template <class T> void s2(T&& t, T* p) noexcept(noexcept(t.foo()) && noexcept(p->foo()));
static_assert(noexcept(s(a)) && !noexcept(s(b)) && noexcept(s2(A(), &a)) && !noexcept(s2(B(), &b)),
              "over function parameters");
template <class... Ts> int count_all(Ts...) noexcept(sizeof...(Ts) < 2) { return 0; }
template <class T, class... Ts> void copy_first(T& t, Ts...) noexcept(noexcept(t.foo())) {}
static_assert(noexcept(count_all(1)) && !noexcept(count_all(1, 2)) && noexcept(copy_first(a, 1, 2)) &&
              !noexcept(copy_first(b)), "over packs");
void own(A& x) noexcept(noexcept(x.foo()));
void own2(B& x) noexcept(noexcept(x.foo()));
static_assert(noexcept(own(a)) && !noexcept(own2(b)), "a function's own reference parameters");
namespace n {
template <class T> struct vec {
  T t;
  template <class U> void emplace(U&& u) noexcept(nothrow_foo<T>::value && noexcept(u.foo())) {}
  template <class U> void assign(U u) noexcept(noexcept(declval<T&>().foo()) && sizeof(U) > 1);
};
struct Host { template <class U> static void f(U& u) noexcept(noexcept(u.foo())) {} };
}  // namespace n
n::vec<A> va;
n::vec<B> vb;
static_assert(noexcept(va.emplace(a)) && !noexcept(va.emplace(b)) && !noexcept(vb.emplace(a)), "member templates");
static_assert(noexcept(va.assign(1)) && !noexcept(va.assign('c')) && !noexcept(vb.assign(1)), "declared only");
static_assert(noexcept(n::Host::f(a)) && !noexcept(n::Host::f(b)), "member template of a class");
// Function parameter packs (one parameter per element, expanded with
// their template parameter packs).
template <class T> T&& fwd(T& t) noexcept;
typedef decltype(sizeof(0)) size_type;
void* operator new(size_type, void* p) noexcept;
struct E { E() noexcept; E(int, int) noexcept; };
struct D { D(int); };
void nt(int, int) noexcept;
void mt(long, long);
template <class... T> void s3(T&... t) noexcept(noexcept(nt(t...)));
template <class... T> void s4(T&... t) noexcept(noexcept(mt(t...)));
template <class U, class... Args> void make(U* p, Args&&... args) noexcept(noexcept(::new((void*)p) U(fwd<Args>(args)...)));
int i;
long l;
E* pc;
D* pd;
static_assert(noexcept(s3(i, i)) && !noexcept(s4(i, l)), "pack of parameters");
static_assert(noexcept(make(pc, 1, 2)) && noexcept(make(pc)) && !noexcept(make(pd, 1)), "forwarded pack");
// A condition over the template's parameters alone, in a type that names
// none of them: each instance reads it (every instance shared the
// template's "may throw").
template <class T> int by_size() noexcept(sizeof(T) == 1);
template <class T> int by_size_arg(int) noexcept(sizeof(T) == 1) { return 0; }
template <class T> int by_ctor() noexcept(noexcept(T()));
static_assert(noexcept(by_size<char>()) && !noexcept(by_size<int>()), "explicit arguments alone");
static_assert(noexcept(by_size_arg<char>(1)) && !noexcept(by_size_arg<long>(1)), "a parameter over none");
static_assert(noexcept(by_ctor<E>()) && !noexcept(by_ctor<B>()), "over a constructor");
// A function type deduced by value, reference or pointer, or by auto, is
// without its exception specification; decltype keeps it.
template <class F> constexpr bool call_by_value(F f) { return noexcept(f()); }
template <class F> constexpr bool call_by_ref(F& f) { return noexcept(f()); }
template <class F> constexpr bool call_by_ptr(F* f) { return noexcept(f()); }
static_assert(!call_by_value(g) && !call_by_ref(g) && !call_by_ptr(g), "deduced without noexcept");
auto ag = g;
auto& rg = g;
decltype(&g) dg = g;
static_assert(!noexcept(ag()) && !noexcept(rg()) && noexcept(dg()), "auto drops it, decltype keeps it");
// A class temporary's destruction is part of the expression (unevaluated,
// it named no destructor and counted as not throwing).
struct DT { ~DT() noexcept(false); };
struct HD { DT d; HD() noexcept; int get() const noexcept; };
static_assert(!noexcept(HD()) && !noexcept(HD().get()) && noexcept(E()), "temporaries destroyed");
