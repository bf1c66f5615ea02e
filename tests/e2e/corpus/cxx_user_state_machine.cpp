// CXX_LIBRARY
// EXCEPTIONS
// A traffic controller a user writes: states as classes under a virtual
// base (a diamond of a timed and a logged state), transitions in a table
// of std::function guards, a buffer class with copy and move operators
// counted, events in a std::map of vectors, and a constructor that throws
// part way (its built members destroyed).
#include <stdio.h>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

static int copies, moves, frees;

class Buffer {
 public:
  Buffer() : data_(nullptr), len_(0) {}
  explicit Buffer(const char* s) : data_(new char[std::strlen(s) + 1]), len_(std::strlen(s)) { std::strcpy(data_, s); }
  Buffer(const Buffer& o) : data_(new char[o.len_ + 1]), len_(o.len_) {
    std::memcpy(data_, o.data_ ? o.data_ : "", len_ + 1);
    ++copies;
  }
  Buffer(Buffer&& o) noexcept : data_(o.data_), len_(o.len_) {
    o.data_ = nullptr;
    o.len_ = 0;
    ++moves;
  }
  Buffer& operator=(Buffer o) noexcept {
    std::swap(data_, o.data_);
    std::swap(len_, o.len_);
    return *this;
  }
  ~Buffer() {
    if (data_) ++frees;
    delete[] data_;
  }
  Buffer& operator+=(const Buffer& o) {
    char* d = new char[len_ + o.len_ + 1];
    std::memcpy(d, data_ ? data_ : "", len_);
    std::memcpy(d + len_, o.data_ ? o.data_ : "", o.len_ + 1);
    delete[] data_;
    data_ = d;
    len_ += o.len_;
    return *this;
  }
  friend Buffer operator+(Buffer a, const Buffer& b) { return std::move(a += b); }
  bool operator<(const Buffer& o) const { return std::strcmp(c_str(), o.c_str()) < 0; }
  const char* c_str() const { return data_ ? data_ : ""; }
  size_t size() const { return len_; }

 private:
  char* data_;
  size_t len_;
};

struct State {
  explicit State(const char* n) : name(n) {}
  virtual ~State() {}
  virtual int duration() const { return 1; }
  virtual std::string tag() const { return std::string("[") + name.c_str() + "]"; }
  Buffer name;
};

struct Timed : virtual State {
  explicit Timed(int t) : State("timed"), ticks(t) {}
  int duration() const override { return ticks; }
  int ticks;
};

struct Logged : virtual State {
  Logged() : State("logged") {}
  std::string tag() const override { return "log:" + State::tag(); }
  std::vector<std::string> lines;
};

struct Light : Timed, Logged {
  Light(const char* n, int t) : State(n), Timed(t), Logged() {}
  std::string tag() const override { return "light " + Logged::tag() + " for " + std::to_string(duration()); }
};

struct Sensor {
  explicit Sensor(int id) : id(id) {
    if (id < 0) throw std::invalid_argument("sensor id " + std::to_string(id));
  }
  int id;
};

struct Junction {
  Buffer label;
  Sensor north, south;
  Junction(const char* l, int n, int s) : label(l), north(n), south(s) {}
};

struct Transition {
  std::string from, to;
  std::function<bool(int)> guard;
};

int main() {
  std::map<std::string, std::unique_ptr<Light>> lights;
  lights["red"].reset(new Light("red", 4));
  lights["green"].reset(new Light("green", 3));
  lights["amber"].reset(new Light("amber", 1));
  int cars = 0;
  std::vector<Transition> table = {
      {"red", "green", [&cars](int t) { return t >= 4 || cars > 5; }},
      {"green", "amber", [](int t) { return t >= 3; }},
      {"amber", "red", [](int t) { return t >= 1; }},
  };
  std::map<std::string, std::vector<int>> entered;
  std::string current = "red";
  int in_state = 0;
  int arrivals[] = {2, 0, 3, 4, 0, 1, 0, 0, 6, 1, 0, 2, 0, 0, 0, 3};
  for (int tick = 0; tick < 16; ++tick) {
    cars += arrivals[tick];
    if (current == "green") cars = cars > 2 ? cars - 2 : 0;
    ++in_state;
    for (const Transition& t : table) {
      if (t.from != current || !t.guard(in_state)) continue;
      Light& l = *lights[t.to];
      l.lines.push_back("tick " + std::to_string(tick) + " cars " + std::to_string(cars));
      current = t.to;
      in_state = 0;
      entered[current].push_back(tick);
      break;
    }
  }
  for (const auto& e : entered) {
    const Light& l = *lights[e.first];
    const State& s = l;  // through the virtual base
    printf("%s (%s, %d):", l.tag().c_str(), s.name.c_str(), s.duration());
    for (int t : e.second) printf(" %d", t);
    printf("\n  last: %s\n", l.lines.back().c_str());
  }
  printf("cars waiting %d\n", cars);

  std::vector<Buffer> words;
  for (const char* w : {"delta", "alpha", "charlie", "bravo"}) words.push_back(Buffer(w));
  Buffer all;
  for (const Buffer& w : words) all = all + w + Buffer(",");
  std::vector<Buffer> sorted(words);
  for (size_t i = 1; i < sorted.size(); ++i)
    for (size_t j = i; j > 0 && sorted[j] < sorted[j - 1]; --j) std::swap(sorted[j], sorted[j - 1]);
  printf("%s (%zu)\n", all.c_str(), all.size());
  for (const Buffer& b : sorted) printf("%s ", b.c_str());
  printf("\n");

  int built = 0;
  for (int south : {5, -2}) {
    try {
      Junction j("main", 1, south);
      ++built;
      printf("junction %s %d %d\n", j.label.c_str(), j.north.id, j.south.id);
    } catch (const std::invalid_argument& e) {
      printf("failed: %s\n", e.what());
    }
  }
  printf("built %d\n", built);
  lights.clear();
  words.clear();
  sorted.clear();
  printf("copies %d moves %d frees %d\n", copies, moves, frees);
  return 0;
}
