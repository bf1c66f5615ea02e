// _Generic is a keyword from C11 on (--c11, also with the GNU extensions):
// in C99 and GNU C99 modes it is an ordinary identifier, which a program
// may declare, and a selection written with it is no selection (the name
// is called as an undeclared function and "int:" is a syntax error).
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 --c11 --no_code_gen -DSELECTION %s 2>&1 | count 0
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 --no_code_gen %s 2>&1 | count 0
// RUN: %korvoyorcf -Xc=ansi+c99 --strict --no_code_gen %s 2>&1 | count 0
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 --display_error_number --no_code_gen -DSELECTION %s 2>&1 | FileCheck %s --check-prefix=C99
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 --c11 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --check-prefix=C11
#ifdef SELECTION
// C99: generic-selection-modes.c([[@LINE+2]],{{[0-9]+}}): warning 224: function "_Generic" declared implicitly
// C99: generic-selection-modes.c([[@LINE+1]],{{[0-9]+}}): error 29: expected an expression
int selected = _Generic(1, int: 2, default: 3);
int f(void) { return _Generic(selected, long: 1, int: 2); }
#else
// C11: generic-selection-modes.c([[@LINE+1]],{{[0-9]+}}): error 40: expected an identifier
int _Generic = 3;
int g(void) { return _Generic + 1; }
#endif
