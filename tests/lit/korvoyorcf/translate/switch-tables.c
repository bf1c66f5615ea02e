/* Switch jump tables (only with -Xswbr=0): a dense 32-bit switch becomes one
   TO_COMPGOTO over its whole span (default in the holes) followed by the
   jump to default; dense runs inside a sparse switch become table jumps
   reached from the decision tree; 64-bit switches and the default setting
   never use tables. Run under qemu in both settings: every case and the
   values around them reach the code the ifs choose.
RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xswbr=0 -tt0-1,2 -tt2,0x400 -s %t.s %s > %t.out 2>&1
RUN: FileCheck %s < %t.out
RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -tt0-1,2 -s %t.s %s > %t.br.out 2>&1
RUN: FileCheck --check-prefix=BRANCH %s < %t.br.out

CHECK-LABEL: XPRINT: code: before pre_irb: dense
CHECK:      TO_COMPGOTO
CHECK-NEXT: Label [[ONE:[0-9]+]]
CHECK-NEXT: Label [[TWO:[0-9]+]]
CHECK-NEXT: Label [[THREE:[0-9]+]]
CHECK-NEXT: Label [[FOUR:[0-9]+]]
CHECK-NEXT: Label [[FIVE:[0-9]+]]
CHECK-NEXT: Label [[DFLT:[0-9]+]]
CHECK-NEXT: Label [[SEVEN:[0-9]+]]
CHECK-NEXT: Label [[DFLT]]
CHECK-NEXT: Label [[NINE:[0-9]+]]
CHECK-NEXT: x
CHECK-NEXT: I4:1
CHECK-NEXT: goto Label [[DFLT]]

   Two windows (100..108 and 9000..9007) out of 18 sparse clauses.
CHECK:      n_clauses=18 n_case_labels=18 range 100..30000
CHECK:      NOTE_DENSE_RANGE 1 .. 9
CHECK:      NOTE_DENSE_RANGE 13 .. 20
CHECK-LABEL: XPRINT: code: before pre_irb: win
CHECK:      .rad<=I4:99
CHECK-NEXT: goto Label [[D:[0-9]+]]
CHECK-NEXT: goto Label [[W1:[0-9]+]]
CHECK:      .rad<=I4:9007
CHECK-NEXT: goto Label [[W2:[0-9]+]]
CHECK:      {{^.*: *}}Label [[W2]]{{$}}
CHECK-NEXT: TO_TABLE_JUMP
CHECK-COUNT-6: Label
CHECK-NEXT: Label [[D]]
CHECK-NEXT: Label
CHECK-NEXT: .rad
CHECK-NEXT: I4:9000
CHECK-NEXT: {{^.*: *}}Label [[W1]]{{$}}
CHECK-NEXT: TO_TABLE_JUMP
CHECK-COUNT-7: Label
CHECK-NEXT: Label [[D]]
CHECK-NEXT: Label
CHECK-NEXT: .rad
CHECK-NEXT: I4:100
CHECK-LABEL: XPRINT: code: before pre_irb: wide
CHECK-NOT:  TO_COMPGOTO
CHECK-NOT:  TO_TABLE_JUMP
CHECK:      .rad==3
CHECK-LABEL: XPRINT: code: before pre_irb: main

BRANCH-NOT: TO_COMPGOTO
BRANCH-NOT: TO_TABLE_JUMP

REQUIRES: qemu-ppc64
RUN: rm -rf %t.d && mkdir -p %t.d && cd %t.d
RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -Xswbr=0 -DTABLES -s %t.d/tables.o %S/Inputs/switches.c
RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t.d/branches.o %S/Inputs/switches.c
RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t.d/exit.o %S/../../e2e/Inputs/exit.c
RUN: %daroduvuza -o %t.d/crt0.o %S/../../../e2e/crt0.s
RUN: %fixrelocs %t.d/crt0.o %t.d/tables.o %t.d/branches.o %t.d/exit.o
RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t.d/tables %t.d/crt0.o %t.d/tables.o %t.d/exit.o
RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t.d/branches %t.d/crt0.o %t.d/branches.o %t.d/exit.o
RUN: sh -c 'qemu-ppc64 %t.d/tables; test $? -eq 42'
RUN: sh -c 'qemu-ppc64 %t.d/branches; test $? -eq 42'
*/
int dense(int x) {
  switch (x) {
    case 1: return 10;
    case 2: return 20;
    case 3: case 4: return 30;
    case 5: return 50;
    case 7: return 70;
    case 9: return 90;
    default: return -1;
  }
}
int win(int x) {
  switch (x) {
    case 100: return 1; case 101: return 2; case 102: return 3; case 103: return 4;
    case 104: return 5; case 105: return 6; case 106: return 7; case 108: return 8;
    case 5000: return 9;
    case 9000: return 10; case 9001: return 11; case 9002: return 12; case 9003: return 13;
    case 9004: return 14; case 9005: return 15; case 9007: return 16;
    case 20000: return 17;
    case 30000: return 18;
  }
  return 0;
}
int wide(long long x) {
  switch (x) {
    case 1: return 1; case 2: return 2; case 3: return 3; case 4: return 4; case 5: return 5;
  }
  return 0;
}
int main(void) { return dense(3) + win(9000) + wide(2); }
