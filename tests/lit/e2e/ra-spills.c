// More values live at once than the binder has registers: in a sum of
// call results every result stays live while the later calls are made, so
// the binder must store some after their definitions and reload them
// before their uses.  Ints, long longs and doubles are checked against
// loops that keep one value live.  42 means all agreed.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/prog.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'

int gi[40];
long long gl[40];
double gd[40];
double rd, rm;

int ti(int x) { return x * 3 + 1; }
long long tl(long long x) { return x - 5; }

int sum_int(void) {
  return ti(gi[0]) + ti(gi[1]) + ti(gi[2]) + ti(gi[3]) + ti(gi[4]) + ti(gi[5]) + ti(gi[6]) + ti(gi[7]) + ti(gi[8]) + ti(gi[9]) + ti(gi[10]) + ti(gi[11]) + ti(gi[12]) + ti(gi[13]) + ti(gi[14]) + ti(gi[15]) + ti(gi[16]) + ti(gi[17]) + ti(gi[18]) + ti(gi[19]) + ti(gi[20]) + ti(gi[21]) + ti(gi[22]) + ti(gi[23]) + ti(gi[24]) + ti(gi[25]) + ti(gi[26]) + ti(gi[27]) + ti(gi[28]) + ti(gi[29]) + ti(gi[30]) + ti(gi[31]) + ti(gi[32]) + ti(gi[33]) + ti(gi[34]) + ti(gi[35]) + ti(gi[36]) + ti(gi[37]) + ti(gi[38]) + ti(gi[39]);
}

long long sum_ll(void) {
  return tl(gl[0]) + tl(gl[1]) + tl(gl[2]) + tl(gl[3]) + tl(gl[4]) + tl(gl[5]) + tl(gl[6]) + tl(gl[7]) + tl(gl[8]) + tl(gl[9]) + tl(gl[10]) + tl(gl[11]) + tl(gl[12]) + tl(gl[13]) + tl(gl[14]) + tl(gl[15]) + tl(gl[16]) + tl(gl[17]) + tl(gl[18]) + tl(gl[19]) + tl(gl[20]) + tl(gl[21]) + tl(gl[22]) + tl(gl[23]) + tl(gl[24]) + tl(gl[25]) + tl(gl[26]) + tl(gl[27]) + tl(gl[28]) + tl(gl[29]) + tl(gl[30]) + tl(gl[31]) + tl(gl[32]) + tl(gl[33]) + tl(gl[34]) + tl(gl[35]) + tl(gl[36]) + tl(gl[37]) + tl(gl[38]) + tl(gl[39]);
}

void sum_double(void) {
  rd = gd[0] * ti(0) + gd[1] * ti(1) + gd[2] * ti(2) + gd[3] * ti(3) + gd[4] * ti(4) + gd[5] * ti(5) + gd[6] * ti(6) + gd[7] * ti(7) + gd[8] * ti(8) + gd[9] * ti(9) + gd[10] * ti(10) + gd[11] * ti(11) + gd[12] * ti(12) + gd[13] * ti(13) + gd[14] * ti(14) + gd[15] * ti(15) + gd[16] * ti(16) + gd[17] * ti(17) + gd[18] * ti(18) + gd[19] * ti(19) + gd[20] * ti(20) + gd[21] * ti(21) + gd[22] * ti(22) + gd[23] * ti(23) + gd[24] * ti(24) + gd[25] * ti(25) + gd[26] * ti(26) + gd[27] * ti(27) + gd[28] * ti(28) + gd[29] * ti(29) + gd[30] * ti(30) + gd[31] * ti(31) + gd[32] * ti(32) + gd[33] * ti(33) + gd[34] * ti(34) + gd[35] * ti(35) + gd[36] * ti(36) + gd[37] * ti(37) + gd[38] * ti(38) + gd[39] * ti(39);
}

void sum_mixed(void) {
  rm = ti(gi[0]) + tl(gl[1]) + gd[2] * ti(2) + ti(gi[3]) + tl(gl[4]) + gd[5] * ti(5) + ti(gi[6]) + tl(gl[7]) + gd[8] * ti(8) + ti(gi[9]) + tl(gl[10]) + gd[11] * ti(11) + ti(gi[12]) + tl(gl[13]) + gd[14] * ti(14) + ti(gi[15]) + tl(gl[16]) + gd[17] * ti(17) + ti(gi[18]) + tl(gl[19]) + gd[20] * ti(20) + ti(gi[21]) + tl(gl[22]) + gd[23] * ti(23) + ti(gi[24]) + tl(gl[25]) + gd[26] * ti(26) + ti(gi[27]) + tl(gl[28]) + gd[29] * ti(29) + ti(gi[30]) + tl(gl[31]) + gd[32] * ti(32) + ti(gi[33]) + tl(gl[34]) + gd[35] * ti(35) + ti(gi[36]) + tl(gl[37]) + gd[38] * ti(38) + ti(gi[39]);
}


int main(void) {
  int i;
  int ei = 0;
  long long el = 0;
  double ed = 0, em = 0;
  for (i = 0; i < 40; i++) {
    gi[i] = 1000 - 37 * i;
    gl[i] = 0x100000000LL * (i - 20) + i;
    gd[i] = 0.25 * i - 3.0;
  }
  for (i = 0; i < 40; i++) {
    ei = ei + (gi[i] * 3 + 1);
    el = el + (gl[i] - 5);
    ed = ed + gd[i] * (i * 3 + 1);
    em = em + (i % 3 == 0 ? (double)(gi[i] * 3 + 1) : i % 3 == 1 ? (double)(gl[i] - 5) : gd[i] * (i * 3 + 1));
  }
  if (sum_int() != ei) return 1;
  if (sum_ll() != el) return 2;
  sum_double();
  if (rd != ed) return 3;
  sum_mixed();
  if (rm != em) return 5;
  return 42;
}
