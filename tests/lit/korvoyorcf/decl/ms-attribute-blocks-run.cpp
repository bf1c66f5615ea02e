// Microsoft attribute blocks in C++ before parameters (of member functions,
// out-of-class definitions, block-scope prototypes and later parameters of
// a list) and before statements, while a "[" that reads as a lambda's
// captures ("[x]{", "[x](", "[&]", "[=]", "[this]", "[x, &y]") still
// starts a lambda. The program runs as without the blocks, and its code is
// the same as with every block taken out (NO_BLOCKS). The cross g++ reads
// no such blocks, so the expected output is written out here.
// REQUIRES: qemu-ppc64
// RUN: sh -c 'KORVO_E2E_CFLAGS="-Xc=cp+bool+wchar_t+rtti+array_nd+msvc_ext -O0" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' | FileCheck %s
// RUN: sh -c 'KORVO_E2E_CFLAGS="-Xc=cp+bool+wchar_t+rtti+array_nd+msvc_ext -O2" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' | FileCheck %s
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti+array_nd+msvc_ext --c++11 -O2 -s %t.blocks.s %s 2> %t.err
// RUN: FileCheck --check-prefix=WARN --allow-empty %s < %t.err
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti+array_nd+msvc_ext --c++11 -O2 -DNO_BLOCKS -s %t.plain.s %s
// RUN: diff %t.plain.s %t.blocks.s
// CHECK:      lambda 5 1
// CHECK-NEXT: 4 7 4 19 5 12
// CHECK-NOT:  {{.}}
// WARN-NOT: {{warning|error}}
#ifdef NO_BLOCKS
#define B(...)
#else
#define B(...) [__VA_ARGS__]
#endif
extern "C" int printf(const char*, ...);

struct S {
  int v;
  B(id(1)) int get(B(in) int a, B(out, retval) int* b) const { *b = a + v; return v; }
  void put(B(in) int a);
  int run() { return [this] { return v * 3; }(); }
};
void S::put(B(in) int a) { v = a; }
int twice(B(in) int a) { return 2 * a; }

int main() {
  B(hidden) S s;
  s.put(4);
  int out = 0;
  B(helpstring("x"));
  int r = s.get(3, &out);
  int k = 0;
  {
    int twice(B(in) int, B(in) int b = 1);
    B(local) int (*f)(B(in) int) = ::twice;
    B(hidden) k += f(5);
  }
  B(hidden) if (k) k++;
  B(hidden) for (B(hidden) int i = 0; i < 3; i++) k += i;
  B(hidden) while (k < 0) k = 0;
  int x = 2, y = 0;
  [x] { return x; }();
  [&] { x = 5; }();
  [x] (int q) { printf("lambda %d %d\n", x, q); }(1);
  [=] { return x + y; }();
  [x, &y] { y = x + 7; }();
  printf("%d %d %d %d %d %d\n", r, out, s.v, k + y - 12 + 5, x, s.run());
  B(retval) return 0;
}
