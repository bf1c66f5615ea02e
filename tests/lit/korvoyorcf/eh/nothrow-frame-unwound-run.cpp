// An exception that would leave a routine that allows none: the frames
// below it are unwound (their objects destroyed) and the program ends in
// std::terminate at that routine, as g++'s programs do. The routine had no
// frame description when none of its calls had a landing pad, and the
// unwinder stopped at the frame that threw, destroying nothing. Checked
// for a noexcept routine, a throw() routine and a destructor (noexcept by
// default) run at the end of a scope; the terminate handler reports and
// ends the program with a status of its own.
// EXCEPTIONS
// REQUIRES: qemu-ppc64, powerpc64-linux-gnu-readelf
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+exceptions --c++11 -O0 --implicit_noexcept -I%S/../../../e2e/include -s %t.o %s
// RUN: powerpc64-linux-gnu-readelf -wf %t.o | FileCheck --check-prefix=FRAMES %s
// RUN: for w in 1 2 3; do sh -c "KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s $w; echo status \$?"; done > %t.out
// RUN: FileCheck %s < %t.out
// RUN: for w in 1 2 3; do sh -c "KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s $w; echo status \$?"; done > %t2.out
// RUN: FileCheck %s < %t2.out
#include <stdio.h>
#include <stdlib.h>

namespace std {
typedef void (*terminate_handler)();
terminate_handler set_terminate(terminate_handler) throw();
}  // namespace std

struct Guard {
  const char *name;
  ~Guard() { printf("%s destroyed\n", name); }
};
static void report() {
  try {
    throw;
  } catch (int v) {
    printf("terminate with int %d\n", v);
  }
  fflush(stdout);
  _Exit(7);
}
void thrower(int v) {
  Guard g = {"thrower's"};
  throw v;
}
void middle(int v) {
  Guard g = {"middle's"};
  thrower(v);
}
void no_exceptions(int v) noexcept {
  Guard g = {"no_exceptions'"};
  middle(v);
}
void empty_list(int v) throw() { middle(v); }
struct Closer {
  int v;
  ~Closer() { middle(v); }
};
int main(int argc, char **argv) {
  std::set_terminate(report);
  int which = argc > 1 ? atoi(argv[1]) : 1;
  if (which == 1) no_exceptions(1);
  if (which == 2) empty_list(2);
  if (which == 3) { Closer c = {3}; }
  printf("not reached\n");
  return 0;
}
// Every routine with a call that may throw has a frame description: the
// three that allow nothing had none.
// FRAMES-COUNT-7: FDE cie=
// FRAMES-NOT: FDE cie=

// CHECK: thrower's destroyed
// CHECK-NEXT: middle's destroyed
// CHECK-NEXT: terminate with int 1
// CHECK-NEXT: status 7
// CHECK-NEXT: thrower's destroyed
// CHECK-NEXT: middle's destroyed
// CHECK-NEXT: terminate with int 2
// CHECK-NEXT: status 7
// CHECK-NEXT: thrower's destroyed
// CHECK-NEXT: middle's destroyed
// CHECK-NEXT: terminate with int 3
// CHECK-NEXT: status 7
