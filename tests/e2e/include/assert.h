#ifndef _KTEST_ASSERT_H
#define _KTEST_ASSERT_H
void __kassert_fail(const char *expr, const char *file, int line);
#define assert(e) ((e) ? (void)0 : __kassert_fail(#e, __FILE__, __LINE__))
#endif
