// Types the back end holds as others are described as the reference
// compiler describes them: char16_t and char32_t as UTF characters (they
// were "unsigned short" and "unsigned int", printed as numbers),
// std::nullptr_t as "decltype(nullptr)" (it was "void *"), in members,
// variables, parameters and template instances' names, where a pointer to
// member is spelt with its class ("Box<int S::*>", it was "Box<int>").
// REQUIRES: gdb-multiarch
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti+array_nd --c++11 -O0 -g -s %t.o %s
// RUN: gdb-multiarch -q -batch -ex 'ptype M' -ex 'whatis c16' -ex 'print c16' -ex 'print c32' \
// RUN:   -ex 'ptype take' -ex 'info types Box' -ex 'ptype Box<std::nullptr_t>' -ex 'ptype Box<char32_t const*>' \
// RUN:   %t.o 2>&1 | FileCheck %s
struct S { int a; int f(int) { return a; } };
template <class T> struct Box { T v; };
int S::*pm = &S::a;
char16_t c16 = u'x';
char32_t c32 = U'y';
struct M { int S::*m; char16_t c; char32_t d; decltype(nullptr) n; int (S::*g)(int); };
M *mp;
Box<char16_t> b16;
Box<const char32_t *> b32;
Box<int S::*> bpm;
Box<int (S::*)(int)> bpf;
int take(char16_t a, int S::*p, decltype(nullptr) n) { Box<decltype(nullptr)> bn = {n}; return a + (bn.v == nullptr); }
int main() { return take(c16, pm, nullptr); }

// CHECK:      type = struct M {
// CHECK-NEXT:     int S::*m;
// CHECK-NEXT:     char16_t c;
// CHECK-NEXT:     char32_t d;
// CHECK-NEXT:     decltype(nullptr) n;
// CHECK-NEXT:     int (S::*g)(S * const, int);
// CHECK-NEXT: }
// CHECK-NEXT: type = char16_t
// CHECK-NEXT: $1 = 120 u'x'
// CHECK-NEXT: $2 = 121 U'y'
// CHECK-NEXT: type = int (char16_t, int S::*, decltype(nullptr))
// CHECK:      Box<char16_t>;
// CHECK-NEXT: Box<char32_t const*>;
// CHECK-NEXT: Box<int (S::*)(int)>;
// CHECK-NEXT: Box<int S::*>;
// CHECK-NEXT: Box<std::nullptr_t>;
// CHECK:      type = struct Box<std::nullptr_t> [with T = decltype(nullptr)] {
// CHECK-NEXT:     T v;
// CHECK-NEXT: }
// CHECK-NEXT: type = struct Box<char32_t const*> [with T = const char32_t *] {
// CHECK-NEXT:     T v;
// CHECK-NEXT: }
