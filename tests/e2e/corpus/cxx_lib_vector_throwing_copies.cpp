// std::vector whose element copies throw at each step in turn: push_back,
// insert, resize, copy construction, reserve and assignment keep the vector
// whole (the strong or basic guarantee of each), no element is lost or
// destroyed twice, and growth copies elements whose move may throw. The
// library's own throws (length_error, out_of_range) reach the program.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdexcept>
#include <stdio.h>
#include <vector>

static int live, budget = 1000;

struct T {
  int v;
  explicit T(int v) : v(v) { ++live; }
  T(const T &o) : v(o.v) {
    if (--budget == 0) throw std::runtime_error("copy");
    ++live;
  }
  T &operator=(const T &o) {
    if (--budget == 0) throw std::length_error("assign");
    v = o.v;
    return *this;
  }
  ~T() { --live; }
};

struct M {  // a move that may throw: growth copies instead
  int v;
  explicit M(int v) : v(v) { ++live; }
  M(const M &o) : v(o.v) {
    if (--budget == 0) throw std::overflow_error("M copy");
    ++live;
  }
  M(M &&o) : v(o.v) {
    ++live;
    printf("moved\n");
  }
  M &operator=(const M &o) {
    v = o.v;
    printf("assigned\n");
    return *this;
  }
  ~M() { --live; }
};

template <class V>
static void show(const char *what, const V &v) {
  printf("%s size %zu live %d:", what, v.size(), live);
  for (size_t i = 0; i < v.size(); ++i) printf(" %d", v[i].v);
  printf("\n");
}

int main() {
  for (int fail = 1; fail <= 60; fail += fail < 14 ? 1 : 9) {
    std::vector<T> v;
    budget = 1000;
    for (int i = 0; i < 5; ++i) v.push_back(T(i));
    budget = fail;
    try {
      v.push_back(T(50));
      v.insert(v.begin() + 1, T(60));
      v.resize(12, T(70));
      std::vector<T> w(v);
      w.reserve(40);
      w[0].v = 99;
      v = w;
      printf("no throw\n");
    } catch (const std::exception &e) {
      printf("caught %s\n", e.what());
    }
    budget = 1000;
    show("T", v);
  }
  {
    std::vector<M> v;
    for (int i = 0; i < 4; ++i) v.emplace_back(i);
    budget = 2;
    try {
      v.emplace_back(9);
      v.emplace_back(10);
      v.emplace_back(11);
    } catch (const std::exception &e) {
      printf("caught %s\n", e.what());
    }
    budget = 1000;
    show("M", v);
  }
  printf("live at end %d\n", live);
  try {
    std::vector<int> big;
    big.reserve(big.max_size() + 1);
  } catch (const std::length_error &e) {
    printf("length_error %s\n", e.what());
  }
  std::vector<int> s(3);
  try {
    s.at(5) = 1;
  } catch (const std::out_of_range &e) {
    printf("%s\n", e.what());
  }
  return 0;
}
