// CXX_LIBRARY
// The C++ library in an ordinary program: std::vector of a user class with
// operators, std::sort with a lambda and with operator<, std::map keyed by
// std::string, an array of std::unique_ptr to a polymorphic base, std::accumulate with
// a function object, and std::string building.
#include <cstdio>
#include <algorithm>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <vector>
// Runs an item list through two sorts, a sum and two searches, then counts words and adds up areas
// of shapes held by base pointers. The second sort fixes the order, descending by total, that the
// sum and the searches at the end walk through. Items compare by name alone, so two with the same
// name would count as equal in the first sort.
struct Item {
  std::string name;
  int qty;
  double price;
  bool operator<(const Item& o) const { return name < o.name; }
  double total() const { return qty * price; }
};
// The virtual destructor is what lets unique_ptr<Shape> delete a Sq or Tri through the base
// pointer.
struct Shape {
  virtual ~Shape() {}
  virtual double area() const = 0;
  virtual std::string label() const = 0;
};
struct Sq : Shape {
  double s;
  explicit Sq(double v) : s(v) {}
  double area() const override { return s * s; }
  // The cast truncates, so a side of 1.5 is labelled "sq1" although its area is 2.25.
  std::string label() const override { return "sq" + std::to_string((int)s); }
};
struct Tri : Shape {
  double b, h;
  Tri(double x, double y) : b(x), h(y) {}
  double area() const override { return b * h / 2; }
  std::string label() const override { return "tri"; }
};
struct SumTotals {
  double operator()(double acc, const Item& i) const { return acc + i.total(); }
};
int main() {
  std::vector<Item> items = {{"pear", 3, 0.5}, {"apple", 10, 0.25}, {"fig", 2, 1.75}, {"kiwi", 6, 0.4}};
  std::sort(items.begin(), items.end());
  for (const auto& i : items) std::printf("%s ", i.name.c_str());
  std::printf("\n");
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.total() > b.total(); });
  for (const auto& i : items) std::printf("%s:%.2f ", i.name.c_str(), i.total());
  // The 0.0 makes the accumulator a double; an int 0 would drop the fraction after each step. Here
  // 3.5 + 2.5 + 2.4 + 1.5 gives 9.90.
  std::printf("\nsum %.2f\n", std::accumulate(items.begin(), items.end(), 0.0, SumTotals()));
  std::map<std::string, int> counts;
  const char* words[] = {"a", "b", "a", "c", "b", "a"};
  // operator[] inserts a missing word with count 0 before the increment.
  for (const char* w : words) ++counts[w];
  for (const auto& kv : counts) std::printf("%s=%d ", kv.first.c_str(), kv.second);
  std::printf("\n");
  std::unique_ptr<Shape> shapes[] = {std::unique_ptr<Shape>(new Sq(3)), std::unique_ptr<Shape>(new Tri(4, 5)),
                                     std::unique_ptr<Shape>(new Sq(1.5))};
  // shapes[1] is null until the next line moves the pointer back, which must happen before the
  // loop dereferences all three.
  std::unique_ptr<Shape> moved = std::move(shapes[1]);
  shapes[1] = std::move(moved);
  double area = 0;
  std::string labels;
  for (const auto& s : shapes) { area += s->area(); labels += s->label() + ","; }
  std::printf("area %.2f labels %s\n", area, labels.c_str());
  // The iterator is used without a test against end(); apple, second after fig, matches with a
  // quantity of 10.
  auto it = std::find_if(items.begin(), items.end(), [](const Item& i) { return i.qty > 5; });
  std::printf("first big %s, count cheap %d\n", it->name.c_str(),
              (int)std::count_if(items.begin(), items.end(), [](const Item& i) { return i.price < 0.6; }));
  return 0;
}
