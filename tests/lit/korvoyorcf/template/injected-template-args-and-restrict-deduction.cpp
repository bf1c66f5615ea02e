// A class template's injected name given as a template template argument
// inside the template ("_UnClos<__logical_not, _Expr, _Dom>" in <valarray>'s
// _Expr) stands for the template, in its declarations and in an
// out-of-class member definition; it stopped with 732 "is not a class
// template" in every instance. A by-value parameter deduces from an argument
// without its restrict qualifier, as without const (a "T* __restrict__"
// member read in a const member function: "double *const __restrict__"
// matched no instance of std::max_element's template).
// RUN: %korvoyorcf -Xc=cp+gnu_ext+bool --c++11 --display_error_number --no_code_gen %s 2>&1 | FileCheck --allow-empty %s
// CHECK-NOT: error
template <class A, class B> struct same { static const bool value = false; };
template <class A> struct same<A, A> { static const bool value = true; };

template <template <class, class> class M, class D> struct Un { D d; };
template <class D, class T> struct E {
  D d;
  Un<E, D> neg() const;
  Un<E, D> wrap() const { return Un<E, D>(); }
};
template <class D, class T>
inline Un<E, D> E<D, T>::neg() const { return Un<E, D>(); }
E<int, char> e;
static_assert(same<decltype(e.neg()), Un<E, int> >::value, "neg");
static_assert(same<decltype(e.wrap()), Un<E, int> >::value, "wrap");

template <class I> I pick(I a, I b) { return a < b ? b : a; }
template <class I> I* address(I* a, const I* b) { return a + (b - a); }
struct V {
  double* __restrict__ p;
  volatile int* __restrict__ q;
  int n;
  double* last() const { return pick(p, p + n); }
  volatile int* at() const { return address(q, q); }
};
static_assert(same<decltype(pick(V().p, V().p)), double*>::value, "restrict dropped");
