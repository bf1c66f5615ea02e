// std::unique_ptr from the cross g++'s C++ library headers: moves,
// a list owned through its links and destroyed from the head, release,
// reset, the array form, and a deleter given as an argument (by value and
// by reference) that holds data.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <memory>
struct Node {
  int value;
  std::unique_ptr<Node> next;
  explicit Node(int v) : value(v) {}
  ~Node() { printf("~%d ", value); }
};
struct Tally {
  int *total;
  void operator()(int *p) const { *total += *p; delete p; }
};
int main() {
  std::unique_ptr<int> p(new int(5));
  std::unique_ptr<int> q(std::move(p));
  printf("%d %d\n", p ? 1 : 0, *q);
  std::unique_ptr<Node> head;
  for (int i = 0; i < 4; ++i) {
    std::unique_ptr<Node> n(new Node(i));
    n->next = std::move(head);
    head = std::move(n);
  }
  int sum = 0;
  for (Node *n = head.get(); n; n = n->next.get()) sum += n->value;
  printf("%d\n", sum);
  Node *raw = head.release();
  printf("%d %d\n", head ? 1 : 0, raw->value);
  head.reset(raw);
  head.reset();
  printf("\n");
  std::unique_ptr<int[]> a(new int[3]);
  a[0] = 1; a[1] = 2; a[2] = 3;
  printf("%d\n", a[0] + a[1] + a[2]);
  int total = 0;
  {
    std::unique_ptr<int, Tally> d(new int(7), Tally{&total});
    std::unique_ptr<int, Tally> e(std::move(d));
    Tally t{&total};
    std::unique_ptr<int, Tally&> r(new int(30), t);
    printf("%d %d %d\n", d ? 1 : 0, *e, *r);
    e.reset(new int(100));
    printf("%d\n", total);
  }
  printf("%d\n", total);
  return 0;
}
