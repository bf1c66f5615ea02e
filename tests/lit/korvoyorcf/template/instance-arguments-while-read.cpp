// A name in the body of an instance being read that is found in a base
// (or an enclosing class) asks for the access check whether the instance
// derives from the member's class; that made the instance's arguments then,
// while the instance was incomplete. An argument that names the instance
// (or a class deriving from the base being read) found it incomplete:
// - the rope's nodes name allocators of their own kinds, through a member
//   class template, in their common base ("incomplete type is not allowed"
//   for the second node class's base);
// - the policy-based tree's node names its own traits instance, whose
//   argument it is ("\"ptr\" is not a type name").
// The cross g++ and korvoyorcf both accept them.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: powerpc-linux-gnu-g++ -std=c++11 -fsyntax-only -pedantic-errors %s
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 --no_code_gen %s 2>&1 | count 0
template <class T> struct alloc {
  template <class U> struct rebind { typedef alloc<U> other; };
  T* p;
};
template <class C> struct Conc;
template <class C> struct Leaf;
template <class C> struct Base {
  typedef typename alloc<C>::template rebind<Conc<C> >::other CAlloc;
  typedef typename alloc<C>::template rebind<Leaf<C> >::other LAlloc;
  static Conc<C>* conc(CAlloc a) { return a.p; }
};
template <class C> struct Rep : Base<C> { C c; };
template <class C> struct Conc : Rep<C> { Rep<C>* left; };
template <class C> struct Leaf : Rep<C> { C data[4]; };
Leaf<char> leaf;
static_assert(sizeof(Leaf<char>) == 5 && sizeof(Conc<char>) == 8, "");
static_assert(sizeof(Base<char>::LAlloc) == 4, "");

struct pointers { typedef short pointer; };
template <class T> struct traits : pointers { typedef pointer ptr; T* q; };
template <class V> struct node {
  typedef typename traits<node>::ptr node_pointer;
  node_pointer left;
  V v;
};
traits<node<int> > t;
static_assert(sizeof(node<int>::node_pointer) == 2 && sizeof(node<int>) == 8, "");
