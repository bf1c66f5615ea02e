/* <stdio.h> corners: the results of the output functions (puts, fputs,
   fputc, fprintf, fwrite) and of writing to a stream opened for reading,
   fgets with room for the null alone, ungetc at the end of a file, its
   effect on ftell and a second ungetc, fread and fwrite of zero items, reading past the end
   (feof and ferror, clearerr), and fseek's errors. */
#include <errno.h>
#include <stdio.h>
#include <string.h>

/* Writes a small temporary file, then reopens it for reading and prints what the stdio calls
   return. The steps build on one another: each read starts from the position and indicators left
   before it, so moving one changes later output. The file ends up as "line one", "x,42-z" and
   "abcdef" on three lines, 22 bytes in all. */
int main(void) {
  char name[L_tmpnam], buf[32];
  FILE *f;
  int r, c;
  size_t n;
  long at;

  tmpnam(name);
  f = fopen(name, "w");
  r = fputs("line one\n", f);
  printf("fputs >= 0: %d\n", r >= 0);
  printf("fputc: %d\n", fputc('x', f));
  /* The value is converted to unsigned char, so 300 writes and returns 44, a comma. */
  printf("fputc(300): %d\n", fputc(300, f));
  printf("fprintf: %d\n", fprintf(f, "%d-%s\n", 42, "z"));
  printf("fwrite 0 items: %u, 0 size: %u\n", (unsigned)fwrite("abc", 1, 0, f), (unsigned)fwrite("abc", 0, 3, f));
  /* The count is in items, so six bytes written as pairs give 3. */
  printf("fwrite: %u\n", (unsigned)fwrite("abcdef", 2, 3, f));
  printf("ftell: %ld\n", ftell(f));
  fclose(f);

  f = fopen(name, "r");
  errno = 0;
  r = fputc('q', f);
  printf("fputc on a read stream: %d errno EBADF %d ferror %d\n", r, errno == EBADF, ferror(f) != 0);
  /* The error indicator stays set until cleared and would otherwise show up in the next ferror
     result. */
  clearerr(f);
  errno = 0;
  r = fprintf(f, "no");
  printf("fprintf on a read stream: %d ferror %d\n", r, ferror(f) != 0);
  clearerr(f);
  r = fputs("no", f);
  printf("fputs on a read stream: %d\n", r);
  clearerr(f);
  memset(buf, 'x', sizeof buf);
  printf("fgets(buf, 1): %s [%d]\n", fgets(buf, 1, f) == buf ? "buf" : "NULL", buf[0]);
  printf("fgets(buf, 0): %s\n", fgets(buf, 0, f) == buf ? "buf" : "NULL");
  printf("fgets(buf, 5): [%s]\n", fgets(buf, 5, f));
  printf("fgets rest of line: [%s]\n", fgets(buf, sizeof buf, f));
  c = fgetc(f);
  r = ungetc(c, f);
  /* Reading x moved the position to 10; pushing it back returns it to 9. */
  at = ftell(f);
  printf("fgetc %c, ungetc %c, ftell %ld\n", c, r, at);
  /* C guarantees only one pushed-back character, so this second one may be refused. */
  r = ungetc('Q', f);
  c = fgetc(f);
  printf("a second ungetc: %c, reads back %c\n", r, c);
  n = fread(buf, 1, sizeof buf, f);
  printf("fread to the end: %u [%.*s] feof %d ferror %d\n", (unsigned)n, (int)n, buf, feof(f) != 0, ferror(f) != 0);
  c = fgetc(f);
  printf("fgetc at end: %d, fgets at end: %s\n", c, fgets(buf, sizeof buf, f) ? "text" : "NULL");
  /* A successful ungetc clears the end-of-file indicator; reading past E sets it again. */
  r = ungetc('E', f);
  printf("ungetc at end: %c, feof now %d", r, feof(f) != 0);
  c = fgetc(f);
  printf(", fgetc %c", c);
  c = fgetc(f);
  printf(", fgetc %d\n", c);
  clearerr(f);
  printf("clearerr: feof %d\n", feof(f) != 0);
  printf("ungetc(EOF): %d\n", ungetc(EOF, f));
  errno = 0;
  r = fseek(f, -1, SEEK_SET);
  printf("fseek before the start: %d errno EINVAL %d\n", r, errno == EINVAL);
  errno = 0;
  r = fseek(f, 0, 7);
  printf("fseek bad whence: %d errno EINVAL %d\n", r, errno == EINVAL);
  /* 22 - 3 puts the position at 19, where d is next. */
  r = fseek(f, -3, SEEK_END);
  at = ftell(f);
  c = fgetc(f);
  printf("fseek from the end: %d at %ld next %c\n", r, at, c);
  /* Seeking beyond the end succeeds; only the read that follows meets the end of the file. */
  r = fseek(f, 100, SEEK_SET);
  at = ftell(f);
  c = fgetc(f);
  printf("fseek past the end: %d at %ld fgetc %d feof %d\n", r, at, c, feof(f) != 0);
  /* Besides going back to 0, rewind clears the end-of-file and error indicators. */
  rewind(f);
  at = ftell(f);
  c = fgetc(f);
  printf("rewind: at %ld fgetc %c\n", at, c);
  fclose(f);
  /* The later fopen that expects a missing file reuses this name, so the file has to be gone by
     then. */
  remove(name);

  r = puts("puts adds a new line");
  printf("puts: %d\n", r);
  /* The count includes padding and the new line: 3 + 1 + 5 + 1 + 1 = 11. */
  r = printf("%s|%5d|\n", "abc", 7);
  printf("printf's count: %d\n", r);
  r = putchar('!');
  printf("putchar: %d\n", r);
  printf("\nfopen of a missing file: %s errno ENOENT %d\n", fopen(name, "r") ? "a stream" : "NULL", errno == ENOENT);
  errno = 0;
  printf("fopen bad mode: %s errno EINVAL %d\n", fopen(name, "z") ? "a stream" : "NULL", errno == EINVAL);
  return 0;
}
