// A local object whose default construction is folded to a constant is set
// up base by base and member by member; an empty base takes no part of it.
// Before, the empty base's one byte was stored at its address, which it
// shares with the first base or member: WRONG CODE, the high byte of
// "m" became 0 (and at -O2 the whole object was copied from the empty
// base's one-byte constant), as in std::recursive_timed_mutex (a mutex base
// and an empty timed-lock base), whose recursive kind was lost at -O2. The
// values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O0 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours0.out
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours2.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours0.out
// RUN: diff %t/gxx.out %t/ours2.out
// RUN: FileCheck %s < %t/ours0.out
// CHECK:      after 7f000001 5
// CHECK-NEXT: before 7f000001 5
// CHECK-NEXT: two 7f000001 5 9
// CHECK-NEXT: member 7f000001 5 3
// CHECK-NEXT: static 7f000001 5
extern "C" int printf(const char*, ...);

struct Data { int m = 0x7f000001; int k = 5; Data() = default; };
struct Empty { };
template <class D> struct Mixin { };
struct After : Data, Mixin<After> { After() = default; };
struct Before : Empty, Data { Before() = default; };
struct Two : Data, Empty, Mixin<Two> { int z = 9; Two() = default; };
struct Holder { char c = 3; After a; Holder() = default; };
static After global;

int main() {
  After a;
  Before b;
  Two t;
  Holder h;
  printf("after %x %d\n", a.m, a.k);
  printf("before %x %d\n", b.m, b.k);
  printf("two %x %d %d\n", t.m, t.k, t.z);
  printf("member %x %d %d\n", h.a.m, h.a.k, h.c);
  printf("static %x %d\n", global.m, global.k);
  return 0;
}
