// Switches of every form; each is compared with the same choice made by ifs.
int dense(int x) {
  switch (x) {
    case 1: return 10;
    case 2: return 20;
    // 3 and 4 share one result; the gaps at 6 and 8 go to default and give -1.
    case 3: case 4: return 30;
    case 5: return 50;
    case 7: return 70;
    case 9: return 90;
    default: return -1;
  }
}
int dense_ref(int x) {
  if (x == 1) return 10;
  if (x == 2) return 20;
  if (x == 3 || x == 4) return 30;
  if (x == 5) return 50;
  if (x == 7) return 70;
  if (x == 9) return 90;
  return -1;
}
// negative base, case range, fall-through
int neg(int x) {
  int r = 0;
  switch (x) {
    // No break here: -5 adds 1, falls into the next case and adds 2, giving 3, while -4 gives 2.
    case -5: r += 1;
    case -4: r += 2; break;
    case -3 ... -1: r = 7; break;
    case 0: r = 8; break;
    case 1: r = 9; break;
    case 2: r = 11; break;
  }
  return r;
}
int neg_ref(int x) {
  if (x == -5) return 3;
  if (x == -4) return 2;
  if (x >= -3 && x <= -1) return 7;
  if (x == 0) return 8;
  if (x == 1) return 9;
  if (x == 2) return 11;
  return 0;
}
// windows: two dense clusters far apart, plus lone values
int win(int x) {
  // Without a default, values in the gaps, such as 107 or 9006, skip the whole switch and reach
  // the final return 0.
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
int win_ref(int x) {
  // 100 maps to 1 and 106 to 7; 107 must stay outside the range because it has no case.
  if (x >= 100 && x <= 106) return x - 99;
  if (x == 108) return 8;
  if (x == 5000) return 9;
  if (x >= 9000 && x <= 9005) return x - 8990;
  if (x == 9007) return 16;
  if (x == 20000) return 17;
  if (x == 30000) return 18;
  return 0;
}
unsigned uns(unsigned x) {
  switch (x) {
    case 0xfffffffa: return 1; case 0xfffffffb: return 2; case 0xfffffffc: return 3;
    case 0xfffffffd: return 4; case 0xfffffffe: return 5; case 0xffffffff: return 6;
  }
  return 0;
}
// 0xfffffffa gives 1 and 0xffffffff gives 6; no upper bound is needed, as the last case is the
// largest 32-bit value.
unsigned uns_ref(unsigned x) { if (x >= 0xfffffffau) return x - 0xfffffff9u; return 0; }
// Values on the labels, in the gaps and just outside each cluster, plus both int extremes.
int probe[] = {-7, -6, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 99, 100, 103, 106, 107, 108, 109,
               4999, 5000, 5001, 8999, 9000, 9003, 9005, 9006, 9007, 9008, 19999, 20000, 30000, 30001, -2147483647 - 1, 2147483647};
int main(void) {
  int n = sizeof probe / sizeof probe[0];
  for (int i = 0; i < n; i++) {
    int x = probe[i];
    // The exit status tells which pair disagreed; 42 means all agreed.
    if (dense(x) != dense_ref(x)) return 1;
#ifndef TABLES
    if (neg(x) != neg_ref(x)) return 2;
#endif
    if (win(x) != win_ref(x)) return 3;
#ifndef TABLES
    // The conversion to unsigned turns -6 to -1 into the six case values, so -6 gives 1.
    if (uns(x) != uns_ref(x)) return 4;
    // Counts down from -1, so the first six passes hit every case and later ones return 0.
    if (uns(-1 - i) != uns_ref(-1 - i)) return 5;
#endif
  }
  return 42;
}
