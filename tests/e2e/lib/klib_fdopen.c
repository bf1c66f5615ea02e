/* Streams and file descriptors in the end-to-end tests' C library: the
   descriptor under a stream (fileno) and a stream over an open descriptor
   (fdopen).  A unit of its own, so that a program takes it only when it
   uses them. */
#include <errno.h>
#include <stdio.h>

#include "klib_stream.h"

int fileno(FILE *f) { return f->fd; }

/* A stream over the open file descriptor FD; MODE must allow what the
   descriptor was opened for (not checked: the system call fails later). */
FILE *fdopen(int fd, const char *mode) {
  int stream_flags;
  const char *m;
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
  return __k_new_stream(fd, stream_flags);
}
