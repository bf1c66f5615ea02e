// Objects of static storage of classes with virtual pointers or bases
// (arrays of them, members and member arrays of plain structures, several tables, members
// in a base's tail, bit-fields in a base, unions holding them) whose constructors are constant
// expressions are static data: constant-initialized, they are ready when
// another unit's dynamic initialization calls their virtual functions,
// whichever unit's initialization runs first (a value stored by the
// unit's initialization routine was still zero then). The symbols are
// the reference's, the objects in data sections as its are; output
// equals the GNU build's.
// UNIT: Inputs/static-object-images-other.cpp
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// Name, binding, and whether the object has contents (data) or not (bss).
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* \([A-Za-z]\) \.\{0,1\}\([_A-Za-z].*\)$/\2 \1/p' | grep -v ' U$' | grep -E '^(_Z|[a-z])' | sed 's/ [VWu]$/ weak/; s/ [BS]$/ global bss/; s/ [bs]$/ local bss/; s/ [A-Z]$/ global/; s/ [a-z]$/ local/' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* \([A-Za-z]\) \([_A-Za-z].*\)$/\2 \1/p' | grep -v ' [nU]$' | grep -E '^(_Z|[a-z])' | grep -v __static_initialization | sed 's/ [VWu]$/ weak/; s/ [BS]$/ global bss/; s/ [bs]$/ local bss/; s/ [A-Z]$/ global/; s/ [a-z]$/ local/' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt
// RUN: FileCheck --check-prefix=SYMBOLS %s < %t/ours.txt
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours2.out
// RUN: diff %t/ref.out %t/ours2.out
// RUN: FileCheck %s < %t/ours.out
// SYMBOLS-NOT: _ZN7DerivedC
// SYMBOLS-NOT: _ZN4BothC
// SYMBOLS-NOT: _ZN6HolderC
// SYMBOLS: _ZZ12local_staticvE4here local
// SYMBOLS: arrays global
// SYMBOLS: constant_both global
// SYMBOLS: grid global
// SYMBOLS: holder global
// SYMBOLS: in_slot global
// SYMBOLS: over global
// SYMBOLS: raw_slot global
// SYMBOLS: reuse global
// SYMBOLS: single global
// SYMBOLS: slot global
#include "Inputs/static-object-images.h"

Derived single;
Derived arrays[2] = {};
Derived grid[2][2];
const Both constant_both(11);
Holder holder;
Reuse reuse;
OverPlain over(12);
Slot slot;
Slot raw_slot(30);
InSlot in_slot;
const Derived& local_static() {
  static Derived here(2, 9);
  return here;
}
extern int seen_here;
int seen_there = sum_all();

int main() {
  // CHECK: same 1
  printf("same %d\n", seen_here == seen_there && seen_here == sum_all());
  // CHECK: sum [[SUM:-?[0-9]+]]
  printf("sum %d\n", sum_all());
  printf("%d %d %d %d %d\n", both.m, constant_both.b, reuse.e, bits.b, holder.pair[0].d);
  printf("%d %d %d %d\n", slot.d.f(), raw_slot.raw[0], in_slot.s.d.f(), in_slot.tag);
  return 0;
}
