/*
 * Declares character tests and case conversions; the int argument can hold EOF as well as each
 * unsigned char value.
 */
#ifndef _KTEST_CTYPE_H
#define _KTEST_CTYPE_H
#ifdef __cplusplus
extern "C" {
#endif
int isdigit(int c);
int isxdigit(int c);
int isalpha(int c);
int isalnum(int c);
int isspace(int c);
int isblank(int c);
int isupper(int c);
int islower(int c);
int isprint(int c);
int ispunct(int c);
int iscntrl(int c);
int isgraph(int c);
int toupper(int c);
int tolower(int c);
#ifdef __cplusplus
}
#endif
#endif
