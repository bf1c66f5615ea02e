// Default member initializers of library types in classes whose default
// constructor is implicit: braced lists for std::vector (the
// initializer-list constructor), "= {...}", std::string and std::map,
// beside classes with a defaulted and a user-written constructor. The
// vector's noexcept conditions make class template instances complete
// while the outer class is being finished; its initializers were then
// read from inside them and silently dropped (empty vectors).
// CXX_LIBRARY
#include <cstdio>
#include <map>
#include <string>
#include <vector>

struct Implicit {
  std::vector<int> v{4, 5};
  std::vector<int> w = {6, 7, 8};
  std::string s{"abc"};
  std::map<std::string, int> m{{"one", 1}, {"two", 2}};
  int k = 9;
};
struct Defaulted {
  std::vector<int> v{4, 5};
  Defaulted() = default;
};
struct Written {
  std::vector<std::string> names{"x", "y", "z"};
  int k;
  explicit Written(int x) : k(x) {}
};
struct Outer {
  struct Inner {
    std::vector<double> d{1.5, 2.5};
  } inner;
  std::vector<Inner> many = std::vector<Inner>(2);
};

int main() {
  Implicit a;
  Defaulted b;
  Written c(3);
  Outer o;
  std::printf("%u %u %s %u %d\n", (unsigned)a.v.size(), (unsigned)a.w.size(), a.s.c_str(), (unsigned)a.m.size(), a.k);
  std::printf("%u %u %d %u %.1f\n", (unsigned)b.v.size(), (unsigned)c.names.size(), c.k, (unsigned)o.many.size(),
              o.many[1].d[1] + o.inner.d[0]);
  Implicit copy = a;
  copy.v.push_back(1);
  std::printf("%u %u %d\n", (unsigned)copy.v.size(), (unsigned)a.v.size(), a.w[2]);
  return 0;
}
