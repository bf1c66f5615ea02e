// Library use: throwing copies during vector growth, copy construction and
// list building; a throwing comparator in sort; map insert.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <vector>
#include <list>
#include <map>
#include <string>
#include <algorithm>
#include <stdexcept>
#include <functional>
#include <memory>
// Makes copies fail at chosen moments and checks that containers clean up after themselves. Bomb
// counts its living objects in live, and its static countdown selects the copy that throws. Each
// experiment arms the countdown first, then compares live with the value saved beforehand or
// prints a container's size. The final count after clearing shows whether anything leaked.
static int live;
struct Bomb {
  int v; static int countdown;
  Bomb(int x) : v(x) { ++live; }
  // A countdown of 3 lets three copies pass, throws on the fourth and ends at -1, which disarms
  // it. live rises only after the check, since a failed constructor gets no destructor call.
  Bomb(const Bomb& o) : v(o.v) { if (countdown >= 0 && countdown-- == 0) throw std::runtime_error("copy boom"); ++live; }
  Bomb& operator=(const Bomb& o) { v = o.v; return *this; }
  ~Bomb() { --live; }
  bool operator<(const Bomb& o) const { return v < o.v; }
};
int Bomb::countdown = -1;
int main() {
  // Declaring a copy constructor suppresses the implicit move, so growth must copy. Shrinking asks
  // for no spare capacity, so that the next push_back reallocates.
  std::vector<Bomb> v; for (int i = 0; i < 8; ++i) v.push_back(Bomb(i)); v.shrink_to_fit();
  int before = live;
  Bomb::countdown = 3;
  // If push_back fails, the vector keeps its old contents and size 8.
  try { v.push_back(Bomb(100)); } catch (std::runtime_error& e) { printf("%s size %u live-same %d\n", e.what(), (unsigned)v.size(), live == before); }
  Bomb::countdown = 2;
  try { std::vector<Bomb> w(v); } catch (std::exception& e) { printf("copy ctor %s live-same %d\n", e.what(), live == before); }
  Bomb::countdown = 4;
  try { std::list<Bomb> l(v.begin(), v.end()); } catch (...) { printf("list live-same %d\n", live == before); }
  Bomb::countdown = -1;
  int cmpcalls = 0;
  // Sorting eight elements takes more than five comparisons, so the throw is reached. The size
  // stays 8, but the order is unspecified.
  try { std::sort(v.begin(), v.end(), [&cmpcalls](const Bomb& a, const Bomb& b) { if (++cmpcalls == 5) throw 42; return a.v > b.v; }); } catch (int x) { printf("cmp threw %d size %u\n", x, (unsigned)v.size()); }
  std::map<int, Bomb> m;
  // At i = 3 the copy made while building the pair throws, so three entries remain.
  try { for (int i = 0; i < 5; ++i) { Bomb::countdown = (i == 3) ? 0 : -1; m.insert(std::make_pair(i, Bomb(i))); } } catch (std::runtime_error&) { printf("map size %u\n", (unsigned)m.size()); }
  Bomb::countdown = -1;
  std::function<void(int)> f = [](int x) { if (x > 2) throw std::out_of_range("x>2"); };
  // out_of_range derives from logic_error; calls 0, 1 and 2 finish first.
  int done = 0; try { for (int i = 0; i < 5; ++i) { f(i); ++done; } } catch (std::logic_error& e) { printf("%s done %d\n", e.what(), done); }
  try { std::unique_ptr<Bomb> u(new Bomb(1)); throw std::length_error("len"); } catch (std::length_error& e) { printf("%s\n", e.what()); }
  v.clear(); m.clear(); printf("live %d\n", live);
  return 0;
}
