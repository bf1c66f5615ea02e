// Uses of entities declared deprecated: each use of a variable, routine or field
// warns (1229, or 1459 with the attribute's text), in unevaluated operands
// too; declarations and uses of other entities do not.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 --display_error_number -s %t.s %s 2>&1 | FileCheck %s --implicit-check-not=warning --implicit-check-not=error

extern int dep __attribute__((deprecated));
extern int dep;
__attribute__((deprecated("use fresh"))) int old(void);
int fresh(void);
int ok;

int user(void) {
  int (*p)(void) = old;
  return dep + old() + fresh() + ok + (int)sizeof(dep) + p();
}
// CHECK-DAG: deprecated-uses.c(13,19): warning 1459: function "old(void)" (declared at line 8) was declared deprecated ("use fresh")
// CHECK-DAG: deprecated-uses.c(14,9): warning 1229: variable "dep" (declared at line 6) was declared deprecated
// CHECK-DAG: deprecated-uses.c(14,15): warning 1459: function "old(void)" (declared at line 8) was declared deprecated ("use fresh")
// CHECK-DAG: deprecated-uses.c(14,50): warning 1229: variable "dep" (declared at line 6) was declared deprecated

// Fields, through "." and "->" (and in sizeof); the other fields are quiet.
struct rec { int stale __attribute__((deprecated("use fresh_field"))); int fresh_field; };
int field_user(struct rec *r, struct rec v) { return r->stale + v.stale + r->fresh_field + (int)sizeof v.stale; }
// CHECK-DAG: deprecated-uses.c([[@LINE-1]],56): warning 1459: field "stale" (declared at line [[@LINE-2]]) was declared deprecated ("use fresh_field")
// CHECK-DAG: deprecated-uses.c([[@LINE-2]],66): warning 1459: field "stale"
// CHECK-DAG: deprecated-uses.c([[@LINE-3]],105): warning 1459: field "stale"
