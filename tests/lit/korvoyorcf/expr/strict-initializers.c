/* File-scope initializers whose conversion fails in strict C99: each is an
   error (gcc -std=c99 -pedantic-errors rejects each too), and a failed
   conversion of an address constant ends in an error, not a crash.
RUN: not %korvoyorcf -Xc=ansi+c99 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not=error --implicit-check-not=warning
CHECK: strict-initializers.c(14,10): error 145: a value of type "int *" cannot be used to initialize an entity of type "int"
CHECK: strict-initializers.c(15,11): error 28: expression must have a constant value
CHECK: strict-initializers.c(16,12): error 145: a value of type "double" cannot be used to initialize an entity of type "int *"
CHECK: strict-initializers.c(17,14): error 145: a value of type "struct T *" cannot be used to initialize an entity of type "double"
*/
int a[] = {1,2,3};
struct T { int i; } t;
int ok[2] = { 1, sizeof a };
char *ok2 = (char *)&t + 1;
int bad = a;
int bad2 = t;
int *bad3 = 1.0;
double bad4 = &t;
