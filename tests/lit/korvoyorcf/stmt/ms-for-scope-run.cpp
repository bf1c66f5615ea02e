// #pragma conform(forScope, off) (with microsoft_version above 1309): a
// for-init declaration joins the enclosing scope and stays visible after
// the loop, unless that scope declares the name already or the object has
// a destructor (it still ends with its loop); push/pop restore the setting.
// The setting was recorded and never read. No GNU compiler has the pragma,
// so the expected output is written out here.
// REQUIRES: qemu-ppc64
// RUN: sh -c 'KORVO_E2E_CFLAGS="-Xc=cp+bool+wchar_t+rtti+array_nd+msvc_ext" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' | FileCheck %s
// RUN: printf '#pragma conform(forScope, off)\n#pragma conform(forScope, on)\nint g() { for (int j = 0; j < 3; ++j) {} return j; }\n' > %t.cpp
// RUN: not %korvoyorcf -Xc=cp+bool+wchar_t+msvc_ext --display_error_number --no_code_gen %t.cpp 2>&1 | FileCheck --check-prefix=ON %s
// CHECK:      ~D 8
// CHECK-NEXT: 12403 5
// ON: (3,48): error 20: identifier "j" is undefined
extern "C" int printf(const char*, ...);
struct D { int v; ~D() { printf("~D %d\n", v); } };
#pragma conform(forScope, push, saved, off)
int f() {
  int n = 0;
  for (int i = 0; i < 3; ++i) n += i;
  for (int i = 10; i < 12; ++i) n += i;
  for (D d = {7}; d.v < 8; ++d.v) n += 100;
  return n * 100 + i;
}
#pragma conform(forScope, pop, saved)
#pragma conform(forScope, show)
int g() { for (int j = 0; j < 3; ++j) {} int j = 5; return j; }
int main() { printf("%d %d\n", f(), g()); return 0; }
