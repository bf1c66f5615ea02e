// A default constructor defaulted in its class with nothing to do is
// trivial and has no definition (g++ makes none): "{}" of a class that is
// no aggregate (a base, another constructor) and the elements an array's
// "{}" leaves out value-initialize the object, zeroed, with no call. Before,
// each called the constructor and the link failed on "E::E()", "G::G()"
// and "A::A()". The names and values are g++'s; the stack is dirtied first
// so that a member left alone shows.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -fno-exceptions -w -c -o %t/gxx.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^[0-9a-f]* [TWD] \(_Z.*\)/\1/p' | sort > %t/ours.names
// RUN: powerpc-linux-gnu-nm %t/gxx.o | sed -n 's/^[0-9a-f]* [TWD] \(_Z.*\)/\1/p' | sort > %t/gxx.names
// RUN: diff %t/gxx.names %t/ours.names
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: FileCheck %s < %t/ours.out
// CHECK: base 0 0 0
// CHECK-NEXT: other 0
// CHECK-NEXT: array 0 0 0 0 0 0
// CHECK-NEXT: member 0 7
// CHECK-NEXT: new 0 0 0
extern "C" int printf(const char*, ...);
extern "C" void* memset(void*, int, unsigned long);

struct A { int x; int y; A() = default; };
struct E : A { E() = default; int w; };
struct G { G() = default; G(int v) : m(v) {} int m; };
struct M { G g; int k = 7; };

void dirty() {
  volatile char buf[512];
  memset(const_cast<char*>(buf), 0x55, sizeof buf);
}

void show() {
  E e{};
  G g{};
  A arr[2]{};
  A more[2] = {A{}};
  M m{};
  printf("base %d %d %d\n", e.x, e.y, e.w);
  printf("other %d\n", g.m);
  printf("array %d %d %d %d %d %d\n", arr[0].x, arr[0].y, arr[1].x, arr[1].y, more[1].x, more[1].y);
  printf("member %d %d\n", m.g.m, m.k);
}

int main() {
  dirty();
  show();
  char* junk = new char[64];
  memset(junk, 0x55, 64);
  delete[] junk;
  E* pe = new E{};
  printf("new %d %d %d\n", pe->x, pe->y, pe->w);
  return 0;
}
