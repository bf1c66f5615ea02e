// Value-initialization ("T x{}", "const T x{}", "T x = T()"), arrays of
// class objects (default-initialized, "{}", "= {}", a list of "{}" and
// "T()"), and aggregates holding such members, whose constructors all
// evaluate to constants, take those constants: no constructor is called,
// and none is written when nothing else needs it. Objects of automatic
// and static storage, a local static, elements with destructors, and an
// aggregate whose other member is an address of a local (its class member
// folds, the address is stored at run time). A temporary "T()" in an
// expression and a new expression still call the constructor, as the
// reference compiler does. Symbols and output must be the reference's.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* \([A-Za-z]\) \.\{0,1\}\([_A-Za-z].*\)$/\2 \1/p' | grep -v ' U$' | grep -E '^(_Z|[a-z])' | sed 's/ [VWu]$/ weak/; s/ [A-Z]$/ global/; s/ [a-z]$/ local/' | sort -u > %t/ours.txt
// The reference's comdat group names ("n") are not symbols of ours.
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* \([A-Za-z]\) \([_A-Za-z].*\)$/\2 \1/p' | grep -v ' [nU]$' | grep -E '^(_Z|[a-z])' | sed 's/ [VWu]$/ weak/; s/ [A-Z]$/ global/; s/ [a-z]$/ local/' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt
// RUN: FileCheck --check-prefix=SYMBOLS %s < %t/ours.txt
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours2.out
// RUN: diff %t/ref.out %t/ours2.out
// RUN: FileCheck %s < %t/ours.out
// SYMBOLS-NOT: _ZN5PlainC
// SYMBOLS-NOT: _ZN4PolyC
// SYMBOLS-NOT: _ZN7DerivedC
// SYMBOLS-NOT: _ZN5ConstC
// SYMBOLS: _ZN4HeapC1Ev weak
// SYMBOLS-NOT: _ZN4RowsC
// SYMBOLS: _ZN4TempC1Ev weak
extern "C" int printf(const char*, ...);

struct Plain { int a = 1; short b = 2; };
struct Poly { virtual int get() { return x; } int x = 5; };
struct Derived : Poly { int y = 7; int get() override { return x * 10 + y; } };
struct Const { constexpr Const() : v(3) {} int v; ~Const() { printf("~Const %d\n", v); } };
struct Pair { Plain p; int* where; };
struct Wrap { Derived d; int n; };
// A member array (of arrays) default-constructed by a constant constructor.
struct Rows { Plain row[2][2]; int n; constexpr Rows() : n(4) {} };
// Only reached as a temporary and by new: the constructor is called.
struct Temp { int t = 8; };
struct Heap { int h = 9; };

Plain g_plain{};
Derived g_derived{};
Plain g_copy = Plain();
Plain g_array[2];
const Plain g_const{};
Rows g_rows;

int local_static() {
  static Plain s[2][3]{};
  return ++s[1][2].a;
}

int automatic() {
  Plain a{};
  Poly q{};
  const Derived r{};
  Plain copy = Plain();
  Plain arr[3]{};
  Plain listed[3] = {Plain(), {}};
  Plain nested[2][2];
  int k = 40;
  Pair pair{{}, &k};
  Wrap wrap{{}, 6};
  return a.a + a.b + q.get() + r.y + r.x + copy.b + arr[2].b + listed[2].a + nested[1][1].b + pair.p.b + *pair.where +
         wrap.d.get() + wrap.n;
}

int main() {
  // CHECK: 1 2 57 2 1 1 2 4
  printf("%d %d %d %d %d %d %d %d\n", g_plain.a, g_copy.b, g_derived.get(), g_array[1].b, g_const.a, g_array[0].a,
         g_rows.row[1][1].b, g_rows.n);
  // CHECK: 2 3 132
  printf("%d %d %d\n", local_static(), local_static(), automatic());
  {
    Const c{};
    Const pair[2] = {};
    // CHECK: 3 3
    printf("%d %d\n", c.v, pair[1].v);
  }
  // CHECK: ~Const 3
  // CHECK: ~Const 3
  // CHECK: ~Const 3
  Heap* h = new Heap();
  // CHECK: 8 9
  printf("%d %d\n", Temp().t, h->h);
  delete h;
  return 0;
}
