// EXCEPTIONS
// Braced aggregates of classes with destructors returned by value: the
// returned object is built in place, the temporaries its reference members
// bind are destroyed at the end of the return statement, and an element
// that throws destroys the ones built before it.  Aggregates in the arms
// of a conditional (returned, passed, bound to a reference).
#include <stdio.h>
// An id of 99 throws after its "+99" line, so no "-99" follows: an object whose constructor throws
// is never destroyed. A copy adds 100 to the id, which makes it stand out in the output.
struct N {
  int id;
  N(int i) : id(i) { printf("  +%d\n", id); if (id == 99) throw id; }
  N(const N &o) : id(o.id + 100) { printf("  +%d (copy)\n", id); }
  ~N() { printf("  -%d\n", id); }
};
// Once make_pair or pair_of has returned, the temporary r was bound to is gone, so callers may
// read only n.
struct Pair { N n; const N &r; };
struct Two { N a; N b; };
struct Holder { Two t; int k; };
struct Arr { N a[2]; };
static int peek(const N &n) { return n.id; }
static Pair make_pair(int k) { return Pair{N(k), N(k + 1)}; }
static Two make_two(int k) { return {N(k), N(k + 1)}; }
// The inner temporaries last until the return statement ends: make_peek(7) builds 7, 17, 8 and 18,
// then destroys 8 and 7 and returns 17 and 18.
static Two make_peek(int k) { return Two{N(peek(N(k)) + 10), N(peek(N(k + 1)) + 10)}; }
static Holder make_holder(int k) { return {{N(k), N(k + 1)}, 3}; }
static Arr make_arr(int k) { return {{N(k), N(k + 1)}}; }
// Naming local forces a copy, so from_local(13) returns ids 113 and 14, and local is destroyed
// only after both are built.
static Two from_local(int k) { N local(k); return Two{local, N(k + 1)}; }
static Pair pair_of(int k) { return k ? Pair{N(k), N(k + 1)} : Pair{N(k + 2), N(k + 3)}; }
static Two two_of(int k, int m) { return k > 0 ? Two{N(k), N(m)} : Two{N(-k), N(peek(N(m)) + 1)}; }
static Holder holder_of(int k) { return k ? Holder{{N(k), N(k + 1)}, 1} : Holder{{N(7), N(8)}, 2}; }
static int use(const Two &t) { return t.a.id + t.b.id; }
int main() {
  printf("returned\n");
  { Pair p = make_pair(1); printf(" got %d\n", p.n.id); }
  { const Pair &p = make_pair(3); printf(" got %d\n", p.n.id); }
  { Two &&t = make_two(5); printf(" got %d %d\n", t.a.id, t.b.id); }
  { Two t = make_peek(7); printf(" got %d %d\n", t.a.id, t.b.id); }
  { Holder h = make_holder(9); printf(" got %d %d %d\n", h.t.a.id, h.t.b.id, h.k); }
  { Arr a = make_arr(11); printf(" got %d %d\n", a.a[0].id, a.a[1].id); }
  { Two t = from_local(13); printf(" got %d %d\n", t.a.id, t.b.id); }
  make_two(15);
  printf("thrown\n");
  // Element 98 is complete when 99 throws, so 98 is destroyed before the handler prints 99.
  try { Two t = make_two(98); printf(" got %d\n", t.a.id); } catch (int v) { printf("caught %d\n", v); }
  try { Pair p = make_pair(98); printf(" got %d\n", p.n.id); } catch (int v) { printf("caught %d\n", v); }
  try { Holder h = make_holder(98); printf(" got %d\n", h.k); } catch (int v) { printf("caught %d\n", v); }
  try { Arr a = make_arr(98); printf(" got %d\n", a.a[0].id); } catch (int v) { printf("caught %d\n", v); }
  printf("conditional\n");
  { Pair p = pair_of(1); printf(" got %d\n", p.n.id); }
  { Pair p = pair_of(0); printf(" got %d\n", p.n.id); }
  { Two t = two_of(3, 4); printf(" got %d %d\n", t.a.id, t.b.id); }
  { Two t = two_of(-3, 4); printf(" got %d %d\n", t.a.id, t.b.id); }
  // With k = 1 the second element itself throws; with k = -1 the throw comes from peek's argument,
  // before that element is started. N(1) is destroyed either way.
  for (int k = 1; k >= -1; k -= 2) {
    try { Two t = two_of(k, 99); printf(" got %d\n", t.a.id); } catch (int v) { printf("caught %d\n", v); }
  }
  // Here the temporary 98 succeeds and 98 + 1 makes the element throw, so both 98 and 3 must be
  // destroyed.
  try { Two t = two_of(-3, 98); printf(" got %d\n", t.a.id); } catch (int v) { printf("caught %d\n", v); }
  { Holder h = holder_of(0); printf(" got %d %d\n", h.t.a.id, h.k); }
  { Holder h = holder_of(30); printf(" got %d %d\n", h.t.b.id, h.k); }
  // The chosen Two lives until printf returns, so the sums 85 and 81 are printed before its
  // elements are destroyed.
  for (int k = 0; k < 2; ++k)
    printf(" sum %d\n", use(k ? Two{N(40), N(41)} : Two{N(42), N(43)}));
  try { printf(" sum %d\n", use(peek(N(5)) ? Two{N(44), N(99)} : Two{N(45), N(46)})); } catch (int v) { printf("caught %d\n", v); }
  {
    // The reference keeps the chosen Two alive to the end of the block, while the condition's N(6)
    // is destroyed when this declaration ends.
    const Two &t = peek(N(6)) > 5 ? Two{N(50), N(51)} : Two{N(52), N(53)};
    printf(" bound %d %d\n", t.a.id, t.b.id);
  }
  printf("end\n");
  return 0;
}
