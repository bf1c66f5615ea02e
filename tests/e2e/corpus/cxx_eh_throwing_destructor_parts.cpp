// EXCEPTIONS
// A destructor that throws, of a part of something else: a member or base
// (the members and bases after it are still destroyed), an element of an
// array (the elements before it are), an object deleted (its storage is
// still given back), a temporary bound to a reference, a local of a lambda,
// and a local destroyed after the returned object was made (the returned
// object is destroyed too, named or not).
#include <stdio.h>
#include <stdlib.h>
struct N {
  int id;
  N(int i) : id(i) {}
  ~N() { printf("  -%d\n", id); }
};
static int armed_id = -1;
struct Bomb {
  int id;
  Bomb(int i = 0) : id(i) {}
  virtual ~Bomb() noexcept(false) {
    printf("  -bomb%d\n", id);
    if (id == armed_id) throw id;
  }
  static void *operator new(size_t n) {
    printf("  new\n");
    return malloc(n);
  }
  static void operator delete(void *p) {
    printf("  delete\n");
    free(p);
  }
};
struct Holder {
  N first;
  Bomb b;
  N last;
  Holder() : first(1), b(2), last(3) {}
};
struct Base {
  ~Base() { printf("  -base\n"); }
};
struct Derived : Base {
  N m;
  Bomb b;
  Derived() : m(4), b(5) {}
};
struct Outer {
  Bomb inner[2];
  N last;
  Outer() : last(6) {
    inner[0].id = 7;
    inner[1].id = 8;
  }
};
static void member() {
  N a(9);
  armed_id = 2;
  Holder h;
}
static void base_after_member() {
  armed_id = 5;
  Derived d;
}
static void member_array() {
  armed_id = 8;
  Outer o;
}
static void local_array() {
  N a(10);
  Bomb arr[3];
  arr[0].id = 11;
  arr[1].id = 12;
  arr[2].id = 13;
  armed_id = 12;
}
static void deleted() {
  armed_id = 14;
  Bomb *p = new Bomb(14);
  delete p;
}
static void array_deleted() {
  Bomb *p = new Bomb[3];
  for (int i = 0; i < 3; ++i) p[i].id = 15 + i;
  armed_id = 16;
  delete[] p;
}
static void extended() {
  N a(18);
  const Bomb &r = Bomb(19);
  armed_id = 19;
  N b(20);
}
static void rvalue_extended() {
  N a(21);
  Bomb &&r = Bomb(22);
  armed_id = 22;
  N b(23);
}
static void lambda_scope() {
  N a(24);
  auto f = [&] {
    N in(25);
    Bomb b(26);
    armed_id = 26;
  };
  f();
}
static N returned_temporary() {
  Bomb b(27);
  armed_id = 27;
  return N(28);
}
static N named_return() {
  N r(29);
  armed_id = 30;
  Bomb b(30);
  return r;
}
static void run(const char *name, void (*f)()) {
  printf("%s\n", name);
  try {
    f();
    printf("returned\n");
  } catch (int v) {
    printf("caught %d\n", v);
  }
  armed_id = -1;
}
int main() {
  run("member", member);
  run("base_after_member", base_after_member);
  run("member_array", member_array);
  run("local_array", local_array);
  run("deleted", deleted);
  run("array_deleted", array_deleted);
  run("extended", extended);
  run("rvalue_extended", rvalue_extended);
  run("lambda_scope", lambda_scope);
  run("returned_temporary", [] { printf("got %d\n", returned_temporary().id); });
  run("named_return", [] { printf("got %d\n", named_return().id); });
  return 0;
}
