// Location lists of register-allocated variables (-Xreg=2): a formal that
// stays in its arrival register keeps the plain register expression; the
// others get lists in .debug_loc that follow them from register to
// register, into a spill slot of the frame and back; a variable the code
// never holds has no location (and says so under -tc243).  -tc78 leaves the
// lists out, -tc100 the base-address entries.
// REQUIRES: powerpc64-linux-gnu-readelf
// RUN: %korvoyorcf -Xc=mixed -O0 -Xreg=2 -Xmopt=1 -g -tc243 -s %t.o %s > %t.trace
// RUN: FileCheck --check-prefix=TRACE %s < %t.trace
// RUN: powerpc64-linux-gnu-readelf --debug-dump=info,loc %t.o > %t.txt 2>&1
// RUN: FileCheck %s < %t.txt
// RUN: %korvoyorcf -Xc=mixed -O0 -Xreg=2 -Xmopt=1 -g -tc78 -s %t.78.o %s
// RUN: powerpc64-linux-gnu-readelf -S --debug-dump=info %t.78.o > %t.78.txt 2>&1
// RUN: FileCheck --check-prefix=OFF %s < %t.78.txt
// RUN: %korvoyorcf -Xc=mixed -O0 -Xreg=2 -Xmopt=1 -g -tc100 -s %t.100.o %s
// RUN: powerpc64-linux-gnu-readelf --debug-dump=loc %t.100.o > %t.100.txt 2>&1
// RUN: FileCheck --check-prefix=NOBASE %s < %t.100.txt

int weigh(int x);

void nothing(int x) {}

int sum(int n)
{
  int acc = 0, unused = n, i;
  for (i = 0; i < n; i++)
    acc += weigh(i);
  return acc;
}

// More values live across the call than registers survive it: the last
// ones wait in the frame and come back into registers for the sum.
int spill(int k)
{
  int a0 = k + 1, a1 = k * 3, a2 = k + 15, a3 = k * 5, a4 = k + 29, a5 = k * 7, a6 = k + 43, a7 = k * 9;
  int a8 = k + 57, a9 = k * 11, a10 = k + 71, a11 = k * 13, a12 = k + 85, a13 = k * 15, a14 = k + 99;
  int a15 = k * 17, a16 = k + 113, a17 = k * 19, a18 = k + 127, a19 = k * 21, a20 = k + 141, a21 = k * 23;
  k = weigh(k);
  return k + a0 + a1 + a2 + a3 + a4 + a5 + a6 + a7 + a8 + a9 + a10 + a11 + a12 + a13 + a14 + a15 + a16 + a17 + a18
         + a19 + a20 + a21;
}

// TRACE: LocFail: PU nothing ST x no LLE issued
// TRACE: LocFail: PU sum ST unused{{.*}} does not have location list

// CHECK: DW_AT_name {{.*}}: nothing
// CHECK: DW_AT_name {{.*}}: x
// CHECK: DW_AT_location : 1 byte block: 53 (DW_OP_reg3 (r3))
// CHECK: DW_AT_name {{.*}}: n
// CHECK: DW_AT_location : {{(0x)?}}[[#%x,N:]] (location list)
// CHECK: DW_AT_name {{.*}}: acc
// CHECK: DW_AT_location : 0x{{[0-9a-f]+}} (location list)
// CHECK: DW_AT_name {{.*}}: unused
// CHECK-NOT: DW_AT_location
// CHECK: DW_AT_name {{.*}}: i
// CHECK: DW_AT_location : 0x{{[0-9a-f]+}} (location list)
// CHECK: DW_AT_name {{.*}}: k
// CHECK: DW_AT_location : 0x{{[0-9a-f]+}} (location list)
// CHECK: Contents of the .debug_loc section:
// The formal n arrives in r3 and moves to a register that survives calls.
// CHECK: [[#%.8x,N]] ffffffff {{[0-9a-f]+}} (base address)
// CHECK-NEXT: (DW_OP_reg3 (r3))
// CHECK-NEXT: (DW_OP_reg{{[0-9]+}} (r{{[0-9]+}}))
// CHECK-NEXT: <End of list>
// Spilled (from a register: the list starts there) and reloaded.
// CHECK: (DW_OP_fbreg: {{[0-9]+}})
// CHECK-NEXT: (DW_OP_reg{{[0-9]+}} (r{{[0-9]+}}))
// CHECK-NEXT: <End of list>
// CHECK-NOT: Warning

// OFF-NOT: .debug_loc
// OFF-NOT: location list
// OFF: DW_AT_name {{.*}}: acc
// OFF-NOT: DW_AT_location
// OFF: DW_AT_name {{.*}}: unused

// NOBASE: Contents of the .debug_loc section:
// NOBASE-NOT: base address
// NOBASE: (DW_OP_reg3 (r3))
// NOBASE-NOT: base address
