/* The rest of C99's <stdio.h> stream handling: tmpfile (written, read
   back), fgetpos/fsetpos, freopen of stdin onto a file read with scanf and
   getchar, setvbuf's modes, and an unbuffered stdout whose output is all
   written before _Exit, which writes nothing that waits in a buffer. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(void) {
  char line[64], name[L_tmpnam];
  FILE *t = tmpfile(), *f;
  fpos_t at;
  int a = 0, b = 0, c;
  fprintf(t, "first %d\nsecond\nthird\n", 1);
  rewind(t);
  fgets(line, sizeof line, t);
  printf("tmpfile [%s", line);
  printf("fgetpos %d", fgetpos(t, &at));
  fgets(line, sizeof line, t);
  printf(" then [%s", line);
  fgets(line, sizeof line, t);
  printf("fsetpos %d", fsetpos(t, &at));
  fgets(line, sizeof line, t);
  printf(" again [%s", line);
  printf("closed %d\n", fclose(t));

  f = fopen(tmpnam(name), "w");
  fputs("17 25\nxy", f);
  fclose(f);
  if (freopen(name, "r", stdin) != stdin) return 1;
  printf("scanf %d:", scanf("%d %d", &a, &b));
  printf(" %d %d", a, b);
  getchar(); /* the new line */
  c = getchar();
  printf(" %c", c);
  c = getchar();
  printf("%c %d\n", c, getchar() == EOF);
  remove(name);

  a = setvbuf(stdout, NULL, _IOLBF, 0);
  b = setvbuf(stdout, NULL, _IOFBF, BUFSIZ);
  c = setvbuf(stdout, NULL, 99, 0) != 0;
  printf("setvbuf %d %d %d", a, b, c);
  printf(" %d\n", setvbuf(stdout, NULL, _IONBF, 0));
  printf("unbuffered: written before _Exit");
  _Exit(0);
}
