// Above -Xmopt=1, debug flag 5 (-tc5) reorders the blocks before register
// allocation; the dump of group 25 (-tr25) follows it.  Without the flag
// there is no such phase.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xmopt=2 -tc5 -tr25 -tc144 -c %s -s %t.o > %t.out 2>&1; echo "status=$?" >> %t.out
// RUN: FileCheck %s < %t.out
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xmopt=2 -tr25 -c %s -s %t2.o > %t2.out 2>&1; echo "status=$?" >> %t2.out
// RUN: FileCheck --check-prefix=NOFLAG %s < %t2.out

int f(int a, int b) {
  int r = 0;
  while (a > 0) {
    if (a & 1) r += b;
    else r -= 1;
    a = a - 1;
  }
  switch (b) {
    case 1: r += 10; break;
    case 2: r += 20; break;
    default: r = -r;
  }
  return r;
}

// CHECK: -tr25 dump, BB's after Reorder blocks
// CHECK: Entrypoint: f
// CHECK: status={{[04]}}

// NOFLAG-NOT: after Reorder blocks
// NOFLAG: status={{[04]}}
