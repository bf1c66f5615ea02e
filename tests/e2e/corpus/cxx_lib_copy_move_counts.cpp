// Copies, moves, constructions and destructions counted through vector growth,
// emplace, insert, returns, perfect forwarding, swap, member initialization,
// map and list operations.
// CXX_LIBRARY
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <vector>
#include <string>
#include <utility>
#include <map>
#include <list>

// Counts how often a Counter is built, copied, moved and destroyed while containers, calls and
// swaps handle it. report prints the four totals and zeroes them, so each printed row covers the
// steps since the previous one, and a call after a closing brace shows that block's destructors.
// Unlike constructions, which have a counter of their own, assignments are added to copies or
// moves.
struct Counter {
  static int copies, moves, ctors, dtors;
  std::string s;
  Counter() : s("default") { ++ctors; }
  explicit Counter(const char* p) : s(p) { ++ctors; }
  Counter(const Counter& o) : s(o.s) { ++copies; }
  Counter(Counter&& o) noexcept : s(std::move(o.s)) { ++moves; }
  Counter& operator=(const Counter& o) { s = o.s; ++copies; return *this; }
  Counter& operator=(Counter&& o) noexcept { s = std::move(o.s); ++moves; return *this; }
  ~Counter() { ++dtors; }
};
int Counter::copies, Counter::moves, Counter::ctors, Counter::dtors;

static void report(const char* tag) {
  printf("%-10s ctor %d copy %d move %d dtor %d\n", tag, Counter::ctors, Counter::copies, Counter::moves, Counter::dtors);
  Counter::ctors = Counter::copies = Counter::moves = Counter::dtors = 0;
}

static Counter make(const char* p) { return Counter(p); }
// A by-value parameter can't be elided on return, so each call costs one move out on top of
// whatever it took to fill c.
static Counter pass(Counter c) { c.s += "!"; return c; }

// For an lvalue T is deduced as a reference and forward yields a copy; for an rvalue local is
// move-constructed.
template <class T> void sink(T&& t) { Counter local(std::forward<T>(t)); (void)local; }

struct Holder {
  Counter a, b;
  Holder(Counter x, Counter y) : a(std::move(x)), b(std::move(y)) {}
};

int main() {
  {
    std::vector<Counter> v;
    for (int i = 0; i < 5; ++i) v.push_back(Counter("v"));
    report("push_back");
    v.emplace_back("e");
    report("emplace");
    std::vector<Counter> w = v;
    report("copyvec");
    std::vector<Counter> m = std::move(w);
    report("movevec");
    // The six existing elements shift by moves, so the copy count stays 0.
    v.insert(v.begin(), Counter("front"));
    report("insert");
  }
  // Seven elements in v and six in m are destroyed; w gave up its buffer and has none.
  report("scope");
  {
    Counter a = make("a");
    Counter b = pass(a);
    Counter c = pass(make("c"));
    printf("%s %s %s\n", a.s.c_str(), b.s.c_str(), c.s.c_str());
    report("returns");
    sink(a);
    sink(std::move(b));
    sink(Counter("t"));
    printf("[%s] [%s]\n", a.s.c_str(), b.s.c_str());
    report("forward");
    // One move construction and two move assignments, plus the destruction of the temporary.
    std::swap(a, c);
    printf("%s %s\n", a.s.c_str(), c.s.c_str());
    report("swap");
    Holder h(a, Counter("y"));
    report("holder");
  }
  report("scope2");
  {
    std::map<int, Counter> m;
    // operator[] first default-constructs the value, and the temporary is then move-assigned over
    // it: two constructions and one move.
    m[1] = Counter("one");
    m.emplace(2, Counter("two"));
    m.insert(std::make_pair(3, Counter("three")));
    report("map");
    std::list<Counter> l;
    l.push_back(Counter("l"));
    l.emplace_front("f");
    // Splicing relinks the node of "f" behind "l" without touching either Counter.
    l.splice(l.end(), l, l.begin());
    printf("%s %s\n", l.front().s.c_str(), l.back().s.c_str());
    report("list");
  }
  report("end");
  return 0;
}
