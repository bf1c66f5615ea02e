/* getenv over the program's environment (the run's own, with the
   variables below): exact names only, values whole, an empty value is a
   value; absent names and prefixes give NULL. */
// ENV: KLIB_GREETING=hello, world
// ENV: KLIB_EMPTY=
// ENV: KLIB_GREETING_LONGER=second
// ENV: KLIB_SPACES=  two  spaces  
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static void show(const char *name) {
  const char *v = getenv(name);
  if (v) printf("%-22s [%s] (%u)\n", name, v, (unsigned)strlen(v));
  else printf("%-22s NULL\n", name);
}

int main(void) {
  static const char *const names[] = {"KLIB_GREETING", "KLIB_EMPTY", "KLIB_GREETING_LONGER", "KLIB_SPACES",
                                      "KLIB_GREET", "KLIB_GREETING_", "klib_greeting", "KLIB_NOT_SET", ""};
  unsigned i;
  char *path = getenv("PATH");
  for (i = 0; i < sizeof names / sizeof names[0]; ++i) show(names[i]);
  printf("PATH is set and absolute: %d\n", path && path[0] == '/');
  printf("the same string twice: %d\n", getenv("KLIB_GREETING") == getenv("KLIB_GREETING"));
  return 0;
}
