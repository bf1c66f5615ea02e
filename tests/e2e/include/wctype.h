/*
 * Declares the wide character tests and case mappings with C linkage, for C and C++ alike; wctype
 * and wctrans turn a name into a handle, which iswctype and towctrans then take together with a
 * character.
 */
#ifndef _KTEST_WCTYPE_H
#define _KTEST_WCTYPE_H
#include <wchar.h>
#ifdef __cplusplus
extern "C" {
#endif
/* The "C" locale's wide classes: the ASCII characters' classes, none for
   any other character. */
typedef unsigned long wctype_t;
typedef unsigned long wctrans_t;
int iswalnum(wint_t c);
int iswalpha(wint_t c);
int iswblank(wint_t c);
int iswcntrl(wint_t c);
int iswdigit(wint_t c);
int iswgraph(wint_t c);
int iswlower(wint_t c);
int iswprint(wint_t c);
int iswpunct(wint_t c);
int iswspace(wint_t c);
int iswupper(wint_t c);
int iswxdigit(wint_t c);
wint_t towlower(wint_t c);
wint_t towupper(wint_t c);
wctype_t wctype(const char *name);
int iswctype(wint_t c, wctype_t type);
wctrans_t wctrans(const char *name);
wint_t towctrans(wint_t c, wctrans_t how);
#ifdef __cplusplus
}
#endif
#endif
