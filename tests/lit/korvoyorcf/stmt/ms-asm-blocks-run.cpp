// __asm blocks in C++ reach the parser again from saved tokens: in a member
// function defined in its class and in a function template's instance. Each
// block increments the counter, so the program prints 42.
// REQUIRES: qemu-ppc64
// RUN: sh -c 'KORVO_E2E_CFLAGS="-Xc=cp+msvc_ext -O0" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' | FileCheck %s
// CHECK: 42
extern "C" int printf(const char*, ...);
int counter = 40;
struct S {
  void bump() {
    __asm {
      lis 9,counter@ha
      lwz 10,counter@l(9)
      addi 10,10,1
      stw 10,counter@l(9)
    }
  }
};
template <class T> void bump_t(T) {
  __asm lis 9,counter@ha
  __asm lwz 10,counter@l(9)
  __asm addi 10,10,1
  __asm stw 10,counter@l(9)
}
int main() {
  S s;
  s.bump();
  bump_t(1);
  if (counter) __asm nop
  printf("%d\n", counter);
  return 0;
}
