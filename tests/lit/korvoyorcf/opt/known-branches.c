// Above -Xmopt=1 a test of a register against zero that the path into it
// already decides becomes a jump: reported under -tt25,32 and seen in the
// block dump after the clean-up (-tr7).  At -Xmopt=1 nothing is folded.
// (Each run ends at register allocation while only the simple allocator
// exists, hence one routine per run.)
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xmopt=2 -tt25,32 -tr7 -tc144 -c %s -s %t.o > %t.out 2>&1; echo "status=$?" >> %t.out
// RUN: FileCheck %s < %t.out
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -DMERGED -Xmopt=2 -tt25,32 -tr7 -tc144 -c %s -s %t.o > %t2.out 2>&1; echo "status=$?" >> %t2.out
// RUN: FileCheck --check-prefix=MERGED %s < %t2.out
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -DEMPTY_JOIN -Xmopt=2 -tt25,32 -tr7 -tc144 -c %s -s %t.o > %t3.out 2>&1; echo "status=$?" >> %t3.out
// RUN: FileCheck --check-prefix=EMPTY %s < %t3.out
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xmopt=1 -tt25,32 -c %s -s %t1.o > %t1.out 2>&1; echo "status=$?" >> %t1.out
// RUN: FileCheck --check-prefix=MOPT1 %s < %t1.out

#if !defined(MERGED) && !defined(EMPTY_JOIN)
int decided(int x, int *p) {
  if (x != 0) {
    *p = 1;
    if (x == 0) *p = 2;
  } else if (x == 0) {
    *p = 3;
  }
  return 0;
}
#elif defined(MERGED)
// A join of a path that knows x is zero with one that knows it is not
// decides nothing.
int merged(int x, int *p) {
  int y = 0;
  if (x == 0) y = 1;
  *p = y;
  if (x == 0) y += 2;
  *p = y;
  return 0;
}
#else
// The same with nothing at the join: the first test's false edge jumps
// past the empty repeated test, which then knows x is zero.
int empty_join(int x, int *p) {
  int y = 0;
  if (x == 0) y = 1;
  if (x == 0) y += 2;
  *p = y;
  return 0;
}
#endif

// CHECK: KNOWN zero test: BB2 simplified to goto BB6 in decided
// CHECK-NEXT: KNOWN zero test: BB4 simplified to goto BB5 in decided
// CHECK-NOT: KNOWN
// CHECK: -tr7 dump, BB's after Split Huge Blocks
// CHECK: ($TN2<<r1>>  != 0) ? BB:2  else  BB:3
// CHECK-NEXT: Entrypoint: decided
// CHECK-NOT: == 0
// CHECK: status={{[04]}}

// MERGED-NOT: KNOWN
// MERGED: ($TN2<<r1>>  == 0) ? BB:2  else  BB:3
// MERGED-NEXT: Entrypoint: merged
// MERGED: ($TN2<<r1>>  == 0) ? BB:4  else  BB:5
// MERGED: status={{[04]}}

// EMPTY: KNOWN zero test: BB3 simplified to goto BB4 in empty_join
// EMPTY: ($TN2<<r1>>  == 0) ? BB:2  else  BB:3
// EMPTY-NEXT: Entrypoint: empty_join
// EMPTY: BB:2
// EMPTY-NEXT: --> BB:3
// EMPTY-NEXT: OP_ILDLIT (1 )
// EMPTY-NEXT: OP_STORE
// EMPTY-NEXT: OP_LOAD
// EMPTY-NEXT: OP_IADD
// EMPTY-NEXT: OP_STORE
// EMPTY: BB:3 {{.*}} RETURN
// EMPTY-NOT: == 0
// EMPTY: status={{[04]}}

// MOPT1-NOT: KNOWN
// MOPT1: status=0
