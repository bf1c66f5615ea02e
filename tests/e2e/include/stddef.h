/*
 * Defines the basic size types; C++ has wchar_t built in already.
 */
#ifndef _KTEST_STDDEF_H
#define _KTEST_STDDEF_H
typedef unsigned int size_t;
typedef int ptrdiff_t;
#ifdef __cplusplus
#define NULL 0
#else
typedef unsigned short wchar_t;
#define NULL ((void *)0)
#endif
#define offsetof(t, m) __builtin_offsetof(t, m)
#endif
