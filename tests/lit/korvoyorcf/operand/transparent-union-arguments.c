// GNU C transparent union arguments, checked against the cross gcc: the
// library's socket calls (transparent under _GNU_SOURCE) take a structure
// pointer; a pointer that only drops qualifiers is a warning (gcc warns
// too); a type no member takes is an error.
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 --display_error_number --no_code_gen -I/usr/powerpc-linux-gnu/include -I%S/../decl/Inputs/freestanding %s 2>&1 | FileCheck %s --implicit-check-not=error --implicit-check-not=warning
#define _GNU_SOURCE
#include <sys/socket.h>
#include <netinet/in.h>

typedef union { int *ip; const char *cp; } arg_t __attribute__((transparent_union));
int f(arg_t a);

int use(int fd) {
  struct sockaddr_in in;
  socklen_t length = sizeof in;
  const volatile int *cv = 0;
  double d = 1;
  int r = bind(fd, (struct sockaddr *)&in, sizeof in) + getsockname(fd, (struct sockaddr *)&in, &length);
  r += f(&fd) + f("text") + f(0) + f((void *)0);
  // CHECK: ([[@LINE+1]],9): warning 1628: argument of type "const volatile int *" is incompatible with parameter (1 of f) of type "int *"
  r += f(cv);
  // CHECK: ([[@LINE+1]],9): error 1628: argument of type "double" is incompatible with parameter (1 of f) of type "arg_t"
  r += f(d);
  // CHECK: ([[@LINE+1]],9): error 1628: argument of type "long *" is incompatible with parameter (1 of f) of type "arg_t"
  r += f((long *)0);
  return r;
}
