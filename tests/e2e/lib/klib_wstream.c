/* Wide character input and output on the test library's streams, in the
   "C" locale. The first of them on a stream with no orientation makes it
   wide (fwide); the byte functions make it narrow. On a narrow stream they
   fail and leave it as it was (no error state, errno kept), as the GNU C
   library does: WEOF, -1 or NULL. */
#include <errno.h>
#include <stdio.h>
#include <wchar.h>

#include "klib_stream.h"

/* A character with no byte in the "C" locale is written as '?' (as the
   GNU C library's wide streams do); a byte with no character ends reading
   with EILSEQ. */
int fwide(FILE *f, int mode) { return __k_orient(f, mode); }

static wint_t put_wide(wchar_t c, FILE *f) {
  return __k_putc(c < 0x80 ? (int)c : '?', f) == EOF ? WEOF : (wint_t)c;
}

wint_t fputwc(wchar_t c, FILE *f) {
  if (__k_orient(f, 1) < 0) return WEOF;
  return put_wide(c, f);
}

/* The one exception: putwc and putwchar write on a narrow stream too (the
   GNU C library's orientation check is fputwc's alone). */
wint_t putwc(wchar_t c, FILE *f) {
  __k_orient(f, 1);
  return put_wide(c, f);
}

wint_t putwchar(wchar_t c) { return putwc(c, stdout); }

int fputws(const wchar_t *s, FILE *f) {
  for (; *s; ++s)
    if (fputwc(*s, f) == WEOF) return -1;
  return 1;
}

/* The byte that does not convert stays unread, and the stream is in error. */
wint_t fgetwc(FILE *f) {
  int c;
  if (__k_orient(f, 1) < 0) return WEOF;
  c = __k_getc(f);
  if (c == EOF) return WEOF;
  if (c >= 0x80) {
    __k_ungetc(c, f);
    f->flags |= __K_ERR;
    errno = EILSEQ;
    return WEOF;
  }
  return (wint_t)c;
}

wint_t getwc(FILE *f) { return fgetwc(f); }

wint_t getwchar(void) { return fgetwc(stdin); }

wchar_t *fgetws(wchar_t *s, int n, FILE *f) {
  int i = 0;
  if (n <= 0) return NULL;
  while (i < n - 1) {
    wint_t c = fgetwc(f);
    if (c == WEOF) {
      if (i == 0 || ferror(f)) return NULL;
      break;
    }
    s[i++] = (wchar_t)c;
    if (c == L'\n') break;
  }
  s[i] = 0;
  return s;
}

/* A character with no byte cannot be pushed back. */
wint_t ungetwc(wint_t c, FILE *f) {
  __k_orient(f, 1);
  if (c == WEOF || c >= 0x80) return WEOF;
  return __k_ungetc((int)c, f) == EOF ? WEOF : c;
}
