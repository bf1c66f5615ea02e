// The GNU complex builtins creal, cimag and conj (and their f and l forms)
// are not declared builtins here: a call of one is an undefined name in
// every mode, never an implicit int function (a call with the wrong result
// type that only the linker would catch).  __real__, __imag__ and ~ are the
// ways to write them.  __builtin_cabs (f, l) is declared with its complex
// type and calls the C library's cabs, as <complex> needs.
// Other undeclared __builtin_ names keep the implicit declaration.
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --check-prefixes=CHECK,C99 --implicit-check-not=error --implicit-check-not=warning
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not=error --implicit-check-not=warning
// RUN: not %korvoyorcf -Xc=cp+bool+wchar_t --c++11 --display_error_number --no_code_gen -D CXX %s 2>&1 | FileCheck %s --check-prefix=CXX
double _Complex z = 1;
float _Complex zf = 1;
long double _Complex zl = 1;
// CHECK: builtin-names.c([[@LINE+3]],33): error 20: identifier "__builtin_creal" is undefined
// CHECK: builtin-names.c([[@LINE+2]],54): error 20: identifier "__builtin_crealf" is undefined
// CXX: builtin-names.c([[@LINE+1]],33): error 20: identifier "__builtin_creal" is undefined
double real_parts(void) { return __builtin_creal(z) + __builtin_crealf(zf) + __builtin_creall(zl); }
// CHECK: builtin-names.c([[@LINE-1]],77): error 20: identifier "__builtin_creall" is undefined
double imag_parts(void) { return __builtin_cimag(z) + __builtin_cimagf(zf) + __builtin_cimagl(zl); }
// CHECK: builtin-names.c([[@LINE-1]],33): error 20: identifier "__builtin_cimag" is undefined
// CHECK: builtin-names.c([[@LINE-2]],54): error 20: identifier "__builtin_cimagf" is undefined
// CHECK: builtin-names.c([[@LINE-3]],77): error 20: identifier "__builtin_cimagl" is undefined
double _Complex conjugates(void) { return __builtin_conj(z) + __builtin_conjf(zf) + __builtin_conjl(zl); }
// CHECK: builtin-names.c([[@LINE-1]],42): error 20: identifier "__builtin_conj" is undefined
// CHECK: builtin-names.c([[@LINE-2]],62): error 20: identifier "__builtin_conjf" is undefined
// CHECK: builtin-names.c([[@LINE-3]],84): error 20: identifier "__builtin_conjl" is undefined
double magnitudes(void) { return __builtin_cabs(z) + __builtin_cabsf(zf) + __builtin_cabsl(zl); }
#ifndef CXX
// Only the exact names: a longer one is an ordinary undeclared function.
int longer(void) { return __builtin_crealx(1); }
// C99: builtin-names.c([[@LINE-1]],26): warning 224: function "__builtin_crealx" declared implicitly
#endif
