// Sizes and alignments of classes with bases, virtual functions and virtual
// bases: each is a static assertion that the cross g++ (same data model) and
// korvoyorcf must both accept.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: powerpc-linux-gnu-g++ -mlong-double-64 -fsigned-char -funsigned-bitfields -std=c++11 -fsyntax-only %s
// RUN: %korvoyorcf -Xc=cp -Xstd=cpp11 --no_code_gen %s > %t.out 2>&1 || true
// RUN: FileCheck --allow-empty --implicit-check-not=error --input-file=%t.out %s
// RUN: %korvoyorcf -Xc=cp -Xstd=cpp11 --no_code_gen -DWRONG %s > %t.wrong 2>&1 || true
// RUN: FileCheck --check-prefix=WRONG --input-file=%t.wrong %s
#define S(e) static_assert(e, #e)

// Bases first, in declaration order, then the members.
struct A { int a; };
struct B { char b; };
struct C : A, B { char c; };
S(sizeof(C) == 8 && alignof(C) == 4);
struct D8 { double d; };
struct E : B, D8 { char e; };
S(sizeof(E) == 24 && alignof(E) == 8);

// Empty bases take no room; a second subobject of one empty class does.
struct Empty {};
struct F : Empty { int x; };
S(sizeof(F) == 4);
struct G : Empty { Empty e; int x; };
S(sizeof(G) == 8);

// A class with virtual functions has a virtual-table pointer first; a class
// derived from it shares it (its primary base).
struct P { virtual void f(); int x; };
struct Q : P { int y; };
S(sizeof(P) == 8 && sizeof(Q) == 12);
// The first dynamic base is placed first even when it is not written first.
struct R { virtual void g(); };
struct T : A, R { int t; };
S(sizeof(T) == 12);
struct U : P, R { int u; };
S(sizeof(U) == 16);

// Virtual bases come after the non-virtual part; one subobject is shared.
struct V { int v; };
struct W : virtual V { int w; };
struct X : virtual V { int x; };
struct Y : W, X { int y; };
S(sizeof(W) == 12 && sizeof(Y) == 24);
// A nearly empty virtual base is the primary base.
struct N { virtual void n(); };
struct M : virtual N { int m; };
S(sizeof(M) == 8);

#ifdef WRONG
// WRONG: error: static assertion failed with "sizeof(Y) == 20"
S(sizeof(Y) == 20);
#endif
