// An anonymous union holding a member with a constructor: a constructor
// that names no member of it initializes none (its deleted default
// constructor was called: error 1776 "cannot be referenced"), and a union
// one of whose members has a default member initializer is default
// constructible (that member is initialized; also inside an anonymous
// struct) when the enclosing class's constructor is the user's. Without
// such an initializer the enclosing class's implicit default constructor
// stays deleted (as g++ keeps it with one). WRONG CODE fixed on the way: a
// default member initializer in an anonymous struct inside an anonymous
// union was never applied (`union { struct { int a = 7; }; int z; }` read 0). The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen -I%S/../../../e2e/include -DDELETED %s 2>&1 | FileCheck --check-prefix=DELETED %s
#include <stdio.h>
#include <string.h>

struct Str {
  char b[16];
  Str() { strcpy(b, "default"); }
  Str(const char* s) { strcpy(b, s); }
  ~Str() {}
};
void* operator new(size_t, void* p) noexcept { return p; }
struct Value {
  int kind;
  union {
    long i;
    Str s;
  };
  Value(long v) : kind(0), i(v) {}
  Value(const char* t) : kind(1), s(t) {}
  Value(const Value& o) {
    kind = o.kind;
    if (kind) new (&s) Str(o.s.b);
    else i = o.i;
  }
  ~Value() {
    if (kind) s.~Str();
  }
};
struct Initialized {
  union {
    int i = 42;
    Str s;
  };
  Initialized() {}
  ~Initialized() {}
};
struct Nested {
  union {
    struct {
      int a = 7;
      int b;
    };
    Str s;
  };
  Nested() {}
  ~Nested() {}
};
struct Plainer {
  union {
    struct {
      int a = 11;
      int b;
    };
    int z;
  };
};
Plainer global_plainer;
#ifdef DELETED
struct Plain {
  union {
    int i;
    Str s;
  };
  ~Plain() {}
};
Plain p;
// DELETED: ([[@LINE-1]],{{[0-9]+}}): error: the default constructor of "Plain" cannot be referenced -- it is a deleted function
#endif
int main() {
  Value a(5L), b("text"), c(a), d(b);
  Initialized in;
  Nested n;
  Plainer local_plainer;
  printf("%ld %s %ld %s %d %d %d %d\n", a.i, b.s.b, c.i, d.s.b, in.i, n.a, global_plainer.a, local_plainer.a);
  return 0;
}
