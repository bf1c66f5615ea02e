// dynamic_cast through longer paths: a base repeated in two branches (a
// cast to it is ambiguous and fails, a cast from one copy reaches the
// complete object), a private base (no cross cast from it), casts from
// and to bases that are not primary, and results used at once
#include <stdio.h>
struct Node {
  int n;
  Node(int v) : n(v) {}
  virtual ~Node() {}
};
struct Left : Node {
  Left() : Node(1) {}
};
struct Right : Node {
  Right() : Node(2) {}
};
struct Both : Left, Right {
  int b;
  Both() : b(3) {}
};
struct Hidden {
  virtual ~Hidden() {}
  int h;
};
struct Open {
  virtual ~Open() {}
  int o;
};
struct Mixed : private Hidden, public Open {
  Hidden *hidden() { return this; }
};
struct Deep : Both {
  int d;
  Deep() : d(4) {}
};

int main() {
  Both both;
  Left *l = &both;
  Right *r = &both;
  Node *ln = l;
  Node *rn = r;
  printf("left copy %d right copy %d\n", ln->n, rn->n);
  printf("to Both from each copy: %d %d\n", dynamic_cast<Both *>(ln) == &both, dynamic_cast<Both *>(rn) == &both);
  printf("cross Left->Right %d Right->Left %d\n", dynamic_cast<Right *>(l) == r, dynamic_cast<Left *>(r) == l);
  printf("to void %d %d\n", dynamic_cast<void *>(ln) == (void *)&both, dynamic_cast<void *>(rn) == (void *)&both);
  Deep deep;
  Node *dn = (Right *)&deep;
  printf("deep: %d %d %d\n", dynamic_cast<Deep *>(dn) == &deep, dynamic_cast<Left *>(dn) == (Left *)&deep,
         dynamic_cast<Deep *>(dn)->d);
  Mixed mixed;
  Hidden *h = mixed.hidden();
  Open *o = &mixed;
  printf("private: %d %d %d\n", dynamic_cast<Open *>(h) == 0, dynamic_cast<Mixed *>(h) == 0,
         dynamic_cast<Mixed *>(o) == &mixed);
  return 0;
}
