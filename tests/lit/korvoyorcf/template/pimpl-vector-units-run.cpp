// A class keeping its parts through std::unique_ptr in a std::vector over a
// class that is incomplete in this unit: the members the vector's member
// classes define and the owners' destructors are not made here (their
// bodies need the complete class, in the other unit). The output is the
// GNU build's.
// CXX_LIBRARY
// UNIT: Inputs/pimpl-vector-impl.cpp
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: FileCheck %s < %t/ours.out
// CHECK: 3 60 1
#include <cstdio>
#include "Inputs/pimpl-vector.h"
int main() {
  Machine m;
  for (int i = 1; i <= 3; ++i) m.add(i * 10);
  std::printf("%d %d %d\n", (int)m.parts.size(), m.total(), m.parts[0] != nullptr);
  return 0;
}
