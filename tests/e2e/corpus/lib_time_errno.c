/* <time.h> and <errno.h>: the calendar and processor clocks move the right
   way (their values differ from run to run and are not printed), and the
   error numbers have the values and texts of Linux. */
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <time.h>

int main(void) {
  time_t t0, t1;
  clock_t c0, c1;
  volatile double sink = 0;
  long i;
  t0 = time(0);
  time(&t1);
  printf("time after 2020: %d, time(&t) agrees: %d\n", t0 > 1577836800L, t1 >= t0 && t1 - t0 < 100);
  printf("difftime %.1f %.1f\n", difftime(t0 + 90, t0), difftime(t0, t0 + 3));
  printf("CLOCKS_PER_SEC %ld\n", (long)CLOCKS_PER_SEC);
  c0 = clock();
  for (i = 0; i < 3000000; ++i) sink += i * 0.5;
  c1 = clock();
  printf("clock: %d %d\n", c0 >= 0, c1 > c0);
  printf("errno at start %d\n", errno);
  printf("EDOM %d ERANGE %d EILSEQ %d ENOENT %d EACCES %d EEXIST %d EINVAL %d ENOSPC %d\n", EDOM, ERANGE, EILSEQ,
         ENOENT, EACCES, EEXIST, EINVAL, ENOSPC);
  printf("%s | %s | %s\n", strerror(ENOENT), strerror(EINVAL), strerror(ENOSPC));
  errno = ERANGE;
  perror("perror goes to the error stream");
  return 0;
}
