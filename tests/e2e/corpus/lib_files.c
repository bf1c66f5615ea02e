/* File streams over system calls: writing, reading back, positioning,
   appending and updating, the end and error states, the descriptors under
   streams and streams over descriptors, remove and rename, and errno with
   its text after failures. */
#include <errno.h>
#include <stdio.h>
#include <string.h>

/* feof and ferror may return any nonzero value, hence the comparisons that make them 0 or 1. */
static void show(const char *what, FILE *f) {
  printf("%s: eof %d error %d pos %ld\n", what, feof(f) != 0, ferror(f) != 0, ftell(f));
}

int main(void) {
  char name[L_tmpnam], other[L_tmpnam], line[64], block[256];
  FILE *f;
  int i, c;
  size_t n;
  /* Only names are made here: fopen creates the file under the first, and the second comes into
     use with the rename. */
  tmpnam(name);
  tmpnam(other);

  f = fopen(name, "w");
  if (!f) return 1;
  for (i = 0; i < 5; ++i) fprintf(f, "line %d: %s\n", i, i % 2 ? "odd" : "even");
  fputs("no newline at the end", f);
  n = fwrite("0123456789", 1, 10, f);
  printf("fwrite %u\n", (unsigned)n);
  /* Three lines of 13 bytes, two of 12, then 21 and 10 bytes put the position at 94. */
  show("written", f);
  printf("fclose %d\n", fclose(f));

  f = fopen(name, "r");
  while (fgets(line, sizeof line, f)) printf("got [%s]\n", line);
  /* The last line has no newline, so fgets ran into the end of the file while reading it and still
     returned it. */
  show("at the end", f);
  printf("fgetc at end %d\n", fgetc(f));
  rewind(f);
  show("rewound", f);
  c = fgetc(f);
  printf("first %c, ", c);
  /* The file holds a lower-case l; the pushed-back L is what the next fgetc returns, and the file
     itself is unchanged. */
  printf("ungetc %c, ", ungetc('L', f));
  printf("again %c\n", fgetc(f));
  printf("fseek %d\n", fseek(f, -10, SEEK_END));
  /* Ten bytes are left, far fewer than block holds, so there is room for the terminator. */
  n = fread(block, 1, sizeof block, f);
  block[n] = 0;
  printf("tail %u [%s]\n", (unsigned)n, block);
  show("after fread", f);
  printf("fseek %d ", fseek(f, 5, SEEK_SET));
  printf("fseek cur %d ", fseek(f, 2, SEEK_CUR));
  printf("at %ld: %c\n", ftell(f), fgetc(f));
  printf("back %d ", fseek(f, -3, SEEK_CUR));
  printf("at %ld: %c\n", ftell(f), fgetc(f));
  /* Before the start: refused, the position kept. */
  errno = 0;
  printf("before the start %d errno %d ", fseek(f, -100, SEEK_SET), errno == EINVAL);
  errno = 0;
  printf("%d errno %d ", fseek(f, -1000, SEEK_CUR), errno == EINVAL);
  errno = 0;
  printf("%d errno %d at %ld\n", fseek(f, -1000, SEEK_END), errno == EINVAL, ftell(f));
  printf("past the end %d at %ld getc %d eof %d\n", fseek(f, 100, SEEK_END), ftell(f), fgetc(f), feof(f) != 0);
  clearerr(f);
  printf("fputc on a read stream %d error %d\n", fputc('x', f), ferror(f) != 0);
  clearerr(f);
  printf("cleared %d\n", ferror(f) != 0);
  fclose(f);

  f = fopen(name, "a");
  printf("appending from %ld ", ftell(f));
  /* Adds 10 bytes at the end of the file: 94 becomes 104. */
  fputs("\nappended\n", f);
  printf("to %ld\n", ftell(f));
  fclose(f);
  f = fopen(name, "r+");
  fseek(f, 0, SEEK_SET);
  /* The r+ mode does not truncate: four bytes are overwritten in place and the size stays 104. */
  fputs("LINE", f);
  fseek(f, 0, SEEK_END);
  printf("size %ld\n", ftell(f));
  /* An update stream needs a positioning call or a flush between writing and reading. */
  fseek(f, 0, SEEK_SET);
  n = fread(block, 1, sizeof block - 1, f);
  block[n] = 0;
  printf("whole %u:\n%s", (unsigned)n, block);
  fclose(f);

  printf("descriptors %d %d %d, a file's above them ", fileno(stdin), fileno(stdout), fileno(stderr));
  f = fopen(name, "r");
  /* Compared and not printed, as the number depends on which descriptors are open. */
  printf("%d\n", fileno(f) > 2);
  {
    /* A second stream over the file's descriptor, and one over stdout's
       (neither closed: that would close the descriptor). */
    FILE *g = fdopen(fileno(f), "r");
    /* Nothing has been read through f yet, so the shared offset is 0 and g gets the first line,
       now starting with LINE. */
    printf("fdopen: %s", g && fgets(line, sizeof line, g) ? line : "null\n");
    /* The second stream has its own buffer: without this flush, and the one on g after the write,
       the output could come out in another order. */
    fflush(stdout);
    g = fdopen(fileno(stdout), "w");
    fputs(g ? "through a second stream over stdout\n" : "", g ? g : stdout);
    if (g) fflush(g);
    errno = 0;
    g = fdopen(-1, "r");
    printf("bad descriptor: %s errno %d\n", g ? "opened" : "null", errno == EBADF);
    errno = 0;
    g = fdopen(fileno(f), "x");
    printf("bad mode: %s errno %d\n", g ? "opened" : "null", errno == EINVAL);
  }

  printf("rename %d\n", rename(name, other));
  errno = 0;
  f = fopen(name, "r");
  printf("old name: %s errno %d (%s)\n", f ? "opened" : "null", errno, strerror(errno));
  printf("remove %d\n", remove(other));
  errno = 0;
  printf("remove again %d errno %d (%s)\n", remove(other), errno, strerror(errno));
  errno = 0;
  /* A directory cannot be opened for writing, so fopen fails and sets errno. */
  f = fopen("/", "w");
  printf("directory: %s errno %d (%s)\n", f ? "opened" : "null", errno, strerror(errno));
  printf("texts: [%s] [%s] [%s]\n", strerror(EDOM), strerror(ERANGE), strerror(EACCES));
  return 0;
}
