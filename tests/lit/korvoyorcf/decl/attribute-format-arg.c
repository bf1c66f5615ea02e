// A routine with format_arg(N) returns a format made from its Nth
// argument (a translation routine): a printf-like call whose format is
// such a call is checked against that argument's literal, as the GNU C
// compiler checks it; a format that is no literal is not checked.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not=warning
__attribute__((format_arg(1))) const char *tr(const char *s);
__attribute__((format_arg(2))) char *domain_tr(int domain, const char *s);
__attribute__((format(printf, 1, 2))) int say(const char *f, ...);

void use(const char *dynamic) {
  // CHECK: attribute-format-arg.c([[@LINE+1]],{{[0-9]+}}): warning 182: argument is incompatible with corresponding format string conversion
  say(tr("%d\n"), "text");
  // CHECK: attribute-format-arg.c([[@LINE+1]],{{[0-9]+}}): warning 225: the format string requires additional arguments
  say(domain_tr(1, "%s %s\n"), "a");
  say(tr("%s\n"), "fine");
  say((tr("%d\n")), 1);
  say(tr(dynamic), 1);
}
