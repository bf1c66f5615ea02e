// Braced arguments for aggregate parameters. A list made for a call may not
// elide the braces of a member aggregate (error 2519 on its own), so
// h(B) below is not viable and h({4, 5}) calls h(A). g++ -std=c++11 applies
// the later rule that allows the elision and reports the call ambiguous.
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --display_error_number -s %t.o %s > %t 2>&1 || true
// RUN: FileCheck %s < %t --implicit-check-not='): error'
// RUN: %korvoyorcf -Xc=cp+bool --c++11 -s %t.o %s -DVALID_ONLY
// RUN: powerpc64-linux-gnu-objdump -dr %t.o | FileCheck %s --check-prefix=CALL

struct A { int a; int b; };
struct B { int x[2]; };
int h(A a);
int h(B b);
int g(B b);

// CALL-LABEL: <._Z4pickv>:
// CALL: R_PPC64_REL24 ._Z1h1A
// CALL-NOT: _Z1h1B
// CALL: blr
int pick() { return h({4, 5}); }

#ifndef VALID_ONLY
// CHECK: braced-aggregate-overloads.cpp([[@LINE+1]],25): error 2519: braces cannot be omitted for this subobject initializer
int single() { return g({4, 5}); }
// Two candidates that both need the elision: neither is viable.
int k(B b);
struct D { int y[2]; };
int k(D d);
// CHECK: braced-aggregate-overloads.cpp([[@LINE+1]],20): error 305: no instance of overloaded function "k" matches the argument list
int none() { return k({1, 2}); }
#endif
