/*
 * Declares clock reading and conversion between time counts, broken-down dates and text.
 */
#ifndef _KTEST_TIME_H
#define _KTEST_TIME_H
#include <stddef.h>
#ifdef __cplusplus
extern "C" {
#endif
typedef long time_t;
typedef long clock_t;
#define CLOCKS_PER_SEC 1000000L
time_t time(time_t *t);
clock_t clock(void);
double difftime(time_t end, time_t start);
/* The test library has no time zones: local time is UTC. */
struct tm {
  /* Months count from 0 and years from 1900: March 2001 has tm_mon 2 and tm_year 101. Negative
     tm_isdst means unknown. */
  int tm_sec, tm_min, tm_hour, tm_mday, tm_mon, tm_year, tm_wday, tm_yday, tm_isdst;
};
struct tm *gmtime(const time_t *t);
struct tm *localtime(const time_t *t);
time_t mktime(struct tm *tm);
char *asctime(const struct tm *tm);
char *ctime(const time_t *t);
size_t strftime(char *s, size_t max, const char *format, const struct tm *tm);
#ifdef __cplusplus
}
#endif
#endif
