// Objects of type std::nullptr_t in static data, alone and as members of
// initialized and zero-initialized aggregates, are null pointers (they
// stopped with "initializer value cannot be written as static data"). The
// values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
#include <string.h>
typedef decltype(nullptr) null_t;
null_t alone = nullptr;
struct M { int a; null_t n; int b; };
M set = {1, nullptr, 2};
M zero;
static M local_copy = {3, nullptr, 4};
null_t list[3];
int main() {
  void* p = alone;
  char bytes[sizeof(M)];
  memcpy(bytes, &set.n, sizeof set.n);
  int nonzero = 0;
  for (unsigned i = 0; i < sizeof set.n; ++i) nonzero |= bytes[i];
  printf("%d %d %d %d %d %d %d\n", p == nullptr, set.a, set.b, zero.a, local_copy.b, nonzero, list[2] == nullptr);
  return 0;
}
