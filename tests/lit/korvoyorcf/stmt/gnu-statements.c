/* GNU C statement forms and the flow and jump messages, through the binary:
   statement expressions, computed gotos and label addresses, local labels,
   case ranges, asm statements with operands; unreachable statements and
   loops, missing returns, noreturn functions that return, jumps past
   initializations and into statement expressions.
   Where the part and gcc differ: gcc only warns for an empty case range and
   says nothing of unreachable code or of a goto past an initialization in C.
RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 --display_error_number --no_code_gen -tr1 %s > %t.out 2> %t.err
RUN: FileCheck %s < %t.err --implicit-check-not=error --implicit-check-not=warning
RUN: FileCheck --check-prefix=DUMP %s < %t.out
*/
extern void stop(void) __attribute__((noreturn));
int counter;
int stmt_expr(int x) { int y = ({ int t = x * 2; t + 1; }); return y; }
int computed(int i) {
  static void *table[] = { &&one, &&two };
  goto *table[i & 1];
one: return 1;
two: return 2;
}
int local_labels(int x) {
  { __label__ out; if (x) goto out; x = 5; out: ; }
  return x;
}
int ranges(int x) {
  switch (x) { case 1 ... 3: return 1; case 5 ... 1: return 2; case 0 ... 0x100000: return 3; }
  return 0;
}
int into_stmt_expr(int x) { goto inside; x = ({ inside: 3; }); return x; }
int unreachable(int x) { return x; x++; }
int loop_unreachable(int x) { return x; while (x) x--; }
int missing(int x) { if (x) return 1; }
int noreturn_ok(int x) { if (x) return 1; stop(); }
__attribute__((noreturn)) void does_return(int x) { if (x) stop(); }
int past_init(int x) { goto later; int y = 3; later: return x + y; }
int empty_switches(int x) { switch (x) { default: ; } switch (x) { } return x; }
int asm_statement(int x) { int r; __asm__ volatile ("mr %0,%1" : "=r" (r) : "r" (x) : "memory"); return r; }
void void_value(int x) { return x; }

/*
CHECK: (26,46): error 1129: the second constant in a case range must be larger than the first
CHECK: (26,70): error 1636: the GNU C case range is too large (Max range: 0xfffff)
CHECK: (29,41): warning 112: statement is unreachable
CHECK: (29,28): error 1241: transfer of control into a statement expression is not allowed
CHECK: (30,35): warning 112: statement is unreachable
CHECK: (31,40): warning 129: loop is not reachable
CHECK: (31,55): warning 942: missing return statement at end of non-void function "loop_unreachable(int)"
CHECK: (32,38): warning 942: missing return statement at end of non-void function "missing(int)"
CHECK: (34,67): warning 1319: function declared with "noreturn" does return
CHECK: (35,23): warning 548: transfer of control bypasses initialization of:
CHECK-NEXT: variable "y"
CHECK: (36,28): warning 1634: switch statement is missing case labels
CHECK: (36,54): warning 1635: switch statement is missing case and default labels
CHECK: (38,32): warning 121: return value type does not match the function type

DUMP: ROUTINE {{.*}} stmt_expr/
DUMP: STMT-init VALUE {{.*}}dik_expression ({{.*}}STMT-block
DUMP: ROUTINE {{.*}} computed/
DUMP: STMT-assigned_goto
DUMP: STMT-label LABEL {{.*}} - one
DUMP: ROUTINE {{.*}} local_labels/
DUMP: STMT-goto LABEL {{.*}} - out
DUMP: ROUTINE {{.*}} ranges/
DUMP: STMT-switch_case {{.*}} 1..3
DUMP: ROUTINE {{.*}} asm_statement/
DUMP: STMT-asm {{.*}} "mr %0,%1"
*/
