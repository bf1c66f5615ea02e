// A virtual table, table of tables or type information of a class without
// a key function here (weak: every unit that needs one writes it) is
// written only when something written names it: a constructor (also a
// derived class's, through its base's), a typeid, an exception handler.
// An unused class whose virtual functions are all inline leaves no table,
// type information or virtual function. Symbols and bindings must be the
// reference compiler's.
// REQUIRES: powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti+exceptions --c++11 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* \([A-Za-z]\) \.\{0,1\}\([_A-Za-z].*\)$/\2 \1/p' | grep -E '^(_Z|[a-z])' | sed 's/ [VWu]$/ weak/; s/ [A-Z]$/ global/; s/ [a-z]$/ local/' | grep -v '^memset ' | sort -u > %t/ours.txt
// The reference's comdat group names ("n") are not symbols of ours.
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* \([A-Za-z]\) \([_A-Za-z].*\)$/\2 \1/p' | grep -v ' n$' | grep -E '^(_Z|[a-z])' | sed 's/ [VWu]$/ weak/; s/ [A-Z]$/ global/; s/ [a-z]$/ local/' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt
// RUN: FileCheck %s < %t/ours.txt
// CHECK-NOT: Unused
// CHECK: _ZTI5Named weak
// CHECK-NOT: _ZTV5Named
// CHECK: _ZTI6Caught weak
// CHECK-NOT: _ZTV6Caught

struct Unused { Unused() {} virtual int f() { return 1; } virtual ~Unused() {} };
struct UnusedDerived : Unused { UnusedDerived() {} int f() override { return 2; } };
struct Made { Made() {} virtual int g() { return 2; } };
struct Base { Base() {} virtual int h() { return 3; } virtual ~Base() {} };
struct Derived : Base { Derived() {} int h() override { return 4; } };
struct Named { virtual int n() { return 5; } };
struct Caught { virtual int c() { return 6; } };
namespace std { class type_info { public: virtual ~type_info(); const char* name() const { return n; } private: const char* n; }; }
int make_one() { Made m; return m.g(); }
int derived() { Derived d; Base& b = d; return b.h(); }
const char* named() { return typeid(Named).name(); }
int caught(void (*f)()) {
  try { f(); } catch (Caught& c) { return 1; }
  return 0;
}
