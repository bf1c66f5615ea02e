// -Xignoreeh: the calls of a routine are taken not to throw, so none of
// them gets a landing pad: a try's handlers and the routine's exception
// table and frame description go, and code that throws nothing runs as
// before while an exception that reaches such a call ends the program in
// std::terminate. Set on the command line or by a pragma, which takes the
// routines after it; the routine before the pragma keeps its handler.
// EXCEPTIONS
// REQUIRES: qemu-ppc64
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+exceptions --c++11 -O0 -I%S/../../../e2e/include -s %t.s %s
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+exceptions --c++11 -O0 -Xignoreeh -I%S/../../../e2e/include -s %t.i.s %s
// RUN: FileCheck --check-prefix=TABLES --input-file=%t.s %s
// RUN: FileCheck --check-prefix=NONE --input-file=%t.i.s %s
// TABLES: .gcc_except_table
// NONE-NOT: .gcc_except_table
// NONE-NOT: __gxx_personality_v0
// RUN: sh -c "KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s; echo status \$?" > %t.out
// RUN: sh -c "KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s x; echo status \$?" >> %t.out
// RUN: FileCheck --check-prefix=KEPT --input-file=%t.out %s
// KEPT:      ok 1
// KEPT-NEXT: no throw 2
// KEPT-NEXT: status 0
// KEPT-NEXT: ok 1
// KEPT-NEXT: caught 42
// KEPT-NEXT: status 0
// RUN: for o in -Xignoreeh "-O2 -Xignoreeh" -DPRAGMA; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s; echo status \$?"; \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s x 2>&1; echo status \$?" | grep -v '^qemu:'; \
// RUN: done > %t.ign.out 2>&1
// RUN: FileCheck --check-prefix=IGNORED --input-file=%t.ign.out %s
// IGNORED:      ok 1
// IGNORED-NEXT: no throw 2
// IGNORED-NEXT: status 0
// IGNORED-NEXT: terminate called
// IGNORED:      status 134
// IGNORED:      ok 1
// IGNORED-NEXT: no throw 2
// IGNORED-NEXT: status 0
// IGNORED-NEXT: terminate called
// IGNORED:      status 134
// IGNORED:      early caught 7
// IGNORED-NEXT: ok 1
// IGNORED-NEXT: no throw 2
// IGNORED-NEXT: status 0
// IGNORED-NEXT: early caught 7
// IGNORED:      terminate called
// IGNORED:      status 134
#include <stdio.h>

static int depth;
void thrower(int x) {
  ++depth;
  if (x) throw 42;
}

#ifdef PRAGMA
void early() {
  try {
    throw 7;
  } catch (int v) {
    printf("early caught %d\n", v);
    fflush(stdout);
  }
}
#pragma control ignoreeh=1
#endif

int main(int argc, char **argv) {
#ifdef PRAGMA
  early();
#endif
  try {
    thrower(0);
    printf("ok %d\n", depth);
    thrower(argc > 1);
    printf("no throw %d\n", depth);
  } catch (int v) {
    printf("caught %d\n", v);
  }
  return 0;
}
