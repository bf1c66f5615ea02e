// The needed marking reaches the types of needed variables: the structure of
// a defined object and the structures it holds by value (in arrays too) are
// needed with their members, a structure named through a pointer or by an
// extern declaration is needed alone, and types only unneeded entities use
// are not (ND / NND on the dump's type lines). With --remove_unneeded_entities
// the unneeded ones go.
// RUN: %korvoyorcf -Xc=ansi+c99 --no_code_gen -tr1 %s 2>/dev/null | FileCheck %s
// RUN: %korvoyorcf -Xc=ansi+c99 --no_code_gen -tr1 --remove_unneeded_entities %s 2>/dev/null | FileCheck --check-prefix=REMOVE %s --implicit-check-not=only_static/ --implicit-check-not=unused_member/

struct inner { int i; };
struct middle { struct inner in[2]; };
struct outer { struct middle m; } object;
struct pointed { int p; } *pointer;
struct declared { int d; };
extern struct declared external;
int use_external = sizeof external;
struct unused_member { int u; };
struct only_static { struct unused_member u; };
static struct only_static hidden;

// CHECK-DAG: inner/inner ND
// CHECK-DAG: middle/middle ND
// CHECK-DAG: outer/outer ND
// CHECK-DAG: pointed/pointed ND
// CHECK-DAG: only_static/only_static NND
// CHECK-DAG: unused_member/unused_member NND
// REMOVE-DAG: inner/inner ND
// REMOVE-DAG: middle/middle ND
// REMOVE-DAG: outer/outer ND
// REMOVE-DAG: pointed/pointed ND
