/*
 * Declares buffered streams, file handling and formatted input and output. Programs work through
 * FILE pointers, either the three standard streams or ones obtained from calls such as fopen, and
 * the formatted calls exist both with "..." and with a va_list.
 */
#ifndef _KTEST_STDIO_H
#define _KTEST_STDIO_H
#include <stddef.h>
#include <stdarg.h>
#ifdef __cplusplus
extern "C" {
#endif
#ifndef _KTEST_FILE_DECLARED
#define _KTEST_FILE_DECLARED
/* The structure stays incomplete here, so users can hold only pointers to it. <wchar.h> has the
   same typedef under the same guard, because C99 rejects a repeated typedef when both headers are
   included. */
typedef struct _KFILE FILE;
#endif
extern FILE *stdin;
extern FILE *stdout;
extern FILE *stderr;
/* Lies outside the 0 to 255 range of a byte, so keep fgetc's result in an int until it has been
   compared with EOF. */
#define EOF (-1)
#define SEEK_SET 0
#define SEEK_CUR 1
#define SEEK_END 2
#define BUFSIZ 4096
#define _IOFBF 0
#define _IOLBF 1
#define _IONBF 2
/* A position in a stream: its offset (the "C" locale keeps no state). */
typedef struct {
  long __offset;
} fpos_t;
#define FOPEN_MAX 16
#define FILENAME_MAX 4096
FILE *fopen(const char *path, const char *mode);
int fclose(FILE *f);
FILE *freopen(const char *path, const char *mode, FILE *f);
FILE *tmpfile(void);
/* Call this after opening the stream and before other operations on it; a buffer supplied by the
   caller must last until the stream is closed. */
int setvbuf(FILE *f, char *buffer, int mode, size_t size);
void setbuf(FILE *f, char *buffer);
int fgetpos(FILE *f, fpos_t *pos);
int fsetpos(FILE *f, const fpos_t *pos);
size_t fread(void *p, size_t size, size_t n, FILE *f);
int fgetc(FILE *f);
int getc(FILE *f);
int getchar(void);
int ungetc(int c, FILE *f);
char *fgets(char *s, int n, FILE *f);
int fseek(FILE *f, long offset, int whence);
long ftell(FILE *f);
void rewind(FILE *f);
int feof(FILE *f);
int ferror(FILE *f);
void clearerr(FILE *f);
int fileno(FILE *f);
FILE *fdopen(int fd, const char *mode);
int remove(const char *path);
int rename(const char *from, const char *to);
void perror(const char *prefix);
#define L_tmpnam 32
#define TMP_MAX 238328
char *tmpnam(char *buffer);
int putchar(int c);
int puts(const char *s);
int fputs(const char *s, FILE *f);
int fputc(int c, FILE *f);
int putc(int c, FILE *f);
int fflush(FILE *f);
size_t fwrite(const void *p, size_t size, size_t n, FILE *f);
/* The compiler checks the arguments of these calls against their formats. */
int printf(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
/* The numbers count parameters from 1: the format is the second and the checked arguments start at
   the third. */
int fprintf(FILE *f, const char *fmt, ...) __attribute__((format(printf, 2, 3)));
int sprintf(char *buf, const char *fmt, ...) __attribute__((format(printf, 2, 3)));
/* Standard snprintf returns the length the full text needs, so a result of n or more means the
   output was cut short. */
int snprintf(char *buf, size_t n, const char *fmt, ...) __attribute__((format(printf, 3, 4)));
int scanf(const char *fmt, ...);
int fscanf(FILE *f, const char *fmt, ...);
int sscanf(const char *s, const char *fmt, ...);
int vscanf(const char *fmt, va_list ap);
int vfscanf(FILE *f, const char *fmt, va_list ap);
int vsscanf(const char *s, const char *fmt, va_list ap);
/* The v forms use up ap; to go through the arguments twice, make a va_copy first. */
int vprintf(const char *fmt, va_list ap);
int vfprintf(FILE *f, const char *fmt, va_list ap);
int vsprintf(char *buf, const char *fmt, va_list ap);
int vsnprintf(char *buf, size_t n, const char *fmt, va_list ap);
#ifdef __cplusplus
}
#endif
#endif
