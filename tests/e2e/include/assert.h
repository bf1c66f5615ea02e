/*
 * Checks a condition and hands a false one's text, file and line to a handler.
 */
#ifndef _KTEST_ASSERT_H
#define _KTEST_ASSERT_H
#ifdef __cplusplus
extern "C" {
#endif
void __kassert_fail(const char *expr, const char *file, int line);
#define assert(e) ((e) ? (void)0 : __kassert_fail(#e, __FILE__, __LINE__))
#ifdef __cplusplus
}
#endif
#endif
