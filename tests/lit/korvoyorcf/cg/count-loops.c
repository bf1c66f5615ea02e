// Counted loops end in bdnz on the count register with the full register
// allocators: the trip count is computed in the block before the loop and
// moved into the count register there.  A loop entered through its own
// test needs no guard; a do-while loop whose test may fail on entry gets a
// guard that sets the count to 1 (the body runs once).  A call in the body
// keeps the compare and branch; so does the simple allocator of -O0, and
// -tc47 turns the conversion off.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xreg=2 -Xmopt=1 -s %t.s %s
// RUN: FileCheck %s < %t.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xreg=2 -Xmopt=1 -tc47 -s %t.off.s %s
// RUN: FileCheck --check-prefix=OFF %s < %t.off.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t.o0.s %s
// RUN: FileCheck --check-prefix=OFF %s < %t.o0.s
// OFF-NOT: {{mtctr|bdnz}}

// The count is n itself (from 0, step 1).
int up(const int *a, int n) { int s = 0; for (int i = 0; i < n; i++) s += a[i]; return s; }
// CHECK-LABEL: .up:
// CHECK:      rldicl [[N:%r[0-9]+]],{{%r[0-9]+}},0,32
// CHECK-NEXT: mtctr [[N]]
// CHECK-NEXT: cmpw
// CHECK-NEXT: bge 0, ..L.[[EXIT:[0-9]+]]
// CHECK-NEXT: ..L.[[LOOP:[0-9]+]]:
// CHECK-NOT:  cmpw
// CHECK:      bdnz 0, ..L.[[LOOP]] # bc 16,0
// CHECK-NEXT: ..L.[[EXIT]]:

// A do-while loop: n - i, or 1 when i < n fails on entry.
int do_up(int i, int n) { int s = 0; do { s += i; i++; } while (i < n); return s; }
// CHECK-LABEL: .do_up:
// CHECK:      subf [[D:%r[0-9]+]],[[I:%r[0-9]+]],[[N:%r[0-9]+]]
// CHECK-NEXT: rldicl [[D]],[[D]],0,32
// CHECK-NEXT: mtctr [[D]]
// CHECK-NEXT: cmpw 0,[[I]],[[N]]
// CHECK-NEXT: blt 0, ..L.[[LOOP:[0-9]+]]
// CHECK-NEXT: addi [[ONE:%r[0-9]+]],0,1
// CHECK-NEXT: mtctr [[ONE]]
// CHECK-NEXT: ..L.[[LOOP]]:
// CHECK:      bdnz 0, ..L.[[LOOP]]

// A literal count.
int ten(void) { int s = 0; for (int i = 0; i < 10; i++) s += i * 3; return s; }
// CHECK-LABEL: .ten:
// CHECK:      addi [[T:%r[0-9]+]],0,10
// CHECK-NEXT: mtctr [[T]]
// CHECK:      bdnz

// Step 4: (n + 3) >> 2.
int by4(int n) { int s = 0; for (int i = 0; i < n; i += 4) s += i; return s; }
// CHECK-LABEL: .by4:
// CHECK:      addi [[C:%r[0-9]+]],{{%r[0-9]+}},3
// CHECK-NEXT: srwi [[C]],[[C]],2
// CHECK-NEXT: rldicl [[C]],[[C]],0,32
// CHECK-NEXT: mtctr [[C]]
// CHECK:      bdnz

// Down by 2 to an inclusive bound: ((a - n) >> 1) + 1.
int down_ge(int a, int n) { int s = 0; for (int i = a; i >= n; i -= 2) s += i; return s; }
// CHECK-LABEL: .down_ge:
// CHECK:      subf [[C:%r[0-9]+]],[[N:%r[0-9]+]],[[A:%r[0-9]+]]
// CHECK-NEXT: srwi [[C]],[[C]],1
// CHECK-NEXT: addi [[C]],[[C]],1
// CHECK-NEXT: rldicl [[C]],[[C]],0,32
// CHECK-NEXT: mtctr [[C]]
// CHECK:      addi {{%r[0-9]+}},{{%r[0-9]+}},-2
// CHECK:      bdnz

// A call in the body may change the count register.
int g(int);
int calls(int n) { int s = 0; for (int i = 0; i < n; i++) s += g(i); return s; }
// CHECK-LABEL: .calls:
// CHECK-NOT:  {{mtctr|bdnz}}
// CHECK:      blt 0, ..L.
// CHECK:      .size .calls

// A 32-bit pointer stepped to an end pointer: (end - p + 3) >> 2, and the
// pointer stays zero-extended in its register.
int ptr_sum(const int *p, const int *end) { int s = 0; for (; p != end; p++) s += *p; return s; }
// CHECK-LABEL: .ptr_sum:
// CHECK:      subf [[C:%r[0-9]+]],[[P:%r[0-9]+]],{{%r[0-9]+}}
// CHECK-NEXT: addi [[C]],[[C]],3
// CHECK-NEXT: srwi [[C]],[[C]],2
// CHECK-NEXT: rldicl [[C]],[[C]],0,32
// CHECK-NEXT: mtctr [[C]]
// CHECK:      ..L.[[LOOP:[0-9]+]]:
// CHECK:      addi [[P]],[[P]],4
// CHECK-NEXT: rldicl [[P]],[[P]],0,32
// CHECK-NEXT: bdnz 0, ..L.[[LOOP]]
