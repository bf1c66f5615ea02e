// C's _Bool may be decremented and incremented without a diagnostic: b--
// on a true b leaves 0, on a false b leaves 1, b++ leaves 1 (C++ refuses
// -- on bool and warns on ++).
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/prog.o %s 2>&1 | FileCheck --allow-empty --check-prefix=QUIET %s
// QUIET-NOT: {{error|warning}}
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -w -s %t/exit.o %S/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'
// RUN: printf 'void f(bool b) { b++; b--; }\n' > %t/b.cpp
// RUN: %korvoyorcf -Xc=cp+bool --display_error_number --no_code_gen %t/b.cpp > %t/cxx 2>&1 || true
// RUN: FileCheck --check-prefix=CXX %s < %t/cxx
// CXX: warning 710: incrementing a bool value is deprecated
// CXX: error 711: bool type is not allowed

_Bool t = 1, f = 0;

int main(void) {
  _Bool a = t, b = f, c = t;
  a--;        // 1 -> 0
  b--;        // 0 -> 1
  int old = c--;  // old value 1, then 0
  --f;        // 0 -> 1
  t++;        // stays 1
  if (a != 0 || b != 1 || old != 1 || c != 0 || f != 1 || t != 1) return 1;
  return 42;
}
