// new and delete at file scope, in constructors and destructors, of
// classes with members and bases, and value-initialization
#include <stdio.h>
// Tracks ownership through constructor and destructor output. The namespace-scope objects are
// initialized in order, global before keeper; main deletes global itself, while keeper releases
// its A and array after main returns.
struct A {
  int v;
  A(int x) : v(x) { printf("A(%d)\n", x); }
  ~A() { printf("~A(%d)\n", v); }
};
struct Owner {
  A *a;
  int *buf;
  // k must be at least 1, because the destructor reads buf[0], which holds k.
  Owner(int k) : a(new A(k)), buf(new int[k]) {
    for (int i = 0; i < k; ++i) buf[i] = i + k;
  }
  ~Owner() {
    printf("~Owner %d\n", buf[0]);
    delete a;
    delete[] buf;
  }
};
A *global = new A(100);
Owner keeper(4);
struct Node {
  int value;
  Node *next;
  Node(int v, Node *n) : value(v), next(n) {}
};
struct Z { int a; double b; int c[3]; };
int sum(Node *n) { return n ? n->value + sum(n->next) : 0; }
void free_list(Node *n) {
  while (n) {
    // The link is saved first, since n cannot be read once deleted.
    Node *next = n->next;
    delete n;
    n = next;
  }
}
A *make(int k) { return new A(k * 2); }
int main() {
  Node *list = 0;
  for (int i = 1; i <= 5; ++i) list = new Node(i, list);
  // Nodes are pushed at the front, so the recursion adds 5+4+3+2+1 = 15.
  printf("sum %d\n", sum(list));
  free_list(list);
  Z *z = new Z();
  printf("%d %g %d\n", z->a, z->b, z->c[2]);
  delete z;
  {
    Owner local(2);
    printf("local %d %d\n", local.a->v, local.buf[1]);
  }
  delete make(21);
  printf("global %d\n", global->v);
  delete global;
  A **table = new A *[3];
  for (int i = 0; i < 3; ++i) table[i] = new A(i);
  for (int i = 2; i >= 0; --i) delete table[i];
  delete[] table;
  return 0;
}
