/* File streams of the end-to-end tests' C library, over Linux system calls:
   fopen and fclose, reading (fgetc, fgets, fread, ungetc), positioning
   (fseek, ftell, rewind), the state of a stream, remove and rename, and the
   texts of error numbers (strerror, perror).  Writing is klib.c's. */
#include <errno.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "klib_stream.h"

enum { O_RDONLY = 0, O_WRONLY = 1, O_RDWR = 2, O_CREAT = 0100, O_TRUNC = 01000, O_APPEND = 02000 };

/* A system call's answer: the value, or -1 with errno set. */
int __k_checked(int result) {
  if (result < 0 && result > -4096) {
    errno = -result;
    return -1;
  }
  return result;
}

struct _KFILE *__k_new_stream(int fd, int stream_flags) {
  FILE *f = (FILE *)malloc(sizeof(FILE));
  if (!f) {
    errno = ENOMEM;
    return NULL;
  }
  memset(f, 0, sizeof(FILE));
  f->fd = fd;
  f->flags = stream_flags;
  f->unget = -1;
  f->next = __k_streams;
  __k_streams = f;
  return f;
}

FILE *fopen(const char *path, const char *mode) {
  int flags, stream_flags, fd;
  const char *m;
  FILE *f;
  switch (mode[0]) {
    case 'r': flags = O_RDONLY; stream_flags = __K_READ; break;
    case 'w': flags = O_WRONLY | O_CREAT | O_TRUNC; stream_flags = __K_WRITE; break;
    case 'a': flags = O_WRONLY | O_CREAT | O_APPEND; stream_flags = __K_WRITE; break;
    default: errno = EINVAL; return NULL;
  }
  for (m = mode + 1; *m; ++m)
    if (*m == '+') {
      flags = (flags & ~(O_WRONLY | O_RDWR)) | O_RDWR;
      stream_flags = __K_READ | __K_WRITE;
    }
  fd = __k_checked(__ksyscall(SYS_OPEN, (int)path, flags, 0666, 0));
  if (fd < 0) return NULL;
  /* A stream that only appends starts at the end, so ftell tells where
     its writes go (as the GNU C library's does; "a+" reads from the start). */
  if (stream_flags == __K_WRITE && (flags & O_APPEND)) __ksyscall(SYS_LSEEK, fd, 0, SEEK_END, 0);
  f = __k_new_stream(fd, stream_flags);
  if (!f) __ksyscall(SYS_CLOSE, fd, 0, 0, 0);
  return f;
}

int fclose(FILE *f) {
  int result = fflush(f);
  struct _KFILE **link;
  if (__k_checked(__ksyscall(SYS_CLOSE, f->fd, 0, 0, 0)) < 0) result = EOF;
  for (link = &__k_streams; *link; link = &(*link)->next)
    if (*link == f) {
      *link = f->next;
      break;
    }
  if (f != stdin && f != stdout && f != stderr) free(f);
  return result;
}

/* Fills the read buffer; 0 at the end of the file or on an error. */
int __k_fill(FILE *f) {
  int n;
  if (!(f->flags & __K_READ)) {
    f->flags |= __K_ERR;
    errno = EBADF;
    return 0;
  }
  if (f->len > 0 && fflush(f)) return 0;
  if (f == stdin) fflush(stdout);
  n = __k_checked(__ksyscall(SYS_READ, f->fd, (int)f->buf, (int)sizeof f->buf, 0));
  if (n <= 0) {
    f->flags |= n == 0 ? __K_EOF : __K_ERR;
    f->rpos = f->rlen = 0;
    return 0;
  }
  f->rpos = 0;
  f->rlen = n;
  return n;
}

/* On a wide stream the byte functions read nothing (GNU C library): fgetc
   and fscanf answer EOF, fgets NULL, fread 0. ungetc pushes back on either
   kind of stream. */
int fgetc(FILE *f) {
  if (__k_orient(f, -1) > 0) return EOF;
  return __k_getc(f);
}

int __k_getc(FILE *f) {
  if (f->unget >= 0) {
    int c = f->unget;
    f->unget = -1;
    return c;
  }
  if (f->rpos == f->rlen && !__k_fill(f)) return EOF;
  return (unsigned char)f->buf[f->rpos++];
}

int getc(FILE *f) { return fgetc(f); }
int getchar(void) { return fgetc(stdin); }

/* A byte pushed back goes to the unget slot; one pushed back while the
   slot is taken moves the slot's byte back into the read buffer when it
   has room before its position (so several push back, as the GNU C
   library allows; C promises one). */
int ungetc(int c, FILE *f) { return __k_ungetc(c, f); }

int __k_ungetc(int c, FILE *f) {
  if (c == EOF) return EOF;
  if (f->unget >= 0) {
    if (f->rpos == 0) return EOF;
    f->buf[--f->rpos] = (char)f->unget;
  }
  f->unget = c & 255;
  f->flags &= ~__K_EOF;
  return c & 255;
}

char *fgets(char *s, int n, FILE *f) {
  int i = 0;
  if (n <= 0) return NULL;
  /* Room for the null alone: nothing is read. */
  if (n == 1) {
    s[0] = 0;
    return s;
  }
  if (__k_orient(f, -1) > 0) return NULL;
  while (i < n - 1) {
    int c = __k_getc(f);
    if (c == EOF) break;
    s[i++] = (char)c;
    if (c == '\n') break;
  }
  if (i == 0 || (f->flags & __K_ERR)) return NULL;
  s[i] = 0;
  return s;
}

size_t fread(void *p, size_t size, size_t n, FILE *f) {
  char *out = (char *)p;
  size_t total = size * n, got = 0;
  if (total == 0 || __k_orient(f, -1) > 0) return 0;
  if (f->unget >= 0) {
    out[got++] = (char)f->unget;
    f->unget = -1;
  }
  while (got < total) {
    size_t have;
    if (f->rpos == f->rlen && !__k_fill(f)) break;
    have = (size_t)(f->rlen - f->rpos);
    if (have > total - got) have = total - got;
    memcpy(out + got, f->buf + f->rpos, have);
    f->rpos += (int)have;
    got += have;
  }
  return got / size;
}

int fseek(FILE *f, long offset, int whence) {
  long base = 0;
  if (fflush(f)) return -1;
  /* The system call takes its arguments as unsigned 32-bit values: the
     target position is made absolute (and not negative) here. */
  if (whence == SEEK_CUR) {
    base = ftell(f);
  } else if (whence == SEEK_END) {
    base = __k_checked(__ksyscall(SYS_LSEEK, f->fd, 0, SEEK_END, 0));
  } else if (whence != SEEK_SET) {
    errno = EINVAL;
    return -1;
  }
  if (base < 0) return -1;
  if (base + offset < 0) {
    errno = EINVAL;
    return -1;
  }
  if (__k_checked(__ksyscall(SYS_LSEEK, f->fd, (int)(base + offset), SEEK_SET, 0)) < 0) return -1;
  f->rpos = f->rlen = 0;
  f->unget = -1;
  f->flags &= ~__K_EOF;
  return 0;
}

long ftell(FILE *f) {
  long at = __k_checked(__ksyscall(SYS_LSEEK, f->fd, 0, SEEK_CUR, 0));
  if (at < 0) return -1;
  return at + f->len - (f->rlen - f->rpos) - (f->unget >= 0 ? 1 : 0);
}

void rewind(FILE *f) {
  fseek(f, 0, SEEK_SET);
  f->flags &= ~__K_ERR;
}

int feof(FILE *f) { return (f->flags & __K_EOF) != 0; }
int ferror(FILE *f) { return (f->flags & __K_ERR) != 0; }
void clearerr(FILE *f) { f->flags &= ~(__K_EOF | __K_ERR); }

int remove(const char *path) {
  int r = __ksyscall(SYS_UNLINK, (int)path, 0, 0, 0);
  if (r == -EISDIR) r = __ksyscall(SYS_RMDIR, (int)path, 0, 0, 0);
  return __k_checked(r) < 0 ? -1 : 0;
}

int rename(const char *from, const char *to) {
  return __k_checked(__ksyscall(SYS_RENAME, (int)from, (int)to, 0, 0)) < 0 ? -1 : 0;
}

/* A name in /tmp that no other process of the tests uses: the process id
   and a count. */
char *tmpnam(char *buffer) {
  static char own[L_tmpnam];
  static unsigned count;
  char *out = buffer ? buffer : own;
  snprintf(out, L_tmpnam, "/tmp/ktmp%d_%u", __ksyscall(SYS_GETPID, 0, 0, 0, 0), count++);
  return out;
}

/* ---- error texts, as the GNU C library words them ---------------------- */

/* The texts of Linux's error numbers on PowerPC, by number (0: none). */
static const char *const error_texts[] = {
    "Success",
    "Operation not permitted",
    "No such file or directory",
    "No such process",
    "Interrupted system call",
    "Input/output error",
    "No such device or address",
    "Argument list too long",
    "Exec format error",
    "Bad file descriptor",
    "No child processes",
    "Resource temporarily unavailable",
    "Cannot allocate memory",
    "Permission denied",
    "Bad address",
    "Block device required",
    "Device or resource busy",
    "File exists",
    "Invalid cross-device link",
    "No such device",
    "Not a directory",
    "Is a directory",
    "Invalid argument",
    "Too many open files in system",
    "Too many open files",
    "Inappropriate ioctl for device",
    "Text file busy",
    "File too large",
    "No space left on device",
    "Illegal seek",
    "Read-only file system",
    "Too many links",
    "Broken pipe",
    "Numerical argument out of domain",
    "Numerical result out of range",
    "Resource deadlock avoided",
    "File name too long",
    "No locks available",
    "Function not implemented",
    "Directory not empty",
    "Too many levels of symbolic links",
    0, /* 41 */
    "No message of desired type",
    "Identifier removed",
    "Channel number out of range",
    "Level 2 not synchronized",
    "Level 3 halted",
    "Level 3 reset",
    "Link number out of range",
    "Protocol driver not attached",
    "No CSI structure available",
    "Level 2 halted",
    "Invalid exchange",
    "Invalid request descriptor",
    "Exchange full",
    "No anode",
    "Invalid request code",
    "Invalid slot",
    0, /* 58 */
    "Bad font file format",
    "Device not a stream",
    "No data available",
    "Timer expired",
    "Out of streams resources",
    "Machine is not on the network",
    "Package not installed",
    "Object is remote",
    "Link has been severed",
    "Advertise error",
    "Srmount error",
    "Communication error on send",
    "Protocol error",
    "Multihop attempted",
    "RFS specific error",
    "Bad message",
    "Value too large for defined data type",
    "Name not unique on network",
    "File descriptor in bad state",
    "Remote address changed",
    "Can not access a needed shared library",
    "Accessing a corrupted shared library",
    ".lib section in a.out corrupted",
    "Attempting to link in too many shared libraries",
    "Cannot exec a shared library directly",
    "Invalid or incomplete multibyte or wide character",
    "Interrupted system call should be restarted",
    "Streams pipe error",
    "Too many users",
    "Socket operation on non-socket",
    "Destination address required",
    "Message too long",
    "Protocol wrong type for socket",
    "Protocol not available",
    "Protocol not supported",
    "Socket type not supported",
    "Operation not supported",
    "Protocol family not supported",
    "Address family not supported by protocol",
    "Address already in use",
    "Cannot assign requested address",
    "Network is down",
    "Network is unreachable",
    "Network dropped connection on reset",
    "Software caused connection abort",
    "Connection reset by peer",
    "No buffer space available",
    "Transport endpoint is already connected",
    "Transport endpoint is not connected",
    "Cannot send after transport endpoint shutdown",
    "Too many references: cannot splice",
    "Connection timed out",
    "Connection refused",
    "Host is down",
    "No route to host",
    "Operation already in progress",
    "Operation now in progress",
    "Stale file handle",
    "Structure needs cleaning",
    "Not a XENIX named type file",
    "No XENIX semaphores available",
    "Is a named type file",
    "Remote I/O error",
    "Disk quota exceeded",
    "No medium found",
    "Wrong medium type",
    "Operation canceled",
    "Required key not available",
    "Key has expired",
    "Key has been revoked",
    "Key was rejected by service",
    "Owner died",
    "State not recoverable",
    "Operation not possible due to RF-kill",
    "Memory page has hardware error",
};

char *strerror(int number) {
  static char unknown[40];
  if (number >= 0 && number < (int)(sizeof error_texts / sizeof error_texts[0]) && error_texts[number])
    return (char *)error_texts[number];
  snprintf(unknown, sizeof unknown, "Unknown error %d", number);
  return unknown;
}

void perror(const char *prefix) {
  const char *text = strerror(errno);
  if (prefix && *prefix) {
    fputs(prefix, stderr);
    fputs(": ", stderr);
  }
  fputs(text, stderr);
  fputc('\n', stderr);
}

/* ---- reopening, temporary files, buffering, positions ----------------- */

/* The stream F gets the file PATH opened with MODE; F is closed first,
   and stays closed when the open fails. Changing only the mode (no PATH)
   is not available. */
FILE *freopen(const char *path, const char *mode, FILE *f) {
  FILE *g, **link;
  fflush(f);
  __ksyscall(SYS_CLOSE, f->fd, 0, 0, 0);
  f->flags = 0;
  f->len = f->rpos = f->rlen = 0;
  f->unget = -1;
  if (!path) {
    errno = EINVAL;
    return NULL;
  }
  g = fopen(path, mode);
  if (!g) return NULL;
  /* g's record is taken off the list (fopen put it first) and its file
     moves to f. */
  for (link = &__k_streams; *link; link = &(*link)->next)
    if (*link == g) {
      *link = g->next;
      break;
    }
  f->fd = g->fd;
  f->flags = g->flags;
  free(g);
  return f;
}

/* A file of its own, removed from the directory at once: it goes when it
   is closed. */
FILE *tmpfile(void) {
  char name[L_tmpnam];
  FILE *f;
  if (!tmpnam(name)) return NULL;
  f = fopen(name, "w+");
  if (f) remove(name);
  return f;
}

/* The stream keeps its own buffer: BUFFER and SIZE are not used. */
int setvbuf(FILE *f, char *buffer, int mode, size_t size) {
  (void)buffer;
  (void)size;
  if (mode != _IOFBF && mode != _IOLBF && mode != _IONBF) {
    errno = EINVAL;
    return -1;
  }
  fflush(f);
  f->line_buffered = mode == _IONBF ? __K_UNBUFFERED : mode == _IOLBF;
  return 0;
}

void setbuf(FILE *f, char *buffer) { setvbuf(f, buffer, buffer ? _IOFBF : _IONBF, BUFSIZ); }

int fgetpos(FILE *f, fpos_t *pos) {
  long at = ftell(f);
  if (at < 0) return -1;
  pos->__offset = at;
  return 0;
}

int fsetpos(FILE *f, const fpos_t *pos) { return fseek(f, pos->__offset, SEEK_SET) == 0 ? 0 : -1; }
