/* <time.h> given records out of their ranges: strftime and asctime print
   what the GNU C library prints for negative or too large fields (names
   out of range are question marks, never a read outside the name tables),
   and mktime carries every field into the next and reports a time that
   does not fit time_t (-1, EOVERFLOW; errno after a success is not
   compared: the GNU C library's leaves its search of the zone files there). Local time is UTC: the reference
   build is told so. */
// ENV: TZ=UTC0
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static const struct tm records[] = {
    /* sec, min, hour, mday, mon, year, wday, yday, isdst */
    {0, 0, 0, 1, 0, 70, 4, 0, 0},
    {5, 7, 9, 3, 1, 124, -1, 33, 0},
    {5, 7, 9, 3, 12, 124, 7, 33, 0},
    {5, 7, 9, 3, -1, 124, -8, 33, 0},
    {-5, -7, -9, -3, 5, -1901, 3, -2, 0},
    {61, 60, 24, 32, 11, 8099, 6, 366, 0},
    {0, 0, 12, 123, 0, 99, 2, 400, 0},
    {0, 0, 0, 1, 0, 2147481747, 0, 0, 0},
};

static const char *const formats[] = {"%a %A %b %B", "%c", "%d %e %H %I %M %S %p", "%j %m %y %Y %C",
                                      "%u %w %U %W", "%D %F %T"};

int main(void) {
  unsigned i, j;
  char buf[256];
  for (i = 0; i < sizeof records / sizeof records[0]; ++i) {
    struct tm tm = records[i];
    printf("record %u\n", i);
    for (j = 0; j < sizeof formats / sizeof formats[0]; ++j) {
      size_t n = strftime(buf, sizeof buf, formats[j], &tm);
      printf("  %-22s %2u [%s]\n", formats[j], (unsigned)n, buf);
    }
    if (tm.tm_year < 8000) printf("  asctime [%s]\n", strtok(asctime(&tm), "\n"));
  }
  {
    static const struct tm to_normalize[] = {
        {0, 0, 0, 1, 0, 100, 0, 0, 0},      {3600, 0, 0, 1, 0, 100, 0, 0, 0},  {0, 0, 0, 0, 0, 100, 0, 0, 0},
        {0, 0, 0, 1, -1, 100, 0, 0, 0},     {0, 0, 0, 1, 24, 100, 0, 0, 0},    {0, 0, 0, 366, 0, 100, 0, 0, 0},
        {-1, 0, 0, 1, 0, 70, 0, 0, 0},      {7, 14, 3, 19, 0, 138, 0, 0, 0},   {8, 14, 3, 19, 0, 138, 0, 0, 0},
        {52, 45, 20, 13, 11, 1, 0, 0, 0},   {51, 45, 20, 13, 11, 1, 0, 0, 0},  {0, 0, 0, 1, 0, 300, 0, 0, 0},
        {0, -527040, 0, 1, 0, 101, 0, 0, 0}, {0, 0, -48, 1, 2, 100, 0, 0, 0},
    };
    for (i = 0; i < sizeof to_normalize / sizeof to_normalize[0]; ++i) {
      struct tm tm = to_normalize[i];
      time_t t;
      errno = 0;
      t = mktime(&tm);
      printf("mktime %2u: %ld errno %d -> %d-%02d-%02d %02d:%02d:%02d wday %d yday %d\n", i, (long)t,
             t != (time_t)-1 ? 0 : errno == EOVERFLOW ? 75 : errno, tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
             tm.tm_sec, tm.tm_wday, tm.tm_yday);
    }
  }
  return 0;
}
