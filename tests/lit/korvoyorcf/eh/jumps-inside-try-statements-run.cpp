// Jumps whose target is inside a try statement (a break, continue or goto
// within its body or a handler, and from a nested try statement's parts to
// the enclosing one's) destroy the objects of the blocks they leave, and a
// throw after them still unwinds what is left. Values are g++ 12's.
// EXCEPTIONS
// REQUIRES: qemu-ppc64
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t.out
// RUN: FileCheck %s < %t.out
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t2.out
// RUN: FileCheck %s < %t2.out
#include <stdio.h>

struct L {
  const char *n;
  L(const char *s) : n(s) {}
  ~L() { printf("-%s\n", n); }
};
int boom(int k) {
  if (k) throw k;
  return 0;
}

void in_switch(int k) {
  try {
    L t("try");
    switch (k) {
      case 0: { L c("case"); boom(k); break; }
      default: L d("default"); boom(k); break;
    }
    printf("after switch\n");
  } catch (int e) { printf("caught %d\n", e); }
}
void in_loops(int k) {
  try {
    for (int i = 0; i < 3; ++i) {
      L b("for");
      if (i == 0) continue;
      boom(k && i == 2);
      if (i == 1) break;
    }
    int n = 0;
    while (true) {
      { L w("while"); if (++n == 2) break; }
    }
    printf("after loops\n");
  } catch (int e) { printf("caught %d\n", e); }
}
void with_goto(int k) {
  try {
    {
      L g("goto");
      if (!k) goto out;
      boom(k);
    }
  out:
    L o("out");
    boom(k);
  } catch (int e) { printf("caught %d\n", e); }
}
void in_handler(int k) {
  try {
    throw 5;
  } catch (int) {
    L h("handler");
    for (int i = 0; i < 2; ++i) { L b("handler loop"); if (i == 0) continue; break; }
    printf("handler after loop\n");
  }
}
void nested(int k) {
  try {
    L a("outer body");
    try {
      L b("inner body");
      boom(1);
    } catch (int) {
      L c("inner handler");
      if (!k) goto next;
      boom(k);
    }
  next:
    printf("next\n");
    boom(k);
  } catch (int e) { printf("caught %d\n", e); }
}

int main() {
  // CHECK: -case
  // CHECK-NEXT: after switch
  // CHECK-NEXT: -try
  in_switch(0);
  // CHECK-NEXT: -default
  // CHECK-NEXT: -try
  // CHECK-NEXT: caught 1
  in_switch(1);
  // CHECK-NEXT: -for
  // CHECK-NEXT: -for
  // CHECK-NEXT: -while
  // CHECK-NEXT: -while
  // CHECK-NEXT: after loops
  in_loops(0);
  // CHECK-NEXT: -goto
  // CHECK-NEXT: -out
  with_goto(0);
  // CHECK-NEXT: -goto
  // CHECK-NEXT: caught 1
  with_goto(1);
  // CHECK-NEXT: -handler loop
  // CHECK-NEXT: -handler loop
  // CHECK-NEXT: handler after loop
  // CHECK-NEXT: -handler
  in_handler(0);
  // CHECK-NEXT: -inner body
  // CHECK-NEXT: -inner handler
  // CHECK-NEXT: next
  // CHECK-NEXT: -outer body
  nested(0);
  // CHECK-NEXT: -inner body
  // CHECK-NEXT: -inner handler
  // CHECK-NEXT: -outer body
  // CHECK-NEXT: caught 1
  nested(1);
  return 0;
}
