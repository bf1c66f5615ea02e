// A function template's name converted to a type no instance has, or left
// without a type to choose by. g++ -std=c++11 -fsyntax-only rejects the
// same lines. (Run-time uses: corpus cxx_function_template_addresses.cpp,
// cxx_overloaded_function_arguments.cpp.)
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s < %t --implicit-check-not='): error'
template <class T> T twice(T x) { return x * 2; }
int (*p)(int, int) = twice;
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 387: no instance of function template "twice" matches the required type
auto q = twice;
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 300: cannot determine which instance of function template "twice" is intended
long (*r)(long) = twice<int>;
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 145: a value of type "int (*)(int)" cannot be used to initialize an entity of type "long (*)(long)"
void g() { twice; }
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 300: cannot determine which instance of function template "twice" is intended
auto s = &twice<int, int>;
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 300: cannot determine which instance of function template "twice" is intended
int g(int);
int g(double);
int (&gr)(long) = g;
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 387: no instance of overloaded function "g" matches the required type
double k(double (*f)(double));
long k(long (*f)(long));
double kk = k(twice);
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 309: more than one instance of overloaded function "k" matches the argument list:
// Two templates whose instances both fit, neither more specialized than
// the other (a more specialized one is chosen: the corpus program).
template <class T> void m(T, int) {}
template <class T> void m(int, T) {}
void (*pm)(int, int) = m;
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 451: more than one instance of overloaded function "m" matches the required type
