// A std::vector<int> program over the cross g++'s C++ library headers: the
// front end reads it whole; its code stops in the lowering of a
// std::nullptr_t value. It moves to the corpus (tests/e2e/corpus, run
// against g++) once it compiles.
// REQUIRES: qemu-ppc64, powerpc-linux-gnu-gcc
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t.out 2> %t.err; test $? = 125
// RUN: FileCheck %s < %t.err
// CHECK: the lowering of std::nullptr_t values is not available yet
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
// std::vector<int> from the C++ library headers: growth by push_back,
// iteration, indexing, insert and erase, copies and the size afterwards.
#include <stdio.h>
#include <vector>
int main() {
  std::vector<int> v;
  for (int i = 0; i < 20; ++i) v.push_back(i * i);
  int sum = 0;
  for (std::vector<int>::iterator it = v.begin(); it != v.end(); ++it) sum += *it;
  v.insert(v.begin() + 2, 99);
  v.erase(v.begin());
  std::vector<int> copy(v);
  copy.pop_back();
  printf("%d %u %u %d %d\n", sum, (unsigned)v.size(), (unsigned)copy.size(), v[1], copy.back());
  return 0;
}
