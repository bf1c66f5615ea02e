// A virtual base that is the primary base of another base shares that
// base's address and virtual-table pointer: it takes no room of its own in
// the classes derived from that base. Static assertions the cross g++ (same
// data model) and korvoyorcf must both accept.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: powerpc-linux-gnu-g++ -mlong-double-64 -fsigned-char -funsigned-bitfields -std=c++11 -fsyntax-only %s
// RUN: %korvoyorcf -Xc=cp -Xstd=cpp11 --no_code_gen %s > %t.out 2>&1 || true
// RUN: FileCheck --allow-empty --implicit-check-not=error --input-file=%t.out %s
#define S(e) static_assert(e, #e)

struct N { virtual void f(); };
struct B : virtual N {};
S(sizeof(B) == 4);
// Through a non-virtual base, with and without members after it.
struct C : B {};
struct D : B { int x; };
S(sizeof(C) == 4 && sizeof(D) == 8);
// Two bases whose primary base is N: the first in graph order claims it.
struct E : virtual N { int y; };
struct F : E, B {};
S(sizeof(E) == 8 && sizeof(F) == 12);
// Through a virtual base that is itself the primary base.
struct G : virtual B { int z; };
S(sizeof(G) == 8);
// N met first as a direct virtual base, claimed by a later base all the same.
struct H : virtual N, B { int h; };
S(sizeof(H) == 8);
// The claiming base is a virtual base that is not nearly empty.
struct K : virtual N { double k; };
struct L : virtual K { char l; };
S(sizeof(K) == 16 && sizeof(L) == 24);
// Deeper: the claimer sits two non-virtual levels down.
struct M1 : C { char m; };
struct M2 : M1, virtual E { int n; };
S(sizeof(M1) == 8 && sizeof(M2) == 20);
