// CXX_LIBRARY
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
// A task scheduler over std::priority_queue with a lambda comparator (by
// priority, then by arrival) and with std::greater (a min-queue of times),
// std::multimap of tasks by owner (equal_range, count, erase of one entry
// and of a key, lower/upper_bound), std::multiset of deadlines (duplicates
// kept in order, erase of one copy by iterator), std::tuple records
// compared as keys, built with make_tuple, read with std::get and
// std::tie (with std::ignore), and tuple_cat; std::queue and std::stack
// over std::deque and std::vector.
#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <queue>
#include <set>
#include <stack>
#include <string>
#include <tuple>
#include <vector>

// Runs the standard containers and tuples on small fixed data and prints what each operation
// yields. Eight tasks built from parallel arrays go both into a priority queue, which is drained
// in run order, and into a multimap keyed by owner, which is then searched and thinned. The later
// blocks stand apart from those two containers: multisets, tuple rows sorted through a set, then a
// queue and a stack.
struct Task { int prio; int seq; std::string name; std::string owner; };

int main() {
  auto later = [](const Task& a, const Task& b) {
    // The queue keeps its greatest element on top, so true means that a runs after b. Equal
    // priorities fall back to seq, where the larger number ranks lower: test (5, #1) leaves before
    // deploy (5, #3).
    return a.prio != b.prio ? a.prio < b.prio : a.seq > b.seq;
  };
  std::priority_queue<Task, std::vector<Task>, decltype(later)> pq(later);
  const char* names[] = {"build", "test", "lint", "deploy", "docs", "bench", "fmt", "tag"};
  const char* owners[] = {"ann", "bo", "ann", "cy", "bo", "ann", "cy", "bo"};
  int prios[] = {3, 5, 1, 5, 1, 3, 1, 9};
  std::multimap<std::string, std::string> byOwner;
  for (int i = 0; i < 8; ++i) {
    pq.push(Task{prios[i], i, names[i], owners[i]});
    byOwner.insert(std::make_pair(std::string(owners[i]), std::string(names[i])));
  }
  std::printf("queued %u top %s\n", unsigned(pq.size()), pq.top().name.c_str());
  while (!pq.empty()) {
    // t refers into the queue's own storage, so it has to be printed before pop removes the
    // element.
    const Task& t = pq.top();
    std::printf("run %s(p%d,#%d,%s) ", t.name.c_str(), t.prio, t.seq, t.owner.c_str());
    pq.pop();
  }
  std::printf("\n");

  std::priority_queue<int, std::vector<int>, std::greater<int>> times;
  for (int v : {40, 10, 30, 10, 50, 20}) times.push(v);
  while (!times.empty()) { std::printf("%d ", times.top()); times.pop(); }
  std::printf("\n");
  std::vector<int> seed = {7, 3, 9, 1};
  std::priority_queue<int> maxq(std::less<int>(), seed);
  maxq.emplace(8);
  std::printf("maxq top %d size %u\n", maxq.top(), unsigned(maxq.size()));

  for (const char* who : {"ann", "bo", "cy", "dan"}) {
    // An absent key such as dan yields an empty range, so the loop prints nothing. Equal keys keep
    // insertion order: ann gives build, lint, bench.
    auto r = byOwner.equal_range(who);
    std::printf("%s(%u):", who, unsigned(byOwner.count(who)));
    for (auto it = r.first; it != r.second; ++it) std::printf(" %s", it->second.c_str());
    std::printf("\n");
  }
  auto it = byOwner.find("bo");
  byOwner.erase(it);
  std::printf("erased one bo: %u left, erased ann: %u\n", unsigned(byOwner.count("bo")), unsigned(byOwner.erase("ann")));
  // No key equals bz, so lb lands on the first cy; dereferencing it relies on a cy entry still
  // being there. Nothing sorts after cy, so ub is the end.
  auto lb = byOwner.lower_bound("bz"), ub = byOwner.upper_bound("cy");
  std::printf("lb %s ub end %d size %u\n", lb->first.c_str(), ub == byOwner.end(), unsigned(byOwner.size()));
  for (const auto& p : byOwner) std::printf("%s=%s ", p.first.c_str(), p.second.c_str());
  std::printf("\n");

  std::multiset<int> deadlines = {5, 3, 5, 8, 1, 5, 3};
  std::printf("count5 %u ", unsigned(deadlines.count(5)));
  // Erasing by iterator drops one 5 and leaves two; erasing by value would drop all three.
  deadlines.erase(deadlines.find(5));
  auto dr = deadlines.equal_range(5);
  std::printf("after erase %d:", int(std::distance(dr.first, dr.second)));
  for (int d : deadlines) std::printf(" %d", d);
  std::printf("\n");
  std::multiset<std::string, std::greater<std::string>> tags = {"b", "a", "c", "a"};
  for (const auto& s : tags) std::printf("%s", s.c_str());
  std::printf(" first>=b %s\n", tags.lower_bound("b")->c_str());

  typedef std::tuple<int, std::string, double> Row;
  std::vector<Row> rows;
  rows.push_back(std::make_tuple(2, "pear", 1.25));
  rows.push_back(std::make_tuple(1, "fig", 3.5));
  rows.push_back(std::make_tuple(2, "apple", 0.75));
  rows.emplace_back(1, "fig", 2.0);
  // Tuples compare element by element, so the two (1, fig) rows differ only in the double and both
  // stay, 2.00 ahead of 3.50.
  std::set<Row> sorted(rows.begin(), rows.end());
  for (const Row& r : sorted) std::printf("(%d,%s,%.2f) ", std::get<0>(r), std::get<1>(r).c_str(), std::get<2>(r));
  std::printf("\n");
  int k;
  std::string nm;
  std::tie(k, nm, std::ignore) = *sorted.rbegin();
  std::printf("tie %d %s\n", k, nm.c_str());
  auto both = std::tuple_cat(rows[0], std::make_tuple('z', 99u));
  std::printf("cat size %u last %u char %c less %d eq %d\n", unsigned(std::tuple_size<decltype(both)>::value),
              std::get<4>(both), std::get<3>(both), rows[1] < rows[0], rows[1] == std::make_tuple(1, std::string("fig"), 3.5));
  // std::get returns a reference, so the row changes in place, 1.25 to 5.00; sorted and both hold
  // copies and keep 1.25.
  std::get<2>(rows[0]) *= 4;
  std::printf("modified %.2f\n", std::get<2>(rows[0]));
  auto minmax = std::minmax({4, 9, 2, 7});
  std::printf("minmax %d %d\n", minmax.first, minmax.second);

  std::queue<std::string> fifo;
  std::stack<int, std::vector<int>> lifo;
  for (int i = 0; i < 4; ++i) { fifo.push(names[i]); lifo.push(i * i); }
  // front() is a reference to the queued string, so build becomes build! while names stays as it
  // was.
  fifo.front() += "!";
  std::printf("fifo %s..%s stack top %d\n", fifo.front().c_str(), fifo.back().c_str(), lifo.top());
  while (!fifo.empty()) { std::printf("%s ", fifo.front().c_str()); fifo.pop(); }
  while (!lifo.empty()) { std::printf("%d ", lifo.top()); lifo.pop(); }
  std::printf("\n");
  return 0;
}
