// printf- and scanf-like calls (the format attribute and the
// __printf_args pragma) checked against their literal format, and sentinel
// arguments. Each line below is a case; gcc -Wall -fsyntax-only warns on
// the same lines, except where noted: on this target int and long are
// alike, so "%ld" with an int is only a remark (layout-compatible types),
// a pointer passed for an int of its size is accepted outside strict mode,
// 0 is a valid sentinel (an integer zero is a null pointer constant), and
// a null sentinel that falls on a named parameter gets its own message.
// Arguments are compared after their promotions: "%c" with an int and
// "%f" with a float are fine, as gcc says.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s < %t --implicit-check-not=warning --implicit-check-not=error
// RUN: cp %s %t.cpp
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %t.cpp > %t.cxx 2>&1 || true
// RUN: FileCheck --check-prefixes=CHECK,CHECK-CXX %s < %t.cxx --implicit-check-not=warning --implicit-check-not=error
int printf(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
int scanf(const char *fmt, ...) __attribute__((format(__scanf__, 1, 2)));
int vlog(const char *fmt, void *list) __attribute__((format(printf, 1, 0)));
#pragma __printf_args
int report(int level, const char *fmt, ...);
void end(const char *first, ...) __attribute__((sentinel));
void end_named(const char *first, const char *second, ...) __attribute__((sentinel(1)));

void cases(int i, long l, short s, char c, float fl, double d, char *str, const char *cs, void *p,
           unsigned u, int *ip, const int *cip, long double ld, const char *fmt) {
  printf("%d %s", 1);
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): warning 225: the format string requires additional arguments
  printf("%d", 1, 2);
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): warning 226: the format string ends before this argument
  printf("%q", 1);
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): warning 227: invalid format string conversion
  printf("%s", i);
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): warning 182: argument is incompatible with corresponding format string conversion
  printf("%f", str);
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): warning 182:
  printf("%Lf", d);
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): warning 182:
  printf("%0$d", i);
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): warning 1415: positional format specifier cannot be zero
  scanf("%d", i);
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): warning 182:
  scanf("%d", cip);
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): warning 182:
  scanf("%f", &d);
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): warning 182:
  report(1, "%s %d", str);
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): warning 225:
  end("a", "b", 1);
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): warning 1561: argument must be a constant null pointer value
  end("a");
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): warning 1562: insufficient number of arguments for sentinel value
  end_named((char *)0, "b");
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): warning 1563: sentinel argument must correspond to an ellipsis parameter

  // Correct calls: nothing to say.
  printf("%d %i %c %hd %hhd %f %e %g %s %s %p %u %x %o %X %% %n", i, i, c, s, c, fl, d, d, str, cs, p, u, i, u, u, ip);
  printf("%c %d %lf %Lg %ld %lu", 'a', c, d, ld, l, (unsigned long)u);
  printf("%5.2f|%-8s|%+d|%#x|%08.3e", d, cs, i, u, d);
  printf("%u %02x %u %d", (unsigned char)c, (unsigned char)c, (unsigned short)s, u > 1);
  printf("%*d %.*f %*.*s", 4, i, 2, d, 6, 2, cs);
  printf("%2$s %1$d", i, str);
  printf("no conversions");
  scanf("%d %s %lf %c %[a-z] %[]x] %*d %n", ip, str, &d, &c, str, str, ip);
  scanf("%f %Lf %ld %hd", &fl, &ld, &l, &s);
  report(2, "%s", cs);
  vlog("%d %s", p);
  printf(fmt, 1, 2, 3);
  end("a", "b", (char *)0);
  end("a", "b", 0);
  end("a", (void *)0);
  end_named("a", "b", 0, "c");
}
#ifdef __cplusplus
// A member function's format indexes count the object as 1.
struct Log {
  void put(const char *fmt, ...) __attribute__((format(printf, 2, 3)));
  static void sput(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
};
void members(Log &l) {
  l.put("%d %s", 1);
  // CHECK-CXX: ([[@LINE-1]],{{[0-9]+}}): warning 225: the format string requires additional arguments
  Log::sput("%d %s", 1);
  // CHECK-CXX: ([[@LINE-1]],{{[0-9]+}}): warning 225: the format string requires additional arguments
  l.put("%d %s", 1, "x");
}
#endif
