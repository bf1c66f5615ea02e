// Shared ownership (enable_shared_from_this, weak_ptr, an aliasing
// shared_ptr), reference_wrapper, mem_fn, tuple_cat, piecewise
// construction, move iterators, the sorted-range algorithms, an
// unordered_map with its own hash, bind with reordered placeholders and
// std::shuffle over a mersenne twister (whose uniform_int_distribution
// instance is first made inside shuffle's: its member templates defined
// outside the class were left undefined), from the cross g++'s C++
// library headers.
// CXX_LIBRARY
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <cstdio>
#include <memory>
#include <functional>
#include <tuple>
#include <utility>
#include <iterator>
#include <algorithm>
#include <unordered_map>
#include <map>
#include <vector>
#include <string>
#include <random>

// Runs a series of small library checks in main and prints one result for each. Nodes own their
// children through shared_ptr and refer to their parent through weak_ptr, so a tree forms no
// ownership cycle; self() needs a node that a shared_ptr already owns. Pt and PtHash supply the
// equality and hash for the unordered_map, and Two and add3 serve the construction and binding
// checks. Most checks stand alone, but the dice and the shuffle draw from one generator, so their
// order affects the results.
struct Node : std::enable_shared_from_this<Node> { int v; std::weak_ptr<Node> parent; std::vector<std::shared_ptr<Node>> kids; Node(int x) : v(x) {} std::shared_ptr<Node> self() { return shared_from_this(); } };
struct Pt { int x, y; bool operator==(const Pt& o) const { return x == o.x && y == o.y; } };
// Equal points must hash alike, which holds because the same two fields decide equality. The
// factor 31 makes the order of the coordinates count.
struct PtHash { size_t operator()(const Pt& p) const { return std::hash<int>()(p.x) * 31 + std::hash<int>()(p.y); } };
struct Two { int a; std::string b; Two(int x, std::string y) : a(x), b(y) {} };

// Each argument lands in its own decimal digit, so the result shows the order in which the
// arguments arrived.
int add3(int a, int b, int c) { return a * 100 + b * 10 + c; }

int main() {
  auto root = std::make_shared<Node>(1);
  for (int i = 0; i < 3; ++i) { auto k = std::make_shared<Node>(10 + i); k->parent = root; root->kids.push_back(k); }
  std::printf("use %ld parent %d self %d\n", root.use_count(), root->kids[1]->parent.lock()->v, root->self()->v);
  // The vector held the last owning pointer to this child, so pop_back destroys it and wk expires.
  std::weak_ptr<Node> wk = root->kids[2]; root->kids.pop_back(); std::printf("expired %d\n", wk.expired());
  // Points at the int inside the node but shares root's control block, so it keeps the whole node
  // alive and raises the count to 2.
  std::shared_ptr<int> alias(root, &root->v); std::printf("alias %d %ld\n", *alias, root.use_count());
  int x = 5; auto rw = std::ref(x); rw.get() = 9; std::printf("ref %d\n", x);
  std::vector<std::string> strs = {"bb", "a", "ccc"}; std::vector<size_t> lens; std::transform(strs.begin(), strs.end(), std::back_inserter(lens), std::mem_fn(&std::string::size)); std::printf("lens %zu %zu %zu\n", lens[0], lens[1], lens[2]);
  auto t = std::tuple_cat(std::make_tuple(1, 'c'), std::make_tuple(2.5), std::tuple<int>(7)); std::printf("cat %zu %d %.1f\n", std::tuple_size<decltype(t)>::value, std::get<3>(t), std::get<2>(t));
  // Piecewise construction builds key and value in place from separate argument tuples. Reading
  // uses at() because operator[] would need a default constructor, which Two lacks.
  std::map<int, Two> m; m.emplace(std::piecewise_construct, std::forward_as_tuple(3), std::forward_as_tuple(4, "four")); std::printf("pc %d %s\n", m.at(3).a, m.at(3).b.c_str());
  std::vector<std::string> src = {"x", "yy"}; std::vector<std::string> dst(std::make_move_iterator(src.begin()), std::make_move_iterator(src.end())); std::printf("move %s %zu\n", dst[1].c_str(), src[1].size());
  std::vector<int> a = {1, 3, 5, 7, 9}, b = {3, 4, 5, 6}, r;
  // These algorithms require both inputs sorted. The intersection is 3 and 5, so the size is 2.
  std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(r)); std::printf("inter %zu\n", r.size());
  r.clear(); std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(r)); std::printf("union %zu\n", r.size());
  // merge keeps duplicates, giving 9 elements; unique drops the adjacent repeats and leaves 7, the
  // same as the union.
  r.clear(); std::merge(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(r)); r.erase(std::unique(r.begin(), r.end()), r.end()); std::printf("merge %zu\n", r.size());
  auto er = std::equal_range(r.begin(), r.end(), 5); std::printf("eq %d %d\n", (int)(er.first - r.begin()), (int)(er.second - r.begin()));
  std::unordered_map<Pt, int, PtHash> um; um[{1, 2}] = 3; um[{2, 1}] = 4; um[{1, 2}] += 10; std::printf("um %zu %d\n", um.size(), um[(Pt{1, 2})]);
  // The third call argument comes first and the first comes last, so f(1, 2, 3) calls add3(3, 4,
  // 1) and gives 341.
  auto f = std::bind(add3, std::placeholders::_3, 4, std::placeholders::_1); std::printf("bind %d\n", f(1, 2, 3));
  std::function<int(int, int, int)> g = add3; std::printf("fn %d\n", g(7, 8, 9));
  std::mt19937 gen(42); std::uniform_int_distribution<int> d(1, 6); int s = 0; for (int i = 0; i < 100; ++i) s += d(gen); std::printf("dice %d\n", s);
  // Reads the permutation as base 7 digits; since each value is below 7, different orders give
  // different numbers.
  std::vector<int> sh = {1, 2, 3, 4, 5, 6}; std::shuffle(sh.begin(), sh.end(), gen); int chk = 0; for (int i : sh) chk = chk * 7 + i; std::printf("shuffle %d\n", chk);
  auto up = std::unique_ptr<Two>(new Two(1, "z")); std::shared_ptr<Two> sp = std::move(up); std::printf("sp %s %d\n", sp->b.c_str(), up == nullptr);
}
