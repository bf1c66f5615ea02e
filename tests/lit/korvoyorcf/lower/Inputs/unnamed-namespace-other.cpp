// The second unit of unnamed-namespace-linkage-run.cpp: the same names in
// its own unnamed namespace, with other values.
namespace {
int counter = 10;
int bump() { return ++counter; }
struct Tally {
  static int total;
  int add(int v) { return total += v; }
};
int Tally::total = 100;
}  // namespace

int other_unit() {
  Tally t;
  return bump() + t.add(1);  // 11 + 101
}
