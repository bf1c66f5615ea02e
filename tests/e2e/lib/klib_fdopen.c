/* Streams and file descriptors in the end-to-end tests' C library: the
   descriptor under a stream (fileno) and a stream over an open descriptor
   (fdopen).  A unit of its own, so that a program takes it only when it
   uses them. */
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "klib_stream.h"

int fileno(FILE *f) { return f->fd; }

/* A stream over the open file descriptor FD; MODE must allow what the
   descriptor was opened for (not checked: the system call fails later). */
FILE *fdopen(int fd, const char *mode) {
  int stream_flags;
  const char *m;
  FILE *f;
  switch (mode[0]) {
    case 'r': stream_flags = __K_READ; break;
    case 'w': case 'a': stream_flags = __K_WRITE; break;
    default: errno = EINVAL; return NULL;
  }
  for (m = mode + 1; *m; ++m)
    if (*m == '+') stream_flags = __K_READ | __K_WRITE;
  if (fd < 0) {
    errno = EBADF;
    return NULL;
  }
  f = (FILE *)malloc(sizeof(FILE));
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
