/* Broken-down time: gmtime over the range of a 32-bit time_t (leap days,
   centuries, negative times), mktime normalizing fields out of range,
   strftime's "C" locale conversions (ISO 8601 weeks at year ends, a result
   too long for its buffer), asctime and ctime. Local time is UTC: the
   reference build is told so. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static void fields(const char *what, const struct tm *tm) {
  printf("%s %d-%d-%d %d:%d:%d wday %d yday %d dst %d\n", what, tm->tm_year, tm->tm_mon, tm->tm_mday, tm->tm_hour,
         tm->tm_min, tm->tm_sec, tm->tm_wday, tm->tm_yday, tm->tm_isdst);
}

int main(void) {
  static const long times[] = {0, 951782400, 951868799, 2147483647, -1, 1234567890, -2147483647 - 1,
                               1230508800, 1262476800, 1609459200, 4107542399 - 4294967296 + 4294967296 / 2};
  static const char *const formats[] = {"%a %A %b %B %h", "%c|%x|%X", "%C %y %Y %D %F", "%d %e %j %m",
                                        "%H %I %M %S %p %r %R %T", "%u %w %U %W %V %g %G", "%n%t%%|%Ey %Od"};
  unsigned i, j;
  char buf[128];
#ifdef __GLIBC__
  setenv("TZ", "UTC0", 1);
  tzset();
#endif
  for (i = 0; i < sizeof times / sizeof *times; ++i) {
    time_t t = (time_t)times[i];
    struct tm tm = *gmtime(&t);
    printf("%ld: ", times[i]);
    fields("", &tm);
    for (j = 0; j < sizeof formats / sizeof *formats; ++j) {
      size_t n = strftime(buf, sizeof buf, formats[j], &tm);
      printf("  %u [%s]\n", (unsigned)n, buf);
    }
    printf("  asctime %s", asctime(&tm));
    printf("  ctime %s", ctime(&t));
    printf("  local %d\n", memcmp(localtime(&t), &tm, sizeof tm) == 0 || localtime(&t)->tm_hour == tm.tm_hour);
  }
  {
    /* Fields out of range carry, the weekday and day of the year are
       worked out, and the record is rewritten. */
    static const int cases[][6] = {{2023, 12, 35, 25, 61, 61}, {2024, 1, 0, 0, 0, 0},   {2000, -1, 1, 0, 0, -1},
                                   {1999, 11, 31, 23, 59, 60}, {2038, 0, 19, 3, 14, 7}, {1970, 0, 1, 0, 0, -86400},
                                   {2004, 1, 29, 12, 0, 0},    {2100, 1, 29, 0, 0, 0}};
    for (i = 0; i < sizeof cases / sizeof *cases; ++i) {
      struct tm tm;
      time_t t;
      memset(&tm, 0, sizeof tm);
      tm.tm_year = cases[i][0] - 1900;
      tm.tm_mon = cases[i][1];
      tm.tm_mday = cases[i][2];
      tm.tm_hour = cases[i][3];
      tm.tm_min = cases[i][4];
      tm.tm_sec = cases[i][5];
      tm.tm_isdst = 0;
      t = mktime(&tm);
      printf("mktime %ld ", (long)t);
      fields("", &tm);
    }
  }
  {
    time_t t = 1234567890;
    struct tm tm = *gmtime(&t);
    memset(buf, '#', sizeof buf);
    printf("short %u %u %u\n", (unsigned)strftime(buf, 5, "%Y-%m", &tm), (unsigned)strftime(buf, 8, "%Y-%m", &tm),
           (unsigned)strftime(buf, 1, "", &tm));
    printf("empty [%s]\n", buf);
  }
  return 0;
}
