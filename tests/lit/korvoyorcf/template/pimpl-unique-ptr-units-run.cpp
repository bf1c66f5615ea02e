// A class that keeps its implementation behind std::unique_ptr over a
// class incomplete in this unit: the owners' destructors and reset are
// never called here, so they are not made (their bodies need the complete
// class, in the other unit). The output is the GNU build's.
// CXX_LIBRARY
// UNIT: Inputs/pimpl-unique-ptr-impl.cpp
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: FileCheck %s < %t/ours.out
// CHECK: 1005 1006 1041
#include <cstdio>
#include <utility>
#include "Inputs/pimpl-unique-ptr.h"
int main() {
  Counter a(5);
  int x = a.next();
  int y = a.next();
  Counter b(40);
  a = std::move(b);
  std::printf("%d %d %d\n", x, y + 0 * a.next(), a.next());
  return 0;
}
