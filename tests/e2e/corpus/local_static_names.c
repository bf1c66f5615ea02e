/* Local statics of the same name in several routines and in several blocks
   of one routine, and the __func__ and __FUNCTION__ names of every
   routine: each is an object of its own. */
#include <stdio.h>
#include <string.h>

int first(void) { static int x = 1; return x++; }
int second(void) { static int x = 10; return x++; }
int blocks(int k) {
  static int x = 100;
  { static int y = 5; y += k; x += y; }
  { static int y = 6; y *= 2; return x + y; }
}
const char *name_a(void) { return __func__; }
const char *name_b(void) { return __FUNCTION__; }
const char *name_d(void) { static const char tag[] = "d"; return tag; }
const char *name_e(void) { static const char tag[] = "e"; return tag; }

int main(void) {
  int a = first(), b = second();
  a += first();
  b += second();
  printf("%d %d\n", a, b);
  printf("%d ", blocks(1));
  printf("%d\n", blocks(2));
  printf("%s %s %s %s\n", name_a(), name_b(), name_d(), name_e());
  printf("%d\n", strcmp(name_a(), name_b()) != 0);
  return 0;
}
