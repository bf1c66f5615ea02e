/* <time.h> of the end-to-end tests' C library: the calendar time and the
   processor time, from Linux system calls. */
#include <errno.h>
#include <time.h>

#include "klib_stream.h"

enum { CLOCK_PROCESS_CPUTIME_ID = 2 };

time_t time(time_t *t) {
  time_t now = (time_t)__ksyscall(SYS_TIME, 0, 0, 0, 0);
  if (t) *t = now;
  return now;
}

/* The system's time record has the width of its long: 64 bits for the
   64-bit process the compiled tests run as, 32 bits for the reference. */
#ifdef __PPC64__
struct __k_timespec {
  long long seconds, nanoseconds;
};
#else
struct __k_timespec {
  long seconds, nanoseconds;
};
#endif

clock_t clock(void) {
  struct __k_timespec ts;
  int r = __ksyscall(SYS_CLOCK_GETTIME, CLOCK_PROCESS_CPUTIME_ID, (int)&ts, 0, 0);
  if (r < 0) {
    errno = -r;
    return (clock_t)-1;
  }
  return (clock_t)(ts.seconds * 1000000 + ts.nanoseconds / 1000);
}

double difftime(time_t end, time_t start) { return (double)end - (double)start; }
