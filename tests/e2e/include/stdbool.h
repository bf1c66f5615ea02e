/*
 * Gives C the Boolean names that C++ has as keywords.
 */
#ifndef _KTEST_STDBOOL_H
#define _KTEST_STDBOOL_H
#ifndef __cplusplus
#define bool _Bool
#define true 1
#define false 0
#endif
#endif
