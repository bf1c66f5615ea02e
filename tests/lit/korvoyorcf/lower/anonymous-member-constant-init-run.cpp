// A constexpr constructor that initializes members of an anonymous union
// (or of an anonymous struct in one) is a constant expression: the objects
// it makes at namespace scope are constant-initialized, static data as g++
// writes them (they were initialized at run time, and the members of such
// a constexpr object were no constants), also when the anonymous union
// holds a class with a virtual pointer. An anonymous struct member left
// uninitialized keeps the object dynamic. Symbols and data/bss placement
// against g++; output equals the GNU build's at -O0 and -O2.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* \([BbDdRr]\) \([a-z_]*\)$/\2 \1/p' | grep -v '^main ' | sed 's/ [Dd]$/ data/; s/ [Bb]$/ bss/; s/ [Rr]$/ rodata/' | sort > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* \([BbDdRrSs]\) \([a-z_]*\)$/\2 \1/p' | sed 's/ [Dd]$/ data/; s/ [BbSs]$/ bss/; s/ [Rr]$/ rodata/' | sort > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt
// RUN: FileCheck --check-prefix=PLACE %s < %t/ours.txt
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: sh -c 'KORVO_E2E_CFLAGS="-O2 -Xfusedmadd=0" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours2.out
// RUN: diff %t/ref.out %t/ours2.out
// PLACE: half bss
// PLACE: mixed data
// PLACE: nested data
// PLACE: nested_all data
// PLACE: tagged data
// PLACE: tagged_float data
// PLACE: virtual_inside data
extern "C" int printf(const char*, ...);

struct Tagged {
  int tag;
  union { int a; float f; };
  constexpr Tagged() : tag(1), a(2) {}
  constexpr Tagged(float x) : tag(3), f(x) {}
};
struct Nested {
  int h;
  union { struct { short a, b; }; int all; };
  constexpr Nested() : h(0), a(4), b(5) {}
  constexpr Nested(int v) : h(1), all(v) {}
};
struct Mixed {
  union { int x; char y; };
  union { long long z; double d; };
  constexpr Mixed() : x(6), d(2.5) {}
};
struct Half {
  int h;
  union { struct { short a, b; }; int all; };
  constexpr Half() : h(0), a(4) {}
};
struct Base {
  int b;
  constexpr Base(int v) : b(v) {}
  virtual int f() const { return b * 3; }
};
struct VirtualInside {
  int tag;
  union { Base in; int raw; };
  constexpr VirtualInside() : tag(1), in(9) {}
};

Tagged tagged;
Tagged tagged_float(1.5f);
Nested nested;
Nested nested_all(77);
Mixed mixed;
Half half;
VirtualInside virtual_inside;
constexpr Tagged constant_tagged;
static_assert(constant_tagged.a == 2 && constant_tagged.tag == 1, "a member of an anonymous union");

int main() {
  printf("%d %d %d %g\n", tagged.tag, tagged.a, tagged_float.tag, tagged_float.f);
  printf("%d %d %d %d %g\n", nested.a, nested.b, nested_all.all, mixed.x, mixed.d);
  printf("%d %d %d\n", half.a, half.h, virtual_inside.in.f());
  return 0;
}
