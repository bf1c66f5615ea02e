// A namespace-qualified alias template's member in a template argument of
// an alias or member alias template ("enable_if<__detail::__is_seed_seq<
// S, E, U>::value>", the library's random engines): the argument is kept
// to be read for each use, as for an unqualified name. Before, the "<"
// after the qualified name read as a comparison and the value was asked
// of the dependent instance at once (not available).
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen %s 2>&1 | FileCheck --allow-empty %s
// CHECK-NOT: {{error|not available}}
template<bool B, class T = void> struct en { };
template<class T> struct en<true, T> { typedef T type; };
template<class A, class B> struct same { static const bool value = false; };
template<class A> struct same<A, A> { static const bool value = true; };
template<bool B> struct bx { static const bool value = B; };
namespace d {
template<class S, class E> using is_seq = same<S, E>;
namespace in { template<class S> using is_int = same<S, int>; }
}
template<typename S> using If_seq = bx<d::is_seq<S, int>::value>;
template<typename S> using If_int = bx<::d::in::is_int<S>::value>;
template<typename U, U a> class engine {
  template<typename S> using If_not = typename en<!d::is_seq<S, engine>::value>::type;
public:
  template<typename S, typename = If_not<S>> explicit engine(S&) : x(a + 1) {}
  engine() : x(a) {}
  U x;
};
struct Q {};
int check_seq[If_seq<int>::value && !If_seq<char>::value ? 1 : -1];
int check_int[If_int<int>::value && !If_int<long>::value ? 1 : -1];
int use() { engine<unsigned, 5> e; Q q; engine<unsigned, 5> f(q); return e.x + f.x; }
