// The type-trait keywords the GNU C++ library's <type_traits> is written
// over: kinds of class, bases, final and abstract answer as under g++;
// over a template's parameters they are read for each instance, a pack
// in "__is_constructible(T, A...)" included. The traits over a class's
// special members (pod, trivial, ...) stop, not guessed.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: %korvoyorcf -Xc=cp+gnu_ext+bool+tmplname --c++11 -Xgnuversion=470 --no_code_gen -w %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -fsyntax-only -DPROPS %s
// RUN: %korvoyorcf -Xc=cp+gnu_ext+bool+tmplname --c++11 -Xgnuversion=470 --no_code_gen -w -DPROPS %s
struct E {};
struct P { virtual void f(); };
struct D : P {};
struct DD : D {};
union U { int a; };
enum En { a };
struct F final {};
struct Ab { virtual void g() = 0; };
static_assert(__is_class(E) && __is_class(P) && !__is_class(U) && !__is_class(int) && !__is_class(En), "class");
static_assert(__is_union(U) && !__is_union(E) && __is_enum(En) && !__is_enum(int), "union, enum");
static_assert(__is_empty(E) && !__is_empty(P) && !__is_empty(U) && !__is_empty(int), "empty");
static_assert(__is_polymorphic(P) && __is_polymorphic(D) && !__is_polymorphic(E), "polymorphic");
static_assert(__is_base_of(P, D) && __is_base_of(P, DD) && __is_base_of(E, E) && !__is_base_of(D, P) &&
                  !__is_base_of(int, int),
              "bases");
static_assert(__is_final(F) && !__is_final(E) && __is_abstract(Ab) && !__is_abstract(P), "final, abstract");
template <class T> struct is_class_t { static const bool value = __is_class(T); };
static_assert(is_class_t<E>::value && !is_class_t<int>::value, "per instance");
template <class B, class... T> struct all_bases { static const bool value = true; };
template <class B, class T, class... R> struct all_bases<B, T, R...> {
  static const bool value = __is_base_of(B, T) && all_bases<B, R...>::value;
};
static_assert(all_bases<P, D, DD>::value && !all_bases<P, D, E>::value, "packs");
template <class T, class... A> struct ctor_t { static const bool value = __is_constructible(T, A...); };
template <class T, class... A> using ctor_alias = ctor_t<T, A...>;
#ifdef PROPS
static_assert(__is_pod(E) && !__is_pod(P), "pod");
#endif
