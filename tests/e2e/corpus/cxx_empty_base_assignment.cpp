// An empty class shares its address with the data after it when it is a
// base (std::tuple keeps its deleter so, beside the pointer): assigning it
// copies nothing; a copy of its one byte overwrote the pointer's first.
#include <stdio.h>
struct deleter {
  void operator()(int *p) const { *p = 0; }
};
struct holder : deleter {
  int *pointer;
  deleter &get_deleter() { return *this; }
};
static int calls;
deleter make() {
  ++calls;
  return deleter();
}
int main() {
  int value = 42;
  holder h;
  h.pointer = &value;
  holder other;
  other.pointer = 0;
  h.get_deleter() = other.get_deleter();
  h.get_deleter() = make();
  deleter &d = (h.get_deleter() = deleter());
  printf("%d %d %d\n", *h.pointer, calls, &d == static_cast<deleter *>(&h));
  h.get_deleter()(h.pointer);
  printf("%d\n", value);
  return 0;
}
