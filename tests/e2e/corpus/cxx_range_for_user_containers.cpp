// Range-based for over user containers: a singly linked list with a
// nested iterator class (member begin/end), a ring buffer whose begin/end
// are free functions found by argument-dependent lookup, a view of every
// other element, const and non-const iteration, modification through
// auto&, nested loops, and a loop over a braced list of objects.
#include <stdio.h>
#include <initializer_list>
// Supplies ranges with hand-written iterators and walks them in main, both with range-based for
// and with explicit iterator loops. List links nodes taken from its own pool, ring::Buffer is read
// through index cursors, and EveryOther wraps another container's iterators without copying
// elements. Writes made through the list or the view are therefore seen by the later loops over
// the same list.
template <class T> class List {
  struct Node { T value; Node* next; };
  Node pool[32];
  Node* head = nullptr;
  Node* tail = nullptr;
  // Index of the next free pool node; nodes are never given back, so a list takes at most 32
  // push_back calls in its lifetime.
  int used = 0;
 public:
  class iterator {
    Node* n;
    friend class List;
    explicit iterator(Node* p) : n(p) {}
   public:
    T& operator*() const { return n->value; }
    T* operator->() const { return &n->value; }
    // Needs a current node: end() holds a null pointer and must not be advanced.
    iterator& operator++() { n = n->next; return *this; }
    iterator operator++(int) { iterator t = *this; n = n->next; return t; }
    bool operator!=(const iterator& o) const { return n != o.n; }
    bool operator==(const iterator& o) const { return n == o.n; }
  };
  List() {}
  List(std::initializer_list<T> l) { for (const T& v : l) push_back(v); }
  void push_back(const T& v) {
    Node* n = &pool[used++];
    n->value = v; n->next = nullptr;
    if (tail) tail->next = n; else head = n;
    tail = n;
  }
  iterator begin() { return iterator(head); }
  iterator end() { return iterator(nullptr); }
  iterator begin() const { return iterator(head); }
  iterator end() const { return iterator(nullptr); }
};
namespace ring {
struct Buffer {
  int data[8];
  unsigned start, count;
};
struct Cursor {
  const Buffer* b; unsigned i;
  // Wraps past the end of data: start 6 and count 5 read slots 6, 7, 0, 1, 2.
  int operator*() const { return b->data[(b->start + i) % 8]; }
  void operator++() { ++i; }
  // Compares positions only, so both cursors must come from the same buffer.
  bool operator!=(Cursor o) const { return i != o.i; }
};
Cursor begin(const Buffer& b) { return Cursor{&b, 0}; }
Cursor end(const Buffer& b) { return Cursor{&b, b.count}; }
}
template <class C> struct EveryOther {
  // A reference, so the container must outlive the view.
  C& c;
  struct It {
    decltype(c.begin()) cur, stop;
    auto operator*() -> decltype(*cur) { return *cur; }
    // The check between the two steps keeps an odd-length range from advancing past its end; with
    // six elements, positions 0, 2 and 4 are visited.
    void operator++() { ++cur; if (cur != stop) ++cur; }
    bool operator!=(const It& o) const { return cur != o.cur; }
  };
  It begin() { return It{c.begin(), c.end()}; }
  It end() { return It{c.end(), c.end()}; }
};
template <class C> EveryOther<C> every_other(C& c) { return EveryOther<C>{c}; }
struct Point { int x, y; };
int main() {
  List<int> l = {5, 3, 8, 1, 9, 2};
  for (auto& v : l) v *= 10;
  int sum = 0;
  for (int v : l) sum += v;
  printf("sum %d:", sum);
  const List<int>& cl = l;
  for (const auto& v : cl) printf(" %d", v);
  printf("\nevery other:");
  // operator* returns the list's own int&, so negating v changes the list: 50, 80 and 90 become
  // negative.
  for (int& v : every_other(l)) { printf(" %d", v); v = -v; }
  printf("\nafter:");
  for (auto it = l.begin(); it != l.end(); it++) printf(" %d", *it);
  putchar('\n');
  ring::Buffer rb = {{0, 1, 2, 3, 4, 5, 6, 7}, 6, 5};
  printf("ring:");
  for (int v : rb) printf(" %d", v);
  putchar('\n');
  List<Point> pts = {{1, 2}, {3, 4}, {5, 6}};
  for (auto& p : pts) p.x += p.y;
  for (auto it = pts.begin(); it != pts.end(); ++it) printf("(%d,%d) ", it->x, it->y);
  putchar('\n');
  int grid[3][4];
  int k = 0;
  for (auto& row : grid)
    for (auto& cell : row) cell = k++ * k;
  long total = 0;
  for (const auto& row : grid) for (int c : row) total += c;
  printf("grid %ld\n", total);
  // The braced list becomes a std::initializer_list<Point> whose array lives until the loop ends.
  for (Point p : {Point{7, 8}, Point{9, 10}}) printf("[%d %d]", p.x, p.y);
  putchar('\n');
  return 0;
}
