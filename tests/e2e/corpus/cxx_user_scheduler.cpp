// CXX_LIBRARY
// A job scheduler a user writes: jobs with priorities in a priority_queue
// ordered by a comparator class, dependencies in a std::set and a
// topological order, std::tuple/std::tie for keys, std::bind and member
// function pointers for callbacks, a small statistics template with
// constexpr limits, and a report of strings built with std::string.
#include <stdio.h>
#include <algorithm>
#include <functional>
#include <map>
#include <queue>
#include <set>
#include <string>
#include <tuple>
#include <vector>

// Jobs are put in an order that respects their dependencies, then handed one at a time to the
// worker with the least accumulated time. The ordering step keeps a priority queue of jobs whose
// dependencies are done, and reports a cycle if some job never gets there. Each run returns its
// duration, which feeds the running statistics. main repeats the ordering with a cycle added, then
// lists the jobs by cost.
template <class T>
struct Limits {
  static constexpr T lowest() { return T(-1000000); }
  static constexpr T highest() { return T(1000000); }
};

template <class T>
class Stats {
 public:
  void add(T v) {
    ++n_;
    sum_ += v;
    lo_ = std::min(lo_, v);
    hi_ = std::max(hi_, v);
  }
  int count() const { return n_; }
  T low() const { return lo_; }
  T high() const { return hi_; }
  // The guard avoids dividing by zero and makes the mean of no samples 0.
  double mean() const { return n_ ? double(sum_) / n_ : 0.0; }

 private:
  int n_ = 0;
  T sum_ = T();
  // The bounds start crossed over so that the first sample replaces both. Samples must lie within
  // the limits, or one bound would keep its starting value.
  T lo_ = Limits<T>::highest(), hi_ = Limits<T>::lowest();
};

struct Job {
  std::string name;
  int priority;
  int cost;
  std::vector<std::string> after;
};

struct ByPriority {
  // priority_queue keeps its greatest element on top, so > brings up the smallest tuple. Negating
  // the priority puts the highest first, and at equal priority a cost of 1 comes before 10.
  bool operator()(const Job* a, const Job* b) const {
    // Higher priority first, then cheaper, then by name.
    return std::make_tuple(-a->priority, a->cost, a->name) > std::make_tuple(-b->priority, b->cost, b->name);
  }
};

class Worker {
 public:
  explicit Worker(std::string n, int speed) : name_(std::move(n)), speed_(speed) {}
  int run(const Job& j) {
    // Rounds up to whole time units: cost 10 at speed 3 takes 12 / 3 = 4. The speed must be
    // positive.
    int t = (j.cost + speed_ - 1) / speed_;
    busy_ += t;
    done_.push_back(j.name);
    return t;
  }
  const std::string& name() const { return name_; }
  int busy() const { return busy_; }
  std::string done() const {
    std::string s;
    for (const std::string& d : done_) s += (s.empty() ? "" : ",") + d;
    return s;
  }

 private:
  std::string name_;
  int speed_;
  int busy_ = 0;
  std::vector<std::string> done_;
};

std::vector<std::string> topological(const std::map<std::string, Job>& jobs, bool* cycle) {
  std::map<std::string, int> indegree;
  std::map<std::string, std::set<std::string>> users;
  for (const auto& kv : jobs) {
    // Adding 0 creates the entry, so that jobs without dependencies are found by the scan for
    // zeros below.
    indegree[kv.first] += 0;
    for (const std::string& d : kv.second.after) {
      // Counts one per listed name, while users keeps each name once, so a dependency is to be
      // listed only once. A name missing from jobs never releases its user, which then shows up as
      // a cycle.
      ++indegree[kv.first];
      users[d].insert(kv.first);
    }
  }
  // Holds pointers into the map, which stay valid because jobs is not changed here.
  std::priority_queue<const Job*, std::vector<const Job*>, ByPriority> ready;
  for (const auto& kv : indegree)
    if (kv.second == 0) ready.push(&jobs.at(kv.first));
  std::vector<std::string> order;
  while (!ready.empty()) {
    const Job* j = ready.top();
    ready.pop();
    order.push_back(j->name);
    // Finishing a job releases its users, and each is queued when its last open dependency is
    // gone.
    for (const std::string& u : users[j->name])
      if (--indegree[u] == 0) ready.push(&jobs.at(u));
  }
  *cycle = order.size() != jobs.size();
  // With a cycle the order is partial: the jobs on it, and those depending on them, are left out.
  return order;
}

int main() {
  std::map<std::string, Job> jobs;
  auto add = [&jobs](const char* n, int p, int c, std::vector<std::string> after) {
    jobs[n] = Job{n, p, c, std::move(after)};
  };
  add("fetch", 5, 3, {});
  add("configure", 4, 2, {"fetch"});
  add("build", 3, 10, {"configure"});
  add("docs", 1, 4, {"configure"});
  add("test", 3, 6, {"build"});
  add("lint", 3, 1, {"fetch"});
  add("package", 2, 2, {"build", "docs", "test"});
  add("notify", 0, 1, {"package"});
  bool cycle = false;
  std::vector<std::string> order = topological(jobs, &cycle);
  printf("order:");
  for (const std::string& s : order) printf(" %s", s.c_str());
  printf(" (cycle %d)\n", cycle);

  std::vector<Worker> workers{Worker("slow", 1), Worker("fast", 3)};
  Stats<int> times;
  using namespace std::placeholders;
  for (const std::string& name : order) {
    // Ties go to the first worker, so "slow" takes the first job, when both are at 0.
    auto least = std::min_element(workers.begin(), workers.end(),
                                  [](const Worker& a, const Worker& b) { return a.busy() < b.busy(); });
    // Binds a pointer, so run() updates the worker in the vector; binding the object would charge
    // the time to a copy.
    std::function<int(const Job&)> run = std::bind(&Worker::run, &*least, _1);
    times.add(run(jobs[name]));
  }
  for (const Worker& w : workers) printf("%s busy %d: %s\n", w.name().c_str(), w.busy(), w.done().c_str());
  printf("jobs %d min %d max %d mean %.3f\n", times.count(), times.low(), times.high(), times.mean());

  // Replaces the existing entry. Now no job is free of dependencies, so nothing is ordered and
  // cycle becomes true.
  add("fetch", 5, 3, {"notify"});  // now a cycle
  order = topological(jobs, &cycle);
  printf("with cycle: %zu ordered, cycle %d\n", order.size(), cycle);

  // Tuples compare by cost and then name, so the set iterates from lint:1 and notify:1 up to
  // build:10.
  std::set<std::tuple<int, std::string>> by_cost;
  for (const auto& kv : jobs) by_cost.insert(std::make_tuple(kv.second.cost, kv.first));
  int cost;
  std::string name;
  for (const auto& t : by_cost) {
    std::tie(cost, name) = t;
    printf("%s:%d ", name.c_str(), cost);
  }
  printf("\n");
  // Without samples the crossed starting bounds show through: low prints 1000000 and high
  // -1000000.
  Stats<double> empty;
  printf("empty %d %.1f %.0f %.0f\n", empty.count(), empty.mean(), empty.low(), empty.high());
  return 0;
}
