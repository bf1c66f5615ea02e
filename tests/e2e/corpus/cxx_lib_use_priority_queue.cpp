// Library use: priority_queue with default, std::greater, user and lambda
// comparators, stack over list, queue over deque.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <queue>
#include <stack>
#include <vector>
#include <string>
#include <functional>
#include <deque>
#include <list>
// Drains queues and stacks to show which element each ordering serves first. A priority_queue puts
// the greatest element under its comparator on top, so reversing the comparison makes the smallest
// come out first. Elements are read with top or front before pop, which returns nothing.
struct Task { int pri; std::string name; bool operator<(const Task& o) const { return pri < o.pri; } };
// Comparing names with > brings the alphabetically first name to the top: a, b, c.
struct Later { bool operator()(const Task& a, const Task& b) const { return a.name > b.name; } };
int main() {
  std::priority_queue<int> pq; for (int i = 0; i < 10; ++i) pq.push(i * 37 % 11);
  while (!pq.empty()) { printf("%d ", pq.top()); pq.pop(); } printf("\n");
  // std::greater turns the queue into a min-heap, so top is 1.
  std::priority_queue<int, std::vector<int>, std::greater<int>> mn; for (int x : {5, 2, 8, 1, 9}) mn.push(x);
  printf("min %d size %u\n", mn.top(), (unsigned)mn.size());
  std::priority_queue<Task> tq; tq.push(Task{2, "b"}); tq.push(Task{9, "z"}); tq.emplace(Task{5, "m"});
  while (!tq.empty()) { printf("%s ", tq.top().name.c_str()); tq.pop(); } printf("\n");
  std::vector<Task> init{{1, "c"}, {2, "a"}, {3, "b"}};
  // The constructor copies init and heapifies the copy, leaving init unchanged.
  std::priority_queue<Task, std::vector<Task>, Later> lq(Later(), init);
  while (!lq.empty()) { printf("%s ", lq.top().name.c_str()); lq.pop(); } printf("\n");
  auto cmp = [](int a, int b) { return (a % 5) < (b % 5); };
  // The closure object is passed in because a lambda type has no default constructor before C++20.
  // 4 and 9 tie for the top, and the queue promises no order among equals.
  std::priority_queue<int, std::vector<int>, decltype(cmp)> lam(cmp); for (int i = 0; i < 12; ++i) lam.push(i);
  printf("lam %d\n", lam.top());
  std::stack<std::string, std::list<std::string>> st; st.push("x"); st.push("y"); st.emplace("z"); st.pop(); printf("%s %u\n", st.top().c_str(), (unsigned)st.size());
  // pop removes the oldest entry, 0, leaving 1 in front and 4 at the back.
  std::queue<int, std::deque<int>> q; for (int i = 0; i < 5; ++i) q.push(i); q.pop(); printf("%d %d\n", q.front(), q.back());
  std::stack<int> s1, s2; s1.push(1); s2.push(1); printf("%d\n", s1 == s2);
  return 0;
}
