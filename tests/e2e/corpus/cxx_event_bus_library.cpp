// CXX_LIBRARY
// A small event bus: shared_ptr ownership, std::map with a custom comparator
// filled from a lambda, virtual functions returning std::string.
#include <stdio.h>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>
namespace app {
namespace events {
// Queued events are deleted through Event pointers, since the shared_ptr made in post adopts the
// unique_ptr's deleter. The destructor has to stay virtual for a Click or Key to be destroyed
// whole.
struct Event {
  virtual ~Event() = default;
  virtual std::string describe() const = 0;
  int priority = 0;
};
struct Click : Event {
  int x, y;
  Click(int a, int b) : x(a), y(b) { priority = 2; }
  std::string describe() const override { return "click@" + std::to_string(x) + "," + std::to_string(y); }
};
struct Key : Event {
  char c;
  explicit Key(char k) : c(k) { priority = 1; }
  std::string describe() const override { return std::string("key ") + c; }
};
}  // namespace events

struct ByLength {
  // Shorter strings sort first and equal lengths fall back to the text; without that second test,
  // two names of one length would be the same map key. Here "key" comes before "click".
  bool operator()(const std::string& a, const std::string& b) const {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  }
};

class Bus {
 public:
  void post(std::unique_ptr<events::Event> e) { queue_.push_back(std::shared_ptr<events::Event>(std::move(e))); }
  template <class T, class... Args> void emit(Args&&... args) {
    post(std::unique_ptr<events::Event>(new T(std::forward<Args>(args)...)));
  }
  template <class F> int drain(F&& handler) {
    int n = 0;
    // The handler must not post to this bus: a push_back could reallocate queue_ under the running
    // loop. Clearing comes after the loop, so a handler that throws leaves the events queued.
    for (auto& e : queue_) {
      handler(*e);
      ++n;
    }
    queue_.clear();
    return n;
  }
  std::size_t pending() const { return queue_.size(); }
 private:
  std::vector<std::shared_ptr<events::Event>> queue_;
};
}  // namespace app

int main() {
  app::Bus bus;
  bus.emit<app::events::Click>(3, 4);
  bus.emit<app::events::Key>('q');
  bus.post(std::unique_ptr<app::events::Event>(new app::events::Click(10, 20)));
  std::map<std::string, int, app::ByLength> counts;
  std::shared_ptr<int> total = std::make_shared<int>(0);
  std::shared_ptr<int> alias = total;
  printf("pending %zu use_count %ld\n", bus.pending(), total.use_count());
  // The closure copies the shared_ptr, not the int, so alias later reads 2 + 1 + 2 = 5.
  int handled = bus.drain([&counts, total](const app::events::Event& e) {
    std::string d = e.describe();
    // The key is the text before the first '@' or space: "click@3,4" gives "click". With neither
    // present, npos makes substr keep the whole string.
    ++counts[d.substr(0, d.find_first_of("@ "))];
    *total += e.priority;
    printf("%s (priority %d)\n", d.c_str(), e.priority);
  });
  printf("handled %d total %d pending %zu\n", handled, *alias, bus.pending());
  for (const auto& kv : counts) printf("%s=%d\n", kv.first.c_str(), kv.second);
  std::map<int, std::vector<std::string>> groups;
  groups[2].push_back("b");
  groups[1].emplace_back("a");
  groups[2].insert(groups[2].begin(), "first");
  for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
    printf("%d:", it->first);
    for (const std::string& s : it->second) printf(" %s", s.c_str());
    printf("\n");
  }
  return 0;
}
