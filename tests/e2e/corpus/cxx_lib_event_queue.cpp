// CXX_LIBRARY
// EXCEPTIONS
// A discrete-event simulation: events ordered in a std::priority_queue by
// time and then by sequence number (a comparator struct over a
// std::greater-like order), each carrying a std::function callback made
// from lambdas, std::bind over member functions and free functions with
// placeholders and bound values, std::ref, and events that schedule
// further events while the queue runs.
#include <cstdio>
#include <functional>
#include <queue>
#include <string>
#include <vector>
#include <map>

struct Event {
  int time;
  int seq;
  std::string label;
  std::function<void(int)> action;
};

struct Later {
  bool operator()(const Event& a, const Event& b) const {
    if (a.time != b.time) return a.time > b.time;
    return a.seq > b.seq;
  }
};

class Simulator {
  std::priority_queue<Event, std::vector<Event>, Later> queue_;
  int seq_;
  int now_;
 public:
  Simulator() : seq_(0), now_(0) {}
  int now() const { return now_; }
  void at(int t, const std::string& label, std::function<void(int)> f) {
    Event e;
    e.time = t;
    e.seq = seq_++;
    e.label = label;
    e.action = std::move(f);
    queue_.push(std::move(e));
  }
  void after(int dt, const std::string& label, std::function<void(int)> f) {
    at(now_ + dt, label, std::move(f));
  }
  int run(int until) {
    int n = 0;
    while (!queue_.empty() && queue_.top().time <= until) {
      Event e = queue_.top();
      queue_.pop();
      now_ = e.time;
      std::printf("[%3d] %-10s", now_, e.label.c_str());
      if (e.action) e.action(now_);
      else std::printf(" (no action)");
      std::printf("\n");
      ++n;
    }
    return n;
  }
  std::size_t pending() const { return queue_.size(); }
};

struct Counter {
  std::string name;
  int hits;
  int total;
  explicit Counter(const std::string& n) : name(n), hits(0), total(0) {}
  void hit(int weight, int when) {
    ++hits;
    total += weight * when;
    std::printf(" %s hit %d (w%d)", name.c_str(), hits, weight);
  }
};

static void log_value(const char* what, int value, int when) {
  std::printf(" %s=%d@%d", what, value, when);
}

static void tally(int& sum, int when) {
  sum += when;
  std::printf(" sum %d", sum);
}

int main() {
  using namespace std::placeholders;
  Simulator sim;
  Counter a("a"), b("b");
  int sum = 0;

  // Callbacks of every kind, scheduled out of order; equal times keep the
  // order of scheduling.
  sim.at(30, "bind-mem", std::bind(&Counter::hit, &a, 2, _1));
  sim.at(10, "lambda", [](int t) { std::printf(" lambda at %d", t); });
  sim.at(10, "free", std::bind(log_value, "x", 7, _1));
  sim.at(20, "ref", std::bind(tally, std::ref(sum), _1));
  sim.at(20, "bind-b", std::bind(&Counter::hit, std::ref(b), 5, _1));
  sim.at(25, "empty", std::function<void(int)>());
  sim.at(40, "ref", std::bind(tally, std::ref(sum), _1));

  // A ticker that reschedules itself three times.
  int ticks = 0;
  std::function<void(int)> tick;
  tick = [&](int t) {
    ++ticks;
    std::printf(" tick %d", ticks);
    if (ticks < 3) sim.after(7, "tick", tick);
    (void)t;
  };
  sim.at(5, "tick", tick);

  // A chain: each step schedules the next with a growing delay, the
  // delay captured by value.
  for (int i = 0; i < 3; ++i) {
    int delay = 4 * (i + 1);
    sim.at(12, "chain", [&sim, delay, i](int t) {
      std::printf(" chain %d -> %d", i, t + delay);
      sim.after(delay, "chained", [i](int t2) { std::printf(" done %d at %d", i, t2); });
    });
  }

  int ran = sim.run(25);
  std::printf("ran %d up to 25, pending %u, now %d\n", ran, (unsigned)sim.pending(), sim.now());
  ran = sim.run(1000);
  std::printf("ran %d more, pending %u, now %d\n", ran, (unsigned)sim.pending(), sim.now());
  std::printf("a: hits %d total %d; b: hits %d total %d; sum %d; ticks %d\n",
              a.hits, a.total, b.hits, b.total, sum, ticks);

  // Handlers by name: std::function values in a map, composed and called.
  std::map<std::string, std::function<int(int, int)> > ops;
  ops["add"] = std::plus<int>();
  ops["sub"] = [](int x, int y) { return x - y; };
  ops["rsub"] = std::bind(std::minus<int>(), _2, _1);
  ops["max"] = [](int x, int y) { return x > y ? x : y; };
  ops["mul3"] = std::bind(std::multiplies<int>(), _1, 3);
  for (std::map<std::string, std::function<int(int, int)> >::iterator it = ops.begin();
       it != ops.end(); ++it)
    std::printf("%s(9, 4) = %d\n", it->first.c_str(), it->second(9, 4));

  std::function<int(int, int)> none;
  try {
    none(1, 2);
  } catch (const std::bad_function_call&) {
    std::printf("empty function throws bad_function_call\n");
  }
  return 0;
}
