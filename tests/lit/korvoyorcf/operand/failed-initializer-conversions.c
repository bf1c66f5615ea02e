// Initializers whose conversion fails in a constant context: an address
// (array, function, string literal) for an integer is error 145 in strict C
// and warning 145 in GNU C (as gcc -pedantic-errors and gcc); an address that
// does not fit (short), a pointer for a floating object or a structure for an
// integer are errors in both. The failed operand becomes an error constant and
// the unit goes on (this crashed in strict C when the operand was an address).
// RUN: not %korvoyorcf -Xc=ansi+c99 --display_error_number --no_code_gen %s 2>&1 | FileCheck --check-prefixes=CHECK,STRICT %s --implicit-check-not=error --implicit-check-not=warning
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 --display_error_number --no_code_gen %s 2>&1 | FileCheck --check-prefixes=CHECK,GNU %s --implicit-check-not=error --implicit-check-not=warning
int a[] = {1, 2, 3};
// STRICT: ([[@LINE+2]],{{[0-9]+}}): error 145: a value of type "int *" cannot be used to initialize an entity of type "int"
// GNU: ([[@LINE+1]],{{[0-9]+}}): warning 145: a value of type "int *" cannot be used to initialize an entity of type "int"
int bad = a;
int f(void);
// STRICT: ([[@LINE+2]],{{[0-9]+}}): error 145: a value of type "int *" cannot be used to initialize an entity of type "unsigned long"
// GNU: ([[@LINE+1]],{{[0-9]+}}): warning 145: a value of type "int *" cannot be used to initialize an entity of type "unsigned long"
unsigned long bad_long = a;
// STRICT: ([[@LINE+2]],{{[0-9]+}}): error 145: a value of type "int (*)(void)" cannot be used to initialize an entity of type "int"
// GNU: ([[@LINE+1]],{{[0-9]+}}): warning 145: a value of type "int (*)(void)" cannot be used to initialize an entity of type "int"
int bad_function = f;
// STRICT: ([[@LINE+4]],{{[0-9]+}}): error 145: a value of type "char *" cannot be used to initialize an entity of type "short"
// GNU: ([[@LINE+3]],{{[0-9]+}}): warning 145: a value of type "char *" cannot be used to initialize an entity of type "short"
// GNU: ([[@LINE+2]],{{[0-9]+}}): error 69: integer conversion resulted in truncation
// GNU: ([[@LINE+1]],{{[0-9]+}}): error 28: expression must have a constant value
short bad_string = "s";
// STRICT: ([[@LINE+3]],{{[0-9]+}}): error 145: a value of type "int *" cannot be used to initialize an entity of type "double"
// GNU: ([[@LINE+2]],{{[0-9]+}}): warning 145: a value of type "int *" cannot be used to initialize an entity of type "double"
// GNU: ([[@LINE+1]],{{[0-9]+}}): error 28: expression must have a constant value
double bad_double = a;
struct s { int i; } sv;
// CHECK: ([[@LINE+1]],{{[0-9]+}}): error 28: expression must have a constant value
int bad_struct = sv;
// The unit goes on after each failure.
int good = 1;
// CHECK: ([[@LINE+1]],{{[0-9]+}}): error {{[0-9]+}}:
int last[-1];
