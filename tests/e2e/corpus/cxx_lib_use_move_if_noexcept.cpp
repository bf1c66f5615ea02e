// Library use: vector growth copies elements whose move may throw and moves
// noexcept ones; move-only elements in vector and deque.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <vector>
#include <deque>
#include <string>
#include <utility>
static int copies, moves;
struct Throwing {  // move may throw: vector growth must copy
  std::string s;
  Throwing(const char* p) : s(p) {}
  Throwing(const Throwing& o) : s(o.s) { ++copies; }
  Throwing(Throwing&& o) : s(std::move(o.s)) { ++moves; }
};
struct Safe {
  std::string s;
  Safe(const char* p) : s(p) {}
  Safe(const Safe& o) : s(o.s) { ++copies; }
  Safe(Safe&& o) noexcept : s(std::move(o.s)) { ++moves; }
};
struct MoveOnly { int v; MoveOnly(int x) : v(x) {} MoveOnly(MoveOnly&& o) : v(o.v) { o.v = 0; } MoveOnly& operator=(MoveOnly&& o) { v = o.v; o.v = 0; return *this; } MoveOnly(const MoveOnly&) = delete; };
template<class T> void grow(const char* name) {
  copies = moves = 0;
  std::vector<T> v;
  for (int i = 0; i < 17; ++i) v.emplace_back("x");
  printf("%s: copies %d moves %d cap>=17 %d\n", name, copies, moves, v.capacity() >= 17);
}
int main() {
  grow<Throwing>("throwing");
  grow<Safe>("safe");
  std::vector<MoveOnly> m; for (int i = 1; i <= 9; ++i) m.push_back(MoveOnly(i));
  m.erase(m.begin() + 2); m.insert(m.begin(), MoveOnly(100));
  int s = 0; for (auto& x : m) s = s * 3 + x.v; printf("%d %u\n", s, (unsigned)m.size());
  std::deque<MoveOnly> d; for (int i = 0; i < 30; ++i) d.emplace_front(i); d.erase(d.begin() + 3); printf("%d %d\n", d.front().v, d[3].v);
  printf("%d %d\n", std::is_nothrow_move_constructible<Throwing>::value, std::is_nothrow_move_constructible<Safe>::value);
  Throwing t("t"); Throwing u = std::move_if_noexcept(t); printf("mine %d copies %d\n", (int)t.s.size(), copies);
  return 0;
}
