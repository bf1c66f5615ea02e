/* Weak references left unresolved by the link: their addresses are null,
   and no test of them may be folded to "not null".  A weak tentative
   definition is a real (zero) object. */
#include <stdio.h>

extern __attribute__((weak)) int missing_var;
extern __attribute__((weak)) int missing_arr[4];
extern void missing_fn(void) __attribute__((weak));
__attribute__((weak)) int weak_tentative;
__attribute__((weak)) int weak_init = 5;
int strong = 9;

static int read_or(int *p, int dflt) { return p ? *p : dflt; }

int main(void) {
  int *p = &missing_var;
  printf("var %d\n", &missing_var != 0);
  printf("arr %d\n", missing_arr != 0);
  printf("fn %d\n", missing_fn != 0);
  printf("fn-not %d\n", !missing_fn);
  if (&missing_var) printf("wrong: var present\n");
  if (missing_fn) missing_fn();
  printf("ptr %d\n", p == 0);
  printf("read %d\n", read_or(&missing_var, 42));
  printf("tentative %d %d\n", &weak_tentative != 0, weak_tentative);
  weak_tentative = 3;
  printf("tentative now %d\n", weak_tentative);
  printf("init %d strong %d\n", weak_init, read_or(&strong, 0));
  printf("cond %d\n", &missing_var ? 1 : 2);
  return 0;
}
