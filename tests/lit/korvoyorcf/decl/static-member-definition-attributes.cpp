// Attributes on the definition of a static data member outside its class
// ("alignas(16) char Z::s[4];", "__attribute__((aligned(32)))") are the
// member's: they were dropped, the member kept its type's alignment. The
// same for a class template's member, alignas over a pack or a value
// parameter. The alignments are g++'s; a definition without initializer
// is a definition in .bss, not a common symbol.
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 -s %t.s %s
// RUN: grep -B1 -e "^_ZN1.*:$" -e "comm" %t.s | FileCheck %s
struct Z { static char s[4]; static char t[2]; static int u; };
alignas(16) char Z::s[4];
char Z::t[2] __attribute__((aligned(32))) = {1, 2};
alignas(64) int Z::u = 3;
template <class... A> struct Y { static char s[3]; };
template <class... A> alignas(A...) char Y<A...>::s[3];
template <int N> struct X { static char s[3]; };
template <int N> alignas(N) char X<N>::s[3];
char* use() { return Y<double, short>::s + X<32>::s[0]; }
// CHECK-NOT: comm
// CHECK: .align 4{{$}}
// CHECK-NEXT: _ZN1Z1sE:
// CHECK: .align 5{{$}}
// CHECK-NEXT: _ZN1Z1tE:
// CHECK: .align 6{{$}}
// CHECK-NEXT: _ZN1Z1uE:
// CHECK: .align 3{{$}}
// CHECK-NEXT: _ZN1YIJdsEE1sE:
// CHECK: .align 5{{$}}
// CHECK-NEXT: _ZN1XILi32EE1sE:
