// Objects of static storage constant-initialized though a constructor of
// theirs is defaulted (declared constexpr or not) or their class has a
// destructor: they are ready before any constructor runs, so an earlier
// object's dynamic initialization may call their virtual functions; the
// destructor still runs at exit, in its turn among the others. A const
// object its destructor or a mutable member writes is not read-only data
// (writing it there ended the program).
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours2.out
// RUN: diff %t/ref.out %t/ours2.out
// RUN: FileCheck %s < %t/ours.out
// The objects: no constructor runs for them, and the written ones are in
// writable data.
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 -I%S/../../../e2e/include -w -s %t/ours.o %s
// RUN: powerpc64-linux-gnu-objdump -dr %t/ours.o | FileCheck --check-prefix=CODE %s
// RUN: powerpc64-linux-gnu-objdump -t %t/ours.o | FileCheck --check-prefix=PLACE %s
// CODE-NOT: R_PPC64_REL24 ._ZN{{[0-9]+}}{{Defaulted|Implicit|Destroyed|Counter}}C
// PLACE-DAG: .rodata{{.*}} _ZL11plain_const
// PLACE-DAG: .data{{.*}} destroyed{{$}}
// PLACE-DAG: .data{{.*}} counter{{$}}
// PLACE-DAG: .data{{.*}} _ZL4last{{$}}
#include <stdio.h>

struct Shape {
  constexpr Shape() = default;
  virtual int sides() const { return 0; }
};
struct Defaulted : Shape {
  int sides() const { return 3; }
};
struct Implicit {
  Implicit() = default;
  virtual int sides() const { return 4; }
};
struct Destroyed {
  int id;
  constexpr Destroyed(int id) : id(id) {}
  virtual ~Destroyed() { printf("destroyed %d\n", id); }
  virtual int sides() const { return id; }
};
struct Counter {
  mutable int uses;
  constexpr Counter() : uses(0) {}
  int use() const { return ++uses; }
};
struct Plain {
  int a, b;
};

extern const Defaulted defaulted;
extern const Implicit implicit;
extern const Destroyed destroyed;
extern const Counter counter;

struct Early {
  int seen;
  Early() : seen(defaulted.sides() * 100 + implicit.sides() * 10 + destroyed.sides()) { counter.use(); }
  ~Early() { printf("early gone, counter %d\n", counter.uses); }
};
Early early;
const Defaulted defaulted{};
const Implicit implicit{};
const Destroyed destroyed(5);
const Counter counter;
const Plain plain_const = {1, 2};
Early late;
const Destroyed last(6);

int main() {
  // CHECK: seen 345 345, counter 2 3
  printf("seen %d %d, counter %d %d\n", early.seen, late.seen, counter.uses, counter.use());
  return plain_const.a + plain_const.b - 3;
}
// Reverse order of construction: last, late, destroyed, early.
// CHECK-NEXT: destroyed 6
// CHECK-NEXT: early gone, counter 3
// CHECK-NEXT: destroyed 5
// CHECK-NEXT: early gone, counter 3
