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
#ifdef __cplusplus
}
#endif
#endif
