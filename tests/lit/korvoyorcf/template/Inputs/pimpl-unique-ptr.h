#include <memory>
// The implementation is complete only in the unit that defines the
// members; every other unit sees the owning pointers over an incomplete
// class.
class Counter {
 public:
  explicit Counter(int start);
  ~Counter();
  Counter(Counter&&);
  Counter& operator=(Counter&&);
  int next();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
  std::unique_ptr<Impl> spare;
};
