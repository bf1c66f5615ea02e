// A handler that may leave by a jump (return, break, goto) and otherwise
// throws: the throw still destroys the handler's objects and ends its
// catch (the caught exceptions list is empty after the outer handler).
// Values are g++ 12's.
// EXCEPTIONS
// REQUIRES: qemu-ppc64
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t.out
// RUN: FileCheck %s < %t.out
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t2.out
// RUN: FileCheck %s < %t2.out
#include <stdio.h>

// The C++ ABI's record of the thread's exceptions: the caught ones first.
extern "C" void **__cxa_get_globals();

struct L {
  const char *n;
  L(const char *s) : n(s) {}
  ~L() { printf("-%s\n", n); }
};

void ret(int k) {
  try { throw 1; } catch (int) { L local("ret"); if (k == 2) return; throw 10; }
}
void bare(int k) {
  try { throw 2; } catch (int) { if (k == 2) return; throw 20; }
}
void brk(int k) {
  for (;;) {
    try { throw 3; } catch (int) { L local("brk"); if (k == 2) break; throw 30; }
  }
}
void jump(int k) {
  try { throw 4; } catch (int) { L local("jump"); if (k == 2) goto out; throw 40; }
out:
  printf("out\n");
}
void cont(int k) {
  for (int i = 0; i < 2; ++i) {
    try { throw 5; } catch (int) { L local("cont"); if (i == 0 || k == 2) continue; throw 50; }
  }
}
struct D {
  int k;
  ~D() noexcept(false) {
    try { throw 6; } catch (int) { L local("dtor"); if (k == 2) return; throw 60; }
  }
};

void run(void (*f)(int)) {
  try { f(1); } catch (int e) { printf("caught %d\n", e); }
  printf("still caught: %d\n", *__cxa_get_globals() != 0);
  f(2);
}

int main() {
  // CHECK: -ret
  // CHECK-NEXT: caught 10
  // CHECK-NEXT: still caught: 0
  // CHECK-NEXT: -ret
  run(ret);
  // CHECK-NEXT: caught 20
  // CHECK-NEXT: still caught: 0
  run(bare);
  // CHECK-NEXT: -brk
  // CHECK-NEXT: caught 30
  // CHECK-NEXT: still caught: 0
  // CHECK-NEXT: -brk
  run(brk);
  // CHECK-NEXT: -jump
  // CHECK-NEXT: caught 40
  // CHECK-NEXT: still caught: 0
  // CHECK-NEXT: -jump
  // CHECK-NEXT: out
  run(jump);
  // CHECK-NEXT: -cont
  // CHECK-NEXT: -cont
  // CHECK-NEXT: caught 50
  // CHECK-NEXT: still caught: 0
  // CHECK-NEXT: -cont
  // CHECK-NEXT: -cont
  run(cont);
  // CHECK-NEXT: -dtor
  // CHECK-NEXT: caught 60
  // CHECK-NEXT: still caught: 0
  // CHECK-NEXT: -dtor
  // CHECK-NEXT: end
  try { D d{1}; } catch (int e) { printf("caught %d\n", e); }
  printf("still caught: %d\n", *__cxa_get_globals() != 0);
  { D d{2}; }
  printf("end\n");
  return 0;
}
