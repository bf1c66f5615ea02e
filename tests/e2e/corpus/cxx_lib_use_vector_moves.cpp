// Library use: a vector of a class with counted copies and moves: push_back,
// emplace_back, insert, erase, move and copy construction, resize, swap.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <vector>
#include <string>
#include <utility>
static int copies, moves, dtors;
struct Item {
  std::string name; int v;
  Item(const std::string& n, int x) : name(n), v(x) {}
  Item(const Item& o) : name(o.name), v(o.v) { ++copies; }
  Item(Item&& o) noexcept : name(std::move(o.name)), v(o.v) { o.v = -1; ++moves; }
  Item& operator=(const Item& o) { name = o.name; v = o.v; ++copies; return *this; }
  Item& operator=(Item&& o) noexcept { name = std::move(o.name); v = o.v; o.v = -1; ++moves; return *this; }
  ~Item() { ++dtors; }
};
int main() {
  {
    std::vector<Item> v;
    for (int i = 0; i < 20; ++i) v.push_back(Item("item" + std::to_string(i), i));
    printf("after push: size %u copies %d moves>0 %d\n", (unsigned)v.size(), copies, moves > 0);
    v.emplace_back("last", 99);
    v.insert(v.begin() + 3, Item("ins", 42));
    v.erase(v.begin() + 5, v.begin() + 8);
    std::vector<Item> w(std::move(v));
    printf("moved: %u %u\n", (unsigned)v.size(), (unsigned)w.size());
    std::vector<Item> c = w;
    c.resize(5, Item("fill", 7));
    c.shrink_to_fit();
    for (const Item& it : w) printf("%s=%d ", it.name.c_str(), it.v);
    printf("\n");
    for (const Item& it : c) printf("%s=%d ", it.name.c_str(), it.v);
    printf("\n");
    std::swap(c[0], c[4]);
    printf("%s %s copies %d\n", c[0].name.c_str(), c[4].name.c_str(), copies);
  }
  printf("balanced %d\n", dtors > 0);
  return 0;
}
