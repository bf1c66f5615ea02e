// A negative int the register binder stored and reloaded must come back
// sign-extended, as every int in a register: here 26 call results are live
// at once (more than the binder's registers), so most are reloaded from
// their homes just before they are passed. The callee reads its first eight
// argument registers whole, as a callee compiled elsewhere may, and their
// 64-bit sum must equal the sum of the ints. 42 means it did.
// REQUIRES: qemu-ppc64
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s; test $? -eq 42'
__attribute__((noinline)) int ti(int x) { return -x - 1; }
__attribute__((noinline)) long long regs(int a0, int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8, int a9, int a10, int a11, int a12, int a13, int a14, int a15, int a16, int a17, int a18, int a19, int a20, int a21, int a22, int a23, int a24, int a25) {
  return __reg(3) + __reg(4) + __reg(5) + __reg(6) + __reg(7) + __reg(8) + __reg(9) + __reg(10);
}
__attribute__((noinline)) long long vals(int a0, int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8, int a9, int a10, int a11, int a12, int a13, int a14, int a15, int a16, int a17, int a18, int a19, int a20, int a21, int a22, int a23, int a24, int a25) {
  return (long long)a0 + (long long)a1 + (long long)a2 + (long long)a3 + (long long)a4 + (long long)a5 + (long long)a6 + (long long)a7;
}
int main(void) {
  if (regs(ti(0), ti(1), ti(2), ti(3), ti(4), ti(5), ti(6), ti(7), ti(8), ti(9), ti(10), ti(11), ti(12), ti(13), ti(14), ti(15), ti(16), ti(17), ti(18), ti(19), ti(20), ti(21), ti(22), ti(23), ti(24), ti(25)) != vals(ti(0), ti(1), ti(2), ti(3), ti(4), ti(5), ti(6), ti(7), ti(8), ti(9), ti(10), ti(11), ti(12), ti(13), ti(14), ti(15), ti(16), ti(17), ti(18), ti(19), ti(20), ti(21), ti(22), ti(23), ti(24), ti(25))) return 1;
  return 42;
}
