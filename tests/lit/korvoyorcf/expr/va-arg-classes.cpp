// va_arg of a class that is not copied bitwise or not destroyed trivially
// is refused (g++ accepts it as a conditionally-supported form and passes
// such objects by reference; here they are passed as their bytes, which
// va_arg could not copy or destroy properly). Trivial classes: corpus
// cxx_va_arg_classes.cpp.
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s < %t --implicit-check-not='): error'
typedef __builtin_va_list va_list;
struct Copied { int v; Copied() : v(0) {} Copied(const Copied& o) : v(o.v) {} };
struct Destroyed { int v; ~Destroyed() {} };
struct Plain { int v; };
int f(int n, ...) {
  va_list ap;
  __builtin_va_start(ap, n);
  Copied c = __builtin_va_arg(ap, Copied);
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 1305: a non-POD class type cannot be fetched by va_arg
  int d = __builtin_va_arg(ap, Destroyed).v;
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 1305: a non-POD class type cannot be fetched by va_arg
  Plain p = __builtin_va_arg(ap, Plain);
  __builtin_va_end(ap);
  return c.v + d + p.v;
}
