// A macro name met inside its own expansion is not expanded again, also
// when its "(" comes from the text after the invocation; the names stay
// blocked when they travel through arguments. A name that ends an
// expansion and takes its arguments from the text after it has left the
// expansions it came out of: their macros expand again inside it.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -E -P %s | FileCheck %s
#define f(x) x f
#define g f
#define self self + 1
#define a b
#define b a
#define h(x) h(x) x
#define i(x) x
#define NEST(x) x(NEST)
// CHECK: 1 f(2)
f(1)(2)
// CHECK: 3 f(4)
g(3)(4)
// CHECK: self + 1
self
// CHECK: a b
a b
// CHECK: h(h(1) 1) h(1) 1
h(h(1))
// CHECK: i(5)
i(i)(5)
// CHECK: NEST
NEST(i)
#define CAT2(a, b) a##b
#define CAT(a, b) CAT2(a, b)
#define AB(x) CAT(x, y)
#define q(x) x q2
#define q2(y) q(y)
#define obj fn
#define fn(x) obj x
#define ID(x) x
// CHECK: xy
CAT(A, B)(x)
// CHECK: 1 2 q2(3)
q(1)(2)(3)
// CHECK: fn 1(2)
obj(1)(2)
// CHECK: zy
ID(AB)(z)
