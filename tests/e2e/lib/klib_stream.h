/* The test library's stream record, shared by its units (klib.c: the
   standard streams and the write path; klib_file.c: files and reading).
   Not a public header. */
#ifndef _KTEST_KLIB_STREAM_H
#define _KTEST_KLIB_STREAM_H

enum {
  __K_READ = 1,   /* opened for reading */
  __K_WRITE = 2,  /* opened for writing */
  __K_EOF = 4,    /* the end of the file was met */
  __K_ERR = 8,    /* a read or write failed */
  __K_WIDE = 16,  /* oriented: wide characters were read or written */
  __K_NARROW = 32 /* oriented: bytes were */
};

/* line_buffered: 0 written when full, 1 also at a new line, __K_UNBUFFERED
   at once. */
enum { __K_UNBUFFERED = 2 };

/* One buffer serves the direction in use: bytes waiting to be written
   (len), or bytes read ahead (rpos .. rlen). */
struct _KFILE {
  int fd;
  int len;
  int line_buffered;
  int flags;
  int rpos, rlen;
  int unget;              /* a byte pushed back by ungetc, or -1 */
  struct _KFILE *next;    /* the open streams, flushed at exit */
  char buf[4096];
};

extern struct _KFILE *__k_streams;
int __ksyscall(int number, int a, int b, int c, int d);
/* Writes n bytes; 0, or -1 with errno set. */
int __k_write_all(int fd, const char *p, int n);
/* The stream's orientation, set by MODE (> 0 wide, < 0 bytes) when it has
   none: > 0 wide, < 0 bytes, 0 none (fwide). */
int __k_orient(struct _KFILE *f, int mode);
/* The bytes under the byte and the wide functions, which check the
   stream's orientation first: these leave it as it is. */
int __k_putc(int c, struct _KFILE *f);
int __k_getc(struct _KFILE *f);
int __k_ungetc(int c, struct _KFILE *f);
/* A new stream over the open descriptor FD, linked into the open streams;
   NULL with errno set when there is no memory (FD stays open). */
struct _KFILE *__k_new_stream(int fd, int stream_flags);

enum {
  SYS_READ = 3, SYS_WRITE = 4, SYS_OPEN = 5, SYS_CLOSE = 6, SYS_UNLINK = 10, SYS_TIME = 13,
  SYS_LSEEK = 19, SYS_GETPID = 20, SYS_KILL = 37, SYS_RENAME = 38, SYS_RMDIR = 40,
  SYS_RT_SIGACTION = 173, SYS_RT_SIGPROCMASK = 174, SYS_EXIT_GROUP = 234,
  SYS_CLOCK_GETTIME = 246, SYS_NANOSLEEP = 162
};

#endif
