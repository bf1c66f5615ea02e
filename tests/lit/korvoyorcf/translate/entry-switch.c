/* A routine with int, pointer, double and structure parameters and two
   switches, through the translator and the tree-level transformations.
RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -tt0-1,2 -tt0-1,4 -s %t.s %s > %t.out 2>&1 || true
RUN: FileCheck %s < %t.out
   The entry node names the routine, then each formal; the structure came
   in the fourth GPR (its doubleword follows n, p and d) and is stored whole
   into its home.
CHECK:      XPRINT: code: before pre_irb: f
CHECK-NEXT: TO_TREETOP
CHECK-NEXT: TO_FUNC_HEADER
CHECK-NEXT: TO_FUNCTION
CHECK-NEXT: f
CHECK-NEXT: n
CHECK-NEXT: p
CHECK-NEXT: d
CHECK-NEXT: s
CHECK-NEXT: A%3
CHECK-NEXT: TO_EXEC_STMT
CHECK-NEXT: TO_BLOCK
CHECK-NEXT: TO_BYTE8(s,I4:0)=A%3
CHECK-NEXT: TO_BLOCK
CHECK-NEXT: r.1=I4:0
   Dense cases: the value is kept in a temporary and a tree of <= tests
   splits the ranges [min..0] [1..2] 3 4 | 5 6 7 [8..max] in halves; the
   outer ranges go to the default label.
CHECK-NEXT: TO_BLOCK
CHECK-NEXT: TO_BLOCK
CHECK-NEXT: TO_BLOCK
CHECK-NEXT: .rad=n
CHECK-NEXT: TO_BLOCK
CHECK-NEXT: TO_LOGIF
CHECK-NEXT: .rad<=I4:4
CHECK-NEXT: TO_BLOCK
CHECK-NEXT: TO_LOGIF
CHECK-NEXT: .rad<=I4:2
CHECK-NEXT: TO_BLOCK
CHECK-NEXT: TO_LOGIF
CHECK-NEXT: .rad<=I4:0
CHECK-NEXT: goto [[DEFAULT:Label [0-9]+]]
CHECK-NEXT: goto [[ONE:Label [0-9]+]]
CHECK-NEXT: TO_BLOCK
CHECK-NEXT: TO_LOGIF
CHECK-NEXT: .rad<=I4:3
CHECK-NEXT: goto [[THREE:Label [0-9]+]]
CHECK-NEXT: goto [[FOUR:Label [0-9]+]]
CHECK-NEXT: TO_BLOCK
CHECK-NEXT: TO_LOGIF
CHECK-NEXT: .rad<=I4:6
CHECK-NEXT: TO_BLOCK
CHECK-NEXT: TO_LOGIF
CHECK-NEXT: .rad<=I4:5
CHECK-NEXT: goto [[FIVE:Label [0-9]+]]
CHECK-NEXT: goto [[SIX:Label [0-9]+]]
CHECK-NEXT: TO_BLOCK
CHECK-NEXT: TO_LOGIF
CHECK-NEXT: .rad<=I4:7
CHECK-NEXT: goto [[SEVEN:Label [0-9]+]]
CHECK-NEXT: goto [[DEFAULT]]
   The body follows the dispatch; case 9 falls straight into default and
   took no part; break jumps to the exit label after the body.
CHECK-NEXT: TO_BLOCK
CHECK-NEXT: [[ONE]]{{$}}
CHECK-NEXT: Label
CHECK-NEXT: r.1=*p
CHECK-NEXT: goto [[EXIT:Label [0-9]+]]
CHECK-NEXT: [[THREE]]{{$}}
CHECK-NEXT: r.1=s.a@0
CHECK-NEXT: goto [[EXIT]]
CHECK-NEXT: [[FOUR]]{{$}}
CHECK-NEXT: r.1=s.b@4
CHECK:      [[SEVEN]]{{$}}
CHECK-NEXT: r.1=I4:11
CHECK-NEXT: goto [[EXIT]]
CHECK-NEXT: Label
CHECK-NEXT: [[DEFAULT]]{{$}}
CHECK-NEXT: r.1=OP_FGTDD(d,0.5:00000000/3fe00000)
CHECK-NEXT: goto [[EXIT]]
CHECK-NEXT: [[EXIT]]{{$}}
   Sparse cases without default: equality tests, highest value first, then
   a jump to the exit label.
CHECK-NEXT: TO_BLOCK
CHECK-NEXT: TO_BLOCK
CHECK-NEXT: .rad=r.1
CHECK-NEXT: TO_BLOCK
CHECK-NEXT: TO_LOGIF
CHECK-NEXT: .rad==I4:100000
CHECK-NEXT: goto
CHECK-NEXT: TO_BLOCK
CHECK-NEXT: TO_LOGIF
CHECK-NEXT: .rad==I4:1000
CHECK-NEXT: goto
CHECK-NEXT: TO_BLOCK
CHECK-NEXT: TO_LOGIF
CHECK-NEXT: .rad==I4:7
CHECK-NEXT: goto
CHECK-NEXT: TO_BLOCK
CHECK-NEXT: TO_LOGIF
CHECK-NEXT: .rad==I4:-100
CHECK-NEXT: goto
CHECK-NEXT: goto [[EXIT2:Label [0-9]+]]
CHECK:      [[EXIT2]]{{$}}
CHECK-NEXT: return r.1
   The tree passes the tree-level transformations to the IR builder.
CHECK:      XPRINT: TREE BEFORE Pre-Irb_Transformations
CHECK:      XPRINT: TREE AFTER Pre-Irb_Transformations
CHECK-NOT:  tree-level transformations
CHECK-NOT:  routine entry and formals
CHECK-NOT:  switch lowering

   The base-and-offset analysis (-Xpva) passes over it too.
RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xpva=1 -s %t.s %s 2>&1 | FileCheck --allow-empty --check-prefix=PVA %s
PVA-NOT: not available yet
*/
struct pair { int a; int b; };
int f(int n, int *p, double d, struct pair s) {
  int r = 0;
  switch (n) {
  case 1: case 2: r = *p; break;
  case 3: r = s.a; break;
  case 4: r = s.b; break;
  case 5: r = 7; break;
  case 6: r = 9; break;
  case 7: r = 11; break;
  case 9:
  default: r = d > 0.5; break;
  }
  switch (r) {
  case -100: return 1;
  case 7: return 2;
  case 1000: return 3;
  case 100000: return 4;
  }
  return r;
}
