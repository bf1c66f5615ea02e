/*
 * Declares operations on null-terminated strings and on counted blocks of memory.
 */
#ifndef _KTEST_STRING_H
#define _KTEST_STRING_H
#include <stddef.h>
#ifdef __cplusplus
extern "C" {
#endif
size_t strlen(const char *s);
int strcmp(const char *a, const char *b);
int strncmp(const char *a, const char *b, size_t n);
char *strcpy(char *d, const char *s);
/* Writes no terminator when s has n or more characters. */
char *strncpy(char *d, const char *s, size_t n);
char *strcat(char *d, const char *s);
char *strncat(char *d, const char *s, size_t n);
char *strchr(const char *s, int c);
char *strrchr(const char *s, int c);
char *strstr(const char *h, const char *n);
char *strdup(const char *s);
/* The blocks must not overlap; memmove is the one for that case. */
void *memcpy(void *d, const void *s, size_t n);
void *memmove(void *d, const void *s, size_t n);
void *memset(void *d, int c, size_t n);
int memcmp(const void *a, const void *b, size_t n);
void *memchr(const void *s, int c, size_t n);
char *strerror(int number);
size_t strspn(const char *s, const char *accept);
size_t strcspn(const char *s, const char *reject);
char *strpbrk(const char *s, const char *accept);
/* Writes terminators into s and remembers its place between calls; pass null to continue, and
   don't interleave two strings. */
char *strtok(char *s, const char *delim);
int strcoll(const char *a, const char *b);
size_t strxfrm(char *d, const char *s, size_t n);
#ifdef __cplusplus
}
#endif
#endif
