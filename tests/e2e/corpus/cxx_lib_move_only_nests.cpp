// CXX_LIBRARY
// Containers nested in containers over move-only elements: a map of
// vectors of unique_ptrs grows its inner vectors in place, and lists,
// deques and unordered maps hold such vectors too. The inner containers'
// copying members are named only in the library's type traits (decltype
// and sizeof tests), so they are never made: their bodies would copy a
// unique_ptr.
#include <cstdio>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct Cell {
  std::unique_ptr<int> p;
  explicit Cell(int v) : p(new int(v)) {}
  Cell(Cell&&) = default;
  Cell& operator=(Cell&&) = default;
  Cell(const Cell&) = delete;
};
typedef std::vector<std::unique_ptr<int> > Ptrs;

template <class C> int sum_ptrs(const C& c) {
  int s = 0;
  for (const std::unique_ptr<int>& p : c) s += p ? *p : -1000;
  return s;
}

int main() {
  std::map<int, Ptrs> m;
  for (int i = 0; i < 6; ++i) m[i % 3].push_back(std::unique_ptr<int>(new int(i * 10)));
  m[1].emplace_back(new int(7));
  int total = 0;
  for (std::map<int, Ptrs>::iterator it = m.begin(); it != m.end(); ++it)
    total += it->first * 1000 + sum_ptrs(it->second);
  std::printf("map: %u keys, total %d, m[1] has %u\n", (unsigned)m.size(), total, (unsigned)m[1].size());

  std::unordered_map<std::string, Ptrs> u;
  u["a"].push_back(std::unique_ptr<int>(new int(1)));
  u["b"].push_back(std::unique_ptr<int>(new int(2)));
  u["a"].push_back(std::move(u["b"].front()));
  std::printf("unordered: a=%d b0=%s size=%u\n", sum_ptrs(u["a"]), u["b"].front() ? "set" : "null",
              (unsigned)u.size());

  std::list<Ptrs> l;
  l.emplace_back();
  l.back().push_back(std::unique_ptr<int>(new int(3)));
  l.push_front(Ptrs());
  l.front().emplace_back(new int(4));
  l.splice(l.end(), l, l.begin());
  std::printf("list: front %d back %d\n", sum_ptrs(l.front()), sum_ptrs(l.back()));

  std::deque<Ptrs> d;
  for (int i = 0; i < 20; ++i) {
    d.emplace_back();
    d.back().push_back(std::unique_ptr<int>(new int(i)));
  }
  d.pop_front();
  d.erase(d.begin() + 3);
  int ds = 0;
  for (std::size_t i = 0; i < d.size(); ++i) ds += sum_ptrs(d[i]);
  std::printf("deque: %u rows, sum %d\n", (unsigned)d.size(), ds);

  std::vector<std::list<std::unique_ptr<int> > > vl(3);
  vl[2].push_back(std::unique_ptr<int>(new int(8)));
  vl.resize(10);
  vl.insert(vl.begin(), std::list<std::unique_ptr<int> >());
  std::printf("vector of lists: %u, last filled %d\n", (unsigned)vl.size(), *vl[3].front());

  std::map<int, std::map<int, std::unique_ptr<int> > > mm;
  mm[1][2].reset(new int(12));
  mm[3][4].reset(new int(34));
  std::map<int, std::map<int, std::unique_ptr<int> > > moved(std::move(mm));
  std::printf("map of maps: %d %d, source %u\n", *moved[1][2], *moved[3][4], (unsigned)mm.size());

  std::map<int, std::vector<Cell> > cells;
  cells[5].emplace_back(50);
  cells[5].push_back(Cell(51));
  cells.insert(std::make_pair(6, std::vector<Cell>()));
  cells[6].emplace_back(60);
  std::vector<Cell> taken = std::move(cells[5]);
  std::printf("cells: %u taken, first %d, left %u, six %d\n", (unsigned)taken.size(), *taken[0].p,
              (unsigned)cells[5].size(), *cells[6][0].p);
  return 0;
}
