// Lookup through the binary: undeclared names, redeclarations in one scope,
// the tag and ordinary name spaces of C, names hidden in prototype and member
// scopes. Each error is one gcc gives too (in kind); the lines without a
// message are accepted by both.
// RUN: not %korvoyorcf -Xc=ansi+c99 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not=error --implicit-check-not=warning
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not=error --implicit-check-not=warning

// Not found.
// CHECK: ([[@LINE+1]],{{[0-9]+}}): error 20: identifier "undeclared_a" is undefined
int x1 = undeclared_a;
// CHECK: ([[@LINE+1]],{{[0-9]+}}): error 20: identifier "E2" is undefined
enum { E1 = E2, E3 = E1 };
// CHECK: ([[@LINE+1]],{{[0-9]+}}): error 20: identifier "undeclared_n" is undefined
int bad_bound(int arr[undeclared_n]);
// CHECK: ([[@LINE+1]],{{[0-9]+}}): error 70: incomplete type is not allowed
int e3_use = sizeof(struct undefined_tag);

// Redeclarations in one scope.
int r1;
// CHECK: ([[@LINE+1]],{{[0-9]+}}): error 148: declaration is incompatible with "int r1" (declared at line [[@LINE-1]])
double r1;
int redef = 1;
// CHECK: ([[@LINE+1]],{{[0-9]+}}): error 149: variable "redef" has already been initialized
int redef = 2;
int tentative;
int tentative;
enum { A };
// CHECK: ([[@LINE+1]],{{[0-9]+}}): error 102: "A" has already been declared in the current scope
enum { A };
void fn(void);
// CHECK: ([[@LINE+1]],{{[0-9]+}}): error 148: declaration is incompatible with "void fn(void)" (declared at line [[@LINE-1]])
int fn;
typedef int fn2;
// CHECK: ([[@LINE+1]],{{[0-9]+}}): error 102: "fn2" has already been declared in the current scope
int fn2(void);
int v3;
// CHECK: ([[@LINE+1]],{{[0-9]+}}): error 102: "v3" has already been declared in the current scope
typedef int v3;
// CHECK: ([[@LINE+1]],{{[0-9]+}}): error 101: duplicate parameter name
int proto(int a, int a);
// CHECK: ([[@LINE+1]],{{[0-9]+}}): error 102: "m" has already been declared in the current scope
struct dup { int m; float m; };

// Tags and ordinary names live apart; a tag's kind must match.
struct tag { int tag; } tag;
int tag_size = sizeof(struct tag) + sizeof tag;
// CHECK: ([[@LINE+1]],{{[0-9]+}}): error 469: invalid reference to struct "tag" (union/nonunion mismatch)
union tag *up;
enum tag2 { B };
// CHECK: ([[@LINE+1]],{{[0-9]+}}): error 471: tag kind of class or struct is incompatible with declaration of enum "tag2" (declared at line [[@LINE-1]])
struct tag2 *p2;
// A tag declared inside a structure belongs to the enclosing (file) scope.
struct outer { struct inner { int i; } in; };
struct inner later = { 1 };

// Prototype scopes and member scopes hide names for their extent only.
typedef int T;
int g(int T);
// CHECK: ([[@LINE+1]],{{[0-9]+}}): error 80: expected a type specifier
int h(int T, T x);
int p(int shadow), shadow;
// A tag defined in a parameter list is the prototype's own (gcc warns too).
// CHECK: ([[@LINE+1]],{{[0-9]+}}): warning 232: declaration is not visible outside of function
int k(struct ptag { int i; } *q);
struct ptag *after;
struct holder { int T; T t; };
enum { T_E = sizeof(T) };
int m(int n, int arr[n]);
