#ifndef _KTEST_FENV_H
#define _KTEST_FENV_H
#ifdef __cplusplus
extern "C" {
#endif
/* The floating-point status and control register's bits: the sticky
   exception flags and the rounding mode field.  An environment is the
   register's image in the low word of a double. */
typedef double fenv_t;
typedef unsigned int fexcept_t;
#define FE_INEXACT 0x02000000
#define FE_DIVBYZERO 0x04000000
#define FE_UNDERFLOW 0x08000000
#define FE_OVERFLOW 0x10000000
#define FE_INVALID 0x20000000
#define FE_ALL_EXCEPT 0x3e000000
#define FE_TONEAREST 0
#define FE_TOWARDZERO 1
#define FE_UPWARD 2
#define FE_DOWNWARD 3
extern const fenv_t __k_fe_dfl_env;
#define FE_DFL_ENV (&__k_fe_dfl_env)
int feclearexcept(int excepts);
int fegetexceptflag(fexcept_t *flags, int excepts);
int feraiseexcept(int excepts);
int fesetexceptflag(const fexcept_t *flags, int excepts);
int fetestexcept(int excepts);
int fegetround(void);
int fesetround(int round);
int fegetenv(fenv_t *env);
int feholdexcept(fenv_t *env);
int fesetenv(const fenv_t *env);
int feupdateenv(const fenv_t *env);
#ifdef __cplusplus
}
#endif
#endif
