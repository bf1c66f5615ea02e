// Scalar initializers: too many values (1176 in GNU C, 147 in strict C) and
// an integer for a pointer (145, a warning in GNU C as gcc's -Wint-conversion,
// an error in strict C as gcc -pedantic-errors).
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 --display_error_number --no_code_gen %s 2>&1 | FileCheck --check-prefix=GNU %s
// RUN: not %korvoyorcf -Xc=ansi+c99 --display_error_number --no_code_gen %s 2>&1 | FileCheck --check-prefix=STRICT %s
// GNU: scalar-initializers.c([[@LINE+2]],{{[0-9]+}}): warning 1176: excess initializers are ignored
// STRICT: scalar-initializers.c([[@LINE+1]],{{[0-9]+}}): error 147: too many initializer values
int y = {1, 2};
// GNU: scalar-initializers.c([[@LINE+2]],{{[0-9]+}}): warning 145: a value of type "int" cannot be used to initialize an entity of type "int *"
// STRICT: scalar-initializers.c([[@LINE+1]],{{[0-9]+}}): error 145: a value of type "int" cannot be used to initialize an entity of type "int *"
int *ip = 5;
int *null_pointer = 0;
long folded = 1 + 2 * 3;
// GNU-NOT: error {{[0-9]+}}
// STRICT-NOT: error {{[0-9]+}}
