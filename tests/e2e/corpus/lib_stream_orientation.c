/* Stream orientation as the GNU C library keeps it: the first byte or wide
   operation (or fwide) fixes a stream's orientation. On a stream written
   narrow, fputwc, fputws and fwprintf fail (WEOF, -1) and write nothing,
   fgetwc, getwc, fgetws and fwscanf read nothing; putwc and putwchar are
   the exception and write. On a wide stream fputs, fwrite and fprintf fail
   (EOF, 0, -1), fputc answers its byte but writes nothing, fgetc, fgets,
   fread and fscanf read nothing; ungetc pushes back on either. No failure
   sets the error state or errno, and fwide keeps the first orientation. */
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <wchar.h>

static const char *path = "lib_stream_orientation.tmp";

static FILE *fresh(void) { return fopen(path, "w+"); }

/* The file holds "ab\n"; it is read by a stream of the given orientation. */
static FILE *reading(int mode) {
  FILE *f = fopen(path, "w");
  fputs("ab\n", f);
  fclose(f);
  f = fopen(path, "r");
  fwide(f, mode);
  return f;
}

static void show(const char *what, FILE *f) {
  char buf[64];
  FILE *in;
  int wide = fwide(f, 0), error = ferror(f) != 0;
  fclose(f);
  in = fopen(path, "r");
  memset(buf, 0, sizeof buf);
  fread(buf, 1, sizeof buf - 1, in);
  fclose(in);
  printf("%s: fwide %d, error %d, errno %d, file \"%s\"\n", what, wide, error, errno, buf);
  errno = 0;
}

int main(void) {
  FILE *f;
  wchar_t wide[8];
  char narrow[8];

  f = fresh();
  printf("fresh %d, wide %d, then narrow %d\n", fwide(f, 0), fwide(f, 1), fwide(f, -1));
  fclose(f);

  f = fresh(); fputs("ab", f);
  printf("fputwc on narrow: WEOF %d\n", fputwc(L'c', f) == WEOF);
  fputs("d", f); show("narrow, fputwc", f);
  f = fresh(); fputc('a', f);
  printf("fputws on narrow: %d\n", fputws(L"cd", f)); show("narrow, fputws", f);
  f = fresh(); fprintf(f, "x%d", 1);
  printf("fwprintf on narrow: %d\n", fwprintf(f, L"y%d", 2)); show("narrow, fwprintf", f);
  f = fresh(); fwide(f, -1);
  printf("putwc on narrow: WEOF %d\n", putwc(L'z', f) == WEOF); show("narrow, putwc", f);

  f = reading(-1);
  printf("fgetwc on narrow: WEOF %d, then fgetc %c\n", fgetwc(f) == WEOF, fgetc(f));
  printf("getwc on narrow: WEOF %d, fgetws NULL %d, fwscanf %d, then fgetc %c\n", getwc(f) == WEOF,
         fgetws(wide, 8, f) == NULL, fwscanf(f, L"%*lc"), fgetc(f));
  show("narrow, reads", f);

  f = fresh(); fputwc(L'a', f);
  printf("fputs on wide: %d\n", fputs("bc", f));
  printf("fwrite on wide: %d\n", (int)fwrite("de", 1, 2, f));
  printf("fprintf on wide: %d\n", fprintf(f, "f%d", 1));
  printf("fputc on wide: %d\n", fputc('g', f));
  fputwc(L'h', f); show("wide, byte output", f);

  f = reading(1);
  printf("fgetc on wide: %d\n", fgetc(f));
  printf("fgets on wide: NULL %d\n", fgets(narrow, 8, f) == NULL);
  printf("fread on wide: %d\n", (int)fread(narrow, 1, 2, f));
  printf("fscanf on wide: %d\n", fscanf(f, "%*c"));
  printf("then fgetwc %lc\n", (wint_t)fgetwc(f));
  printf("ungetc on wide: %c\n", ungetc('q', f));
  printf("then fgetwc %lc\n", (wint_t)fgetwc(f));
  show("wide, byte input", f);

  fputs("narrow stdout,", stdout);
  printf(" putwchar WEOF %d, fwide %d\n", putwchar(L'!') == WEOF, fwide(stdout, 0));
  remove(path);
  return 0;
}
