// ARGS: one two three
#include <stdio.h>
#include <string.h>
int main(int argc, char **argv) {
  int i;
  for (i = 1; i < argc; ++i) printf("%d:%s:%u\n", i, argv[i], (unsigned)strlen(argv[i]));
  return argc;
}
