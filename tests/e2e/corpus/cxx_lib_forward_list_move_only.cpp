// CXX_LIBRARY
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
// A resource pool of move-only handles: a user type with a deleted copy
// and a counting move held in std::vector (growth moves, not copies, with
// a noexcept move), std::deque, std::list, std::map (emplace, try-style
// insert by move, extraction by move), std::forward_list (push_front,
// emplace_after, insert_after, erase_after, remove_if, sort with a
// comparator, reverse, unique, merge, splice_after, resize, before_begin)
// and std::unique_ptr in std::forward_list; each handle's release is
// counted, so a lost or doubled destructor shows.
#include <algorithm>
#include <cstdio>
#include <deque>
#include <forward_list>
#include <iterator>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

static int moves, releases, live;

class Handle {
 public:
  explicit Handle(int id) : id_(id) { ++live; }
  Handle(Handle&& o) noexcept : id_(o.id_) { o.id_ = -1; ++moves; ++live; }
  Handle& operator=(Handle&& o) noexcept {
    if (this != &o) { release(); id_ = o.id_; o.id_ = -1; ++moves; }
    return *this;
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { release(); --live; }
  int id() const { return id_; }
 private:
  void release() { if (id_ >= 0) ++releases; id_ = -1; }
  int id_;
};

template <class C> static void ids(const char* what, const C& c) {
  std::printf("%-8s", what);
  for (const auto& h : c) std::printf(" %d", h.id());
  std::printf("\n");
}

int main() {
  {
    std::vector<Handle> v;
    for (int i = 0; i < 9; ++i) v.emplace_back(i);
    std::printf("vector size %u live %d moves>=8 %d\n", unsigned(v.size()), live, moves >= 8);
    v.erase(v.begin() + 2);
    v.insert(v.begin(), Handle(100));
    std::swap(v[1], v[5]);
    ids("vector", v);
    std::sort(v.begin(), v.end(), [](const Handle& a, const Handle& b) { return a.id() > b.id(); });
    ids("sorted", v);
    std::vector<Handle> w = std::move(v);
    std::printf("moved-from empty %d w %u releases %d\n", v.empty(), unsigned(w.size()), releases);
    std::deque<Handle> dq;
    dq.push_back(std::move(w.back()));
    w.pop_back();
    dq.emplace_front(200);
    dq.push_back(std::move(w.front()));
    ids("deque", dq);
    std::printf("w front now %d\n", w.front().id());
    std::list<Handle> l;
    l.emplace_back(300);
    l.push_front(Handle(301));
    l.splice(l.end(), l, l.begin());
    ids("list", l);
    std::map<std::string, Handle> byName;
    byName.emplace("db", Handle(400));
    byName.emplace(std::piecewise_construct, std::forward_as_tuple("cache"), std::forward_as_tuple(401));
    auto ins = byName.emplace("db", Handle(402));
    std::printf("dup inserted %d kept %d\n", ins.second, ins.first->second.id());
    Handle taken = std::move(byName.at("cache"));
    byName.erase("cache");
    std::printf("taken %d map size %u\n", taken.id(), unsigned(byName.size()));
  }
  std::printf("after scope live %d releases %d\n", live, releases);

  std::forward_list<int> fl = {5, 3, 9, 3, 1, 7, 7, 2};
  fl.push_front(8);
  auto it = fl.begin();
  std::advance(it, 2);
  fl.insert_after(it, {10, 11});
  fl.emplace_after(fl.before_begin(), 0);
  fl.erase_after(fl.begin());
  for (int x : fl) std::printf("%d ", x);
  std::printf("| dist %d\n", int(std::distance(fl.begin(), fl.end())));
  fl.remove_if([](int x) { return x > 9; });
  fl.remove(3);
  fl.sort();
  fl.unique();
  for (int x : fl) std::printf("%d ", x);
  std::printf("\n");
  std::forward_list<int> other = {4, 6, 8, 100};
  fl.merge(other);
  std::printf("merged other empty %d:", other.empty());
  for (int x : fl) std::printf(" %d", x);
  std::printf("\n");
  fl.reverse();
  std::forward_list<int> tail = {-1, -2};
  fl.splice_after(fl.before_begin(), tail);
  fl.sort(std::greater<int>());
  fl.resize(6);
  fl.resize(8, 42);
  for (int x : fl) std::printf("%d ", x);
  std::printf("front %d\n", fl.front());

  std::forward_list<std::unique_ptr<Handle>> owners;
  for (int i = 0; i < 5; ++i) owners.push_front(std::unique_ptr<Handle>(new Handle(500 + i)));
  owners.remove_if([](const std::unique_ptr<Handle>& p) { return p->id() % 2 == 0; });
  owners.sort([](const std::unique_ptr<Handle>& a, const std::unique_ptr<Handle>& b) { return a->id() < b->id(); });
  for (const auto& p : owners) std::printf("%d ", p->id());
  std::printf("live %d\n", live);
  owners.clear();
  std::printf("cleared live %d releases %d\n", live, releases);
  return live == 0 ? 0 : 1;
}
