// Library use: nested bind expressions, bind of members through pointers and
// references, function targets, not1, large stored functors.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <functional>
#include <vector>
#include <algorithm>
#include <string>
#include <numeric>
using namespace std::placeholders;
// Builds callables with std::bind and std::function, calls them and prints the results. The digits
// returned by add3 show which argument reached which parameter. Bound arguments are copied unless
// wrapped in std::ref or passed as pointers, and the steps share p and q, so a call that shifts
// one of them affects later reads of it.
struct Point { int x, y; int dot(const Point& o) const { return x * o.x + y * o.y; } void shift(int dx) { x += dx; } };
static int add3(int a, int b, int c) { return a * 100 + b * 10 + c; }
int main() {
  // Placeholders number the call's arguments: f(1, 2, 3) becomes add3(3, 1, 2), giving 312.
  auto f = std::bind(add3, _3, _1, _2); printf("%d\n", f(1, 2, 3));
  // An inner bind is evaluated first with the same call arguments: 2 + 2 = 4, so add3(4, 5, 0)
  // gives 450.
  auto nested = std::bind(add3, std::bind(std::plus<int>(), _1, _1), _2, 0); printf("%d\n", nested(2, 5));
  Point p{1, 2}, q{3, 4};
  auto getx = std::bind(&Point::x, _1); printf("%d\n", getx(q));
  // This stores a copy of q, so the later shift of q does not reach it.
  auto dotq = std::bind(&Point::dot, _1, q); printf("%d\n", dotq(p));
  auto shifter = std::bind(&Point::shift, std::ref(p), _1); shifter(10); printf("%d\n", p.x);
  auto shiftp = std::bind(&Point::shift, &q, 5); shiftp(); printf("%d\n", q.x);
  std::vector<Point> pts{{3, 1}, {1, 5}, {2, 2}};
  std::sort(pts.begin(), pts.end(), std::bind(std::less<int>(), std::bind(&Point::x, _1), std::bind(&Point::x, _2)));
  for (auto& pt : pts) printf("%d", pt.x); printf("\n");
  auto cnt = std::count_if(pts.begin(), pts.end(), std::bind(std::greater<int>(), std::bind(&Point::y, _1), 1)); printf("%d\n", (int)cnt);
  // h owns its own copy of the target, so clearing g leaves h(5) at 159.
  std::function<int(int)> g = std::bind(add3, 1, _1, 9); std::function<int(int)> h = g; g = nullptr; printf("%d %d\n", h(5), (bool)g);
  printf("%d\n", h.target<int (*)(int)>() == nullptr);
  std::function<int(int, int)> mul = std::multiplies<int>(); printf("%d\n", mul.target<std::multiplies<int>>() != nullptr);
  std::vector<int> v{1, 2, 3, 4, 5}; std::transform(v.begin(), v.end(), v.begin(), std::bind(std::minus<int>(), 10, _1)); printf("%d\n", std::accumulate(v.begin(), v.end(), 0));
  auto is_bind = std::is_bind_expression<decltype(f)>::value; printf("%d %d\n", is_bind, std::is_placeholder<decltype(_2)>::value);
  // append is overloaded, so the cast selects one signature for bind.
  std::string s = "hello"; auto app = std::bind(static_cast<std::string& (std::string::*)(const char*)>(&std::string::append), std::ref(s), _1); app(" world"); printf("%s\n", s.c_str());
  // std::not1 needs an argument_type member, which a bare lambda lacks and std::function supplies
  // here.
  auto not1 = std::not1(std::function<bool(int)>([](int x) { return x > 3; })); printf("%d\n", not1(2));
  // a[19] is set before the copy into fb; fb2 then copies the whole object again and returns 1 + 7
  // = 8.
  struct Big { long a[20]; int operator()(int x) const { return x + (int)a[19]; } }; Big big{}; big.a[19] = 7; std::function<int(int)> fb = big; std::function<int(int)> fb2 = fb; printf("%d\n", fb2(1));
  std::function<int(int)> sw1 = [](int x) { return x; }, sw2 = [](int x) { return -x; }; sw1.swap(sw2); printf("%d\n", sw1(3));
  return 0;
}
