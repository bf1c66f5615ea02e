// Objects of static storage destroyed at exit in the reverse order of their
// construction, interleaved with the functions atexit registers (before,
// between and after them, some from constructors), local statics made on
// first use in any order, a local static of a function first called from a
// global's constructor, thread-local objects of the main thread (destroyed
// before the statics), arrays of statics, and temporaries bound to static
// references.
#include <stdio.h>
#include <stdlib.h>

struct Obj {
  const char *name;
  Obj(const char *n) : name(n) { printf("make %s\n", name); }
  ~Obj() { printf("end %s\n", name); }
};

static void at1() { printf("atexit 1\n"); }
static void at2() { printf("atexit 2\n"); }
static void at3() { printf("atexit 3\n"); }
static void at4() { printf("atexit 4\n"); }

static Obj &early() {
  static Obj e("local of early");
  return e;
}

struct Registers {
  Obj inner;
  Registers() : inner("member of registers") {
    atexit(at1);
    early();
    printf("registers built\n");
  }
  ~Registers() { printf("end registers\n"); }
};

Obj g1("g1");
Registers reg;
Obj g2[2] = {"g2[0]", "g2[1]"};
const Obj &bound = Obj("temporary of bound");

static Obj &later(int k) {
  static Obj a("local a");
  if (k) {
    static Obj b("local b");
    return b;
  }
  return a;
}

struct Tl {
  int n;
  Tl() : n(5) { printf("make thread local\n"); }
  ~Tl() { printf("end thread local %d\n", n); }
};
thread_local Tl tl;

int main() {
  printf("main\n");
  atexit(at2);
  later(1);
  tl.n = 6;
  atexit(at3);
  later(0);
  static Obj m("local of main");
  atexit(at4);
  printf("%s %s %s %s\n", early().name, bound.name, g2[1].name, later(1).name);
  return 0;
}
