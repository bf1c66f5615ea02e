// Access declarations and using-declarations that make members of a
// private base public again: overloaded member functions (the call chooses
// among them and its access is the declaration's), data members, and a
// class derived further.
#include <stdio.h>

class Store {
 public:
  int get(int i) const { return data[i]; }
  long get(long i) const { return data[i] * 100L; }
  void put(int i, int v) { data[i] = v; }
  int size;

 private:
  int data[4];
};

class ReadOnly : private Store {
 public:
  Store::get;
  using Store::size;
  ReadOnly() {
    size = 4;
    for (int i = 0; i < 4; ++i) put(i, i * 3);
  }
};

class Labelled : public ReadOnly {
 public:
  const char* label() const { return "ro"; }
};

int main() {
  ReadOnly r;
  Labelled l;
  printf("%d %ld %d\n", r.get(2), r.get(3L), r.size);
  printf("%s %d %ld\n", l.label(), l.get(1), l.get(1L));
  return 0;
}
