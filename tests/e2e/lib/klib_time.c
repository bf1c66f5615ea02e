/* <time.h> of the end-to-end tests' C library: the calendar time and the
   processor time, from Linux system calls, and broken-down time in UTC. */
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <wchar.h>

#include "klib_stream.h"

enum { CLOCK_PROCESS_CPUTIME_ID = 2 };

/* The time of clock CLOCK (0 real, 1 monotonic, 2 processor) in
   nanoseconds, or -1 with errno set; the C++ clocks (kcxxchrono.cpp) read
   it too. */
long long __k_clock_nanoseconds(int clock);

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

/* nanosleep, which the C++ library's std::this_thread::sleep_for calls
   (this library's <time.h> declares neither it nor struct timespec): the
   caller's record has the C library headers' 32-bit fields, the system's
   those of its long. An interrupted sleep gives what is left in *rem. */
struct __k_user_timespec {
  long seconds, nanoseconds;
};

int nanosleep(const struct __k_user_timespec *req, struct __k_user_timespec *rem) {
  struct __k_timespec want, left;
  int r;
  if (req->nanoseconds < 0 || req->nanoseconds >= 1000000000 || req->seconds < 0) {
    errno = EINVAL;
    return -1;
  }
  want.seconds = req->seconds;
  want.nanoseconds = req->nanoseconds;
  r = __ksyscall(SYS_NANOSLEEP, (int)&want, (int)&left, 0, 0);
  if (r < 0) {
    errno = -r;
    if (rem && r == -EINTR) {
      rem->seconds = (long)left.seconds;
      rem->nanoseconds = (long)left.nanoseconds;
    }
    return -1;
  }
  return 0;
}

long long __k_clock_nanoseconds(int clock) {
  struct __k_timespec ts;
  int r = __ksyscall(SYS_CLOCK_GETTIME, clock, (int)&ts, 0, 0);
  if (r < 0) {
    errno = -r;
    return -1;
  }
  return (long long)ts.seconds * 1000000000 + ts.nanoseconds;
}

clock_t clock(void) {
  long long ns = __k_clock_nanoseconds(CLOCK_PROCESS_CPUTIME_ID);
  return ns < 0 ? (clock_t)-1 : (clock_t)(ns / 1000);
}

double difftime(time_t end, time_t start) { return (double)end - (double)start; }

/* ---- broken-down time: UTC only (the library has no time zones) -------- */

static long long days_from_civil(long long y, int m, int d) {
  /* Days since 1970-01-01 of a proleptic Gregorian date (m 1..12). */
  long long era, yoe, doy, doe;
  y -= m <= 2;
  era = (y >= 0 ? y : y - 399) / 400;
  yoe = y - era * 400;
  doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

static int is_leap(long long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

static struct tm tm_result;

struct tm *gmtime(const time_t *t) {
  long long secs = *t, days = secs / 86400, rem = secs % 86400, era, doe, yoe, y, doy, mp;
  int m;
  if (rem < 0) rem += 86400, days--;
  tm_result.tm_hour = (int)(rem / 3600);
  tm_result.tm_min = (int)(rem / 60 % 60);
  tm_result.tm_sec = (int)(rem % 60);
  tm_result.tm_wday = (int)(((days + 4) % 7 + 7) % 7);
  days += 719468;
  era = (days >= 0 ? days : days - 146096) / 146097;
  doe = days - era * 146097;
  yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = yoe + era * 400;
  doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  mp = (5 * doy + 2) / 153;
  m = (int)(mp < 10 ? mp + 3 : mp - 9);
  y += m <= 2;
  tm_result.tm_mday = (int)(doy - (153 * mp + 2) / 5 + 1);
  tm_result.tm_mon = m - 1;
  tm_result.tm_year = (int)(y - 1900);
  tm_result.tm_yday = (int)(days - 719468 - days_from_civil(y, 1, 1));
  tm_result.tm_isdst = 0;
  return &tm_result;
}

struct tm *localtime(const time_t *t) { return gmtime(t); }

/* Fields out of their ranges carry into the next larger (seconds into
   minutes ... months into years), then the record is rewritten whole. */
time_t mktime(struct tm *tm) {
  long long mon = tm->tm_mon, year = tm->tm_year + 1900LL + (mon >= 0 ? mon / 12 : (mon - 11) / 12);
  long long days, secs;
  time_t t;
  mon = ((mon % 12) + 12) % 12;
  days = days_from_civil(year, (int)mon + 1, 1) + tm->tm_mday - 1;
  secs = days * 86400 + tm->tm_hour * 3600LL + tm->tm_min * 60LL + tm->tm_sec;
  t = (time_t)secs;
  if ((long long)t != secs) {
    errno = EOVERFLOW;
    return (time_t)-1;
  }
  *tm = *gmtime(&t);
  return t;
}

static const char *const day_names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
static const char *const month_names[] = {"January", "February", "March",     "April",   "May",      "June",
                                          "July",    "August",   "September", "October", "November", "December"};

/* A name of the table, or "?" for a field out of its range. */
static const char *name_of(const char *const *names, int count, int i) { return i >= 0 && i < count ? names[i] : "?"; }

/* C's own format, fields out of range as they are; a year past int's
   range is EOVERFLOW (NULL). */
char *asctime(const struct tm *tm) {
  static char text[80];
  if (tm->tm_year > 2147483647 - 1900) {
    errno = EOVERFLOW;
    return NULL;
  }
  sprintf(text, "%.3s %.3s%3d %.2d:%.2d:%.2d %d\n",
          tm->tm_wday >= 0 && tm->tm_wday < 7 ? day_names[tm->tm_wday] : "???",
          tm->tm_mon >= 0 && tm->tm_mon < 12 ? month_names[tm->tm_mon] : "???", tm->tm_mday, tm->tm_hour,
          tm->tm_min, tm->tm_sec, tm->tm_year + 1900);
  return text;
}

char *ctime(const time_t *t) { return asctime(localtime(t)); }

/* The ISO 8601 week-based year and week of TM. */
static int iso_week(const struct tm *tm, long long *year) {
  long long y = tm->tm_year + 1900LL;
  int wday = (tm->tm_wday + 6) % 7; /* Monday 0 */
  int week = (tm->tm_yday - wday + 10) / 7;
  if (week < 1) {
    long long py = y - 1;
    int pdays = 365 + is_leap(py);
    week = (tm->tm_yday + pdays - wday + 10) / 7;
    y = py;
  } else if (week == 53) {
    int days = 365 + is_leap(y);
    if (tm->tm_yday - wday + 3 >= days) week = 1, y++;
  }
  *year = y;
  return week;
}

struct out {
  char *s;
  size_t max, n;
};

static void put(struct out *o, const char *text) {
  for (; *text; ++text) {
    if (o->n + 1 < o->max) o->s[o->n] = *text;
    o->n++;
  }
}

static void put_number(struct out *o, long long v, int width, char pad) {
  char buf[24];
  int n = 0, negative = v < 0;
  unsigned long long u = negative ? 0ULL - (unsigned long long)v : (unsigned long long)v;
  do buf[n++] = (char)('0' + u % 10), u /= 10;
  while (u);
  if (negative) put(o, "-");
  while (width-- > n + negative) {
    char p[2] = {pad, 0};
    put(o, p);
  }
  while (n) {
    char d[2] = {buf[--n], 0};
    put(o, d);
  }
}

/* The first three letters (all of "?"). */
static void put_abbrev(struct out *o, const char *name) {
  char a[4] = {0, 0, 0, 0};
  int i;
  for (i = 0; i < 3 && name[i]; ++i) a[i] = name[i];
  put(o, a);
}

/* The "C" locale's formats. Answers 0 when the result with its null does
   not fit MAX. */
size_t strftime(char *s, size_t max, const char *format, const struct tm *tm) {
  struct out o;
  o.s = s;
  o.max = max;
  o.n = 0;
  for (; *format; ++format) {
    long long y;
    int hour12 = tm->tm_hour % 12 == 0 ? 12 : tm->tm_hour % 12;
    if (*format != '%') {
      char c[2] = {*format, 0};
      put(&o, c);
      continue;
    }
    ++format;
    if (*format == 'E' || *format == 'O') ++format; /* the "C" locale has no alternatives */
    switch (*format) {
      case 'a': put_abbrev(&o, name_of(day_names, 7, tm->tm_wday)); break;
      case 'A': put(&o, name_of(day_names, 7, tm->tm_wday)); break;
      case 'b':
      case 'h': put_abbrev(&o, name_of(month_names, 12, tm->tm_mon)); break;
      case 'B': put(&o, name_of(month_names, 12, tm->tm_mon)); break;
      case 'c':
        put_abbrev(&o, name_of(day_names, 7, tm->tm_wday));
        put(&o, " ");
        put_abbrev(&o, name_of(month_names, 12, tm->tm_mon));
        put(&o, " ");
        put_number(&o, tm->tm_mday, 2, ' ');
        put(&o, " ");
        put_number(&o, tm->tm_hour, 2, '0'), put(&o, ":"), put_number(&o, tm->tm_min, 2, '0');
        put(&o, ":"), put_number(&o, tm->tm_sec, 2, '0');
        put(&o, " ");
        put_number(&o, tm->tm_year + 1900LL, 1, '0');
        break;
      case 'C': /* the century rounds down: year -1 is in century -1 */
        y = tm->tm_year + 1900LL;
        put_number(&o, y >= 0 ? y / 100 : -((99 - y) / 100), 2, '0');
        break;
      case 'd': put_number(&o, tm->tm_mday, 2, '0'); break;
      case 'D':
      case 'x':
        put_number(&o, tm->tm_mon + 1, 2, '0'), put(&o, "/"), put_number(&o, tm->tm_mday, 2, '0');
        put(&o, "/"), put_number(&o, ((tm->tm_year + 1900LL) % 100 + 100) % 100, 2, '0');
        break;
      case 'e': put_number(&o, tm->tm_mday, 2, ' '); break;
      case 'F':
        put_number(&o, tm->tm_year + 1900LL, 1, '0'), put(&o, "-"), put_number(&o, tm->tm_mon + 1, 2, '0');
        put(&o, "-"), put_number(&o, tm->tm_mday, 2, '0');
        break;
      case 'g': iso_week(tm, &y), put_number(&o, (y % 100 + 100) % 100, 2, '0'); break;
      case 'G': iso_week(tm, &y), put_number(&o, y, 1, '0'); break;
      case 'H': put_number(&o, tm->tm_hour, 2, '0'); break;
      case 'I': put_number(&o, hour12, 2, '0'); break;
      case 'j': put_number(&o, tm->tm_yday + 1, 3, '0'); break;
      case 'm': put_number(&o, tm->tm_mon + 1, 2, '0'); break;
      case 'M': put_number(&o, tm->tm_min, 2, '0'); break;
      case 'n': put(&o, "\n"); break;
      case 'p': put(&o, tm->tm_hour < 12 ? "AM" : "PM"); break;
      case 'r':
        put_number(&o, hour12, 2, '0'), put(&o, ":"), put_number(&o, tm->tm_min, 2, '0');
        put(&o, ":"), put_number(&o, tm->tm_sec, 2, '0'), put(&o, tm->tm_hour < 12 ? " AM" : " PM");
        break;
      case 'R': put_number(&o, tm->tm_hour, 2, '0'), put(&o, ":"), put_number(&o, tm->tm_min, 2, '0'); break;
      case 'S': put_number(&o, tm->tm_sec, 2, '0'); break;
      case 't': put(&o, "\t"); break;
      case 'T':
      case 'X':
        put_number(&o, tm->tm_hour, 2, '0'), put(&o, ":"), put_number(&o, tm->tm_min, 2, '0');
        put(&o, ":"), put_number(&o, tm->tm_sec, 2, '0');
        break;
      case 'u': put_number(&o, (tm->tm_wday + 6) % 7 + 1, 1, '0'); break;
      case 'U': put_number(&o, (tm->tm_yday + 7 - tm->tm_wday) / 7, 2, '0'); break;
      case 'V': put_number(&o, iso_week(tm, &y), 2, '0'); break;
      case 'w': put_number(&o, tm->tm_wday, 1, '0'); break;
      case 'W': put_number(&o, (tm->tm_yday + 7 - (tm->tm_wday + 6) % 7) / 7, 2, '0'); break;
      case 'y': put_number(&o, ((tm->tm_year + 1900LL) % 100 + 100) % 100, 2, '0'); break;
      case 'Y': put_number(&o, tm->tm_year + 1900LL, 1, '0'); break;
      case 'z': put(&o, "+0000"); break;
      case 'Z': put(&o, "GMT"); break;
      case '%': put(&o, "%"); break;
      case 0: --format; break;
      default: {
        char c[3] = {'%', *format, 0};
        put(&o, c);
      }
    }
  }
  if (o.n >= max) return 0;
  s[o.n] = 0;
  return o.n;
}

/* strftime of the format's bytes, widened: the "C" locale's texts are
   ASCII. A format character above 0xff has no byte: the result is 0, as
   for a result that does not fit. */
size_t wcsftime(wchar_t *s, size_t max, const wchar_t *format, const struct tm *tm) {
  size_t n = wcslen(format), i, r;
  char *narrow = (char *)malloc(n + 1), *text = (char *)malloc(max ? max : 1);
  r = 0;
  if (narrow && text) {
    for (i = 0; i <= n && format[i] <= 0xff; ++i) narrow[i] = (char)format[i];
    if (i > n) r = strftime(text, max, narrow, tm);
    for (i = 0; i < r; ++i) s[i] = (wchar_t)(unsigned char)text[i];
    if (max) s[r] = 0;
  }
  free(narrow);
  free(text);
  return r;
}
