// Member functions of local classes are compiled with the rest of the
// unit, each under its own name: classes of one name in two functions and
// in two blocks of one function, a class local to a local class's member
// function, a class nested in a local class, a static member function, a
// local class in a member function and in a loop body, and the enclosing
// function going on after the class. (Every member function of a local
// class reaches the file's routines before bodies are lowered.)
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.ours
// RUN: %S/../../e2e/run-ref.sh %s > %t.ref
// RUN: diff %t.ref %t.ours
#include <stdio.h>

int f(int k) {
  struct L {
    int g() { return 7; }
  };
  L l;
  return k + 1 + l.g();
}

int h(int k) {
  {
    struct L {
      int g() {
        struct M {
          int v() { return 100; }
        };
        M m;
        return 9 + m.v();
      }
    };
    L l;
    k += l.g();
  }
  {
    struct L {
      int g() { return 1000; }
    };
    L l;
    k += l.g();
  }
  return k;
}

int only_class(int k) {
  { struct L { void g() {} }; }
  return k * 2;
}

int nested(int k) {
  struct Outer {
    struct Inner {
      int w() { return 40; }
    };
    static int s(int a) { return a * 3; }
    int g() {
      Inner i;
      return i.w() + s(2);
    }
  };
  Outer o;
  for (int i = 0; i < 2; ++i) {
    struct Step {
      int add(int a) { return a + 5; }
    };
    Step st;
    k = st.add(k);
  }
  return k + o.g() + Outer::s(1);
}

struct Host {
  int base;
  int run() {
    struct Helper {
      int twice(int a) { return a * 2; }
    };
    Helper h;
    return h.twice(base);
  }
};

int main() {
  printf("%d %d %d\n", f(4), h(1), only_class(21));
  Host host = {8};
  printf("%d %d\n", nested(1), host.run());
  return 0;
}
