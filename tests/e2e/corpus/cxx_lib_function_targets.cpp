// std::function over each kind of target: a lambda (with and without
// captures), a function object keeping state between calls, a plain
// function and a pointer to one; an empty std::function (default-made,
// assigned nullptr, moved from) throws std::bad_function_call, caught by
// its own class and as std::exception; a command table in a
// std::map<std::string, std::function<...>> filled with lambdas capturing
// by value and by reference, and a std::vector of handlers that change
// shared state.
// CXX_LIBRARY
// EXCEPTIONS
#include <cstdio>
#include <exception>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

static int square(int x) { return x * x; }
static int negate_it(int x) { return -x; }

struct Accumulate {
  int total = 0;
  int operator()(int x) { return total += x; }
};

static int call_or_report(const std::function<int(int)>& f, int x, const char* name) {
  try {
    return f(x);
  } catch (const std::bad_function_call& e) {
    std::printf("%s: bad_function_call (%s)\n", name, e.what());
  }
  return -1000;
}

static long apply_twice(std::function<long(long)> f, long x) { return f(f(x)); }

int main() {
  int base = 7;
  std::function<int(int)> plain = [](int x) { return x + 1; };
  std::function<int(int)> by_value = [base](int x) { return x * base; };
  std::function<int(int)> by_ref = [&base](int x) { return x + base; };
  std::function<int(int)> object = Accumulate();
  std::function<int(int)> function = square;
  int (*pointer)(int) = negate_it;
  std::function<int(int)> through_pointer = pointer;
  base = 100;  // seen by by_ref only
  std::printf("lambdas %d %d %d\n", plain(4), by_value(3), by_ref(3));
  object(5);
  object(6);
  std::printf("object %d function %d pointer %d\n", object(1), function(9), through_pointer(12));
  // A copy holds its own function object.
  std::function<int(int)> copy = object;
  copy(100);
  std::printf("copy %d original %d\n", copy(0), object(0));
  std::printf("twice %ld %ld\n", apply_twice([](long v) { return v * 3 - 1; }, 2),
              apply_twice(std::function<long(long)>([](long v) { return v / 2; }), 100));

  std::function<int(int)> empty;
  std::printf("empty %d set %d\n", (bool)empty, (bool)plain);
  std::printf("result %d\n", call_or_report(empty, 1, "default"));
  std::function<int(int)> cleared = square;
  cleared = nullptr;
  std::printf("result %d\n", call_or_report(cleared, 2, "nullptr"));
  std::function<int(int)> moved = by_value;
  std::function<int(int)> taker = std::move(moved);
  std::printf("taker %d\n", taker(2));
  moved = nullptr;
  try {
    moved(3);
    std::printf("no throw\n");
  } catch (const std::exception& e) {
    std::printf("as exception: %s\n", e.what());
  }
  plain.swap(function);
  std::printf("swapped %d %d\n", plain(5), function(5));

  // A command table, as an interpreter or event bus keeps one.
  std::map<std::string, std::function<long(long, long)>> ops;
  long calls = 0;
  ops["add"] = [&calls](long a, long b) { ++calls; return a + b; };
  ops["sub"] = [&calls](long a, long b) { ++calls; return a - b; };
  std::string unit = "scaled";
  long scale = 10;
  ops[unit] = [scale](long a, long b) { return (a + b) * scale; };
  ops.emplace("max", [](long a, long b) { return a > b ? a : b; });
  ops.insert(std::make_pair(std::string("first"), std::function<long(long, long)>([](long a, long) { return a; })));
  const char* script[] = {"add", "sub", "scaled", "max", "first", "mul", "add"};
  long acc = 1;
  for (const char* name : script) {
    auto it = ops.find(name);
    if (it == ops.end()) {
      std::printf("%s: unknown\n", name);
      continue;
    }
    acc = it->second(acc, 3);
    std::printf("%s -> %ld\n", name, acc);
  }
  std::printf("calls %ld size %u\n", calls, (unsigned)ops.size());
  for (const auto& kv : ops) std::printf("%s(4,2)=%ld ", kv.first.c_str(), kv.second(4, 2));
  std::printf("\n");
  ops.erase("sub");
  ops["add"] = nullptr;
  try {
    ops.at("add")(1, 2);
  } catch (const std::bad_function_call&) {
    std::printf("cleared entry throws, %u left\n", (unsigned)ops.size());
  }

  // Handlers that share state through captured references.
  std::vector<std::function<void(std::string&)>> handlers;
  int count = 0;
  handlers.push_back([&count](std::string& s) { s += "a"; ++count; });
  handlers.push_back([](std::string& s) { s = "<" + s + ">"; });
  handlers.emplace_back([&count, unit](std::string& s) { s += unit.substr(0, (std::size_t)count); });
  std::string text = "x";
  for (int round = 0; round < 2; ++round)
    for (auto& h : handlers) h(text);
  std::printf("text %s count %d\n", text.c_str(), count);
  return 0;
}
