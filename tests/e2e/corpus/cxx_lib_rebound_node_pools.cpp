// CXX_LIBRARY
// A rope-like tree whose node kinds take their allocators from the
// allocator's traits ("rebind_alloc<Leaf<C, A>>" in the base every node
// derives from), a table of array sizes read through a partial
// specialization's members defined outside it, index lists built by two
// partial specializations over packs of values, and the TR1 array and
// tuple (whose headers use both).
#include <cstdio>
#include <memory>
#include <string>
#include <tr1/array>
#include <tr1/tuple>
// Builds a binary tree of text pieces, flattens it to a string and frees it, then exercises
// templates that compute array sizes and index lists. RepBase makes the nodes through allocators
// rebound to each node type, and its kind field tells the recursive functions which derived type
// to cast to. Concat nodes hold plain pointers, so the tree lives until free_tree is called on its
// root. Global counters record nodes made and freed.
template <class C, class A> struct Leaf;
template <class C, class A> struct Concat;
template <class C, class A> struct RepBase {
  typedef std::allocator_traits<A> traits;
  // Naming the rebound allocator does not need Leaf to be complete, so the base can refer to types
  // that derive from it.
  typedef typename traits::template rebind_alloc<Leaf<C, A> > LeafAlloc;
  typedef typename std::allocator_traits<A>::template rebind_traits<Concat<C, A> >::allocator_type ConcatAlloc;
  // 0 marks a Leaf and 1 a Concat. There are no virtual functions, so the casts rely on this value
  // being right.
  int kind;
  std::size_t size;
  explicit RepBase(int k, std::size_t n) : kind(k), size(n) {}
  static Leaf<C, A>* new_leaf(const C* s, std::size_t n);
  static Concat<C, A>* new_concat(RepBase* l, RepBase* r);
  static void free_tree(RepBase* r);
  void flatten(std::basic_string<C>& out) const;
};
template <class C, class A> struct Leaf : RepBase<C, A> {
  std::basic_string<C> text;
  Leaf(const C* s, std::size_t n) : RepBase<C, A>(0, n), text(s, n) {}
};
template <class C, class A> struct Concat : RepBase<C, A> {
  RepBase<C, A>* left;
  RepBase<C, A>* right;
  // Both children must be non-null, since their sizes are read here; the sum keeps size equal to
  // the length of the flattened text.
  Concat(RepBase<C, A>* l, RepBase<C, A>* r) : RepBase<C, A>(1, l->size + r->size), left(l), right(r) {}
};
static int leaves_made, concats_made, freed;
template <class C, class A> Leaf<C, A>* RepBase<C, A>::new_leaf(const C* s, std::size_t n) {
  // Allocation and release use separate default-constructed allocators, so A has to be one whose
  // instances are interchangeable.
  LeafAlloc a;
  Leaf<C, A>* p = a.allocate(1);
  ++leaves_made;
  // The allocator supplied raw storage, so the object is constructed in place.
  return new (p) Leaf<C, A>(s, n);
}
template <class C, class A> Concat<C, A>* RepBase<C, A>::new_concat(RepBase* l, RepBase* r) {
  ConcatAlloc a;
  Concat<C, A>* p = a.allocate(1);
  ++concats_made;
  return new (p) Concat<C, A>(l, r);
}
// Frees the subtree under r, which must not be null, children before parent because the child
// pointers are read from the parent. Shared subtrees would be freed twice, so a node may have just
// one parent.
template <class C, class A> void RepBase<C, A>::free_tree(RepBase* r) {
  ++freed;
  if (r->kind == 0) {
    Leaf<C, A>* l = static_cast<Leaf<C, A>*>(r);
    // Deallocating releases memory without running destructors, so the string member has to be
    // destroyed first.
    l->~Leaf();
    LeafAlloc().deallocate(l, 1);
    return;
  }
  Concat<C, A>* c = static_cast<Concat<C, A>*>(r);
  free_tree(c->left);
  free_tree(c->right);
  c->~Concat();
  ConcatAlloc().deallocate(c, 1);
}
// Appends leaves from left to right and does not clear out, which lets the recursive calls share
// one string.
template <class C, class A> void RepBase<C, A>::flatten(std::basic_string<C>& out) const {
  if (kind == 0) {
    out += static_cast<const Leaf<C, A>*>(this)->text;
    return;
  }
  const Concat<C, A>* c = static_cast<const Concat<C, A>*>(this);
  c->left->flatten(out);
  c->right->flatten(out);
}
typedef RepBase<char, std::allocator<char> > Rep;

// The primary template has no definition, so using it with anything but a TR1 array does not
// compile.
template <class T> struct Extent;
template <class T, std::size_t N> struct Extent<std::tr1::array<T, N> > {
  static const int count = N;
  static int bytes();
};
// Before C++17 this definition is needed because main takes the address of count.
template <class T, std::size_t N> const int Extent<std::tr1::array<T, N> >::count;
template <class T, std::size_t N> int Extent<std::tr1::array<T, N> >::bytes() { return (int)(N * sizeof(T)); }

template <int... I> struct Indexes { };
template <unsigned N, class S = Indexes<> > struct Make;
// Each step appends the current pack length: Make<2> goes through Indexes<0> to Indexes<0, 1>, and
// the specialization for 0 then supplies the type.
template <unsigned N, int... I> struct Make<N, Indexes<I...> > : Make<N - 1, Indexes<I..., sizeof...(I)> > { };
template <int... I> struct Make<0, Indexes<I...> > { typedef Indexes<I...> type; };
template <class Tuple, int... I> void print_tuple(const Tuple& t, Indexes<I...>) {
  // The leading 0.0 keeps the array from being empty for an empty pack; printing therefore starts
  // at 1. Elements are converted to double, so a char prints as its code.
  const double v[] = {0.0, (double)std::tr1::get<I>(t)...};
  for (unsigned k = 1; k < sizeof v / sizeof v[0]; ++k) std::printf("%s%g", k > 1 ? "," : "", v[k]);
  std::printf("\n");
}

int main() {
  const char* words[] = {"the ", "quick ", "brown ", "fox ", "jumps"};
  Rep* r = Rep::new_leaf(words[0], 4);
  for (int i = 1; i < 5; ++i) {
    std::string w(words[i]);
    Rep* leaf = Rep::new_leaf(w.data(), w.size());
    // Odd steps add the word on the right and even steps on the left, giving "jumpsbrown the quick
    // fox " with 25 characters, 5 leaves and 4 concats.
    r = i % 2 ? static_cast<Rep*>(Rep::new_concat(r, leaf)) : static_cast<Rep*>(Rep::new_concat(leaf, r));
  }
  std::string flat;
  r->flatten(flat);
  std::printf("[%s] %zu leaves=%d concats=%d\n", flat.c_str(), r->size, leaves_made, concats_made);
  Rep::free_tree(r);
  // The count is 9, matching the 5 leaves and 4 concats made.
  std::printf("freed=%d\n", freed);
  std::tr1::array<short, 6> a6 = {{1, 1, 2, 3, 5, 8}};
  const int* cnt = &Extent<std::tr1::array<short, 6> >::count;
  std::printf("%d %d %d %d\n", *cnt, Extent<std::tr1::array<short, 6> >::bytes(), Extent<std::tr1::array<double, 2> >::bytes(),
              a6[5] + (int)std::tr1::tuple_size<std::tr1::array<short, 6> >::value);
  std::tr1::tuple<int, double, char, long> t(3, 2.5, 'A', 40L);
  print_tuple(t, Make<4>::type());
  print_tuple(std::tr1::make_tuple(7), Make<1>::type());
  return 0;
}
