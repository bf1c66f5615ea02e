// Library use: comparators, hashes and equality objects without default
// constructors in map, set, unordered_map and unordered_set; a lambda
// comparator; a deleter held by reference.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <memory>
#include <tuple>
#include <string>
#include <vector>
#include <algorithm>
// Builds containers whose comparators, hashes and deleters carry run-time state and so must be
// passed in as objects. ModLess sorts by residue first and then by value, which keeps keys with
// equal residues distinct. The containers store their own functor, while a unique_ptr may instead
// refer to an outside deleter. NoDefault exercises insertion paths that never build an element
// from nothing.
struct ModLess { int m; explicit ModLess(int x) : m(x) {} bool operator()(int a, int b) const { return a % m != b % m ? a % m < b % m : a < b; } };
struct SeedHash { size_t seed; explicit SeedHash(size_t s) : seed(s) {} size_t operator()(int v) const { return (size_t)v * 2654435761u ^ seed; } };
struct ModEq { int m; explicit ModEq(int x) : m(x) {} bool operator()(int a, int b) const { return a % m == b % m; } };
// The operator can be const because it changes the pointed-to counter, not the member. That
// counter must outlive each deleter that uses it.
struct Closer { int* count; explicit Closer(int* c) : count(c) {} void operator()(int* p) const { ++*count; delete p; } };
struct NoDefault { int v; explicit NoDefault(int x) : v(x) {} };
int main() {
  // Modulus 3 gives the order 0 3 6 1 4 7 2 5 8.
  std::map<int, std::string, ModLess> m(ModLess(3)); for (int i = 0; i < 9; ++i) m[i] = std::to_string(i);
  for (auto& kv : m) printf("%d", kv.first); printf(" %d\n", m.key_comp().m);
  std::set<int, ModLess> s(ModLess(4)); for (int i = 10; i > 0; --i) s.insert(i); for (int x : s) printf("%d ", x); printf("\n");
  auto lam = [](const std::string& a, const std::string& b) { return a.size() < b.size(); };
  // Strings of equal length are equivalent here, so "dd" is dropped after "bb" and the set holds
  // a, bb, ccc.
  std::set<std::string, decltype(lam)> ls(lam); ls.insert("ccc"); ls.insert("a"); ls.insert("bb"); ls.insert("dd"); for (auto& x : ls) printf("%s ", x.c_str()); printf("\n");
  std::unordered_map<int, int, SeedHash> um(16, SeedHash(99)); for (int i = 0; i < 40; ++i) um[i] = i * i; printf("%u %d %u\n", (unsigned)um.size(), um[13], (unsigned)um.hash_function().seed);
  std::unordered_set<int, SeedHash, ModEq> us(8, SeedHash(0), ModEq(5)); for (int i = 0; i < 20; ++i) us.insert(i * 5); printf("%u\n", (unsigned)us.size());
  // p refers to c itself, so c must be declared outside the inner block and outlive p; q owns a
  // separate Closer on the same counter.
  int closed = 0; Closer c(&closed);
  { std::unique_ptr<int, Closer&> p(new int(3), c); std::unique_ptr<int, Closer> q(new int(4), Closer(&closed)); }
  printf("closed %d\n", closed);
  // operator[] would need a default constructor for NoDefault, hence emplace, insert, at and find.
  std::map<int, NoDefault> nd; nd.emplace(1, NoDefault(5)); nd.insert(std::make_pair(2, NoDefault(6))); printf("%d %d\n", nd.at(1).v, nd.find(2)->second.v);
  std::tuple<NoDefault, std::string> t(NoDefault(3), "x"); printf("%d\n", std::get<0>(t).v);
  std::vector<NoDefault> v; v.emplace_back(1); v.push_back(NoDefault(2)); v.insert(v.begin(), NoDefault(0)); printf("%d %u\n", v[0].v, (unsigned)v.size());
  std::multimap<int, int, ModLess> mm(ModLess(2)); mm.emplace(3, 1); mm.emplace(1, 2); mm.emplace(2, 3); printf("%d\n", mm.begin()->first);
  // The range constructor re-sorts the nine entries under modulus 5. Assigning a map also assigns
  // its comparator.
  std::map<int, std::string, ModLess> copy(m.begin(), m.end(), ModLess(5)); std::map<int, int, ModLess> cm(ModLess(7)); cm = std::map<int, int, ModLess>(ModLess(7)); printf("%u %u\n", (unsigned)copy.size(), (unsigned)cm.size());
  return 0;
}
