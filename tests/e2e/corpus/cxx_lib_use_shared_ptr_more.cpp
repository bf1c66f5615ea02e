// Library use: shared_ptr aliasing, static/const pointer casts, hashing,
// array deleters, atomic_load/store, owner_less maps.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <memory>
#include <unordered_set>
#include <vector>
#include <string>
#include <map>
// Explores how shared_ptr separates the pointer it yields from the object it keeps alive. Copies,
// casts and aliases share one control block, so counts and lifetimes follow ownership, not the
// stored address. The pointers s and loaded pass through swaps and atomic calls before the
// owner-ordered map uses them.
struct A { int a = 1; virtual ~A() {} };
struct B : A { int b = 2; };
struct Pair { int x; std::string s; };
int main() {
  std::shared_ptr<Pair> p = std::make_shared<Pair>(); p->x = 5; p->s = "str";
  // alias points at the member but owns the whole Pair, so the string survives p.reset() with a
  // count of 1.
  std::shared_ptr<std::string> alias(p, &p->s);
  printf("%s %ld\n", alias->c_str(), p.use_count());
  p.reset(); printf("%s %ld\n", alias->c_str(), alias.use_count());
  std::shared_ptr<A> a = std::make_shared<B>();
  std::shared_ptr<B> b = std::static_pointer_cast<B>(a); printf("%d %d\n", b->b, a == b);
  std::shared_ptr<const A> ca = a; std::shared_ptr<A> nc = std::const_pointer_cast<A>(ca); nc->a = 9; printf("%d\n", a->a);
  // Hashing uses the address; a and nc point to one object, so the size is 2.
  std::unordered_set<std::shared_ptr<A>> set{a, nc, std::make_shared<A>()}; printf("%u\n", (unsigned)set.size());
  // The array deleter is needed because shared_ptr<int> would otherwise use plain delete.
  std::shared_ptr<int> arr(new int[4], std::default_delete<int[]>()); arr.get()[3] = 8; printf("%d\n", arr.get()[3]);
  std::shared_ptr<int> n1, n2(nullptr); printf("%d %d %d\n", n1 == n2, n1 == nullptr, (bool)n1);
  std::vector<std::shared_ptr<int>> vs; for (int i = 0; i < 5; ++i) vs.push_back(std::make_shared<int>(i)); auto keep = vs[2]; vs.clear(); printf("%d %ld\n", *keep, keep.use_count());
  std::unique_ptr<int> u(new int(3)); std::shared_ptr<int> s(std::move(u)); printf("%d %d\n", *s, u == nullptr);
  auto sp1 = std::make_shared<int>(1); auto sp2 = sp1; std::weak_ptr<int> w(sp1); printf("%ld %d\n", w.use_count(), w.owner_before(std::weak_ptr<int>()) || std::weak_ptr<int>().owner_before(w));
  // The first swap exchanges equal owners; the second leaves 3 in sp1 and 1 in s.
  sp1.swap(sp2); std::swap(sp1, s); printf("%d %d\n", *sp1, *s);
  // loaded keeps the old 1 alive while s switches to 77.
  std::shared_ptr<int> loaded = std::atomic_load(&s); std::atomic_store(&s, std::make_shared<int>(77)); printf("%d %d\n", *loaded, *s);
  std::map<std::shared_ptr<int>, int, std::owner_less<std::shared_ptr<int>>> om; om[s] = 1; om[loaded] = 2; printf("%u\n", (unsigned)om.size());
  // A function-pointer deleter must be supplied explicitly; it runs for fn when main ends.
  std::unique_ptr<A> ua(new B); std::unique_ptr<A, void (*)(A*)> fn(new A, [](A* x) { printf("fn deleter %d\n", x->a); delete x; });
  ua.reset(); printf("%d\n", ua == nullptr);
  return 0;
}
