// Arrays of arrays of a class declared first and defined later: every level
// is complete once the class is (refused as incomplete before, the outer
// levels keeping the state they had at the declaration). The values are
// g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>

struct S;
enum E : short;
extern S one[3];
extern S two[2][3];
extern S three[2][3][4];
extern E enums[5][2];
typedef S row[4];
extern row rows[3];
struct S { double x; char c; };
enum E : short { e0, e1 };

S one[3], two[2][3], three[2][3][4];
row rows[3];
E enums[5][2];

int main() {
  printf("%u %u %u %u\n", (unsigned)sizeof one, (unsigned)sizeof two, (unsigned)sizeof two[1],
         (unsigned)sizeof three);
  printf("%u %u %u %u\n", (unsigned)sizeof three[0], (unsigned)sizeof three[0][0], (unsigned)__alignof__(three),
         (unsigned)sizeof rows);
  printf("%u %u\n", (unsigned)sizeof enums, (unsigned)sizeof enums[0]);
  three[1][2][3].c = 7;
  two[1][2].x = 2.5;
  printf("%d %g %d\n", three[1][2][3].c, two[1][2].x, (int)((char*)&three[1][2][3] - (char*)three));
  return 0;
}
