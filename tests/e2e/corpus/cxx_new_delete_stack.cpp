// A growing stack on new[]/delete[], objects made by new in local statics
// and in conditional expressions, and construction order with bases.
#include <stdio.h>
// Checks base and derived lifetimes beside an int stack that grows on demand. The sum popped from
// the stack picks which Derived main builds next.
struct Base {
  int id;
  Base(int i) : id(i) { printf("Base(%d)\n", i); }
  ~Base() { printf("~Base(%d)\n", id); }
};
struct Derived : Base {
  int *data;
  // One extra slot makes data[i] valid; the destructor reads it as data[id], 9 for i = 3.
  Derived(int i) : Base(i), data(new int[i + 1]) {
    for (int k = 0; k <= i; ++k) data[k] = k * i;
    printf("Derived(%d)\n", i);
  }
  ~Derived() {
    printf("~Derived(%d) %d\n", id, data[id]);
    delete[] data;
  }
};
class Stack {
  int *items;
  int size, capacity;

 public:
  Stack() : items(new int[2]), size(0), capacity(2) {}
  ~Stack() { delete[] items; }
  void push(int v) {
    // Doubling from 2, a hundred pushes end at capacity 128; popping never shrinks it.
    if (size == capacity) {
      int *bigger = new int[capacity * 2];
      for (int k = 0; k < size; ++k) bigger[k] = items[k];
      delete[] items;
      items = bigger;
      capacity *= 2;
    }
    items[size++] = v;
  }
  // The stack must not be empty.
  int pop() { return items[--size]; }
  int count() const { return size; }
  int room() const { return capacity; }
};
Derived *shared() {
  // Built on the first call only; later calls return the same pointer.
  static Derived *one = new Derived(2);
  return one;
}
int main() {
  Stack s;
  for (int i = 0; i < 100; ++i) s.push(i * 3);
  int total = 0;
  while (s.count() > 50) total += s.pop();
  printf("total %d room %d\n", total, s.room());
  printf("shared %d %d\n", shared()->id, shared()->data[1]);
  // Popping 297 down to 150 totals 11175, so Derived(3) is built.
  int flag = total > 1000;
  Derived *d = flag ? new Derived(3) : new Derived(4);
  delete d;
  delete shared();
  return 0;
}
