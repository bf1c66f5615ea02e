// Loops of a few constant trips whose whole body fits the -Xunrollssa
// budget are unrolled completely (385), nests too: a 3 x 3 window sum
// leaves no loop, nine loads.  Literal loads, copies and adds of a literal
// do not count toward a body's size.  Seventeen trips, or -Xunrollssa=0,
// keep the loop.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -s %t.s %s
// RUN: FileCheck --check-prefix=ASM %s < %t.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xunrollssa=0 -s %t0.s %s
// RUN: FileCheck --check-prefix=OFF %s < %t0.s

unsigned char img[100][160];

int window(int y, int x) {
  int s = 0;
  for (int dy = -1; dy <= 1; dy++)
    for (int dx = -1; dx <= 1; dx++) s += img[y + dy][x + dx];
  return s;
}
// ASM-LABEL: .window:
// ASM-NOT: bdnz
// ASM-COUNT-9: lbz
// ASM-NOT: {{bdnz|lbz}}
// ASM: bclr
// OFF-LABEL: .window:
// OFF: bdnz
// OFF: bclr

int row(int y) {
  int s = 0;
  for (int dx = 0; dx < 17; dx++) s += img[y][dx];
  return s;
}
// ASM-LABEL: .row:
// ASM: bdnz
// ASM: bclr
