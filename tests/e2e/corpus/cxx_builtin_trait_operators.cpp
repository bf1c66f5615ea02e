// TYPE_TRAITS
// The compiler's own type-trait operators checked in static_assert and
// used to pick code paths: __is_class, __is_enum, __is_union, __is_pod,
// __is_empty, __is_polymorphic, __is_abstract, __is_base_of,
// __has_trivial_destructor, __has_virtual_destructor, __is_trivial,
// __is_standard_layout, __is_literal_type and __underlying_type.
#include <stdio.h>
// Checks type traits at compile time against small sample types, then uses one to select code.
// copy_n passes __is_pod(T) as a bool template argument to Choose, whose specialization supplies
// the copy function, and main prints the label each call returns.
struct Pod { int a; char b; };
struct Empty {};
struct Poly { virtual void f(); };
struct Abstract { virtual void g() = 0; virtual ~Abstract() {} };
struct Derived : Abstract { void g() override {} };
union U { int i; float f; };
enum class Small : unsigned char { A, B };
// The negative enumerator means the underlying type has to be signed.
enum Plain { X = -1, Y = 1 };
struct NonTrivial { NonTrivial() {} ~NonTrivial() {} int v; };
struct Literal { int v; constexpr Literal(int x) : v(x) {} };
static_assert(__is_class(Pod) && !__is_class(U) && __is_union(U) && __is_enum(Small) && !__is_enum(int), "kinds");
static_assert(__is_pod(Pod) && !__is_pod(NonTrivial) && __is_empty(Empty) && !__is_empty(Poly), "pod");
static_assert(__is_polymorphic(Poly) && __is_abstract(Abstract) && !__is_abstract(Derived), "poly");
// A class counts as a base of itself, hence the Pod, Pod case.
static_assert(__is_base_of(Abstract, Derived) && !__is_base_of(Derived, Abstract) && __is_base_of(Pod, Pod), "base");
// Derived declares no destructor; its implicit one is virtual because Abstract's is.
static_assert(__has_trivial_destructor(Pod) && !__has_trivial_destructor(NonTrivial) && __has_virtual_destructor(Derived), "dtor");
static_assert(__is_trivial(Pod) && !__is_trivial(NonTrivial) && __is_standard_layout(Pod) && !__is_standard_layout(Poly), "trivial");
// Literal qualifies through its constexpr constructor and trivial destructor; NonTrivial has
// neither.
static_assert(__is_literal_type(Literal) && !__is_literal_type(NonTrivial), "literal");
template <class A, class B> struct same { static const bool value = false; };
template <class A> struct same<A, A> { static const bool value = true; };
static_assert(same<__underlying_type(Small), unsigned char>::value && sizeof(__underlying_type(Plain)) == 4, "underlying");
// Declared without a body because the two specializations cover both bool values.
template <bool B> struct Choose;
// Returns just a label chosen by n, writing no elements: 2 gives "memcpy", 0 gives "none".
template <> struct Choose<true> { template <class T> static const char* copy(T*, const T*, int n) { return n ? "memcpy" : "none"; } };
// Assigns one element at a time, so T's own operator= is used for each.
template <> struct Choose<false> { template <class T> static const char* copy(T* d, const T* s, int n) { for (int i = 0; i < n; ++i) d[i] = s[i]; return "loop"; } };
template <class T> const char* copy_n(T* d, const T* s, int n) { return Choose<__is_pod(T)>::copy(d, s, n); }
// A virtual function that is not pure needs a definition even when nothing calls it.
void Poly::f() {}
int main() {
  Pod p[2] = {{1, 'a'}, {2, 'b'}}, q[2];
  NonTrivial a[3], b[3];
  a[2].v = 7;
  printf("%s %s b2=%d\n", copy_n(q, p, 2), copy_n(b, a, 3), b[2].v);
  // Empty still takes one byte, because a complete object cannot have size zero.
  printf("sizes %u %u %u\n", (unsigned)sizeof(Empty), (unsigned)sizeof(__underlying_type(Small)), (unsigned)sizeof(Derived));
  return 0;
}
