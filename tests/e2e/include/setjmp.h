#ifndef _KTEST_SETJMP_H
#define _KTEST_SETJMP_H
#ifdef __cplusplus
extern "C" {
#endif
/* The link register, stack pointer, r2, condition register, r14-r31 and
   f14-f31 as 64-bit words (the start files define setjmp and longjmp). */
typedef long long jmp_buf[40];
int setjmp(jmp_buf env);
void longjmp(jmp_buf env, int value);
#ifdef __cplusplus
}
#endif
#endif
