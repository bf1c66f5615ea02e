// The abi_tag attribute's errors, where g++ gives them: a tag that is no
// identifier, an argument that is no narrow string, no argument list,
// and an entity other than a class, enumeration, function, variable or
// inline namespace (a field, a parameter, a label), a function redeclared
// with other tags. On a plain namespace the tags would be no part of any
// name: ignored with a warning, as g++ does, as on a typedef (g++ refuses).
// RUN: not %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 -Xgnuversion=480 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s
// CHECK: (18,25): warning 1990: attribute "abi_tag" does not apply here
// CHECK: (19,26): error 126: expected a "("
// CHECK: (20,27): error 1052: expected a string literal
// CHECK: (21,19): error 1113: invalid argument to attribute "abi_tag"
// CHECK: (22,19): error 1113: invalid argument to attribute "abi_tag"
// CHECK: (23,19): error 1113: invalid argument to attribute "abi_tag"
// CHECK: (24,30): error 1990: attribute "abi_tag" does not apply here
// CHECK: (25,25): error 1990: attribute "abi_tag" does not apply here
// CHECK: (26,27): warning 1990: attribute "abi_tag" does not apply here
// CHECK: (27,31): error 1990: attribute "abi_tag" does not apply here
namespace __attribute__((abi_tag("a"))) n1 {}
int __attribute__((abi_tag)) e1();
int __attribute__((abi_tag(1))) e2();
int __attribute__((abi_tag("1a"))) e3();
int __attribute__((abi_tag("a b"))) e4();
int __attribute__((abi_tag(""))) e5();
struct F { int __attribute__((abi_tag("f"))) field; };
int g(int __attribute__((abi_tag("p"))) q);
typedef int __attribute__((abi_tag("t"))) TI;
void lab() { l: __attribute__((abi_tag("l"))); goto l; }
// Valid: C++11 notation, the double-underscore spelling, several tags.
[[gnu::abi_tag("ok")]] int v1;
int __attribute__((__abi_tag__("_x9", "y"))) e6();
inline namespace __attribute__((abi_tag("n"))) inl {}
// A redeclaration repeats the tags or gives none; other tags are an error
// on a function, ignored with a warning on a variable (as g++ keeps the
// first ones).
int __attribute__((abi_tag("n"))) r1();
int __attribute__((abi_tag("n"))) r1();
int r1();
int __attribute__((abi_tag("m"))) r1();
int rv __attribute__((abi_tag("a")));
extern int rv __attribute__((abi_tag("b")));
// CHECK: (38,19): error 2001: attribute "abi_tag" did not appear on original declaration
// CHECK: (40,29): warning 2001: attribute "abi_tag" did not appear on original declaration
// CHECK-NOT: error
// CHECK-NOT: warning
