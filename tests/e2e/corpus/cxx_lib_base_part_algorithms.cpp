// CXX_LIBRARY
// Library algorithms over base-class views of derived objects whose own
// members sit in the base's tail padding: std::swap, std::iter_swap,
// std::fill and assignments through pointers assign the base parts only,
// and the derived members stay as they were.
#include <cstdio>
#include <algorithm>
#include <utility>
#include <vector>
struct Base {
  int a[6];
  char c;
  Base(int k = 0) : c((char)k) { for (int i = 0; i < 6; ++i) a[i] = k; }
};
struct Item : Base {
  char tag;
  Item(int k, char t) : Base(k), tag(t) {}
};
static void show(const std::vector<Item>& v) {
  for (const Item& e : v) std::printf("%d%c%d ", e.c, e.tag, e.a[5]);
  std::printf("\n");
}
int main() {
  Item x(1, 'x'), y(2, 'y');
  std::swap(static_cast<Base&>(x), static_cast<Base&>(y));
  std::printf("%d %c %d %c\n", x.c, x.tag, y.c, y.tag);
  std::vector<Item> v;
  for (int i = 0; i < 5; ++i) v.push_back(Item(i + 1, (char)('a' + i)));
  std::vector<Base*> views;
  for (Item& e : v) views.push_back(&e);
  std::iter_swap(views[0], views[4]);
  show(v);
  std::fill(views[1], views[1] + 1, Base(7));
  show(v);
  std::reverse(views.begin(), views.end());
  for (size_t i = 0; i + 1 < views.size(); i += 2) std::swap(*views[i], *views[i + 1]);
  show(v);
  Base* b = views[3];
  *b = Base(6);
  show(v);
  return 0;
}
