/* Optimised code dispatches a dense switch of eight values or more through a
   jump table even with the default -Xswbr=1 (a table dispatch costs about
   what a linear list of eight tests costs); fewer values stay compare
   chains, long long switches never use tables, and -O1 or an explicit
   -Xswbr=1 keep every switch a decision tree. Runs of the tables are in
   switch-random.test.
RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -s %t.O2.s %s
RUN: FileCheck --check-prefix=TABLE %s < %t.O2.s
RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Os -s %t.Os.s %s
RUN: FileCheck --check-prefix=TABLE %s < %t.Os.s
RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -s %t.O1.s %s
RUN: FileCheck --check-prefix=CHAIN %s < %t.O1.s
RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xswbr=1 -s %t.br.s %s
RUN: FileCheck --check-prefix=CHAIN %s < %t.br.s

TABLE-LABEL: .eight:
TABLE:       cmplwi 0,%r3,8
TABLE:       bcctr
TABLE-LABEL: .seven:
TABLE-NOT:   bcctr
TABLE-LABEL: .wide:
TABLE-NOT:   bcctr
TABLE-LABEL: .size .wide

CHAIN-NOT:   bcctr
*/
int eight(int x) {
  switch (x) {
    case 0: return 11; case 1: return 12; case 2: return 13; case 3: return 14;
    case 4: return 15; case 5: return 16; case 6: return 17; case 8: return 19;
  }
  return -1;
}
int seven(int x) {
  switch (x) {
    case 0: return 11; case 1: return 12; case 2: return 13; case 3: return 14;
    case 4: return 15; case 5: return 16; case 6: return 17;
  }
  return -1;
}
int wide(long long x) {
  switch (x) {
    case 0: return 11; case 1: return 12; case 2: return 13; case 3: return 14;
    case 4: return 15; case 5: return 16; case 6: return 17; case 8: return 19;
  }
  return -1;
}
