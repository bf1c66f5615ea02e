// CXX_LIBRARY
// An event bus built on std::function: handlers stored in a std::vector
// (lambdas capturing by value and by reference, a member function bound
// through a lambda capturing this, a function object with state), removal
// by id, std::function copied and compared with nullptr, recursion through
// a std::function, and handlers that return values summed up.
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>
class Bus {
  struct Entry { int id; std::function<int(const std::string&)> fn; };
  std::vector<Entry> handlers;
  int next_id = 1;
 public:
  int on(std::function<int(const std::string&)> f) { handlers.push_back(Entry{next_id, std::move(f)}); return next_id++; }
  bool off(int id) {
    for (auto it = handlers.begin(); it != handlers.end(); ++it)
      if (it->id == id) { handlers.erase(it); return true; }
    return false;
  }
  int emit(const std::string& ev) const { int s = 0; for (const Entry& e : handlers) s += e.fn(ev); return s; }
  std::size_t size() const { return handlers.size(); }
};
struct Logger {
  std::string log;
  int handle(const std::string& ev) { log += "[" + ev + "]"; return 1; }
};
struct Counter {
  int n = 0;
  int operator()(const std::string& ev) { return n += (int)ev.size(); }
};
int main() {
  Bus bus;
  Logger logger;
  int total_len = 0;
  std::string prefix = "ev:";
  int a = bus.on([&logger](const std::string& ev) { return logger.handle(ev); });
  int b = bus.on([&total_len](const std::string& ev) { total_len += (int)ev.size(); return 10; });
  int c = bus.on([prefix](const std::string& ev) { return ev.compare(0, prefix.size(), prefix) == 0 ? 100 : 0; });
  bus.on(Counter());
  std::printf("emit %d\n", bus.emit("ev:start"));
  std::printf("emit %d\n", bus.emit("stop"));
  std::printf("off %d %d size %u\n", bus.off(b), bus.off(b), (unsigned)bus.size());
  std::printf("emit %d log %s len %d\n", bus.emit("ev:x"), logger.log.c_str(), total_len);
  (void)a; (void)c;
  std::function<long(int)> fact = [&fact](int n) -> long { return n <= 1 ? 1 : n * fact(n - 1); };
  std::function<long(int)> copy = fact;
  std::function<void()> empty;
  std::printf("fact %ld %ld empty %d set %d\n", fact(10), copy(5), empty == nullptr, copy != nullptr);
  std::vector<std::function<int(int)>> pipeline = {[](int x) { return x + 1; }, [](int x) { return x * 3; }, std::negate<int>()};
  int v = 4;
  for (auto& f : pipeline) v = f(v);
  std::printf("pipeline %d\n", v);
  return 0;
}
