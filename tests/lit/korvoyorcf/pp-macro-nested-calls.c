// A call inside an argument takes its own arguments from the argument's
// text without reading its tokens again: what it substitutes keeps the
// spacing, painted names, strings and parentheses of the text, "#" and "##"
// get its unexpanded text, and the calls whose arguments do not fit their
// macro are read token by token and reported as before.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -E -P %s | FileCheck %s
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 -E -P -DERRORS %s 2>&1 >/dev/null | FileCheck --check-prefix=ERR %s
// RUN: %korvoyorcf -Xc=ansi --strict -E -P -DEMPTY %s 2>&1 >/dev/null | FileCheck --check-prefix=EMPTY %s
#define F(x) x
#define G(a, b) a+b
#define S(x) #x
#define XS(x) S(x)
#define T(x) #x x
#define C(a, b) a ## b
#ifndef EMPTY
#define V(...) <__VA_ARGS__>
#define W(a, ...) a , ## __VA_ARGS__
#endif
#define f(x) x f
#define E F
#define Z() z
#if !defined(ERRORS) && !defined(EMPTY)
// CHECK: {{^}}"a +b"
F(F(XS(F( a  /*c*/ +b ))))
// CHECK: {{^}}"F( a +b )" a +b+ "F( 1 )"
F(G(F(T(F( a  +b ))), F(S( F( 1 ) ))))
// CHECK: {{^}}xF(y)
F(F(C(x, F(y))))
// CHECK: {{^}}1 f f
F(F(f(f(1))))
// CHECK: {{^}}2
F(E(E(2)))
// CHECK: {{^}}<1,, 2+ >
F(V(F(1), F(), G(F(2),)))
// CHECK: {{^}}1 3 ,4, 5
F(W(F(1)) W(F(3), F(4), 5))
// CHECK: {{^}}+ z z
F(G(F(), F( )) Z() F(Z()))
// CHECK: {{^}}1+2
F(F(
  G(1,
    2)))
// CHECK: {{^}}")(," ',' (a, b)
F(F(")(,") F(',') F((a, b)))
// An expansion that begins with its expanded argument, read again inside
// the next argument, takes that argument's tokens whole only when none of
// them can expand: a name read again inside its own macro's expansion is
// painted there, and a function-like name meets the "(" after it.
#define A(x) x+1
#define R(x) x R
#define K(x) x (k)
#define fn(a) <a>
#define P(x) x, x
#define Q(x, y) x y
// CHECK: {{^}}1+1+1+1+1+1+1
A(A(A(A(A(A(1))))))
// CHECK: {{^}}1 R R R
R(R(R(1)))
// CHECK: {{^}}a <k> (k) (k)
K(K(K(a fn)))
// CHECK: {{^}}<k> (k)
K(K(fn))
// CHECK: {{^}}a K (k)
F(K(a K))
// CHECK: {{^}}a b, a b, a b, a b c+1+1
Q(P(P(a b)), A(A(c)))
// CHECK: {{^}}1 R R+1+1+1
A(A(A(R(R(1)))))
// CHECK: {{^}}<u> v+1+1
A(A(Q(fn, (u)) v))
#endif
#ifdef ERRORS
// ERR: pp-macro-nested-calls.c([[@LINE+1]],0): error: too many arguments in invocation of macro "F"
F(F(F(1, 2)))
// ERR: pp-macro-nested-calls.c([[@LINE+1]],0): error: too few arguments in invocation of macro "G"
F(G(F(G(1)), 2))
// ERR-NOT: error
F(F(G(F(F(1)), F(3)))) F(F(G(F(),)))
#endif
#ifdef EMPTY
// EMPTY: pp-macro-nested-calls.c([[@LINE+1]],0): warning: argument to macro is empty
F(F(G(,1)))
#endif
